#pragma once

#include "table/card_table.h"

#include <cstdint>
#include <string>
#include <vector>

// The card file shown on the page: the viewer's card table (CardTable),
// its sides' text sorted by the table of ICU's German weights that the page
// carries (Windows1252Collation).
class ViewedCards {
public:
    ViewedCards();

    // Reads the file as the viewer does; it refuses a file without a whole
    // card and one of more cards than the numbers count. The search and the
    // order start afresh.
    void Open(const std::string& name);
    void Close();

    const std::string& Name() const { return name_; }
    const CardTable& Table() const { return table_; }
    CardTable& Table() { return table_; }

    // The texts of a record's row, one for each column.
    std::vector<std::string> Cells(std::uint32_t record) const;

private:
    std::string name_;
    CardTable table_;
};
