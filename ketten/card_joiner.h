#pragma once

#include "card/card_mover.h"
#include "card/card_progress.h"
#include "card/output_folder.h"
#include "card/tool_outcome.h"
#include "rtl/file_layer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// A file that failed part-way and was not joined; the text says why and that
// the joined file is as it was before.
class NotJoined : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Joins card files one after another into one new card file. The first file
// chosen starts it in the folder given with it, named after it with ".vkc":
// its header card and all its cards. Every later file appends its cards without its header
// card, each renumbered to the place it takes. A file is joined whole or not
// at all: every join writes a new file of the joined file before it and the
// new cards, which takes the name once it is whole and on the disk, so that
// the name always holds one whole joined state. The joined file stays open
// until the next join, Reset or the end of the joiner, so that every join
// starts from the very file that the one before made.
class CardJoiner {
public:
    // Reports each card it appends to progress, if given: its number in its
    // source (Join) or in the new file (JoinAtOnce).
    explicit CardJoiner(FileLayer& files, ExistingOutput existing = ExistingOutput::Replace,
                        CardProgress* progress = nullptr);
    ~CardJoiner();

    // Joins one file, as the first or as a later one; the outcome names the
    // new file with its records as they now are. A first file starts the new
    // file in folder; a later file's cards go where the new file lies,
    // whatever folder is given with it. Refuses, before anything
    // of it is written, anything but a regular file, a file without a whole
    // record, a first file whose new file would be the file itself, and a
    // file whose cards would take the new file past the 65535 records that
    // card numbers can count; and every later file once another program has
    // replaced or removed the new file since the join before. A file that fails part-way is cut back out
    // (NotJoined): a later file leaves the new file as it was, a first file
    // leaves no new file at all, and choosing it again joins it once. The
    // new file takes the first file's permission bits.
    ToolOutcome Join(const std::string& sourcePath, const OutputFolder& folder);

    // Joins the files into one new card file in folder, named after the
    // first, in one step: every file is opened and checked before anything
    // is written, so that only files that exist now are joined and none is
    // the new file itself, and the new file takes its name once, with every
    // file in it. A file refused or failing while it is read is told to
    // leftOut and left out; without the first file nothing is written and
    // the outcome names no file. joined gets the paths of the files joined.
    ToolOutcome JoinAtOnce(const std::vector<std::string>& sourcePaths, const OutputFolder& folder,
                           const std::function<void(const std::exception&)>& leftOut,
                           std::vector<std::string>& joined);

    // Forgets every file joined so far; the next file starts a new card file.
    void Reset();

    // The files joined so far; a refused or failed file does not count.
    std::uint32_t KarteiZahl() const { return karteiZahl_; }

private:
    void JoinFirst(const std::string& sourcePath, const OutputFolder& folder);
    void JoinLater(const std::string& sourcePath);
    ToolOutcome Joined() const;
    // Appends cards 1 to Anzahl - 1 of the source, Anzahl as it was when the
    // source was checked.
    void AppendCards(CardSource& source, std::uint16_t anzahl, CardOutput& output);

    CardMover cards_; // the card buffer, the joiner's own
    FileLayer& files_;
    ExistingOutput existing_;
    CardProgress* progress_;
    std::uint32_t karteiZahl_ = 0;
    std::unique_ptr<CardOutput> output_; // the joined file, published
    unsigned permissions_ = kNewFilePermissions;
    Written joined_;          // the new file's path and name; its records are output_'s
    FileIdentity joinedFile_; // the file that the new file's name led to after the last join
};
