#include "upgrade_name.h"

namespace {

// Whether every byte of name belongs to a UTF-8 sequence of the right
// length (what decides how its letters are upper-cased).
bool LooksLikeUtf8(const std::string& name)
{
    for (std::size_t i = 0; i < name.size();) {
        const auto byte = static_cast<unsigned char>(name[i]);
        const std::size_t length = byte < 0x80                    ? 1
                                   : byte >= 0xC2 && byte <= 0xDF ? 2
                                   : byte >= 0xE0 && byte <= 0xEF ? 3
                                   : byte >= 0xF0 && byte <= 0xF4 ? 4
                                                                  : 0;
        if (length == 0 || i + length > name.size())
            return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(name[i + k]) & 0xC0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

// A name in Windows-1252, as old DOS and Windows disks bring them,
// upper-cased as that code page does: a to z, à to þ (not ÷, not ß), and
// š, œ, ž, ÿ to their capitals.
std::string UpperCaseWindows1252(const std::string& name)
{
    std::string upper;
    upper.reserve(name.size());
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 0xE0 && byte <= 0xFE && byte != 0xF7))
            upper += static_cast<char>(byte - 0x20);
        else if (byte == 0x9A || byte == 0x9C || byte == 0x9E) // š, œ, ž
            upper += static_cast<char>(byte - 0x10);
        else if (byte == 0xFF) // ÿ
            upper += '\x9F';
        else
            upper += c;
    }
    return upper;
}

// Upper-cases the letters that Windows-1252, the card files' character set,
// knows: a to z, and in UTF-8 the accented letters à to þ (not ß, ÿ becomes
// Ÿ) and š, œ, ž; a name that is no UTF-8 is taken as Windows-1252.
std::string UpperCase(const std::string& name)
{
    if (!LooksLikeUtf8(name))
        return UpperCaseWindows1252(name);
    std::string upper;
    upper.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto byte = static_cast<unsigned char>(name[i]);
        const auto next = i + 1 < name.size() ? static_cast<unsigned char>(name[i + 1]) : 0u;
        if (byte >= 'a' && byte <= 'z') {
            upper += static_cast<char>(byte - 'a' + 'A');
        } else if (byte == 0xC3 && next >= 0xA0 && next <= 0xBE && next != 0xB7) { // à..þ, not ÷
            upper += "\xC3";
            upper += static_cast<char>(next - 0x20);
            ++i;
        } else if (byte == 0xC3 && next == 0xBF) { // ÿ
            upper += "\xC5\xB8";
            ++i;
        } else if (byte == 0xC5 && (next == 0xA1 || next == 0x93 || next == 0xBE)) { // š, œ, ž
            upper += "\xC5";
            upper += static_cast<char>(next - 1);
            ++i;
        } else {
            upper += static_cast<char>(byte);
        }
    }
    return upper;
}

} // namespace

std::string UpgradeName(const std::string& source)
{
    const std::size_t slash = source.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    std::string name = source.substr(nameStart);
    name = UpperCase(name.substr(0, name.find('.')));
    const char* extension = name.find("V-LISTE") != std::string::npos ? ".vl" : ".vk";
    return name + extension;
}
