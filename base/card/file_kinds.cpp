#include "card/file_kinds.h"

#include <fnmatch.h>

#include <algorithm>

std::vector<std::string> FilePatterns(std::string_view list)
{
    std::vector<std::string> patterns;
    for (std::size_t end = list.find(';'); end != std::string_view::npos; end = list.find(';')) {
        patterns.emplace_back(list.substr(0, end));
        list.remove_prefix(end + 1);
    }
    patterns.emplace_back(list);
    return patterns;
}

bool MatchesFilePatterns(std::string_view path, std::string_view list)
{
    const std::size_t slash = path.rfind('/');
    const std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
    // std::any_of: the web build's C++ library has no std::ranges::any_of.
    const std::vector<std::string> patterns = FilePatterns(list);
    return std::any_of(patterns.begin(), patterns.end(), [&](const std::string& pattern) {
        return ::fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD | FNM_PERIOD) == 0;
    });
}
