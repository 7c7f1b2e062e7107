#pragma once

#include "card/card_output.h"
#include "card/card_source.h"
#include "card/karte.h"

#include <cstdint>

// Moves single cards between a source file and an output file, each opened
// once for the whole run. Every card passes through one card buffer.
class CardMover {
public:
    TKarte Karte{};           // the card buffer
    std::uint16_t Nummer = 0; // the current card number

    // Reads record n of the source into the card buffer. When the source holds
    // no record n, only its Anzahl is refreshed.
    void LiesKarte(CardSource& source, std::uint16_t n);
    // Writes the card buffer as the record that the current number names.
    void SchreibKarte(CardOutput& target);
    // Writes the card buffer at the end of target, numbered with its new
    // position; on an empty target that is the header card's place, 0.
    void HaengeKarteAn(CardOutput& target);

    // LiesKarte, then the number that the card's place gives it: record 0 is
    // the header card with number 0, and a later card that carries 0 keeps its
    // own position, so that it can never overwrite the header card. A card
    // n > 0 that the source no longer holds is a failure.
    void ReadCardByPosition(CardSource& source, std::uint16_t n);
};
