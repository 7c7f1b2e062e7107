#pragma once

#include <chrono>
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

// Runs of a program that a test kills, and what a kill may leave behind.

// How a child process ended.
struct ChildEnd {
    bool killed = false; // by SIGKILL
    int status = -1;     // the exit status when it ended by itself
    std::string err;     // its standard error
};

// Runs the program (argv[0], a path) in the working directory, its standard
// output discarded. With killAfter above zero it is killed (SIGKILL) after
// that time, unless it has ended by then.
ChildEnd RunChild(const std::vector<std::string>& argv, std::chrono::microseconds killAfter = {});

// The states that each file of a folder may be in after a kill: the bytes it
// had before, or those that a complete run writes, or missing.
class AllowedFiles {
public:
    void Allow(const std::string& name, const std::string& bytes);
    void AllowMissing(const std::string& name);

    // Every file allowed is in one of its states, and the folder holds no
    // other file, hidden outputs of this suite aside: those it counts.
    std::size_t Check(const std::string& folder, const std::string& label);

private:
    std::map<std::string, std::set<std::string>> states_; // by name: the digests, "" for missing
    // Digests of files read before, by inode, size and times: a file that
    // nothing has touched since is not read again.
    std::map<std::string, std::string> known_;
};
