#pragma once

#include "card/karte.h"
#include "rtl/file_layer.h"
#include "text/csv_import.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

// A card file from a table, as `kartei import` and the web page build it:
// its header card made from the two languages' names or taken from another
// card file, then one card per row of the table.

// The new card file's header card, numbered 0, and its permission bits:
// without a pattern, made from the two languages' names (NewHeaderCard) with
// a new file's bits; else taken as it is from the card file pattern, for
// what only the learning program reads in it, with that file's bits, so the
// new file is as private as its template. A pattern without a whole record,
// or that output would replace, is refused.
struct NewFileHeader {
    TKarte card;
    unsigned permissions;
};
NewFileHeader HeaderForNewFile(FileLayer& files, const std::string& pattern, std::string_view vorn,
                               std::string_view hinten, const std::string& output);

// Writes the header card and then the cards of the table into output, a
// block at a time; read fills its buffer with the table's next bytes and
// returns how many it gave, 0 at the table's end. The table is refused
// (CsvImportRefused, named tableName) as CsvImport refuses it, before the
// rest is read. Returns the number of cards. The caller publishes output.
std::uint64_t WriteTableCards(FileLayer& files, OpenFile& output, const TKarte& header,
                              const std::string& tableName, CsvEncoding encoding,
                              const std::function<std::size_t(std::span<char>)>& read);

// The table in the file table as a new card file under output, replacing
// one there, with the permission bits given; whole or not at all. Returns
// the number of cards.
std::uint64_t ImportTableFile(FileLayer& files, const std::string& table, const std::string& output,
                              const TKarte& header, unsigned permissions);
