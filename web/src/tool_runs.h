#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What one run of a tool left: the files it wrote in full, the texts of what
// it refused or what failed (the desktop's texts), what it noted beside its
// success, and the last status line its window would show.
struct ToolRun {
    struct Output {
        std::string name;
        std::uint64_t records = 0;
    };
    std::vector<Output> outputs;
    std::vector<std::string> failures;
    std::vector<std::string> notes;
    std::string status;
};

// The four tools on files in the working directory, which the page sets to
// its folder once, as the windows run them on a file chosen there: each
// writes its outputs beside its sources under the desktop's names,
// replacing a file that stands there. Names are bare names in the folder,
// so that the texts name the files as the page shows them; the outputs'
// records are what the run wrote.
ToolRun Turn(const std::string& name);
ToolRun Divide(const std::string& name, const std::string& number);
// Joins the files in the order given; a first file that is refused ends the run.
ToolRun Join(const std::vector<std::string>& names);
ToolRun Upgrade(const std::string& name);

// A table (CSV) as a new card file named after it (englisch.csv gives
// englisch.vk), as kartei import builds it: its header card made from the
// two languages' names, or, where pattern names a card file, taken from that
// file.
ToolRun ImportTable(const std::string& table, const std::string& vorn, const std::string& hinten,
                    const std::string& pattern);

// Whether the upgrader takes the file, by its name: an old vocabulary file
// (*.v0) or an old user list (V-LISTE), in any letter case.
bool IsOldFileName(const std::string& name);
