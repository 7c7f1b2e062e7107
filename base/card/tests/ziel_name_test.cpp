#include "card/ziel_name.h"

#include <gtest/gtest.h>

TEST(ZielName, TakesTheFileNameAndReplacesItsExtension)
{
    struct Case {
        const char* source;
        const char* extension;
        const char* expected;
    };
    const Case cases[] = {
        {"/home/lerner/Karteien/Deutsch.vk", ".vkx", "Deutsch.vkx"},
        {"/home/lerner/Karteien/Deutsch", ".vkc", "Deutsch.vkc"},
        {"/home/lerner/Daten.alt/franz", ".vs1", "franz.vs1"},
        {"/home/lerner/engl.neu.vk", ".vs2", "engl.neu.vs2"},
        {"Deutsch.vk", ".vkx", "Deutsch.vkx"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZielName(c.source, c.extension), c.expected) << c.source;
}
