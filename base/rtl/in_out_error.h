#pragma once

#include <stdexcept>
#include <string>

// A failed file operation. The text is German and names the file, so that the
// failure display can show it to the user as it stands.
class EInOutError : public std::runtime_error {
public:
    EInOutError(int code, const std::string& fileName);

    // The system's error number (errno), or kReadPastEnd.
    int Code() const { return code_; }

    // Reading a record that the file does not hold in full.
    static constexpr int kReadPastEnd = -1;

private:
    int code_;
};

// The German text for an error number, naming the file.
std::string InOutErrorText(int code, const std::string& fileName);
