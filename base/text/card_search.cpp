#include "text/card_search.h"

#include "text/search_folding.h"
#include "text/windows_1252.h"

#include <algorithm>
#include <array>

namespace {

// Each byte of Windows-1252 folded, as Windows-1252 bytes: one, or two for ß.
struct FoldedByte {
    char first;
    char second;
    std::uint8_t length;
};

// Derived from FoldedForSearch, so that a card's bytes fold as its text does.
std::array<FoldedByte, 256> FoldTable()
{
    std::array<FoldedByte, 256> table{};
    for (int byte = 0; byte < 256; ++byte) {
        const std::string folded
            = *EncodeWindows1252(FoldedForSearch(DecodeWindows1252(std::string(1, static_cast<char>(byte)))));
        table[byte] = {folded[0], folded.size() > 1 ? folded[1] : '\0', static_cast<std::uint8_t>(folded.size())};
    }
    return table;
}

const std::array<FoldedByte, 256> kFold = FoldTable();

bool LineContains(const CardLine& line, std::string_view term)
{
    const std::size_t length = std::min<std::size_t>(line.length, line.chars.size());
    if (2 * length < term.size())
        return false;
    std::array<char, 2 * std::tuple_size_v<decltype(line.chars)>> folded;
    std::size_t size = 0;
    for (std::size_t k = 0; k < length; ++k) {
        const FoldedByte& f = kFold[static_cast<unsigned char>(line.chars[k])];
        folded[size] = f.first;
        folded[size + 1] = f.second;
        size += f.length;
    }
    return std::string_view(folded.data(), size).find(term) != std::string_view::npos;
}

bool SideContains(const TSeite& side, std::string_view term)
{
    return std::any_of(side.Zeile.begin(), side.Zeile.end(),
                       [&](const CardLine& line) { return LineContains(line, term); });
}

} // namespace

CardSearch::CardSearch(std::string_view utf8Term) : term_(EncodeWindows1252(FoldedForSearch(utf8Term))) {}

bool CardSearch::Matches(const TKarte& card) const
{
    if (!term_)
        return false;
    return term_->empty() || SideContains(card.Vorn, *term_) || SideContains(card.Hinten, *term_);
}

bool CardSearch::Narrows(const CardSearch& earlier) const
{
    if (!term_ || earlier.MatchesEveryCard())
        return true;
    return earlier.term_ && term_->find(*earlier.term_) != std::string::npos;
}
