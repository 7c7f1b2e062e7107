#pragma once

#include "card/karte.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// The two sides of a card.
enum class Side { Vorn, Hinten };

TSeite& SideOf(TKarte& karte, Side side);
const TSeite& SideOf(const TKarte& karte, Side side);

// An edit that the card file cannot hold; the German text says why, for the
// person typing.
class EditRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A side as it is edited: its lines up to the last one that is not empty,
// one a line, decoded from Windows-1252. A CR or LF byte inside a line is
// shown as ␍ (U+240D) or ␊ (U+240A), as the CSV export shows it, so that it
// is not taken for a line break and comes back as that byte.
std::string EditableSideText(const TSeite& side);

// The side that the text makes of before: the text's lines, split at LF, CR
// LF or CR, empty lines at its end left out. A line whose text is what
// before shows keeps every byte it has (its length byte and the bytes
// behind its characters); a changed line takes its new characters; a line
// the text no longer has gets the length 0. The Marke byte stays.
// Refuses (EditRefused) more than six lines, a line of more than 60
// characters and a character that Windows-1252 has no byte for, naming it;
// nothing is ever replaced silently.
TSeite SideFromText(const TSeite& before, std::string_view utf8Text);

// Why the text cannot be a side, or none when it can.
std::optional<std::string> SideTextRefusal(std::string_view utf8Text);

// A line of text as Windows-1252 bytes, refused (EditRefused) as SideFromText
// refuses it: for the names of the header card and for search and replace.
std::string LineBytes(std::string_view utf8Line);
