#pragma once

#include "card/karte.h"
#include "rtl/file_layer.h"

#include <cstdint>
#include <string>
#include <vector>

// A card file as it lies on disk, read whole.
struct CardFile {
    std::vector<TKarte> records; // every whole record, records[0] the header card when there is one
    std::uint64_t rest = 0;      // size of a trailing piece shorter than one record
    unsigned permissions = kNewFilePermissions; // the file's permission bits, which what is made of it takes
};

// Reads the file whole through the file layer (regular files only); raises
// EInOutError naming the file when it cannot be read.
CardFile ReadCardFile(FileLayer& files, const std::string& name);
// The same from a file already open, read from its first record on.
CardFile ReadCardFile(FileLayer& files, OpenFile& file);
