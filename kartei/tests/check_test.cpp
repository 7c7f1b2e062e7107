// kartei pruefen on clean and broken files.
#include "kartei_run.h"
#include "testing/card_files.h"

#include <gtest/gtest.h>

#include <filesystem>

// Runs the pruefen command on generated card files and compares exit status, findings and errors
// word for word. The first test damages a copy of a good file in several places; the second grows
// a small file far beyond the number of cards the program can count. Each writes its files by
// relative name, after the TempDir is made.
TEST(Pruefen, ListsFindingsFileByFileAndFailsForAny)
{
    TempDir dir;
    const auto clean = NumberedCards(3);
    WriteCards("gut.vk", clean);
    auto broken = clean;
    // The 2 at position 2 becomes 1, one damage with two findings: the number does not match the
    // position, and position 1 already holds it.
    broken[0].SetNummer(5);
    broken[2].SetNummer(1);
    broken[3].Vorn.Zeile[4].length = 61;
    broken[3].Gedreht = 2;
    WriteBytes("schlecht.vk", CardFileBytes(broken) + "x");

    // As typed on a German keyboard, too.
    for (const char* command : {"pruefen", "prüfen"}) {
        const KarteiRun good = Kartei({command, "gut.vk"});
        EXPECT_EQ(good.status, 0) << command << ": " << good.err;
        EXPECT_EQ(good.out, "gut.vk: in Ordnung, 3 Karten\n");
    }

    // The missing file stands in the middle to show that the run goes on to gut.vk and still ends
    // with 1.
    const KarteiRun run = Kartei({"pruefen", "schlecht.vk", "fehlt.vk", "gut.vk"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out,
              "schlecht.vk, Stelle 0: Die Kopfkarte trägt die Nummer 5 statt 0\n"
              "schlecht.vk, Stelle 2: Die Karte trägt die Nummer 1 statt 2\n"
              "schlecht.vk, Stelle 2: Die Nummer 1 trägt schon die Karte an Stelle 1\n"
              "schlecht.vk, Stelle 3: Vorderseite, Zeile 5: das Längenbyte ist 61, eine Zeile hat "
              "höchstens 60 Zeichen\n"
              "schlecht.vk, Stelle 3: „Gedreht“ ist 2 statt 0 oder 1\n"
              "schlecht.vk, Stelle 4: Hinter der letzten Karte liegt ein Reststück von 1 Bytes, kürzer "
              "als eine Karte (738 Bytes)\n"
              "gut.vk: in Ordnung, 3 Karten\n");
    EXPECT_EQ(run.err, "kartei pruefen: Die Datei „fehlt.vk“ wurde nicht gefunden\n");
}

TEST(Pruefen, RecordsPastTheCountableAreNamedNotRead)
{
    TempDir dir;
    WriteCards("gross.vk", NumberedCards(3));
    // Of the 3,000,000 records the first is the header card, hence 2999999 cards; the 5 extra
    // bytes become the remainder at position 3000000.
    std::filesystem::resize_file("gross.vk", 3'000'000 * kCardSize + 5); // a hole of 2 GB, never read
    const KarteiRun run = Kartei({"pruefen", "gross.vk"});
    EXPECT_EQ(run.status, 1);
    // Records 4 to 65534 are zeros: numbered 0, placed by position.
    EXPECT_EQ(
        run.out.substr(run.out.find("gross.vk, Stelle 65534")),
        "gross.vk, Stelle 65534: Die Karte trägt die Nummer 0 statt 65534\n"
        "gross.vk, Stelle 65535: Die Datei hat 2999999 Karten; mehr als 65534 kann kein Programm der "
        "Kartei zählen, diese Karte und alle weiteren bleiben liegen\n"
        "gross.vk, Stelle 3000000: Hinter der letzten Karte liegt ein Reststück von 5 Bytes, kürzer als "
        "eine Karte (738 Bytes)\n");
}
