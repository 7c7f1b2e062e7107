#pragma once

#include "card/tool_display.h"

#include <string>
#include <vector>

// Keeps every status and counter text that card logic shows, in order.
class RecordingDisplay : public ToolDisplay {
public:
    void Status(const std::string& text) override { status.push_back(text); }
    void Counter(const std::string& text) override { counter.push_back(text); }

    std::vector<std::string> status;
    std::vector<std::string> counter;
};
