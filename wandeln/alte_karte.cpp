#include "alte_karte.h"

#include <algorithm>

std::string_view OldLine::Text() const
{
    return {chars.data(), std::min<std::size_t>(length, chars.size())};
}
