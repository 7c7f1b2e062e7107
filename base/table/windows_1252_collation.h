#pragma once

#include "table/side_collation.h"

// The page's order of the sides' text: the order of ICU's German collation,
// letter case aside, as the desktop sorts in German, from a table of weights
// for the 256 Windows-1252 bytes taken from ICU, so that the browser needs no
// collation library. A key is the primary weights of the text's characters,
// the byte 1, and their secondary weights (accents, ß beside ss), a byte
// each.
class Windows1252Collation : public SideCollation {
public:
    std::size_t KeyStart(std::string_view text, std::uint8_t* key, std::size_t most) const override;
    std::string Key(std::string_view text) const override;
};
