/*
 * Ties the edited cards to their file on disk. Opening and saving each leave a stamp of the file
 * as it then was, and OnDisk holds what is now under the name against it.
 */
#include "edit/edited_file.h"

EditedFile::EditedFile(std::string name, EditedCards cards, unsigned permissions,
                       std::optional<FileStamp> stamp)
    : name_(std::move(name)), cards_(std::move(cards)), permissions_(permissions), stamp_(stamp)
{
}

EditedFile EditedFile::Open(FileLayer& files, const std::string& name, CannotEdit cannot)
{
    OpenedCardFile opened = ReadCardFileForEditing(files, name, cannot);
    return EditedFile(name,
                      EditedCards(std::move(opened.records), std::move(opened.rest), opened.permissions),
                      opened.permissions, opened.stamp);
}

EditedFile EditedFile::New(std::string_view vorn, std::string_view hinten)
{
    return EditedFile({}, EditedCards({NewHeaderCard(vorn, hinten)}), kNewFilePermissions, std::nullopt);
}

DiskState EditedFile::OnDisk(FileLayer& files) const
{
    // Without a stamp the disk is not looked at.
    if (!stamp_)
        return DiskState::AsStamped;
    return CompareWithDisk(files, name_, *stamp_);
}

void EditedFile::Save(FileLayer& files)
{
    SaveAs(files, name_);
}

void EditedFile::SaveAs(FileLayer& files, const std::string& name)
{
    // The stamp, the name and the saved mark change only after the write has succeeded; if it
    // throws, all three stay as they were.
    stamp_ = SaveCardFile(files, name, cards_, permissions_);
    name_ = name;
    cards_.MarkSaved();
}
