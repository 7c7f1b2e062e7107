#pragma once

#include <string>

// The bare output name for a source: the source's file name without its
// folder, with its extension (from the last ".") replaced by extension, or
// extension appended when the name has none.
std::string ZielName(const std::string& source, const std::string& extension);

// The output's path beside its source: the source's folder as its path
// names it, and ZielName. The outputs land in the source's folder whatever
// the working directory ("a/X.vk" gives "a/X.vkx", "X.vk" gives "X.vkx").
std::string ZielPfad(const std::string& source, const std::string& extension);
