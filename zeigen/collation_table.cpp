// Writes the weights of the page's collation (base/table/
// windows_1252_weights.h) from ICU's German collation at secondary
// strength: for each Windows-1252 byte, and for each pair of bytes that
// ICU weighs as one (a contraction: l and the middle dot), the primary and
// secondary weights of its collation elements, numbered from 2 by their
// order, so that a key of these numbers sorts as ICU sorts. Run after an upgrade of ICU when the
// test that compares both orders fails:
//   build/zeigen/kt_collation_table > base/table/windows_1252_weights.h
#include "charset/utf8.h"
#include "charset/windows_1252.h"

#include <unicode/ucol.h>
#include <unicode/ucoleitr.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Element {
    std::uint32_t primary;
    std::uint32_t secondary;
};

bool operator==(const Element& a, const Element& b)
{
    return a.primary == b.primary && a.secondary == b.secondary;
}

// The elements of a text. ICU hands a 64-bit element as two 32-bit halves,
// the second a continuation (its low bits 0xC0).
std::vector<Element> ElementsOf(UCollator* collator, const std::u16string& text)
{
    UErrorCode status = U_ZERO_ERROR;
    UCollationElements* iterator = ucol_openElements(collator, reinterpret_cast<const UChar*>(text.data()),
                                                     static_cast<int32_t>(text.size()), &status);
    std::vector<std::uint32_t> halves;
    for (int32_t half; (half = ucol_next(iterator, &status)) != UCOL_NULLORDER;)
        halves.push_back(static_cast<std::uint32_t>(half));
    ucol_closeElements(iterator);
    std::vector<Element> elements;
    for (std::size_t k = 0; k < halves.size(); ++k) {
        Element element{halves[k] & 0xFFFF0000u, halves[k] & 0xFF00u};
        if (k + 1 < halves.size() && (halves[k + 1] & 0xC0u) == 0xC0u) {
            element.primary |= halves[k + 1] >> 16;
            element.secondary |= (halves[k + 1] >> 8) & 0xFFu;
            ++k;
        }
        if (element.primary != 0 || element.secondary != 0)
            elements.push_back(element);
    }
    return elements;
}

char16_t Character(int byte)
{
    return static_cast<char16_t>(
        DecodeUtf8(DecodeWindows1252(std::string(1, static_cast<char>(byte))))->at(0));
}

struct Contraction {
    int first;
    int second;
    std::vector<Element> elements;
};

} // namespace

int main()
{
    UErrorCode status = U_ZERO_ERROR;
    UCollator* collator = ucol_open("de", &status);
    ucol_setAttribute(collator, UCOL_STRENGTH, UCOL_SECONDARY, &status);
    if (U_FAILURE(status))
        return 1;
    std::array<std::vector<Element>, 256> elements;
    for (int byte = 0; byte < 256; ++byte)
        elements[byte] = ElementsOf(collator, {Character(byte)});
    std::vector<Contraction> contractions;
    for (int first = 0; first < 256; ++first)
        for (int second = 0; second < 256; ++second) {
            std::vector<Element> apart = elements[first];
            apart.insert(apart.end(), elements[second].begin(), elements[second].end());
            std::vector<Element> together = ElementsOf(collator, {Character(first), Character(second)});
            if (together != apart)
                contractions.push_back({first, second, std::move(together)});
        }
    ucol_close(collator);

    std::map<std::uint32_t, int> primaries;
    std::map<std::uint32_t, int> secondaries;
    const auto count = [&](const std::vector<Element>& list) {
        for (const Element& element : list) {
            if (element.primary != 0)
                primaries[element.primary] = 0;
            if (element.secondary != 0)
                secondaries[element.secondary] = 0;
        }
        return list.size() <= 3;
    };
    for (const auto& list : elements)
        if (!count(list))
            return 1;
    for (const Contraction& contraction : contractions)
        if (!count(contraction.elements))
            return 1;
    // Numbered from 2: 0 stands for none, 1 ends a level.
    for (auto* weights : {&primaries, &secondaries}) {
        int number = 2;
        for (auto& [weight, rank] : *weights)
            rank = number++;
        if (number > 256)
            return 1;
    }
    const auto row = [&](const std::vector<Element>& list) {
        std::array<int, 6> numbers{};
        for (std::size_t k = 0; k < list.size(); ++k) {
            numbers[2 * k] = list[k].primary ? primaries[list[k].primary] : 0;
            numbers[2 * k + 1] = list[k].secondary ? secondaries[list[k].secondary] : 0;
        }
        char text[64];
        std::snprintf(text, sizeof text, "{%d, %d, %d, %d, %d, %d}", numbers[0], numbers[1], numbers[2],
                      numbers[3], numbers[4], numbers[5]);
        return std::string(text);
    };

    std::printf("// Written by kt_collation_table (zeigen/collation_table.cpp) from ICU %s.\n",
                U_ICU_VERSION);
    std::printf("#pragma once\n\n#include <cstdint>\n\n");
    std::printf("// For each Windows-1252 byte, up to three collation elements: a primary\n"
                "// and a secondary weight each, 0 for none.\n");
    std::printf("inline constexpr std::uint8_t kWindows1252Weights[256][6] = {\n");
    for (int byte = 0; byte < 256; ++byte)
        std::printf("    %s, // 0x%02X\n", row(elements[byte]).c_str(), byte);
    std::printf("};\n\n");
    std::printf("// Pairs of bytes weighed as one, with their elements.\n");
    std::printf("struct Windows1252Contraction {\n    char first;\n    char second;\n"
                "    std::uint8_t weights[6];\n};\n\n");
    std::printf("inline constexpr Windows1252Contraction kWindows1252Contractions[] = {\n");
    for (const Contraction& contraction : contractions)
        std::printf("    {'\\x%02X', '\\x%02X', %s},\n", contraction.first, contraction.second,
                    row(contraction.elements).c_str());
    std::printf("};\n");
}
