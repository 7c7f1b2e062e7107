#include "viewed_cards.h"

#include "table/windows_1252_collation.h"

ViewedCards::ViewedCards() : table_(std::make_unique<Windows1252Collation>()) {}

void ViewedCards::Open(const std::string& name)
{
    Show(name, std::make_unique<EditedFile>(EditedFile::Open(
                   SystemFiles(), name, {"das Programm nicht anzeigen", "kann nicht angezeigt werden"})));
}

void ViewedCards::New(const std::string& name, std::string_view vorn, std::string_view hinten)
{
    Show(name, std::make_unique<EditedFile>(EditedFile::New(vorn, hinten)));
}

void ViewedCards::Show(const std::string& name, std::unique_ptr<EditedFile> edited)
{
    Close();
    name_ = name;
    edited_ = std::move(edited);
    table_.ShowFile(edited_->Cards().File());
}

void ViewedCards::Close()
{
    name_.clear();
    // The table stays where it is made; it is emptied and set back instead.
    table_.SetFile(CardFile{});
    table_.SetSearchText("");
    table_.Sort(-1, true);
    edited_.reset();
}

std::vector<std::string> ViewedCards::Cells(std::uint32_t record) const
{
    std::vector<std::string> cells;
    for (int column = 0; column < CardTable::ColumnCount; ++column)
        cells.push_back(table_.Cell(record, column));
    return cells;
}

ViewedCards& ShownCards()
{
    static ViewedCards cards;
    return cards;
}
