#pragma once

#include <string>

// The bare output name for a source: the source's file name without its
// folder, with its extension (from the last ".") replaced by extension, or
// extension appended when the name has none.
std::string ZielName(const std::string& source, const std::string& extension);
