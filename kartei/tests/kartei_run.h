#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One run of the real kartei program, in the working directory.
struct KarteiRun {
    int status = -1; // the exit status, -1 when a signal ended the run
    int signal = 0;  // the signal that ended it
    std::string out; // standard output
    std::string err; // standard error
};

// Runs kartei with these arguments (bytes as they are) and input as its
// standard input.
KarteiRun Kartei(const std::vector<std::string>& arguments, const std::string& input = "");

// Where a run's standard output goes instead of a file read back into out.
struct OutputTo {
    std::string path;            // a file or device opened for writing (/dev/full)
    bool append = false;         // the file opened to append to (>>), else emptied
    bool closedPipe = false;     // a pipe nobody reads any more
    bool terminal = false;       // a pseudo-terminal; what reaches it is read back into out
    std::uint64_t fileLimit = 0; // a file-size limit (RLIMIT_FSIZE) in bytes, SIGXFSZ ignored
    bool ignoreSigpipe = false;  // SIGPIPE ignored, as some parents leave it
};
KarteiRun Kartei(const std::vector<std::string>& arguments, const OutputTo& output);

// The usual ones.
inline OutputTo ToFile(const std::string& path, bool append = false, std::uint64_t fileLimit = 0)
{
    OutputTo to;
    to.path = path;
    to.append = append;
    to.fileLimit = fileLimit;
    return to;
}
inline OutputTo ToClosedPipe(bool ignoreSigpipe)
{
    OutputTo to;
    to.closedPipe = true;
    to.ignoreSigpipe = ignoreSigpipe;
    return to;
}
inline OutputTo ToTerminal()
{
    OutputTo to;
    to.terminal = true;
    return to;
}

// Runs python3 with these arguments; its standard output.
std::string Python(const std::vector<std::string>& arguments);
