#pragma once

#include <string>
#include <string_view>

// Converts one line of old DOS text (code page 437) into card text (Windows-1252), byte by byte.
std::string Umkodieren(std::string_view alt);
