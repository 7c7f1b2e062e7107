#pragma once

#include "card/card_mover.h"
#include "rtl/file_layer.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

class ToolDisplay;

// A file that failed part-way and was not joined; the text says why and that
// the joined file is as it was before.
class NotJoined : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Joins card files one after another into one new card file. The first file
// chosen starts it beside itself, named after it with ".vkc": its header card
// and all its cards. Every later file appends its cards without its header
// card, each renumbered to the place it takes. A file is joined whole or not
// at all: every join writes a new file of the joined file before it and the
// new cards, which takes the name once it is whole and on the disk, so that
// the name always holds one whole joined state. The joined file stays open
// until the next join, Reset or the end of the joiner, so that every join
// starts from the very file that the one before made.
class CardJoiner {
public:
    CardJoiner(CardMover& cards, FileLayer& files, ToolDisplay& display,
               ExistingOutput existing = ExistingOutput::Replace);
    ~CardJoiner();

    // Joins one file, as the first or as a later one. Refuses, before anything
    // of it is written, anything but a regular file, a file without a whole
    // record, a first file whose new file would be the file itself, and a
    // file whose cards would take the new file past the 65535 records that
    // card numbers can count. A file that fails part-way is cut back out
    // (NotJoined): a later file leaves the new file as it was, a first file
    // leaves no new file at all, and choosing it again joins it once. The
    // new file takes the first file's permission bits.
    void Join(const std::string& sourcePath);

    // Forgets every file joined so far; the next file starts a new card file.
    void Reset();

    // The files joined so far; a refused or failed file does not count.
    std::uint32_t KarteiZahl() const { return karteiZahl_; }
    // The records of the joined file as the last join wrote it; 0 before
    // the first file.
    std::uint32_t Records() const;

    // The bare name of the new card file; empty until a first file is joined.
    const std::string& OutputName() const { return outputName_; }
    // Where the new card file lies: the first file's folder, whatever folder
    // a later file comes from.
    const std::string& OutputPath() const { return outputPath_; }

private:
    void JoinFirst(const std::string& sourcePath);
    void JoinLater(const std::string& sourcePath);
    // Appends cards 1 to Anzahl - 1 of the source, Anzahl as it was when the
    // source was checked.
    void AppendCards(CardSource& source, std::uint16_t anzahl, CardOutput& output);

    CardMover& cards_;
    FileLayer& files_;
    ToolDisplay& display_;
    ExistingOutput existing_;
    std::uint32_t karteiZahl_ = 0;
    std::unique_ptr<CardOutput> output_; // the joined file, published
    unsigned permissions_ = kNewFilePermissions;
    std::string outputName_;
    std::string outputPath_;
};
