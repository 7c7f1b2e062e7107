#include "testing/file_traces.h"

#include "testing/temp_dir.h"

namespace fs = std::filesystem;

FolderSnapshot SnapshotOf(const fs::path& folder)
{
    FolderSnapshot snapshot;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string path = entry.path().lexically_relative(folder).string();
        const fs::file_status status = entry.symlink_status();
        if (fs::is_symlink(status))
            snapshot[path] = "link to " + fs::read_symlink(entry.path()).string();
        else if (fs::is_regular_file(status))
            snapshot[path] = "file " + ReadBytes(entry.path().string());
        else if (fs::is_directory(status))
            snapshot[path] = "folder";
        else
            snapshot[path] = "other";
    }
    return snapshot;
}

std::vector<std::string> ChangedPaths(const FolderSnapshot& before, const FolderSnapshot& after)
{
    std::vector<std::string> changed;
    for (const auto& [path, content] : before)
        if (auto found = after.find(path); found == after.end() || found->second != content)
            changed.push_back(path);
    for (const auto& [path, content] : after)
        if (!before.contains(path))
            changed.push_back(path);
    return changed;
}

std::size_t OpenDescriptors()
{
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}
