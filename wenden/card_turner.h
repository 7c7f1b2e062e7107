#pragma once

#include "card/card_mover.h"

#include <string>

// Writes the turned copy of a card file beside it, with the extension ".vkx":
// the header card unturned, every other card turned and placed by its number.
class CardTurner {
public:
    explicit CardTurner(CardMover& cards) : cards_(cards) {}

    // Turns the whole file. Refuses, before anything is written, a source
    // without a whole record, one of more records than the card numbers can
    // count, and one whose output would be the source itself.
    void Umdrehen(const std::string& sourcePath);

    // The bare name of the output; empty until a header card has been read.
    const std::string& OutputName() const { return outputName_; }

private:
    void WriteStep();

    CardMover& cards_;
    CardSource source_;
    std::string outputName_;
};
