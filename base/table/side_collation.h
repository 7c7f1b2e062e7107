#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The order of the sides' text in the card table, which each edition
// supplies: the desktop collates with ICU in the user's language, the page
// with a table of its own. A side's text is given as it lies in the file,
// Windows-1252 bytes, its lines joined by '\n'. A text's key is a string of
// bytes that sorts as the text does; its first level ends with the byte 1,
// which no weight holds, so that the first bytes of a key tell whether a
// longer text could still change them.
class SideCollation {
public:
    virtual ~SideCollation() = default;

    // Writes the first bytes of the text's key, at most `most` of them, and
    // says how many it wrote.
    virtual std::size_t KeyStart(std::string_view text, std::uint8_t* key, std::size_t most) const = 0;
    // The whole key.
    virtual std::string Key(std::string_view text) const = 0;
};
