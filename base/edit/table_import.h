#pragma once

#include "card/karte.h"
#include "rtl/file_layer.h"
#include "text/csv_import.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>

// A card file from a table, as `kartei import` and the web page build it:
// its header card made from the two languages' names or taken from another
// card file, then one card per row of the table.

// The header card of the card file opened as pattern (named name in a
// refusal), numbered 0: the new file takes it as it is, for what only the
// learning program reads in it. A file without a whole record is refused.
TKarte PatternHeaderCard(FileLayer& files, OpenFile& pattern, const std::string& name);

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
