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

// A run that ended without writing, and without failing.
//
// The rule for every tool: a refusal is a value, the answer to a choice the
// user made and can make again at once, with nothing written: the divider's
// number out of range, the upgrader's source that is missing, locked or
// unreadable. Everything else that stops a run is a failure and is thrown:
// a file operation that fails (EInOutError, from the file layer), and a card
// file that cannot be taken as it is (CardFileRefused: no whole record, too
// many records, the output would be the source). Each front end words a
// refusal its own way (the divider's window shows "...abgewürgt!") and shows
// a failure's message.
struct Refusal {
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
