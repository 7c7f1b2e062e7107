#pragma once

#include <string>
#include <string_view>

// A file name as text a person reads: as it is when it is valid UTF-8, else
// its bytes read as Windows-1252, the character set of names from old DOS
// and Windows disks.
std::string ReadableName(std::string_view name);
