#include "card_order.h"

#include "card_table_model.h"
#include "charset/windows_1252.h"

#include <QLocale>
#include <QString>

#include <unicode/ucol.h>
#include <unicode/uiter.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <numeric>
#include <string>

namespace {

// Sorts every record but the header card by its key, stable.
template <class Key, class Less>
void SortByKeys(std::vector<std::uint32_t>::iterator begin, std::vector<std::uint32_t>::iterator end,
                const std::vector<Key>& keys, Qt::SortOrder order, Less less)
{
    const bool descending = order == Qt::DescendingOrder;
    std::stable_sort(begin, end, [&](std::uint32_t a, std::uint32_t b) {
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

// A side's lines one below the other ("\n" between them, empty lines at the
// end left out), decoded straight into text, at most `most` characters of
// them: a sort decodes every record. Whether the text was cut.
bool SideText(const TSeite& side, QString& text, qsizetype most = 6 * 61)
{
    static const std::array<char16_t, 256> kUtf16 = [] {
        std::array<char16_t, 256> table{};
        for (int byte = 0; byte < 256; ++byte)
            table[byte] = QString::fromStdString(DecodeWindows1252(std::string(1, static_cast<char>(byte))))
                              .at(0)
                              .unicode();
        return table;
    }();
    std::size_t lines = side.Zeile.size();
    while (lines > 0 && side.Zeile[lines - 1].length == 0)
        --lines;
    text.clear();
    for (std::size_t k = 0; k < lines; ++k) {
        if (k > 0)
            text += u'\n';
        const CardLine& line = side.Zeile[k];
        const std::size_t length = std::min<std::size_t>(line.length, line.chars.size());
        for (std::size_t c = 0; c < length; ++c) {
            if (text.size() == most)
                return true;
            text += QChar(kUtf16[static_cast<unsigned char>(line.chars[c])]);
        }
    }
    return false;
}

// The sides' text in the order of the language set, letter case aside
// (ICU's collation of the locale at secondary strength). A text's collation
// key is a string of bytes that sorts as the text does; its first bytes
// decide almost every comparison, and only texts whose first bytes agree
// need the rest.
class SideCollation {
public:
    SideCollation()
    {
        UErrorCode status = U_ZERO_ERROR;
        collator_ = ucol_open(QLocale().name().toUtf8().constData(), &status);
        // ICU falls back to its root order for a language it does not know.
        if (U_FAILURE(status)) {
            status = U_ZERO_ERROR;
            collator_ = ucol_open("", &status);
        }
        ucol_setAttribute(collator_, UCOL_STRENGTH, UCOL_SECONDARY, &status);
    }
    ~SideCollation() { ucol_close(collator_); }
    SideCollation(const SideCollation&) = delete;
    SideCollation& operator=(const SideCollation&) = delete;

    static constexpr std::size_t kStart = 24;
    struct KeyStart {
        std::array<std::uint8_t, kStart> bytes;
        std::uint8_t length; // below kStart: the whole key
    };

    // The first bytes of the key of a side, from its first characters where
    // they give them: the key's first level holds a weight of at least one
    // byte for every character but the ignorable ones, and a level ends with
    // the byte 1, which no weight holds.
    KeyStart Start(const TSeite& side, QString& text) const
    {
        KeyStart start{};
        const bool cut = SideText(side, text, kStart + 8);
        start.length = static_cast<std::uint8_t>(Part(text, start.bytes.data(), kStart));
        const auto levelEnd = std::find(start.bytes.begin(), start.bytes.begin() + start.length, 1);
        if (cut && (start.length < kStart || levelEnd != start.bytes.begin() + start.length)) {
            SideText(side, text);
            start.length = static_cast<std::uint8_t>(Part(text, start.bytes.data(), kStart));
        }
        return start;
    }

    std::string Whole(const QString& text) const
    {
        std::string key(256, '\0');
        std::size_t size = 0;
        UCharIterator characters;
        uiter_setString(&characters, reinterpret_cast<const UChar*>(text.utf16()), static_cast<int32_t>(text.size()));
        std::uint32_t state[2] = {0, 0};
        for (;;) {
            UErrorCode status = U_ZERO_ERROR;
            const int32_t got = ucol_nextSortKeyPart(collator_, &characters, state,
                                                     reinterpret_cast<std::uint8_t*>(key.data() + size),
                                                     static_cast<int32_t>(key.size() - size), &status);
            size += static_cast<std::size_t>(std::max(got, 0));
            if (U_FAILURE(status) || size < key.size())
                break;
            key.resize(2 * key.size());
        }
        key.resize(size);
        return key;
    }

private:
    std::size_t Part(const QString& text, std::uint8_t* bytes, std::size_t count) const
    {
        UCharIterator characters;
        uiter_setString(&characters, reinterpret_cast<const UChar*>(text.utf16()), static_cast<int32_t>(text.size()));
        std::uint32_t state[2] = {0, 0};
        UErrorCode status = U_ZERO_ERROR;
        const int32_t got
            = ucol_nextSortKeyPart(collator_, &characters, state, bytes, static_cast<int32_t>(count), &status);
        return U_FAILURE(status) ? 0 : static_cast<std::size_t>(got);
    }

    UCollator* collator_ = nullptr;
};

bool Before(const SideCollation::KeyStart& a, const SideCollation::KeyStart& b)
{
    const int bytes = std::memcmp(a.bytes.data(), b.bytes.data(), std::min(a.length, b.length));
    return bytes != 0 ? bytes < 0 : a.length < b.length;
}

bool Tied(const SideCollation::KeyStart& a, const SideCollation::KeyStart& b)
{
    return a.length == SideCollation::kStart && b.length == SideCollation::kStart
           && std::memcmp(a.bytes.data(), b.bytes.data(), SideCollation::kStart) == 0;
}

void SortByText(const CardFile& file, const TSeite TKarte::*side, Qt::SortOrder order,
                std::vector<std::uint32_t>& records)
{
    const SideCollation collation;
    QString text;
    text.reserve(6 * 61);
    std::vector<SideCollation::KeyStart> starts;
    starts.reserve(file.records.size());
    for (const TKarte& card : file.records)
        starts.push_back(collation.Start(card.*side, text));
    SortByKeys(records.begin() + 1, records.end(), starts, order, Before);
    // Records whose keys begin alike stand together; their whole keys settle them.
    std::vector<std::string> wholes(file.records.size());
    for (auto run = records.begin() + 1; run != records.end();) {
        auto end = run + 1;
        while (end != records.end() && Tied(starts[*run], starts[*end]))
            ++end;
        if (end - run > 1) {
            for (auto r = run; r != end; ++r) {
                SideText(file.records[*r].*side, text);
                wholes[*r] = collation.Whole(text);
            }
            SortByKeys(run, end, wholes, order, std::less<std::string>());
        }
        run = end;
    }
}

} // namespace

std::vector<std::uint32_t> SortedRecords(const CardFile& file, int column, Qt::SortOrder order)
{
    std::vector<std::uint32_t> records(file.records.size());
    std::iota(records.begin(), records.end(), 0u);
    if (records.size() < 2)
        return records;
    const auto rest = records.begin() + 1;
    const auto byNumber = [](int a, int b) { return a < b; };
    switch (column) {
    case CardTableModel::Position:
        if (order == Qt::DescendingOrder)
            std::reverse(rest, records.end());
        break;
    case CardTableModel::Nummer:
        SortByKeys(rest, records.end(), NumberKeys(file, [](const TKarte& card) { return int(card.Nummer()); }),
                   order, byNumber);
        break;
    case CardTableModel::Vorn:
        SortByText(file, &TKarte::Vorn, order, records);
        break;
    case CardTableModel::Hinten:
        SortByText(file, &TKarte::Hinten, order, records);
        break;
    case CardTableModel::Gedreht:
        SortByKeys(rest, records.end(), NumberKeys(file, [](const TKarte& card) { return int(card.Gedreht); }),
                   order, byNumber);
        break;
    case CardTableModel::MarkeVorn:
        SortByKeys(rest, records.end(), NumberKeys(file, [](const TKarte& card) { return int(card.Vorn.Marke); }),
                   order, byNumber);
        break;
    case CardTableModel::MarkeHinten:
        SortByKeys(rest, records.end(),
                   NumberKeys(file, [](const TKarte& card) { return int(card.Hinten.Marke); }), order, byNumber);
        break;
    default:
        break;
    }
    return records;
}
