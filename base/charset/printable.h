#pragma once

#include <string>
#include <string_view>

// Text as a terminal may be given it: a control character (C0, DEL, C1),
// which could move the cursor, ring the bell or change the colours, appears
// as \xNN with its code, and so does a byte that is no part of valid UTF-8.
// The control characters in kept stay as they are.
std::string Printable(std::string_view text, std::string_view kept = {});
