#include "text/composed.h"

#include <emscripten/val.h>

// The browser's String.prototype.normalize, which every browser has.
std::string ComposedUnicode(std::string_view utf8)
{
    return emscripten::val(std::string(utf8)).call<std::string>("normalize", std::string("NFC"));
}
