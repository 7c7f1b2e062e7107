#pragma once

#include <string>
#include <string_view>

// UTF-8 text in Unicode's composed form (NFC), as Anki keeps names: a letter
// and a combining mark that make one character become that character. The
// desktop takes ICU's normalization, the browser its own.
std::string ComposedUnicode(std::string_view utf8);
