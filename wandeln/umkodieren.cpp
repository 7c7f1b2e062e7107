#include "umkodieren.h"

#include <array>

namespace {

// Replacement for each DOS byte 0x80..0xFF (index = byte - 0x80). An entry may
// be empty (the byte is dropped) or several characters long (spelled out).
// clang-format off
constexpr auto kTable = std::to_array<std::string_view>({
    // 0x80..0x9A: accented letters -> the same letters (0x86 becomes a space)
    "\xC7", "\xFC", "\xE9", "\xE2", "\xE4", "\xE0", " ",    "\xE7",
    "\xEA", "\xEB", "\xE8", "\xEF", "\xEE", "\xEC", "\xC4", "\xC5",
    "\xC9", "\xE6", "\xC6", "\xF4", "\xF6", "\xF2", "\xFB", "\xF9",
    "\xFF", "\xD6", "\xDC",
    // 0x9B..0x9F: slashed o, pound, multiplication sign, florin
    "\xF8", "\xA3", "\xD8", "\xD7", "\x83",
    // 0xA0..0xA5: accented letters
    "\xE1", "\xED", "\xF3", "\xFA", "\xF1", "\xD1",
    // 0xA6..0xAF: ordinals, degree, signs, fractions, guillemets
    "\xAA", "\xB0", "\xBF", "\xAE", "\xAC", "\xBD", "\xBC", "\xA1",
    "\xAB", "\xBB",
    // 0xB0..0xDF: shades, box drawing, blocks -> space, "|", em dash, "=", "#";
    // 0xDF is dropped
    " ",    " ",    " ",    "|",    "|",    "|",    "|",    " ",
    " ",    "|",    "|",    " ",    " ",    " ",    " ",    " ",
    " ",    "\x97", "\x97", " ",    "\x97", "|",    "|",    "|",
    " ",    " ",    "\x97", "\x97", "|",    "=",    " ",    "\x97",
    "\x97", "\x97", "\x97", " ",    " ",    " ",    " ",    "|",
    "|",    " ",    " ",    "#",    " ",    "\xA6", "\xCC", "",
    // 0xE0..0xEF: Greek and accented letters -> letters; 0xE4 is dropped
    "\xE6", "\xDF", "\xD4", "\xD2", "",     "\xD5", "\xB5", "\xFE",
    "\xDE", "\xDA", "\xDB", "\xD9", "\xFD", "\xDD", "\xAF", "\x92",
    // 0xF0..0xFF: mathematical signs -> substitutes, five spelled out in plain characters
    "\x96", "\xB1", ">=",   "<=",   "\xB6", "\xA7", "\xF7", "( = )",
    "\xBA", "\xB7", "\x95", "Wurz", "^n ",  "\xB2", "\x81", "\xA0",
});
// clang-format on
static_assert(kTable.size() == 128, "one entry for every byte 0x80..0xFF");

} // namespace

std::string Umkodieren(std::string_view alt)
{
    std::string converted;
    converted.reserve(alt.size());
    for (const char character : alt) {
        const auto byte = static_cast<unsigned char>(character);
        if (byte < 0x80)
            converted.push_back(character);
        else
            converted.append(kTable[byte - 0x80]);
    }
    return converted;
}
