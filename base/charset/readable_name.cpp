#include "charset/readable_name.h"

#include "charset/utf8.h"
#include "charset/windows_1252.h"

std::string ReadableName(std::string_view name)
{
    if (DecodeUtf8(name))
        return std::string(name);
    return DecodeWindows1252(name);
}
