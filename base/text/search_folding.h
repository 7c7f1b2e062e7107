#pragma once

#include <string>
#include <string_view>

// Text as a search compares it: UTF-8 with the letters of Windows-1252, the
// card files' character set, in lower case (À to Þ, Š, Œ, Ž, Ÿ, A to Z) and
// ß (and ẞ) as "ss", so that "STRASSE" and "strasse" find "Straße" and
// "käse" finds "Käse". Every other character stays, an accent included.
// Bytes that are no UTF-8 stay as they are.
std::string FoldForSearch(std::string_view utf8);

// Whether the folded text holds the folded search text; an empty search
// text is in every text.
bool ContainsFolded(std::string_view foldedText, std::string_view foldedSearch);
