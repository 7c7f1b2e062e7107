#pragma once

#include <stdexcept>

// A file that a tool will not work on; the text says why, naming the file.
class CardFileRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
