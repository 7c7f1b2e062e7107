#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Runs of a program that a test kills, and what a kill may leave behind.

// The cards beside the header card of the file a killed run works on: as
// many as a card file holds, fewer under the sanitizers, which make every
// run many times slower and test nothing more with a larger file.
#ifdef KT_SANITIZED
inline constexpr std::uint16_t kKilledRunCards = 4094;
#else
inline constexpr std::uint16_t kKilledRunCards = 65534;
#endif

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

// A program that runs one operation on files in the working directory.
struct KilledProgram {
    // Its command line on a file layer that raises SIGKILL right before
    // operation number `at` (0: never, and the run's number of operations is
    // the last line on standard error, "operations N"), with every output
    // under a hidden name when asked, as without O_TMPFILE.
    std::function<std::vector<std::string>(int at, bool hidden)> seam;
    // Its command line as users run it, killed at moments of its run.
    std::vector<std::string> real;
};

using NamedBytes = std::vector<std::pair<std::string, std::string>>;

struct KilledOperation {
    NamedBytes sources;
    std::vector<std::string> outputs; // each holds an earlier run's file before every run
    NamedBytes between = {};          // whole files that a run makes on its way
};

// Runs the operation once in full, then kills it right before operations
// spread over the run and before each of its last ones, with unnamed and
// with hidden outputs, and kills the real program at moments of its run.
// After each kill every file is as it was or whole (or one of the files
// between), no unnamed output leaves a trace, and the next run leaves no
// hidden output behind.
void KillThroughout(const KilledProgram& program, const KilledOperation& operation);
