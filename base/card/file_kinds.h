#pragma once

#include <string>
#include <string_view>
#include <vector>

// The names that tell the suite's files apart, for every place that picks
// files by their names: the windows' file dialogs, kartei's folders, the
// viewer's export, the web page, and the desktop's file types (CMake reads
// the patterns from this header into desktop/kartei-tools.xml). A list holds
// fnmatch patterns separated by ";", each matching a file's name in any
// letter case.

// Card files.
inline constexpr const char* kCardFilePatterns = "*.vk;*.vl;*.vkx;*.vkc;*.vs1;*.vs2";
// The upgrader's sources: an old vocabulary file, then an old user list.
inline constexpr const char* kOldFilePatterns = "*.v0;V-LISTE";

// The patterns of a list, in order.
std::vector<std::string> FilePatterns(std::string_view list);

// Whether the last part of the path matches one of the list's patterns
// (a name that starts with "." only where the pattern does).
bool MatchesFilePatterns(std::string_view path, std::string_view list);
