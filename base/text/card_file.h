#pragma once

#include "card/karte.h"
#include "rtl/file_layer.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// A card file as it lies on disk, read whole.
struct CardFile {
    std::vector<TKarte> records; // every whole record, records[0] the header card when there is one
    std::uint64_t rest = 0;      // size of a trailing piece shorter than one record
    unsigned permissions = kNewFilePermissions; // the file's permission bits, which what is made of it takes
};

// Reads the file whole through the file layer (regular files only); raises
// EInOutError naming the file when it cannot be read. More records than the
// card numbers count (65535) are refused (CardFileRefused, saying what
// cannot be done with them) as soon as the read passes them, however the
// file grows meanwhile.
CardFile ReadCardFile(FileLayer& files, const std::string& name);
// The same from a file already open, read from its first record on.
CardFile ReadCardFile(FileLayer& files, OpenFile& file,
                      std::string_view cannot = "kein Programm der Kartei zählen, sie wird nicht gelesen");

// Hands the open file's whole records to each, in order with their
// positions, up to limit of them, read a block at a time, so that memory
// stays one block whatever the file's size. Returns how many were handed.
std::uint64_t ForEachRecord(FileLayer& files, OpenFile& file, std::uint64_t limit,
                            const std::function<void(std::uint64_t position, const TKarte& karte)>& each);

// The whole records of a card file opened to be read card by card; more
// than the card numbers count (65535) are refused at once, by the file's
// size, before any is read (CardFileRefused naming the file).
std::uint64_t CountedRecords(FileLayer& files, OpenFile& file);
