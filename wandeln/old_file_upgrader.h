#pragma once

#include "card/output_folder.h"
#include "card/tool_outcome.h"
#include "rtl/file_layer.h"

#include <string>

class ToolDisplay;

// Turns an old vocabulary file or an old user list into a card file named
// after it (see UpgradeName): every old record becomes the card at its position,
// numbered with it. Both files stay open for the whole run; the records pass
// through in blocks of about 64 KiB, whatever the file's size.
class OldFileUpgrader {
public:
    OldFileUpgrader(FileLayer& files, ToolDisplay& display, ExistingOutput existing = ExistingOutput::Replace)
        : files_(files), display_(display), existing_(existing)
    {
    }

    // Converts the whole file into a card file in folder, showing "Datei..."
    // and "... gefunden!". A source that cannot be opened shows "... nicht
    // gefunden!" and is refused (the refusal's text
    // saying why); one that is no regular file shows the same and is
    // refused with a message. Refused before the output is created: a
    // source of more records than the card numbers can count, and one whose
    // output would be the source itself. Any later failure is thrown as it
    // comes and leaves no output. The output appears under its name once it
    // is whole, with the source's permission bits; the outcome names it with
    // its records. A trailing piece shorter than a record is no failure:
    // the card file holds every whole record, and the outcome notes the
    // piece left out.
    ToolOutcome Upgrade(const std::string& sourcePath, const OutputFolder& folder);
    // The same under another bare name than UpgradeName's.
    ToolOutcome Upgrade(const std::string& sourcePath, const OutputFolder& folder, const std::string& name);

private:
    FileLayer& files_;
    ToolDisplay& display_;
    ExistingOutput existing_;
};
