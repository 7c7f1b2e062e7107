#pragma once

#include <cstdint>
#include <exception>
#include <string>

// What a subcommand tells the user: one line on standard output for every
// file written, one German message on standard error for every file refused
// or failed, and the exit status that follows (0 all done, 1 something
// refused or failed). Names and messages reach a terminal with their
// control characters shown as \xNN.
class Outcome {
public:
    explicit Outcome(std::string command) : command_(std::move(command)) {}

    // "ENGLISCH.V0 → ENGLISCH.vk: 10 Karten", the cards counted without
    // the header card.
    void Wrote(const std::string& from, const std::string& to, std::uint64_t cards);
    void Failed(const std::string& message);
    // Something said beside a success, on standard error: "kartei BEFEHL:
    // Hinweis: text"; the exit status stays.
    void Note(const std::string& message);
    void Failed(const std::exception& failure);
    // Something found or refused that standard output shows already.
    void Fail() { status_ = 1; }

    int Status() const { return status_; }

private:
    std::string command_;
    int status_ = 0;
};

// A failure's text for the user; running out of memory has a German one too.
std::string FailureText(const std::exception& failure);

// A message on standard error: "kartei BEFEHL: text", control characters shown.
void TellError(const std::string& command, const std::string& message);
