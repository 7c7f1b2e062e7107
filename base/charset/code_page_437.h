#pragma once

#include <string>
#include <string_view>

// Text in the DOS code page 437, the character set in which the old DOS
// programs wrote, file names included, as UTF-8. Every byte decodes to one
// character; the bytes below 0x80 are ASCII.
std::string DecodeCodePage437(std::string_view bytes);
