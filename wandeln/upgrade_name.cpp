#include "upgrade_name.h"

namespace {

// Upper-cases the letters that Windows-1252, the card files' character set,
// knows: a to z, and in UTF-8 the accented letters à to þ (not ß, ÿ becomes
// Ÿ) and š, œ, ž. Everything else, bytes that are no UTF-8 included, stays.
std::string UpperCase(const std::string& name)
{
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
