#pragma once

#include "card/card_mover.h"
#include "card/output_folder.h"
#include "card/tool_outcome.h"
#include "rtl/file_layer.h"

#include <string>

// Writes the turned copy of a card file, named after it with the extension
// ".vkx": the header card unturned, every other card turned and placed by
// its number.
class CardTurner {
public:
    CardTurner(FileLayer& files, ExistingOutput existing = ExistingOutput::Replace)
        : files_(files), existing_(existing)
    {
    }

    // Turns the whole file into a new one in folder that appears under its
    // name only once it is whole, with the source's permission bits; the
    // outcome names it with its records. Refuses, before anything is
    // written, a source without a whole record, one of more records than the
    // card numbers can count, and one whose output would be the source
    // itself; and, with nothing published, one in which two cards belong at
    // the same record.
    ToolOutcome Turn(const std::string& sourcePath, const OutputFolder& folder);

    // The bare name of a source's turned copy.
    static std::string OutputName(const std::string& sourcePath);

private:
    void WriteStep(CardOutput& output);

    CardMover cards_; // the card buffer, the turner's own
    FileLayer& files_;
    ExistingOutput existing_;
};
