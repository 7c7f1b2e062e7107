#include "card/card_count.h"

std::uint64_t CardsIn(std::uint64_t records)
{
    return records == 0 ? 0 : records - 1;
}

std::string CardCount(std::uint64_t cards)
{
    return std::to_string(cards) + (cards == 1 ? " Karte" : " Karten");
}

std::string ShownCardCount(std::uint64_t records, std::uint64_t shownRecords, bool headerShown)
{
    const std::uint64_t all = CardsIn(records);
    const std::uint64_t shown = shownRecords - (headerShown && shownRecords > 0 ? 1 : 0);
    return shown == all ? CardCount(all) : std::to_string(shown) + " von " + CardCount(all);
}
