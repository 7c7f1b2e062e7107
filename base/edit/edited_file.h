#pragma once

#include "edit/card_file_on_disk.h"
#include "edit/edited_cards.h"
#include "rtl/file_layer.h"

#include <optional>
#include <string>

// One card file being edited, as the viewer and the web page hold it: its
// cards with their history, the name it is saved under (none for a new file
// until it is saved) and what stood under that name when it was opened or
// last saved, so that a save never overwrites another program's change
// unasked.
class EditedFile {
public:
    // The file read whole (see ReadCardFileForEditing).
    static EditedFile Open(FileLayer& files, const std::string& name, CannotEdit cannot = {});
    // A new card file of only its header card, named by the languages of its
    // two sides, without a name until it is saved.
    static EditedFile New(std::string_view vorn, std::string_view hinten);

    EditedCards& Cards() { return cards_; }
    const EditedCards& Cards() const { return cards_; }
    const std::string& Name() const { return name_; }
    bool HasName() const { return !name_.empty(); }

    // What stands under the name now; a new file has nothing to compare.
    DiskState OnDisk(FileLayer& files) const;
    // Writes the cards under the name, whole or not at all (see
    // SaveCardFile), whatever stands there now: ask OnDisk first.
    void Save(FileLayer& files);
    // The same under another name, which the file has from then on.
    void SaveAs(FileLayer& files, const std::string& name);

private:
    EditedFile(std::string name, EditedCards cards, unsigned permissions, std::optional<FileStamp> stamp);

    std::string name_;
    EditedCards cards_;
    unsigned permissions_;
    std::optional<FileStamp> stamp_;
};
