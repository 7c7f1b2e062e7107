#pragma once

#include "card/karte.h"

#include <string_view>

// A new card file's header card from the names of its two languages (UTF-8),
// as the learning program shows them: the front's language in the front's
// first line, the back's in the back's, number 0, every other byte 0. A name
// that is empty, longer than a line (60 Windows-1252 bytes) or holds a
// character that Windows-1252 lacks or a line break is refused
// (std::invalid_argument naming it).
TKarte HeaderCard(std::string_view vorn, std::string_view hinten);
