// The search's folding: letter case and the sharp s.
#include "text/search_folding.h"

#include <gtest/gtest.h>

TEST(SearchFolding, FindsAcrossLetterCaseAndTheSharpS)
{
    const struct {
        const char* text;
        const char* search;
        bool found;
    } cases[] = {
        {"Straße", "STRASSE", true},
        {"Straße", "strasse", true},
        {"STRASSE", "straße", true},
        {"Käse", "käse", true},
        {"KÄSE", "käse", true},
        {"Käse", "Kase", false}, // an umlaut is its own letter
        {"ŒUVRE Š Ž Ÿ", "œuvre š ž ÿ", true},
        {"À la carte", "à LA", true},
        {"2 × 3", "2 × 3", true}, // × is no letter
        {"cheese", "", true},
        {"cheese", "chess", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ContainsFolded(FoldForSearch(c.text), FoldForSearch(c.search)), c.found)
            << c.text << " / " << c.search;
}

TEST(SearchFolding, LeavesBytesThatAreNoUtf8)
{
    EXPECT_EQ(FoldForSearch("K\xE4SE"), "K\xE4SE");
}
