#include "text/card_search.h"

#include "charset/search_folding.h"
#include "charset/windows_1252.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// Each byte of Windows-1252 folded to one byte; ß, which folds to two, aside.
constexpr unsigned char kSharpS = 0xDF;

// Derived from FoldedForSearch, so that a card's bytes fold as its text does.
std::array<char, 256> FoldTable()
{
    std::array<char, 256> table{};
    for (int byte = 0; byte < 256; ++byte) {
        const std::string folded
            = *EncodeWindows1252(FoldedForSearch(DecodeWindows1252(std::string(1, static_cast<char>(byte)))));
        table[byte] = byte == kSharpS ? 's' : folded[0];
    }
    return table;
}

const std::array<char, 256> kFold = FoldTable();

bool HoldsAny(const unsigned char* bytes, std::size_t length, std::string_view any)
{
    return std::any_of(any.begin(), any.end(),
                       [&](char byte) { return std::memchr(bytes, static_cast<unsigned char>(byte), length); });
}

// The lines of both sides in which a match can begin (they hold a byte
// that folds to the term's first), folded, one after the other, each
// followed by a byte the term does not hold: a match stays within one line,
// and one call finds it in the whole card.
std::size_t FoldedLines(const TKarte& card, std::string_view starts, char separator, char* folded)
{
    std::size_t size = 0;
    for (const TSeite* side : {&card.Vorn, &card.Hinten}) {
        for (const CardLine& line : side->Zeile) {
            const std::size_t length = std::min<std::size_t>(line.length, line.chars.size());
            const auto* bytes = reinterpret_cast<const unsigned char*>(line.chars.data());
            if (!HoldsAny(bytes, length, starts))
                continue;
            // Byte by byte without a branch, unless ß makes the line longer.
            if (std::memchr(bytes, kSharpS, length) == nullptr) {
                for (std::size_t k = 0; k < length; ++k)
                    folded[size + k] = kFold[bytes[k]];
                size += length;
            } else {
                for (std::size_t k = 0; k < length; ++k) {
                    folded[size++] = kFold[bytes[k]];
                    if (bytes[k] == kSharpS)
                        folded[size++] = 's';
                }
            }
            folded[size++] = separator;
        }
    }
    return size;
}

// Every line of a card at its longest, each of its 60 bytes a ß, with its separator.
constexpr std::size_t kMostFolded = 2 * 6 * (2 * 60 + 1);

} // namespace

CardSearch::CardSearch(std::string_view utf8Term) : term_(EncodeWindows1252(FoldedForSearch(utf8Term)))
{
    // Longer than a line can fold to: no line holds it. A shorter term
    // leaves some byte out for the separator.
    if (term_ && term_->size() > kMostFolded / 12 - 1)
        term_.reset();
    if (!term_ || term_->empty())
        return;
    while (term_->find(separator_) != std::string::npos)
        separator_ = static_cast<char>(separator_ + 1);
    // The second s of ß may begin a match too.
    for (int byte = 0; byte < 256; ++byte)
        if (kFold[byte] == term_->front() || (byte == kSharpS && term_->front() == 's'))
            starts_ += static_cast<char>(byte);
}

bool CardSearch::Matches(const TKarte& card) const
{
    if (!term_)
        return false;
    if (term_->empty())
        return true;
    std::array<char, kMostFolded> folded;
    const std::size_t size = FoldedLines(card, starts_, separator_, folded.data());
    return ::memmem(folded.data(), size, term_->data(), term_->size()) != nullptr;
}

bool CardSearch::Narrows(const CardSearch& earlier) const
{
    if (!term_ || earlier.MatchesEveryCard())
        return true;
    return earlier.term_ && term_->find(*earlier.term_) != std::string::npos;
}
