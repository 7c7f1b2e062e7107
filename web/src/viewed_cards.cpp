#include "viewed_cards.h"

#include "charset/search_folding.h"
#include "charset/utf8.h"
#include "text/card_search.h"
#include "text/card_text.h"
#include "viewed_file.h"

#include <algorithm>
#include <numeric>

namespace {

const std::string kLineSeparator = " \u00B7 ";

// A side's text as it sorts: folded as the search folds it, and an accented
// letter beside its plain one (ä with a, as German dictionaries order them).
std::string SortKey(const std::string& text)
{
    const std::string folded = FoldedForSearch(text);
    static const std::u32string kPlain = U"aaaaaaaceeeeiiiidnooooo/ouuuuyty"; // à to ÿ, from 0xE0
    const auto characters = DecodeUtf8(folded);
    if (!characters)
        return folded;
    std::string key;
    key.reserve(folded.size());
    for (const char32_t c : *characters) {
        if (c == 0xE6) // æ
            key += "ae";
        else if (c == 0x153) // œ
            key += "oe";
        else if (c == 0xFE) // þ
            key += "th";
        else if (c >= 0xE0 && c <= 0xFF && c != 0xF7)
            AppendUtf8(key, kPlain[c - 0xE0]);
        else if (c == 0x161) // š
            key += 's';
        else if (c == 0x17E) // ž
            key += 'z';
        else
            AppendUtf8(key, c);
    }
    return key;
}

} // namespace

std::string TurnFlagText(std::uint8_t gedreht)
{
    if (gedreht == 0)
        return "nein";
    if (gedreht == 1)
        return "ja";
    return std::to_string(gedreht);
}

void ViewedCards::Open(const std::string& name)
{
    CardFile file = ReadViewedFile(SystemFiles(), name);
    name_ = name;
    file_ = std::move(file);
    search_.clear();
    sortColumn_ = -1;
    ascending_ = true;
    Arrange();
}

void ViewedCards::Close()
{
    *this = ViewedCards();
}

void ViewedCards::Search(const std::string& text)
{
    search_ = text;
    Arrange();
}

void ViewedCards::Sort(int column, bool ascending)
{
    sortColumn_ = column >= 0 && column < ColumnCount ? column : -1;
    ascending_ = ascending;
    Arrange();
}

void ViewedCards::Arrange()
{
    shown_.clear();
    const CardSearch search(search_);
    for (std::uint32_t position = 0; position < file_.records.size(); ++position)
        if (search.Matches(file_.records[position]))
            shown_.push_back(position);
    if (sortColumn_ < 0)
        return;
    // The header card stays first; the rest are sorted stably, so that equal
    // values keep the order of the file.
    const auto first = shown_.begin() + (!shown_.empty() && shown_.front() == 0 ? 1 : 0);
    if (sortColumn_ == Position) {
        if (!ascending_)
            std::reverse(first, shown_.end());
    } else if (sortColumn_ == Vorderseite || sortColumn_ == Rueckseite) {
        std::vector<std::string> keys(file_.records.size());
        for (auto k = first; k != shown_.end(); ++k) {
            const TKarte& karte = file_.records[*k];
            const std::string text = JoinedSide(sortColumn_ == Vorderseite ? karte.Vorn : karte.Hinten, kLineSeparator);
            keys[*k] = SortKey(text) + '\0' + text;
        }
        std::stable_sort(first, shown_.end(), [&](std::uint32_t a, std::uint32_t b) {
            return ascending_ ? keys[a] < keys[b] : keys[b] < keys[a];
        });
    } else {
        const auto value = [&](std::uint32_t position) -> unsigned {
            const TKarte& karte = file_.records[position];
            switch (sortColumn_) {
            case Nummer:
                return karte.Nummer();
            case Gedreht:
                return karte.Gedreht;
            case MarkeVorn:
                return karte.Vorn.Marke;
            default:
                return karte.Hinten.Marke;
            }
        };
        std::stable_sort(first, shown_.end(), [&](std::uint32_t a, std::uint32_t b) {
            return ascending_ ? value(a) < value(b) : value(b) < value(a);
        });
    }
}

std::int64_t ViewedCards::ShownIndexOf(std::uint64_t position) const
{
    const auto found = std::find(shown_.begin(), shown_.end(), position);
    return found == shown_.end() ? -1 : found - shown_.begin();
}

std::vector<std::string> ViewedCards::Cells(std::uint32_t position) const
{
    const TKarte& karte = file_.records.at(position);
    return {position == 0 ? "Kopfkarte" : std::to_string(position),
            std::to_string(karte.Nummer()),
            JoinedSide(karte.Vorn, kLineSeparator),
            JoinedSide(karte.Hinten, kLineSeparator),
            TurnFlagText(karte.Gedreht),
            std::to_string(karte.Vorn.Marke),
            std::to_string(karte.Hinten.Marke)};
}
