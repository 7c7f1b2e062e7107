#pragma once

#include <string>

// What a tool's card logic shows while it works: the status line and the
// counter line of its window. Texts are UTF-8.
class ToolDisplay {
public:
    virtual ~ToolDisplay() = default;
    virtual void Status(const std::string& text) = 0;
    virtual void Counter(const std::string& text) = 0;
};
