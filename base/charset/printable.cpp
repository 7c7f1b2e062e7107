#include "charset/printable.h"

#include "charset/utf8.h"

#include <algorithm>

namespace {

void AppendCode(std::string& out, char32_t code)
{
    static const char digits[] = "0123456789abcdef";
    out += "\\x";
    out += digits[(code >> 4) & 0xF];
    out += digits[code & 0xF];
}

bool Control(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

} // namespace

std::string Printable(std::string_view text, std::string_view kept)
{
    // Most text is printable ASCII and goes out as it is.
    if (std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; }))
        return std::string(text);
    std::string printable;
    printable.reserve(text.size() + 16);
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = i;
        const auto c = DecodeUtf8At(text, i);
        if (!c) {
            AppendCode(printable, static_cast<unsigned char>(text[i++]));
        } else if (Control(*c) && kept.find(static_cast<char>(*c)) == std::string_view::npos) {
            AppendCode(printable, *c);
        } else {
            printable.append(text.substr(start, i - start));
        }
    }
    return printable;
}
