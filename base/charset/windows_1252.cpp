#include "charset/windows_1252.h"

#include "charset/utf8.h"

#include <array>

namespace {

// 0x80 to 0x9F; the rest of the bytes are the code points of their value.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char32_t CharacterOf(unsigned char byte)
{
    return byte >= 0x80 && byte <= 0x9F ? kHighControls[byte - 0x80] : byte;
}

} // namespace

std::string DecodeWindows1252(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const char byte : bytes)
        AppendUtf8(text, CharacterOf(static_cast<unsigned char>(byte)));
    return text;
}

std::optional<char> Windows1252Byte(char32_t character)
{
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF))
        return static_cast<char>(character);
    for (std::size_t k = 0; k < kHighControls.size(); ++k)
        if (kHighControls[k] == character)
            return static_cast<char>(0x80 + k);
    return std::nullopt;
}

std::optional<std::string> EncodeWindows1252(std::string_view utf8)
{
    const auto characters = DecodeUtf8(utf8);
    if (!characters)
        return std::nullopt;
    std::string bytes;
    bytes.reserve(characters->size());
    for (const char32_t c : *characters) {
        const auto byte = Windows1252Byte(c);
        if (!byte)
            return std::nullopt;
        bytes += *byte;
    }
    return bytes;
}
