#pragma once

#include "card/karte.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A line's text: its first `length` bytes (a length above 60 read as 60),
// decoded from Windows-1252 to UTF-8. NUL bytes are left out: no text
// holds them, and a damaged line's length reaches into the zeros behind
// its text, which a CSV or Anki text must not carry.
std::string LineText(const CardLine& line);

// Text split into lines at its line breaks (CR LF, LF or CR), empty lines at
// its end left out: what a typed or imported side's text holds.
std::vector<std::string> TextLines(std::string_view text);

// A side's lines as text, empty lines at the end left out.
std::vector<std::string> SideLines(const TSeite& side);

// The same lines joined by separator.
std::string JoinedSide(const TSeite& side, const std::string& separator);
