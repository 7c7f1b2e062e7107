// The search's folding, on text and on the bytes of cards.
#include "charset/search_folding.h"
#include "testing/card_files.h"
#include "text/card_search.h"

#include <gtest/gtest.h>

TEST(SearchFolding, FoldsLetterCaseAndSharpSButKeepsUmlautsAndAccents)
{
    const struct {
        const char* text;
        const char* folded;
    } cases[] = {
        {"Straße", "strasse"},
        {"STRASSE", "strasse"},
        {"STRAẞE", "strasse"},
        {"KÄSE", "käse"},
        {"Käse", "käse"},
        {"Kase", "kase"},
        {"ÀÉÎÕÜÞ×", "àéîõüþ×"},
        {"ŠŒŽŸ", "šœžÿ"},
        {"µ€„“", "µ€„“"},
        {"Ωmega", "Ωmega"}, // outside Windows-1252: as it is
        {"", ""},
        {"\xC4pfel", "\xC4pfel"}, // no UTF-8
    };
    for (const auto& c : cases)
        EXPECT_EQ(FoldedForSearch(c.text), c.folded) << c.text;
}

TEST(SearchFolding, MatchesUmlautsAsGermansTypeThemWithoutTheirKeys)
{
    const struct {
        const char* text;
        const char* folded;
    } cases[] = {
        {"Käse", "kaese"},     {"KÄSE", "kaese"}, {"Kaese", "kaese"}, {"Öl über Äpfel", "oel ueber aepfel"},
        {"Straße", "strasse"}, {"àéõ", "àéõ"},    {"Kase", "kase"},   {"\xC4pfel", "\xC4pfel"}, // no UTF-8
    };
    for (const auto& c : cases)
        EXPECT_EQ(FoldedForMatching(c.text), c.folded) << c.text;
}

TEST(CardSearch, FindsATermInEitherSideAsTheFoldingFindsIt)
{
    // Windows-1252 bytes: ß is 0xDF, Ä 0xC4, ä 0xE4, Š 0x8A.
    const TKarte card = TextCard(3,
                                 {"Die Stra\xDF"
                                  "e",
                                  "\xC4pfel und K\xE4se"},
                                 {"", "the street",
                                  "\x8A"
                                  "koda"});
    const struct {
        const char* term;
        bool found;
    } cases[] = {
        {"", true},
        {"straße", true},
        {"STRASSE", true},
        {"strasse", true},
        {"TRAS", true}, // a match may begin inside the ss of ß
        {"aße", true},
        {"äpfel", true},
        {"ÄPFEL", true},
        {"apfel", false}, // an umlaut is its own letter
        {"käse", true},
        {"kase", false},
        {"Kaese", true}, // as typed without the key
        {"AEPFEL", true},
        {"pfel und kaese", true},
        {"škoda", true},
        {"THE STREET", true},   // the back's second line
        {"straße äpfel", true}, // a side's lines read as one text
        {"STRASSE AEPFEL UND", true},
        {"straßeäpfel", false},
        {"straße  äpfel", false},
        {"straße\näpfel", false},
        {"käse the", false}, // a match stays within one side
        {"käse  the", false},
        {"Ωmega", false},
        {"3", false}, // the number is not searched
    };
    for (const auto& c : cases)
        EXPECT_EQ(CardSearch(c.term).Matches(card), c.found) << c.term;
}

TEST(CardSearch, ALineWhoseOnlySIsTheSharpSMatchesFromEitherHalf)
{
    const TKarte foot = TextCard(2, {"Fu\xDF"}, {});
    for (const char* term : {"s", "ss", "uss", "FUSS", "fuß"})
        EXPECT_TRUE(CardSearch(term).Matches(foot)) << term;
    EXPECT_FALSE(CardSearch("sss").Matches(foot));
}

TEST(CardSearch, AFullLineIsSearchedToItsSixtiethCharacterAndNoFurther)
{
    TKarte card = TextCard(1, {std::string(59, 'a') + "\xDF"}, {});
    EXPECT_TRUE(CardSearch("aß").Matches(card));
    EXPECT_TRUE(CardSearch("ass").Matches(card));
    card.Vorn.Zeile[0].length = 200; // read as 60
    EXPECT_TRUE(CardSearch("ass").Matches(card));
    card.Vorn.Zeile[0].length = 59;
    EXPECT_FALSE(CardSearch("aß").Matches(card));
    // No line folds to more than 120 bytes, no side to more than six such
    // lines and the blanks between them.
    TKarte sharp = TextCard(1, {std::string(60, '\xDF')}, {});
    EXPECT_TRUE(CardSearch(std::string(120, 's')).Matches(sharp));
    EXPECT_FALSE(CardSearch(std::string(121, 's')).Matches(sharp));
    const std::string umlauts(60, '\xFC');
    TKarte full = TextCard(1, {umlauts, umlauts, umlauts, umlauts, umlauts, umlauts}, {});
    std::string side;
    for (int line = 0; line < 6; ++line)
        side += (line == 0 ? "" : " ") + std::string(60, 'u');
    EXPECT_FALSE(CardSearch(side).Matches(full));
    std::string typed;
    for (int line = 0; line < 6; ++line) {
        typed += line == 0 ? "" : " ";
        for (int k = 0; k < 60; ++k)
            typed += "ue";
    }
    EXPECT_TRUE(CardSearch(typed).Matches(full));
    EXPECT_FALSE(CardSearch(typed + "e").Matches(full));
}

TEST(CardSearch, ALongerTermNarrowsTheOneItHolds)
{
    const struct {
        const char* earlier;
        const char* later;
        bool narrows;
    } cases[] = {
        {"", "st", true},     {"st", "str", true},      {"tr", "STRA", true},
        {"str", "st", false}, {"stra", "straße", true}, {"ss", "ß", true},
        {"st", "Ω", true},    {"Ω", "st", false},       {"st", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CardSearch(c.later).Narrows(CardSearch(c.earlier)), c.narrows)
            << c.earlier << " -> " << c.later;
}
