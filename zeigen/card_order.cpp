#include "card_order.h"

#include "card_table_model.h"
#include "text/card_text.h"

#include <QCollator>

#include <algorithm>
#include <numeric>

namespace {

// Sorts every record but the header card by its key, stable.
template <class Key, class Less>
void SortByKeys(std::vector<std::uint32_t>& records, const std::vector<Key>& keys, Qt::SortOrder order,
                Less less)
{
    const bool descending = order == Qt::DescendingOrder;
    std::stable_sort(records.begin() + 1, records.end(), [&](std::uint32_t a, std::uint32_t b) {
        return descending ? less(keys[b], keys[a]) : less(keys[a], keys[b]);
    });
}

template <class Byte>
std::vector<int> NumberKeys(const CardFile& file, Byte byte)
{
    std::vector<int> keys;
    keys.reserve(file.records.size());
    for (const TKarte& card : file.records)
        keys.push_back(byte(card));
    return keys;
}

// Collation keys, computed once for each record: comparing two keys is a
// comparison of bytes, where comparing two texts would collate them anew.
std::vector<QCollatorSortKey> TextKeys(const CardFile& file, const TSeite TKarte::*side)
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<QCollatorSortKey> keys;
    keys.reserve(file.records.size());
    for (const TKarte& card : file.records)
        keys.push_back(collator.sortKey(QString::fromStdString(JoinedSide(card.*side, "\n"))));
    return keys;
}

} // namespace

std::vector<std::uint32_t> SortedRecords(const CardFile& file, int column, Qt::SortOrder order)
{
    std::vector<std::uint32_t> records(file.records.size());
    std::iota(records.begin(), records.end(), 0u);
    if (records.size() < 2)
        return records;
    const auto byNumber = [](int a, int b) { return a < b; };
    const auto byText = [](const QCollatorSortKey& a, const QCollatorSortKey& b) { return a.compare(b) < 0; };
    switch (column) {
    case CardTableModel::Position:
        if (order == Qt::DescendingOrder)
            std::reverse(records.begin() + 1, records.end());
        break;
    case CardTableModel::Nummer:
        SortByKeys(records, NumberKeys(file, [](const TKarte& card) { return int(card.Nummer()); }), order,
                   byNumber);
        break;
    case CardTableModel::Vorderseite:
        SortByKeys(records, TextKeys(file, &TKarte::Vorn), order, byText);
        break;
    case CardTableModel::Rueckseite:
        SortByKeys(records, TextKeys(file, &TKarte::Hinten), order, byText);
        break;
    case CardTableModel::Gedreht:
        SortByKeys(records, NumberKeys(file, [](const TKarte& card) { return int(card.Gedreht); }), order,
                   byNumber);
        break;
    case CardTableModel::MarkeVorn:
        SortByKeys(records, NumberKeys(file, [](const TKarte& card) { return int(card.Vorn.Marke); }), order,
                   byNumber);
        break;
    case CardTableModel::MarkeHinten:
        SortByKeys(records, NumberKeys(file, [](const TKarte& card) { return int(card.Hinten.Marke); }), order,
                   byNumber);
        break;
    default:
        break;
    }
    return records;
}
