#pragma once

#include <exception>

// The silent failure: it ends the running handler, and the failure display
// shows nothing for it.
class EAbort : public std::exception {
public:
    const char* what() const noexcept override { return "Abort"; }
};

[[noreturn]] void Abort();
