#pragma once

#include "text/card_file.h"

#include <Qt>

#include <cstdint>
#include <vector>

// The positions of the file's records sorted by a column of the card table
// (CardTableModel's numbering; below 0: the file's order): numbers as
// numbers, the sides' text in the order of the language set (German), letter
// case aside. The header card stays first; records of equal value keep the
// file's order, whichever way the column is sorted.
std::vector<std::uint32_t> SortedRecords(const CardFile& file, int column, Qt::SortOrder order);
