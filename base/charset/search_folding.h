#pragma once

#include <string>
#include <string_view>

// How cards are searched, the same wherever they are (the viewer, and any
// other edition that shows card files): letter case does not count and ß is
// "ss", so that STRASSE, strasse and Straße find one another; an umlaut or an
// accent stays a letter of its own (käse finds Käse, Kase does not).
//
// The text folded character by character: the capital letters of the card
// files' character set (Windows-1252) become small letters, ß and ẞ become
// "ss", every other character stays. Text that is no valid UTF-8 is returned
// as it is.
std::string FoldedForSearch(std::string_view utf8);
