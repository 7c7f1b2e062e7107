#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

// Text that is not a valid integer.
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string IntToStr(std::int64_t value);

// Decimal text, with leading blanks and a sign allowed, in the signed 32-bit
// range; anything else raises EConvertError with the text in its message.
std::int32_t StrToInt(std::string_view text);
