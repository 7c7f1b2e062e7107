#pragma once

#include "rtl/file_layer.h"

#include <charconv>
#include <concepts>
#include <stdexcept>
#include <string>
#include <string_view>

// Standard output failed: the disk is full, the reader has gone, or the file
// would grow too large. The text names the standard output and why.
class StandardOutputFailed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Standard output, checked like any file written: every write is written in
// full or fails, and closing it at the end is checked too. Its first failure
// raises StandardOutputFailed; after it, what is written is dropped, so that
// the failure is told once. A reader that goes away ends the program by
// SIGPIPE, as it ends cat; where SIGPIPE is ignored, that is a failure too.
class StandardOutput {
public:
    StandardOutput& operator<<(std::string_view text);
    StandardOutput& operator<<(char c) { return *this << std::string_view(&c, 1); }
    template <std::integral Number>
    requires(!std::same_as<Number, char>) StandardOutput& operator<<(Number number)
    {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
        return *this << std::string_view(digits, static_cast<std::size_t>(end - digits));
    }

    // Called first thing: a standard output (or input, or error) that the
    // program was started without gets /dev/null in its place, so that no
    // file the program opens takes its number and is written as standard
    // output; what is written to a standard output that was closed fails.
    void GuardClosed();

    // Writes out what is held.
    void Flush();
    // Writes out what is held and closes standard output, as the last thing
    // the program does.
    void Close();
    bool Failed() const { return failed_; }

    // A terminal, where control characters in what is shown must not reach it.
    bool Terminal() const;
    // Refuses to write into the file being read, when standard output is
    // that very file (kartei export A.vk >> A.vk).
    void RefuseOnto(const FileIdentity& source, const std::string& sourceName) const;

private:
    void Fail(int error);

    std::string held_;
    bool failed_ = false;
    bool written_ = false;
    bool closed_ = false; // closed when the program started
};

// The program's standard output.
StandardOutput& Out();
