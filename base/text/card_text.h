#pragma once

#include "card/karte.h"

#include <cstdint>
#include <string>
#include <vector>

// A line's text: its first `length` bytes (a length above 60 read as 60),
// decoded from Windows-1252 to UTF-8. NUL bytes are left out: no text
// holds them, and a damaged line's length reaches into the zeros behind
// its text, which a CSV or Anki text must not carry.
std::string LineText(const CardLine& line);

// A side's lines as text, empty lines at the end left out.
std::vector<std::string> SideLines(const TSeite& side);

// The same lines joined by separator.
std::string JoinedSide(const TSeite& side, const std::string& separator);
