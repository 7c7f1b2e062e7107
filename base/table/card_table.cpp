#include "table/card_table.h"

#include "text/card_text.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <numeric>

std::string TurnFlagText(std::uint8_t gedreht)
{
    if (gedreht == 0)
        return "nein";
    if (gedreht == 1)
        return "ja";
    return std::to_string(gedreht);
}

std::string SideInOneLine(const TSeite& side)
{
    return JoinedSide(side, " \u00B7 ");
}

bool SideBytes(const TSeite& side, std::string& text, std::size_t most)
{
    std::size_t lines = side.Zeile.size();
    while (lines > 0 && side.Zeile[lines - 1].length == 0)
        --lines;
    text.clear();
    for (std::size_t k = 0; k < lines; ++k) {
        if (k > 0)
            text += '\n';
        const CardLine& line = side.Zeile[k];
        const std::size_t length = std::min<std::size_t>(line.length, line.chars.size());
        if (text.size() + length > most) {
            text.append(line.chars.data(), most - text.size());
            return true;
        }
        text.append(line.chars.data(), length);
    }
    return false;
}

namespace {

using Records = std::vector<std::uint32_t>;

// Sorts the records of a range by their keys, stable.
template <class Key, class Less>
void SortByKeys(Records::iterator begin, Records::iterator end, const std::vector<Key>& keys, bool ascending,
                Less less)
{
    std::stable_sort(begin, end, [&](std::uint32_t a, std::uint32_t b) {
        return ascending ? less(keys[a], keys[b]) : less(keys[b], keys[a]);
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

// The first bytes of a text's key decide almost every comparison; only
// texts whose first bytes agree need the rest.
constexpr std::size_t kStart = 24;
struct KeyStart {
    std::array<std::uint8_t, kStart> bytes;
    std::uint8_t length; // below kStart: the whole key
};

// The first bytes of the key of a side, from its first characters where
// they give them: a key's first level holds a weight of at least one byte
// for every character but the ignorable ones, and ends with the byte 1.
KeyStart StartOf(const SideCollation& collation, const TSeite& side, std::string& text)
{
    KeyStart start{};
    const bool cut = SideBytes(side, text, kStart + 8);
    start.length = static_cast<std::uint8_t>(collation.KeyStart(text, start.bytes.data(), kStart));
    const auto levelEnd = std::find(start.bytes.begin(), start.bytes.begin() + start.length, 1);
    if (cut && (start.length < kStart || levelEnd != start.bytes.begin() + start.length)) {
        SideBytes(side, text);
        start.length = static_cast<std::uint8_t>(collation.KeyStart(text, start.bytes.data(), kStart));
    }
    return start;
}

bool Before(const KeyStart& a, const KeyStart& b)
{
    const int bytes = std::memcmp(a.bytes.data(), b.bytes.data(), std::min(a.length, b.length));
    return bytes != 0 ? bytes < 0 : a.length < b.length;
}

bool Tied(const KeyStart& a, const KeyStart& b)
{
    return a.length == kStart && b.length == kStart
           && std::memcmp(a.bytes.data(), b.bytes.data(), kStart) == 0;
}

void SortByText(const CardFile& file, const SideCollation& collation, const TSeite TKarte::*side,
                bool ascending, Records& records)
{
    std::string text;
    text.reserve(6 * 61);
    std::vector<KeyStart> starts;
    starts.reserve(file.records.size());
    for (const TKarte& card : file.records)
        starts.push_back(StartOf(collation, card.*side, text));
    SortByKeys(records.begin() + 1, records.end(), starts, ascending, Before);
    // Records whose keys begin alike stand together; their whole keys settle them.
    std::vector<std::string> wholes(file.records.size());
    for (auto run = records.begin() + 1; run != records.end();) {
        auto end = run + 1;
        while (end != records.end() && Tied(starts[*run], starts[*end]))
            ++end;
        if (end - run > 1) {
            for (auto r = run; r != end; ++r) {
                SideBytes(file.records[*r].*side, text);
                wholes[*r] = collation.Key(text);
            }
            SortByKeys(run, end, wholes, ascending, std::less<std::string>());
        }
        run = end;
    }
}

Records SortedRecords(const CardFile& file, const SideCollation& collation, int column, bool ascending)
{
    Records records(file.records.size());
    std::iota(records.begin(), records.end(), 0u);
    if (records.size() < 2)
        return records;
    const auto rest = records.begin() + 1;
    const auto byNumber = [](int a, int b) { return a < b; };
    const auto byByte
        = [&](auto byte) { SortByKeys(rest, records.end(), NumberKeys(file, byte), ascending, byNumber); };
    switch (column) {
    case CardTable::Position:
        if (!ascending)
            std::reverse(rest, records.end());
        break;
    case CardTable::Nummer:
        byByte([](const TKarte& card) { return int(card.Nummer()); });
        break;
    case CardTable::Vorn:
        SortByText(file, collation, &TKarte::Vorn, ascending, records);
        break;
    case CardTable::Hinten:
        SortByText(file, collation, &TKarte::Hinten, ascending, records);
        break;
    case CardTable::Gedreht:
        byByte([](const TKarte& card) { return int(card.Gedreht); });
        break;
    case CardTable::MarkeVorn:
        byByte([](const TKarte& card) { return int(card.Vorn.Marke); });
        break;
    case CardTable::MarkeHinten:
        byByte([](const TKarte& card) { return int(card.Hinten.Marke); });
        break;
    default:
        break;
    }
    return records;
}

} // namespace

CardTable::CardTable(std::unique_ptr<const SideCollation> collation) : collation_(std::move(collation)) {}

void CardTable::SetFile(CardFile file)
{
    file_ = std::move(file);
    order_ = SortedRecords(file_, *collation_, sortColumn_, ascending_);
    kept_.assign(file_.records.size(), 1);
    if (!search_.MatchesEveryCard())
        for (std::size_t k = 0; k < file_.records.size(); ++k)
            kept_[k] = search_.Matches(file_.records[k]);
    rowOf_.assign(file_.records.size(), -1);
    shown_.clear();
    Arrange();
}

void CardTable::SetSearchText(std::string_view utf8)
{
    if (utf8 == searchText_)
        return;
    CardSearch search(utf8);
    // A term that grows can only keep fewer records: only those kept are searched again.
    const bool narrows = search.Narrows(search_);
    for (std::size_t k = 0; k < file_.records.size(); ++k)
        if (kept_[k] || !narrows)
            kept_[k] = search.Matches(file_.records[k]);
    search_ = std::move(search);
    searchText_ = utf8;
    Arrange();
}

void CardTable::Sort(int column, bool ascending)
{
    sortColumn_ = column >= 0 && column < ColumnCount ? column : -1;
    ascending_ = ascending;
    order_ = SortedRecords(file_, *collation_, sortColumn_, ascending_);
    Arrange();
}

void CardTable::Arrange()
{
    for (const std::uint32_t record : shown_)
        rowOf_[record] = -1;
    shown_.clear();
    for (const std::uint32_t record : order_)
        if (kept_[record]) {
            rowOf_[record] = static_cast<std::int32_t>(shown_.size());
            shown_.push_back(record);
        }
}

std::int64_t CardTable::RowOf(std::size_t record) const
{
    return record < rowOf_.size() ? rowOf_[record] : -1;
}

std::string CardTable::Cell(std::size_t record, int column) const
{
    const TKarte& card = file_.records.at(record);
    switch (column) {
    case Position:
        return record == 0 ? "Kopfkarte" : std::to_string(record);
    case Nummer:
        return std::to_string(card.Nummer());
    case Vorn:
        return SideInOneLine(card.Vorn);
    case Hinten:
        return SideInOneLine(card.Hinten);
    case Gedreht:
        return TurnFlagText(card.Gedreht);
    case MarkeVorn:
        return std::to_string(card.Vorn.Marke);
    case MarkeHinten:
        return std::to_string(card.Hinten.Marke);
    default:
        return {};
    }
}
