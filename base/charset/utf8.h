#pragma once

#include <optional>
#include <string>
#include <string_view>

// The characters of UTF-8 text; none when it is no valid UTF-8 (overlong
// forms, surrogates and code points above U+10FFFF included).
std::optional<std::u32string> DecodeUtf8(std::string_view utf8);
// The character whose UTF-8 form starts at utf8[i], i then moved behind it;
// none, i unmoved, when no valid form starts there.
std::optional<char32_t> DecodeUtf8At(std::string_view utf8, std::size_t& i);

void AppendUtf8(std::string& out, char32_t character);
