#pragma once

#include <filesystem>
#include <string>
#include <system_error>

// The card logic names its outputs by bare names in the working directory,
// which the windows' file dialog leaves in the source's folder; this does
// the same for one call on the page's folder.
class InFolder {
public:
    explicit InFolder(const std::string& folder) : previous_(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    ~InFolder()
    {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
    }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    std::filesystem::path previous_;
};
