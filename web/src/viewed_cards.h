#pragma once

#include "text/card_file.h"

#include <cstdint>
#include <string>
#include <vector>

// The card file shown on the page, as the viewer's table has it: one row a
// record in file order, the header card first, each side's lines joined by
// " · ". The rows shown are the cards that the viewer's search finds, in the
// order of the column sorted by, the header card first whichever way. The
// records are kept as read; a row's texts are decoded when it is shown.
class ViewedCards {
public:
    enum Column { Position, Nummer, Vorderseite, Rueckseite, Gedreht, MarkeVorn, MarkeHinten, ColumnCount };

    // Reads the file as the viewer does; it refuses a file without a whole
    // card and one of more cards than the numbers count.
    void Open(const std::string& name);
    void Close();

    const CardFile& File() const { return file_; }
    const std::string& Name() const { return name_; }

    // Keeps the rows of the cards that the search term finds; the order stays.
    void Search(const std::string& text);
    // Orders the rows by a column; column < 0 gives the file's order back.
    void Sort(int column, bool ascending);

    // The rows shown, as records' positions.
    const std::vector<std::uint32_t>& Shown() const { return shown_; }
    // Where the record stands among the rows shown; -1 when it is not shown.
    std::int64_t ShownIndexOf(std::uint64_t position) const;

    // The texts of a record's row, one for each column.
    std::vector<std::string> Cells(std::uint32_t position) const;

private:
    void Arrange();

    std::string name_;
    CardFile file_;
    std::string search_;
    int sortColumn_ = -1;
    bool ascending_ = true;
    std::vector<std::uint32_t> shown_;
};

// How the turn flag reads in the table: "nein" for 0, "ja" for 1, any other
// byte as its number.
std::string TurnFlagText(std::uint8_t gedreht);
