// What the check finds in broken card files, by position.
#include "testing/card_files.h"
#include "text/card_checks.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A clean file of a header card and count cards numbered by position.
CardFile CleanFile(std::uint32_t count)
{
    CardFile file;
    file.records.push_back(TextCard(0, {"Kopf"}, {}));
    for (std::uint32_t k = 1; k <= count; ++k)
        file.records.push_back(TextCard(static_cast<std::uint16_t>(k), {"vorn"}, {"hinten"}));
    return file;
}

std::string Listed(const std::vector<Finding>& findings)
{
    std::string text;
    for (const Finding& finding : findings)
        text += std::to_string(finding.position) + ": " + finding.text + "\n";
    return text;
}

} // namespace

TEST(CardChecks, CleanFileHasNoFindings)
{
    EXPECT_EQ(Listed(CheckCardFile(CleanFile(5))), "");
    EXPECT_EQ(Listed(CheckCardFile(CardFile{})), "");
    CardFile zeroTurnedAndOne = CleanFile(2);
    zeroTurnedAndOne.records[2].Gedreht = 1;
    zeroTurnedAndOne.records[1].Vorn.Zeile[5].length = 60;
    EXPECT_EQ(Listed(CheckCardFile(zeroTurnedAndOne)), "");
}

TEST(CardChecks, BrokenFilesAreListedByPosition)
{
    const struct {
        const char* what;
        std::function<void(CardFile&)> breakIt;
        std::string expected;
    } cases[] = {
        {"trailing piece", [](CardFile& f) { f.rest = 100; },
         "4: Hinter der letzten Karte liegt ein Reststück von 100 Bytes, kürzer als eine Karte (738 "
         "Bytes)\n"},
        {"header card numbered", [](CardFile& f) { f.records[0].SetNummer(7); },
         "0: Die Kopfkarte trägt die Nummer 7 statt 0\n"},
        {"number off its position", [](CardFile& f) { f.records[2].SetNummer(9); },
         "2: Die Karte trägt die Nummer 9 statt 2\n"},
        {"duplicate number", [](CardFile& f) { f.records[3].SetNummer(1); },
         "3: Die Karte trägt die Nummer 1 statt 3\n3: Die Nummer 1 trägt schon die Karte an Stelle 1\n"},
        {"a card numbered 0", [](CardFile& f) { f.records[1].SetNummer(0); },
         "1: Die Karte trägt die Nummer 0 statt 1\n"},
        {"length byte above 60",
         [](CardFile& f) {
             f.records[1].Hinten.Zeile[2].length = 61;
             f.records[3].Vorn.Zeile[0].length = 255;
         },
         "1: Rückseite, Zeile 3: das Längenbyte ist 61, eine Zeile hat höchstens 60 Zeichen\n"
         "3: Vorderseite, Zeile 1: das Längenbyte ist 255, eine Zeile hat höchstens 60 Zeichen\n"},
        {"turn flag", [](CardFile& f) { f.records[2].Gedreht = 2; }, "2: „Gedreht“ ist 2 statt 0 oder 1\n"},
        {"turn flag of the header card", [](CardFile& f) { f.records[0].Gedreht = 255; },
         "0: „Gedreht“ ist 255 statt 0 oder 1\n"},
        {"everything on one card, then the rest",
         [](CardFile& f) {
             f.records[2].SetNummer(1);
             f.records[2].Vorn.Zeile[5].length = 99;
             f.records[2].Gedreht = 3;
             f.rest = 1;
         },
         "2: Die Karte trägt die Nummer 1 statt 2\n2: Die Nummer 1 trägt schon die Karte an Stelle 1\n"
         "2: Vorderseite, Zeile 6: das Längenbyte ist 99, eine Zeile hat höchstens 60 Zeichen\n"
         "2: „Gedreht“ ist 3 statt 0 oder 1\n"
         "4: Hinter der letzten Karte liegt ein Reststück von 1 Bytes, kürzer als eine Karte (738 Bytes)\n"},
    };
    for (const auto& c : cases) {
        CardFile file = CleanFile(3);
        c.breakIt(file);
        EXPECT_EQ(Listed(CheckCardFile(file)), c.expected) << c.what;
    }
}

TEST(CardChecks, MoreRecordsThanTheNumbersCountAreNamedOnce)
{
    EXPECT_EQ(Listed(CheckCardFile(CleanFile(65534))), "");
    EXPECT_EQ(Listed(CheckCardFile(CleanFile(65536))),
              "65535: Die Datei hat 65536 Karten; mehr als 65534 kann kein Programm der Kartei zählen, "
              "diese Karte und alle weiteren bleiben liegen\n"
              "65536: Die Karte trägt die Nummer 0 statt 65536\n");
}
