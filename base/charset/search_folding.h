#pragma once

#include <string>
#include <string_view>

// How cards are searched, the same wherever they are (the viewer, and any
// other edition that shows card files): letter case does not count, ß is
// "ss", and ä, ö, ü are "ae", "oe", "ue", as Germans type them without
// those keys, so that STRASSE, strasse and Straße find one another, and
// Kaese, käse and KÄSE find Käse; an accent, or an umlaut typed without its
// e, stays a letter of its own (Kase does not find Käse).
//
// The text folded character by character: the capital letters of the card
// files' character set (Windows-1252) become small letters, ß and ẞ become
// "ss", every other character stays. Text that is no valid UTF-8 is returned
// as it is. The web page's order starts from this too, with the umlauts
// still their own letters.
std::string FoldedForSearch(std::string_view utf8);

// The text as a search compares it: FoldedForSearch's, with ä, ö and ü (of
// either case) written "ae", "oe" and "ue". Text that is no valid UTF-8 is
// returned as it is.
std::string FoldedForMatching(std::string_view utf8);
