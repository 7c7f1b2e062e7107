#pragma once

#include "edit/edited_file.h"
#include "table/card_table.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The card file shown on the page, being edited: the viewer's card table
// (CardTable) over the records of an EditedFile, its sides' text sorted by
// the table of ICU's German weights that the page carries
// (Windows1252Collation).
class ViewedCards {
public:
    ViewedCards();

    // Reads the file as the viewer does; it refuses a file without a whole
    // card and one of more cards than the numbers count. The search and the
    // order start afresh.
    void Open(const std::string& name);
    // A new card file of only its header card, saved under name when it is
    // first saved (refused with EditRefused, as the viewer refuses them,
    // when a language's name cannot be a line of a card).
    void New(const std::string& name, std::string_view vorn, std::string_view hinten);
    void Close();

    // The name the page knows the file by, the one it is saved under.
    const std::string& Name() const { return name_; }
    bool IsOpen() const { return edited_ != nullptr; }
    EditedFile& Edited() { return *edited_; }
    const CardTable& Table() const { return table_; }
    CardTable& Table() { return table_; }

    // The texts of a record's row, one for each column.
    std::vector<std::string> Cells(std::uint32_t record) const;

private:
    void Show(const std::string& name, std::unique_ptr<EditedFile> edited);

    std::string name_;
    std::unique_ptr<EditedFile> edited_;
    CardTable table_;
};

// The one file the page shows.
ViewedCards& ShownCards();
