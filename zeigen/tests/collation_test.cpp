#include "icu_collation.h"
#include "table/windows_1252_collation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

// The page sorts by a table of ICU's weights; the desktop by ICU itself, in
// German in the tests. Every text of up to two Windows-1252 bytes stands in
// the same order under both, and ties under the one exactly where it ties
// under the other. When this fails after an upgrade of ICU, the table is
// written anew by kt_collation_table.
TEST(PageCollation, SortsEveryTextOfTwoCharactersAsIcuDoes)
{
    std::vector<std::string> texts{""};
    for (int first = 0; first < 256; ++first) {
        texts.push_back(std::string(1, static_cast<char>(first)));
        for (int second = 0; second < 256; ++second)
            texts.push_back({static_cast<char>(first), static_cast<char>(second)});
    }
    const Windows1252Collation page;
    const IcuCollation desktop("de_DE");
    std::vector<std::string> pageKeys;
    std::vector<std::string> desktopKeys;
    for (const std::string& text : texts) {
        pageKeys.push_back(page.Key(text));
        desktopKeys.push_back(desktop.Key(text));
    }
    std::vector<std::size_t> order(texts.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return pageKeys[a] < pageKeys[b]; });
    int faults = 0;
    for (std::size_t k = 1; k < order.size() && faults < 10; ++k) {
        const std::size_t a = order[k - 1];
        const std::size_t b = order[k];
        const bool pageTies = pageKeys[a] == pageKeys[b];
        const int desktopOrder = desktopKeys[a].compare(desktopKeys[b]);
        if (pageTies ? desktopOrder != 0 : desktopOrder >= 0) {
            ADD_FAILURE() << "bytes " << testing::PrintToString(texts[a]) << " and "
                          << testing::PrintToString(texts[b]);
            ++faults;
        }
    }
}

// The first bytes of a key are the whole key's first bytes, under both.
TEST(PageCollation, AKeysStartIsTheStartOfTheWholeKey)
{
    const Windows1252Collation page;
    const IcuCollation desktop("de_DE");
    for (const SideCollation* collation :
         {static_cast<const SideCollation*>(&page), static_cast<const SideCollation*>(&desktop)})
        for (const std::string text : {"",
                                       "Stra\xDF"
                                       "e",
                                       "\xC6ther und \xC4pfel\nzwei Zeilen"}) {
            const std::string whole = collation->Key(text);
            for (const std::size_t most : {std::size_t{0}, std::size_t{3}, whole.size(), whole.size() + 5}) {
                std::string start(most, '\0');
                start.resize(collation->KeyStart(text, reinterpret_cast<std::uint8_t*>(start.data()), most));
                EXPECT_EQ(start, whole.substr(0, most)) << text << " " << most;
            }
        }
}
