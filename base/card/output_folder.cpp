#include "card/output_folder.h"

OutputFolder::OutputFolder(std::string path) : path_(std::move(path))
{
    if (!path_.empty() && path_.back() != '/')
        path_ += '/';
}

OutputFolder OutputFolder::Of(const std::string& file)
{
    const std::size_t slash = file.rfind('/');
    return OutputFolder(slash == std::string::npos ? "" : file.substr(0, slash + 1));
}
