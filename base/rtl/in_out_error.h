#pragma once

#include <span>
#include <stdexcept>
#include <string>

// A failed file operation. The text is German and names the file, so that the
// failure display can show it to the user as it stands.
class EInOutError : public std::runtime_error {
public:
    EInOutError(int code, const std::string& fileName);

    // The system's error number (errno), or one of the codes below.
    int Code() const { return code_; }

    // Reading a record that the file does not hold in full.
    static constexpr int kReadPastEnd = -1;
    // A FIFO, a device, a socket or anything else that is no regular file
    // (a folder has EISDIR).
    static constexpr int kNotRegular = -2;

private:
    int code_;
};

// The German text for an error number, naming the file. A number without a
// text of its own shows the system's description beside it.
std::string InOutErrorText(int code, const std::string& fileName);

// Every error number that has a text of its own.
std::span<const int> KnownInOutErrors();
