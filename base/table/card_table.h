#pragma once

#include "table/side_collation.h"
#include "text/card_file.h"
#include "text/card_search.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The records of one card file as the card table shows them, in the
// desktop viewer and on the page alike: one row a record, the header card
// (record 0) first whichever way the rows are sorted. The rows are the
// records that the search keeps, in the order of the column sorted by (the
// file's order when none is): numbers as numbers, the sides' text in the
// order of the collation given; records of equal value keep the file's
// order, whichever way the column is sorted. The records are kept as read
// and a cell is decoded only when it is asked for, so that a file of 65535
// cards opens, sorts and is searched at once.
class CardTable {
public:
    enum Column { Position, Nummer, Vorn, Hinten, Gedreht, MarkeVorn, MarkeHinten, ColumnCount };

    explicit CardTable(std::unique_ptr<const SideCollation> collation);

    // Shows a file's records under the search and the order that stand.
    void SetFile(CardFile file);
    const CardFile& File() const { return file_; }

    // Keeps the records that CardSearch finds the text in; empty keeps every one.
    void SetSearchText(std::string_view utf8);
    const std::string& SearchText() const { return searchText_; }

    // Orders the rows by a column; a column outside the table gives the
    // file's order back.
    void Sort(int column, bool ascending);
    int SortColumn() const { return sortColumn_; }
    bool Ascending() const { return ascending_; }

    std::size_t RowCount() const { return shown_.size(); }
    // The records of the rows, in row order.
    const std::vector<std::uint32_t>& Rows() const { return shown_; }
    // The record a row shows, and the row that shows a record (-1 when the
    // search leaves it out).
    std::uint32_t RecordAt(std::size_t row) const { return shown_[row]; }
    std::int64_t RowOf(std::size_t record) const;

    // A cell's text: "Kopfkarte" or the position, the number, a side's lines
    // joined by " · ", the turn flag, a mark's number.
    std::string Cell(std::size_t record, int column) const;

private:
    void Arrange();

    std::unique_ptr<const SideCollation> collation_;
    CardFile file_;
    std::vector<std::uint32_t> order_; // every record, sorted
    std::vector<char> kept_;           // for each record: whether the search keeps it
    std::vector<std::uint32_t> shown_; // the records kept, sorted
    std::vector<std::int32_t> rowOf_;  // for each record: its row, or -1
    CardSearch search_;
    std::string searchText_;
    int sortColumn_ = -1;
    bool ascending_ = true;
};

// How the turn flag reads in the table: "nein" for 0, "ja" for 1, any other
// byte as its number.
std::string TurnFlagText(std::uint8_t gedreht);

// A side's lines as the table shows them, in one line.
std::string SideInOneLine(const TSeite& side);

// A side's text as the collation takes it: its lines' Windows-1252 bytes
// joined by '\n', empty lines at the end left out, cut after `most` bytes.
// Whether it was cut.
bool SideBytes(const TSeite& side, std::string& text, std::size_t most = 6 * 61);
