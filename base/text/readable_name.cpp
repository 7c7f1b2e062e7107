#include "text/readable_name.h"

#include "text/utf8.h"
#include "text/windows_1252.h"

std::string ReadableName(std::string_view name)
{
    if (DecodeUtf8(name))
        return std::string(name);
    return DecodeWindows1252(name);
}
