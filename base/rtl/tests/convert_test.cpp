#include "rtl/convert.h"

#include <gtest/gtest.h>

TEST(StrToInt, AcceptsDecimalTextInTheSigned32BitRange)
{
    const std::pair<const char*, std::int32_t> cases[] = {
        {"0", 0},
        {"3", 3},
        {"  42", 42},
        {"+7", 7},
        {"-1", -1},
        {"65537", 65537},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(StrToInt(text), value) << text;
}

TEST(StrToInt, RefusesAnythingElseNamingTheText)
{
    for (const char* text : {"abc", "", " ", "12a", "3 ", "-", "2147483648", "-2147483649", "1.5"}) {
        try {
            StrToInt(text);
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const EConvertError& failure) {
            EXPECT_EQ(std::string(failure.what()),
                      "'" + std::string(text) + "' ist kein gültiger Integerwert");
        }
    }
}
