#pragma once

#include "old_file_upgrader.h"

#include <string_view>

// The upgrader's status line, as its window and the page show it: each step
// of the source as the upgrader reports it, and the end of a run that wrote
// its card file.
constexpr std::string_view StatusLine(SourceStep step)
{
    switch (step) {
    case SourceStep::Opening:
        return "Datei...";
    case SourceStep::Found:
        return "... gefunden!";
    case SourceStep::NotFound:
        return "... nicht gefunden!";
    }
    return {};
}

inline constexpr std::string_view kUpgradedLine = "... erledigt!";
