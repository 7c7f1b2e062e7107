#include "card/card_count.h"

std::uint64_t CardsIn(std::uint64_t records)
{
    return records == 0 ? 0 : records - 1;
}

std::string CardCount(std::uint64_t cards)
{
    return std::to_string(cards) + (cards == 1 ? " Karte" : " Karten");
}
