#include "card/card_count.h"

std::string CardCount(std::uint64_t count)
{
    return std::to_string(count) + (count == 1 ? " Karte" : " Karten");
}
