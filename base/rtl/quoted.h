#pragma once

#include <string>

// A file name as the messages quote it: „name“.
inline std::string Quoted(const std::string& name)
{
    return "\u201E" + name + "\u201C";
}
