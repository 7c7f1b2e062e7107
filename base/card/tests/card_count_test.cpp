#include "card/card_count.h"

#include <gtest/gtest.h>

TEST(CardCount, CountsTheCardsWithoutTheHeaderCard)
{
    struct Case {
        std::uint64_t records;
        std::uint64_t shown;
        bool headerShown;
        const char* text;
    };
    const Case cases[] = {
        {0, 0, false, "0 Karten"},        {1, 1, true, "0 Karten"},
        {2, 2, true, "1 Karte"},          {11, 11, true, "10 Karten"},
        {11, 10, false, "10 Karten"},     {11, 2, true, "1 von 10 Karten"},
        {11, 1, true, "0 von 10 Karten"}, {65535, 0, false, "0 von 65534 Karten"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShownCardCount(c.records, c.shown, c.headerShown), c.text) << c.records << " " << c.shown;
}
