#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

// Everything below a folder, by path relative to it: a file's bytes, a link's
// target, or the kind of anything else, so that a run's traces show.
using FolderSnapshot = std::map<std::string, std::string>;
FolderSnapshot SnapshotOf(const std::filesystem::path& folder);

// The paths added, removed or changed from one snapshot to the other.
std::vector<std::string> ChangedPaths(const FolderSnapshot& before, const FolderSnapshot& after);

// The files this process holds open, so that a file left open behind a run shows.
std::size_t OpenDescriptors();
