#include "viewed_cards.h"

#include "table/windows_1252_collation.h"
#include "viewed_file.h"

ViewedCards::ViewedCards() : table_(std::make_unique<Windows1252Collation>()) {}

void ViewedCards::Open(const std::string& name)
{
    CardFile file = ReadViewedFile(SystemFiles(), name);
    Close();
    name_ = name;
    table_.SetFile(std::move(file));
}

void ViewedCards::Close()
{
    name_.clear();
    table_ = CardTable(std::make_unique<Windows1252Collation>());
}

std::vector<std::string> ViewedCards::Cells(std::uint32_t record) const
{
    std::vector<std::string> cells;
    for (int column = 0; column < CardTable::ColumnCount; ++column)
        cells.push_back(table_.Cell(record, column));
    return cells;
}
