#include "text/search_folding.h"

#include "text/utf8.h"

namespace {

char32_t LowerCase(char32_t c)
{
    if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return c + 0x20;
    switch (c) {
    case 0x0160: // Š
    case 0x0152: // Œ
    case 0x017D: // Ž
        return c + 1;
    case 0x0178: // Ÿ
        return 0xFF;
    default:
        return c;
    }
}

} // namespace

std::string FoldForSearch(std::string_view utf8)
{
    const auto characters = DecodeUtf8(utf8);
    if (!characters)
        return std::string(utf8);
    std::string folded;
    folded.reserve(utf8.size());
    for (const char32_t c : *characters) {
        if (c == 0xDF || c == 0x1E9E) // ß, ẞ
            folded += "ss";
        else
            AppendUtf8(folded, LowerCase(c));
    }
    return folded;
}

bool ContainsFolded(std::string_view foldedText, std::string_view foldedSearch)
{
    return foldedText.find(foldedSearch) != std::string_view::npos;
}
