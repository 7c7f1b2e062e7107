#pragma once

#include "rtl/file_layer.h"

#include <string>

class ToolDisplay;

// Turns an old vocabulary file or an old user list into a card file beside
// it (see UpgradeName): every old record becomes the card at its position,
// numbered with it. Both files stay open for the whole run; the records pass
// through in blocks of about 1 MiB, whatever the file's size.
class OldFileUpgrader {
public:
    OldFileUpgrader(FileLayer& files, ToolDisplay& display, ExistingOutput existing = ExistingOutput::Replace)
        : files_(files), display_(display), existing_(existing)
    {
    }

    // Converts the whole file, showing "Datei...", "... gefunden!" and at the
    // end "... erledigt!". A source that cannot be opened shows "... nicht
    // gefunden!" and ends silently (EAbort); one that is no regular file
    // shows the same and is refused with a message. Refused before the
    // output is created: a source of more records than the card numbers can
    // count, and one whose output would be the source itself. Any later
    // failure is thrown as it comes and leaves no output. The output appears
    // under its name once it is whole, with the source's permission bits;
    // returns its records. A trailing piece shorter than a record fails
    // after the output of every whole record has appeared.
    std::uint32_t Upgrade(const std::string& sourcePath);

private:
    FileLayer& files_;
    ToolDisplay& display_;
    ExistingOutput existing_;
};
