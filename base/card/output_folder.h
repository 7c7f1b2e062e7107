#pragma once

#include <string>

// The folder that a run creates its outputs in, named by a path as the
// caller has it, so that an output's path is that path and the output's
// bare name, and a message names it as the user would. No working directory
// is changed to place a file.
class OutputFolder {
public:
    // The working directory.
    OutputFolder() = default;
    // The folder that path names; "" is the working directory.
    explicit OutputFolder(std::string path);
    // The folder of a file as its path names it: "a/X.vk" gives "a/", a bare
    // "X.vk" the working directory.
    static OutputFolder Of(const std::string& file);

    // "" for the working directory, else the path ending in "/".
    const std::string& Path() const { return path_; }
    // The path of a bare name in the folder: "a/" and "X.vkx" give "a/X.vkx".
    std::string PathOf(const std::string& name) const { return path_ + name; }

private:
    std::string path_;
};
