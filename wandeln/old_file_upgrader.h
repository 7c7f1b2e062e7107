#pragma once

#include <string>

class FileLayer;
class ToolDisplay;

// Turns an old vocabulary file or an old user list into a card file beside
// it (see UpgradeName): every old record becomes the card at its position,
// numbered with it. Both files stay open for the whole run, and one record at
// a time passes through, whatever the file's size.
class OldFileUpgrader {
public:
    OldFileUpgrader(FileLayer& files, ToolDisplay& display) : files_(files), display_(display) {}

    // Converts the whole file, showing "Datei...", "... gefunden!" and at the
    // end "... erledigt!". A source that cannot be opened shows "... nicht
    // gefunden!" and ends silently (EAbort). Refused before the output is
    // created: a source of more records than the card numbers can count, and
    // one whose output would be the source itself. Any later failure is
    // thrown as it comes; the output keeps the cards written before it.
    void Upgrade(const std::string& sourcePath);

private:
    FileLayer& files_;
    ToolDisplay& display_;
};
