#include "charset/search_folding.h"

#include "charset/utf8.h"

namespace {

// The small letter of a capital one of Windows-1252: A to Z, À to Þ (but
// not ×), and Š, Œ, Ž, Ÿ from the bytes 0x80 to 0x9F.
char32_t SmallLetter(char32_t c)
{
    if ((c >= U'A' && c <= U'Z') || (c >= U'\u00C0' && c <= U'\u00DE' && c != U'\u00D7'))
        return c + 0x20;
    switch (c) {
    case U'\u0160': // Š
    case U'\u0152': // Œ
    case U'\u017D': // Ž
        return c + 1;
    case U'\u0178': // Ÿ
        return U'\u00FF';
    default:
        return c;
    }
}

} // namespace

std::string FoldedForMatching(std::string_view utf8)
{
    if (!DecodeUtf8(utf8))
        return std::string(utf8);
    const std::string folded = FoldedForSearch(utf8);
    std::string matching;
    matching.reserve(folded.size() + 4);
    for (std::size_t k = 0; k < folded.size(); ++k) {
        // ä, ö, ü in UTF-8: C3 A4, C3 B6, C3 BC.
        const char* umlaut = nullptr;
        if (folded[k] == '\xC3' && k + 1 < folded.size())
            umlaut = folded[k + 1] == '\xA4'   ? "ae"
                     : folded[k + 1] == '\xB6' ? "oe"
                     : folded[k + 1] == '\xBC' ? "ue"
                                               : nullptr;
        if (umlaut) {
            matching += umlaut;
            ++k;
        } else {
            matching += folded[k];
        }
    }
    return matching;
}

std::string FoldedForSearch(std::string_view utf8)
{
    const auto characters = DecodeUtf8(utf8);
    if (!characters)
        return std::string(utf8);
    std::string folded;
    folded.reserve(utf8.size() + 2);
    for (const char32_t c : *characters) {
        if (c == U'\u00DF' || c == U'\u1E9E') // ß, ẞ
            folded += "ss";
        else
            AppendUtf8(folded, SmallLetter(c));
    }
    return folded;
}
