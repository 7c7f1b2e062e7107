#include "text/card_search.h"

#include "charset/search_folding.h"
#include "charset/windows_1252.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// Each byte of Windows-1252 folded to one byte or two (ß to "ss", ä to
// "ae"): the first, the second, and how many.
struct Folded {
    std::array<char, 256> first{};
    std::array<char, 256> second{};
    std::array<unsigned char, 256> size{};
};

// Derived from FoldedForMatching, so that a card's bytes fold as its text does.
Folded FoldTable()
{
    Folded table;
    for (int byte = 0; byte < 256; ++byte) {
        const std::string folded = *EncodeWindows1252(
            FoldedForMatching(DecodeWindows1252(std::string(1, static_cast<char>(byte)))));
        table.first[byte] = folded[0];
        table.second[byte] = folded.size() > 1 ? folded[1] : '\0';
        table.size[byte] = static_cast<unsigned char>(folded.size());
    }
    return table;
}

const Folded kFold = FoldTable();

bool HoldsAny(const unsigned char* bytes, std::size_t length, std::string_view any)
{
    return std::any_of(any.begin(), any.end(), [&](char byte) {
        return std::memchr(bytes, static_cast<unsigned char>(byte), length);
    });
}

// The sides in which a match can begin (a line holds a byte whose folded
// form holds the term's first), or every side, folded, one after the
// other: a side's lines that hold text joined by one blank, as a term may
// run from one line into the next ("Käse der"), and each side followed by
// a byte the term does not hold, so that a match stays within one side and
// one call finds it in the whole card.
std::size_t FoldedSides(const TKarte& card, std::string_view starts, bool everySide, char separator,
                        char* folded)
{
    std::size_t size = 0;
    for (const TSeite* side : {&card.Vorn, &card.Hinten}) {
        const bool searched
            = everySide || std::any_of(side->Zeile.begin(), side->Zeile.end(), [&](const CardLine& line) {
                  return HoldsAny(reinterpret_cast<const unsigned char*>(line.chars.data()),
                                  std::min<std::size_t>(line.length, line.chars.size()), starts);
              });
        if (!searched)
            continue;
        bool first = true;
        for (const CardLine& line : side->Zeile) {
            const std::size_t length = std::min<std::size_t>(line.length, line.chars.size());
            if (length == 0)
                continue;
            if (!first)
                folded[size++] = ' ';
            first = false;
            // Byte by byte without a branch: both bytes are written, and
            // the next one goes behind what the byte folds to.
            const auto* bytes = reinterpret_cast<const unsigned char*>(line.chars.data());
            for (std::size_t k = 0; k < length; ++k) {
                folded[size] = kFold.first[bytes[k]];
                folded[size + 1] = kFold.second[bytes[k]];
                size += kFold.size[bytes[k]];
            }
        }
        folded[size++] = separator;
    }
    return size;
}

// A side at its longest: six lines of 60 bytes that each fold to two, the
// blanks between them and the separator.
constexpr std::size_t kMostFoldedSide = 6 * 2 * 60 + 5 + 1;
// Both sides, and room for the last byte's second half.
constexpr std::size_t kMostFolded = 2 * kMostFoldedSide + 1;

} // namespace

CardSearch::CardSearch(std::string_view utf8Term) : term_(EncodeWindows1252(FoldedForMatching(utf8Term)))
{
    // Longer than a side can fold to: no side holds it. A shorter term
    // leaves some byte out for the separator.
    if (term_ && term_->size() > kMostFoldedSide - 1)
        term_.reset();
    if (!term_ || term_->empty())
        return;
    while (term_->find(separator_) != std::string::npos)
        separator_ = static_cast<char>(separator_ + 1);
    // A blank may stand between two lines, which hold none.
    everySide_ = term_->find(' ') != std::string::npos;
    // The second half of a byte that folds to two may begin a match too.
    for (int byte = 0; byte < 256; ++byte)
        if (kFold.first[byte] == term_->front()
            || (kFold.size[byte] == 2 && kFold.second[byte] == term_->front()))
            starts_ += static_cast<char>(byte);
}

bool CardSearch::Matches(const TKarte& card) const
{
    if (!term_)
        return false;
    if (term_->empty())
        return true;
    std::array<char, kMostFolded> folded;
    const std::size_t size = FoldedSides(card, starts_, everySide_, separator_, folded.data());
    return ::memmem(folded.data(), size, term_->data(), term_->size()) != nullptr;
}

bool CardSearch::Narrows(const CardSearch& earlier) const
{
    if (!term_ || earlier.MatchesEveryCard())
        return true;
    return earlier.term_ && term_->find(*earlier.term_) != std::string::npos;
}
