#pragma once

#include "text/card_file.h"

#include <string>

// The cards (not the header card) as CSV after RFC 4180, in UTF-8: a header
// row naming the columns, then one row per card, every row ended by CR LF. A
// side's lines are joined by LF inside its field; empty lines at the end of a
// side are left out. A CR or LF byte inside a line is written as ␍ (U+240D)
// or ␊ (U+240A), characters that Windows-1252 has no byte for, so that the
// import tells it from the break between two lines. A field is quoted when
// it holds a quote, a comma, a line break, or a blank at its start or end.
std::string ExportCsv(const CardFile& file);

// The same a row at a time: the header row, and the row of one card.
std::string CsvHeaderRow();
void AppendCsvRow(std::string& csv, const TKarte& karte);

// The header row's column names, in order.
inline constexpr const char* kCsvColumns[]
    = {"Nummer", "Vorderseite", "Rückseite", "Gedreht", "Marke vorn", "Marke hinten"};

// What stands in a field for a CR or an LF byte inside a line.
inline constexpr const char* kCsvLineCr = "\u240D";
inline constexpr const char* kCsvLineLf = "\u240A";
