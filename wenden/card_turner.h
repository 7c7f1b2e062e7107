#pragma once

#include "card/card_mover.h"
#include "rtl/file_layer.h"

#include <cstdint>
#include <string>

// Writes the turned copy of a card file beside it, with the extension ".vkx":
// the header card unturned, every other card turned and placed by its number.
class CardTurner {
public:
    CardTurner(CardMover& cards, FileLayer& files, ExistingOutput existing = ExistingOutput::Replace)
        : cards_(cards), files_(files), existing_(existing)
    {
    }

    // Turns the whole file into a new one that appears under its name only
    // once it is whole, with the source's permission bits; returns the
    // records written. Refuses, before anything is written, a source
    // without a whole record, one of more records than the card numbers can
    // count, and one whose output would be the source itself; and, with
    // nothing published, one in which two cards belong at the same record.
    std::uint32_t Umdrehen(const std::string& sourcePath);

    // The bare name of the output; empty until a file has been turned in
    // full, so that a failed turn names no output.
    const std::string& OutputName() const { return outputName_; }

private:
    void WriteStep(CardOutput& output);

    CardMover& cards_;
    FileLayer& files_;
    ExistingOutput existing_;
    std::string outputName_;
};
