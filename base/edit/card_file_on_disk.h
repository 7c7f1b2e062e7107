#pragma once

#include "edit/edited_cards.h"
#include "rtl/file_layer.h"

#include <cstdint>
#include <string>
#include <vector>

// What a card file was when it was opened or last saved: which file, how
// large, and a hash of its bytes. Another program that changes the file,
// replaces it or removes it changes one of them.
struct FileStamp {
    FileIdentity identity;
    std::uint64_t size = 0;
    std::uint64_t hash = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// A card file read whole to be edited.
struct OpenedCardFile {
    std::vector<TKarte> records;
    std::string rest; // the trailing piece shorter than a record
    unsigned permissions = kNewFilePermissions;
    FileStamp stamp;
};

// What a refusal says the program cannot do with a file: with more records
// than the numbers count ("… mehr als 65534 kann das Programm nicht
// bearbeiten"), and with no whole record ("… enthält keine vollständige
// Karte und kann nicht bearbeitet werden").
struct CannotEdit {
    std::string_view tooMany = "das Programm nicht bearbeiten";
    std::string_view none = "kann nicht bearbeitet werden";
};

// Reads the file whole through the file layer. Refuses (CardFileRefused,
// naming the file) a file without a whole record and one of more records
// than the card numbers count, measured before it is read.
OpenedCardFile ReadCardFileForEditing(FileLayer& files, const std::string& name, CannotEdit cannot = {});

// What stands under the name now, against the stamp.
enum class DiskState {
    AsStamped, // the same file with the same bytes (a new time alone counts for nothing)
    Changed,   // the same file, other bytes
    Replaced,  // another file under the name
    Missing,   // no file under the name
};
DiskState CompareWithDisk(FileLayer& files, const std::string& name, const FileStamp& stamp);

// Writes the records and the rest under the name as a new file that takes
// the name once it is whole and on the disk (replacing what stood there),
// with the permission bits given as far as the umask allows. Returns the
// new file's stamp.
FileStamp SaveCardFile(FileLayer& files, const std::string& name, const EditedCards& cards,
                       unsigned permissions);

// A card file holding only its header card, with the two languages' names
// as the first line of its front and its back (refused with EditRefused
// when a name is empty or cannot be a line).
TKarte NewHeaderCard(std::string_view vorn, std::string_view hinten);
