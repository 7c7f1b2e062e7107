#pragma once

#include "card/card_mover.h"

#include <cstdint>
#include <string>

class ToolDisplay;

// Joins card files one after another into one new card file. The first file
// chosen starts it beside itself, named after it with ".vkc": its header card
// and all its cards. Every later file appends its cards without its header
// card, each renumbered to the place it takes. Each file is on disk in full
// when Join returns.
class CardJoiner {
public:
    CardJoiner(CardMover& cards, ToolDisplay& display) : cards_(cards), display_(display) {}

    // Joins one file, as the first or as a later one. Refuses, before anything
    // of it is written, a file without a whole record, a first file whose new
    // file would be the file itself, and a file whose cards would take the new
    // file past the 65535 records that card numbers can count.
    void Join(const std::string& sourcePath);

    // Forgets every file joined so far; the next file starts a new card file.
    void Reset();

    // The files joined so far. A refused file and a first file that failed
    // before the new file held its header card do not count; a later file
    // counts once chosen, even when reading or appending it then fails.
    std::uint32_t KarteiZahl() const { return karteiZahl_; }

    // The bare name of the new card file; empty until a first file counts.
    const std::string& OutputName() const { return outputName_; }
    // Where the new card file lies: the first file's folder, whatever folder
    // a later file comes from.
    const std::string& OutputPath() const { return outputPath_; }

private:
    void JoinFirst(const std::string& sourcePath);
    void JoinLater(const std::string& sourcePath);
    void RefuseLater(const std::string& sourcePath);
    // Appends cards 1 to Anzahl - 1 of the source, Anzahl as it was when the
    // header card was read.
    void AppendCards(CardSource& source);

    CardMover& cards_;
    ToolDisplay& display_;
    std::uint32_t karteiZahl_ = 0;
    CardSource first_;
    CardSource later_;
    std::string outputName_;
    std::string outputPath_;
};
