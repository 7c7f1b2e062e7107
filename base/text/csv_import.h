#pragma once

#include "card/karte.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A table that does not fit into cards; the text names the table, and the row
// (counted from 1, the header row being row 1) and the column where it fails.
class CsvImportRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The character set of a table: found from its start, or named.
enum class CsvEncoding { Detect, Utf8, Windows1252 };

// The cards of a CSV table as ExportCsv writes it, or as a spreadsheet
// program saves it: the header row names the columns (Vorderseite and
// Rückseite must be there; Nummer is read by nobody, the cards are numbered
// by position from 1), every further row gives one card. Fields are
// separated by commas or by semicolons, whichever comes first in the header
// row. The table is UTF-8 when it starts with UTF-8's byte order mark;
// otherwise, unless named, it is UTF-8 when its header row is, and
// Windows-1252 (what Excel saves on a German Windows) when it is not: the ü
// of Rückseite tells the two apart. A header row that is neither (a byte
// that Windows-1252 text does not hold, as UTF-16 or a DOS code page give),
// or not the character set named, refuses the table for its character set.
//
// A side's text is split at its line breaks (CR LF, LF or CR) into at most
// six lines of at most 60 Windows-1252 bytes, empty lines at its end left
// out; in UTF-8, ␍ and ␊ in a line give its CR and LF bytes back. Gedreht
// and the Marke bytes come from their columns, 0 when a column or its field
// is missing or empty. Every byte of a card that the table does not give is
// 0.
//
// Anything that does not fit refuses the whole table, as soon as it is seen:
// a row with more fields than the header row, a field longer than any side
// can be (kMaxFieldBytes), more rows than a card file has cards, and a last
// row that ends without its line break before it has the header row's
// fields (a file cut short). So the table is read piece by piece with memory
// of a few rows, however large it is; the separator and the character set
// are known from its first bytes and its header row.
class CsvImport {
public:
    // Each card goes to card as soon as its row is read.
    CsvImport(const std::string& tableName, std::function<void(const TKarte&)> card,
              CsvEncoding encoding = CsvEncoding::Detect);
    ~CsvImport();
    CsvImport(const CsvImport&) = delete;
    CsvImport& operator=(const CsvImport&) = delete;

    // The table's next bytes.
    void Read(std::string_view bytes);
    // The table's end; returns the number of cards.
    std::uint64_t Finish();

    // A side is six lines of 60 characters of up to three UTF-8 bytes each,
    // and the line breaks between them: any field longer is refused.
    static constexpr std::size_t kMaxFieldBytes = 4096;

private:
    struct State;
    std::unique_ptr<State> state_;
};

// The cards of a whole table at once.
std::vector<TKarte> ImportCsv(std::string_view csv, const std::string& tableName,
                              CsvEncoding encoding = CsvEncoding::Detect);
