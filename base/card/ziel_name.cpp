#include "card/ziel_name.h"

std::string ZielName(const std::string& source, const std::string& extension)
{
    const std::size_t slash = source.rfind('/');
    std::string name = slash == std::string::npos ? source : source.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        name.erase(dot);
    return name + extension;
}
