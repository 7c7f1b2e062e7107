#include "card/karte.h"

#include <algorithm>

std::string CardLine::Text() const
{
    return std::string(chars.data(), std::min<std::size_t>(length, chars.size()));
}

void CardLine::SetText(std::string_view text)
{
    const std::size_t kept = std::min(text.size(), chars.size());
    std::copy_n(text.begin(), kept, chars.begin());
    length = static_cast<std::uint8_t>(kept);
}
