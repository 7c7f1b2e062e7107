#pragma once

#include "text/card_file.h"

#include <optional>
#include <string>
#include <string_view>

// Which CSV: the plain one after RFC 4180, or the one that spreadsheet
// programs open as they are.
//
// Rfc4180: UTF-8 without a byte order mark, fields separated by commas.
// Spreadsheet: a UTF-8 byte order mark, fields separated by semicolons, as
// Excel reads a double-clicked .csv on a German system (it splits at the
// system's list separator and takes the file for UTF-8 only after a byte
// order mark); a field holding a comma, semicolon or tab is quoted too, so
// that LibreOffice's import, which splits at all three unless told
// otherwise, keeps it whole.
enum class CsvKind { Rfc4180, Spreadsheet };

// The cards (not the header card) as CSV: a header row naming the columns,
// then one row per card, every row ended by CR LF. A side's lines are joined
// by LF inside its field; empty lines at the end of a side are left out. A
// CR or LF byte inside a line is written as ␍ (U+240D) or ␊ (U+240A),
// characters that Windows-1252 has no byte for, so that the import tells it
// from the break between two lines. A field is quoted when it holds a quote,
// the separator, a line break, or a blank at its start or end.
std::string ExportCsv(const CardFile& file, CsvKind kind = CsvKind::Rfc4180);

// The same a row at a time: the header row (after the byte order mark,
// where the kind has one), and the row of one card.
std::string CsvHeaderRow(CsvKind kind = CsvKind::Rfc4180);
void AppendCsvRow(std::string& csv, const TKarte& karte, CsvKind kind = CsvKind::Rfc4180);

// The header row's column names, in order.
inline constexpr const char* kCsvColumns[]
    = {"Nummer", "Vorderseite", "Rückseite", "Gedreht", "Marke vorn", "Marke hinten"};

// What stands in a field for a CR or an LF byte inside a line.
inline constexpr const char* kCsvLineCr = "\u240D";
inline constexpr const char* kCsvLineLf = "\u240A";

// A spreadsheet program takes a field for a number, a date or a formula by
// its looks: 007 becomes 7, a long row of digits is rounded, 1.2. becomes a
// date, and a field starting with =, +, - or @ is worked out as a formula
// (or refused as a wrong one), which lets a table run what a card says. So
// the spreadsheet CSV writes a side that starts with one of these, a tab or
// a CR, or that holds a digit, as a formula that only gives its text:
// ="007", its quotes doubled, in pieces of at most kTextFormulaPiece
// characters joined by & (="…"&"…"), as Excel takes no longer text in a
// formula. Opened as it is, Excel and LibreOffice with "Formeln auswerten"
// show the text; LibreOffice without it shows the formula as text. Saved
// back, either gives the text or that formula, and the import reads both.
// The plain CSV writes a side as such a formula only where the side itself
// has the form of one, so that the import gives it back as it is.
std::string TextFormula(std::string_view text);
// The text that a field of that form gives; nothing for any other field.
std::optional<std::string> TextOfTextFormula(std::string_view field);
inline constexpr std::size_t kTextFormulaPiece = 200;

// UTF-8's byte order mark.
inline constexpr const char* kUtf8Bom = "\xEF\xBB\xBF";
