#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <type_traits>

// One line of an old vocabulary file: a length byte and up to 26 characters
// in the DOS code page 437. The bytes behind the last character carry no meaning.
struct OldLine {
    std::uint8_t length;
    std::array<char, 26> chars;

    // The line's characters. A damaged length above 26 gives the 26 that the
    // line's slot holds, never bytes of the next line.
    std::string_view Text() const;
};

// One record of an old vocabulary file or an old user list, 324 bytes on
// disk: six lines of the front, six of the back, and nothing else.
struct TAlteKarte {
    std::array<OldLine, 6> Vorn; // Vorn[0] is the first line
    std::array<OldLine, 6> Hinten;
};

static_assert(sizeof(OldLine) == 27);
static_assert(sizeof(TAlteKarte) == 324);
static_assert(std::is_trivially_copyable_v<TAlteKarte> && std::is_standard_layout_v<TAlteKarte>);

// Size of one record of an old file.
inline constexpr std::uint64_t kOldRecordSize = sizeof(TAlteKarte);
