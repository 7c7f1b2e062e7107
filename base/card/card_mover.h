#pragma once

#include "card/karte.h"

#include <cstdint>
#include <string>

class FileLayer;

// A card file read card by card: its name and its record count as the last
// read found it.
struct CardSource {
    std::string name;
    std::uint16_t Anzahl = 0;
};

// Moves single cards between source files and output files. Every card passes
// through one card buffer; each routine opens its file, reads or writes one
// record and closes it again, so no file stays open between two cards.
class CardMover {
public:
    explicit CardMover(FileLayer& files);

    TKarte Karte{};           // the card buffer
    std::uint16_t Nummer = 0; // the current card number

    // Reads record n of the source into the card buffer. When the source holds
    // no record n, only its Anzahl is refreshed.
    void LiesKarte(CardSource& source, std::uint16_t n);
    // Writes the card buffer as the record that the current number names; the
    // number 0 creates the target anew (the header card).
    void SchreibKarte(const std::string& target);
    // Writes the card buffer at the end of target, numbered with its new
    // position; the number 0 creates the target anew (the header card).
    void HaengeKarteAn(const std::string& target);

    // LiesKarte, then the number that the card's place gives it: record 0 is
    // the header card with number 0, and a later card that carries 0 keeps its
    // own position, so that it can never start an output afresh. A card n > 0
    // that the source no longer holds is a failure.
    void ReadCardByPosition(CardSource& source, std::uint16_t n);

    FileLayer& Files() { return files_; }

private:
    void CreateWithHeaderCard(const std::string& target);

    FileLayer& files_;
};
