#pragma once

#include <optional>
#include <string>
#include <string_view>

// The card files' character set. Every byte decodes to one character: the
// five bytes that Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) become the control characters of the same value, so that encoding
// the text again gives every byte back.
std::string DecodeWindows1252(std::string_view bytes);

// UTF-8 text as Windows-1252 bytes; none when the text is no valid UTF-8 or
// holds a character that Windows-1252 has no byte for.
std::optional<std::string> EncodeWindows1252(std::string_view utf8);

// The Windows-1252 byte of one character, if it has one.
std::optional<char> Windows1252Byte(char32_t character);
