#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One output that a run wrote whole and gave its name.
struct Written {
    std::string path; // where it lies: the output folder's path and the name
    std::string name; // the bare name
    std::uint32_t records = 0;
};

// A run that ended without writing, and without failing: what fails is
// thrown (EInOutError, CardFileRefused); a refusal is an answer that each
// front end words its own way (the divider's window shows "...abgewürgt!").
struct Refusal {
    enum class Why {
        NumberOutOfRange, // the divider's number: 0, or not below the record count
        SourceNotOpened,  // the upgrader's source is missing, locked or unreadable
    };
    Why why;
    std::string text; // the reason in German, naming the file
};

// What one run of a tool did: the files it wrote, in the order written, or
// why it wrote none; and what a run that did its work has to say beside it,
// in German (the upgrader: a trailing piece of the old file that no card
// was made of), which each front end shows with its success.
struct ToolOutcome {
    std::vector<Written> written{};
    std::optional<Refusal> refusal{};
    std::vector<std::string> notes{};

    bool Refused() const { return refusal.has_value(); }
};
