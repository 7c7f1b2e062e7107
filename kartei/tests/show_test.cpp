// kartei zeigen: the records as text and as JSON.
#include "charset/windows_1252.h"
#include "kartei_run.h"
#include "testing/card_files.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

// Builds small card files in a temporary folder, runs the kartei program on them and compares exit
// status, standard output and standard error with the expected text. The zeigen cases fix its two
// forms, JSON that can be turned back into the card's bytes and text for a reader, and its
// refusals. Other commands are run where they share a rule with it, such as how control characters
// are shown. Each test makes its TempDir before it uses bare file names.
TEST(Zeigen, JsonHoldsEveryRecordEveryLineAndTheRest)
{
    TempDir dir;
    TKarte header = TextCard(0, {"Kopf"}, {});
    header.Gedreht = 9;
    // Every byte value, 60 to a line, over the front and the back.
    TKarte allBytes = TextCard(1, {}, {});
    std::string bytes;
    // Counted in an int: a char cannot hold 256, so a char counter would never end the loop.
    for (int b = 0; b < 256; ++b)
        bytes += static_cast<char>(b);
    // 256 bytes make five pieces: k = 0 to 2 fill the front's first three lines, k = 3 and 4 the
    // back's first two. The last piece starts at 240 and holds only 16 bytes.
    for (std::size_t k = 0; k * 60 < bytes.size(); ++k) {
        TSeite& side = k < 3 ? allBytes.Vorn : allBytes.Hinten;
        side.Zeile[k % 3].SetText(bytes.substr(k * 60, 60));
    }
    allBytes.Vorn.Marke = 4;
    allBytes.Hinten.Marke = 255;
    TKarte damaged = MakeCard(7, 2); // every byte set, numbered off its place
    // A line holds at most 60 characters, so 200 is far past the end and 61 is the first length
    // that is too large.
    damaged.Vorn.Zeile[1].length = 200;
    damaged.Hinten.Zeile[0].length = 61;
    // The five bytes after the third record are too few for another one; they must come out as
    // "rest" and not as a card.
    WriteBytes("a.vk", CardFileBytes({header, allBytes, damaged}) + "12345");

    const KarteiRun run = Kartei({"zeigen", "--json", "a.vk"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Compared as raw text because parsing loses the order of the keys; the expected opening is
    // exactly 60 characters long.
    EXPECT_EQ(run.out.substr(0, 60), R"({"datei":"a.vk","karten":[{"position":0,"nummer":0,"gedreht")");
    // The parser throws on invalid UTF-8 and on bare control characters, so getting past this line
    // already shows that the bytes of all three cards were escaped properly.
    const auto json = nlohmann::json::parse(run.out);
    EXPECT_EQ(json["rest"], 5);
    ASSERT_EQ(json["karten"].size(), 3u);
    EXPECT_EQ(json["karten"][0]["gedreht"], 9);
    EXPECT_EQ(json["karten"][0]["vorn"]["zeilen"], nlohmann::json({"Kopf", "", "", "", "", ""}));

    const auto& card = json["karten"][1];
    EXPECT_EQ(card["position"], 1);
    EXPECT_EQ(card["nummer"], 1);
    EXPECT_EQ(card["vorn"]["marke"], 4);
    EXPECT_EQ(card["hinten"]["marke"], 255);
    std::string back;
    // Front before back, the order in which the bytes were laid out. The unused lines add nothing,
    // so the joined text must be the 256 bytes again, the zero byte included.
    for (const char* side : {"vorn", "hinten"}) {
        ASSERT_EQ(card[side]["zeilen"].size(), 6u);
        for (const auto& line : card[side]["zeilen"])
            back += EncodeWindows1252(line.get<std::string>()).value();
    }
    EXPECT_EQ(back, bytes); // every byte survives the way back

    const auto& broken = json["karten"][2];
    EXPECT_EQ(broken["nummer"], 7);
    // The stored length of 200 is cut to the 60 characters that the line has, and the same holds
    // for 61 on the back.
    EXPECT_EQ(EncodeWindows1252(broken["vorn"]["zeilen"][1].get<std::string>()),
              std::string(damaged.Vorn.Zeile[1].chars.data(), 60));
    EXPECT_EQ(EncodeWindows1252(broken["hinten"]["zeilen"][0].get<std::string>()),
              std::string(damaged.Hinten.Zeile[0].chars.data(), 60));
}

TEST(Zeigen, TextShowsWhatAPersonReads)
{
    TempDir dir;
    // An empty line between two filled ones is shown as a blank line, while the empty line at the
    // end is dropped.
    TKarte turned = TextCard(2, {"cheese"}, {"K\xE4se", "", "der", ""});
    turned.Gedreht = 1;
    turned.Hinten.Marke = 3;
    WriteBytes("k.vk",
               CardFileBytes({TextCard(0, {"Deutsch"}, {"Englisch"}), TextCard(1, {"Haus", "das"}, {}),
                              turned, TextCard(3, {"a\x1B[2Jb"}, {"x"})})
                   + "abc");
    const KarteiRun run = Kartei({"zeigen", "k.vk"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Four records are 3 Karten, since the header card is not counted. Only the turned card has a
    // closing line, and its front mark of 0 is left out there.
    EXPECT_EQ(run.out, "k.vk: 3 Karten\n"
                       "\nStelle 0 (Kopfkarte), Nummer 0\n"
                       "  vorn:   Deutsch\n"
                       "  hinten: Englisch\n"
                       "\nStelle 1, Nummer 1\n"
                       "  vorn:   Haus\n"
                       "          das\n"
                       "  hinten:\n"
                       "\nStelle 2, Nummer 2\n"
                       "  vorn:   cheese\n"
                       "  hinten: Käse\n"
                       "          \n"
                       "          der\n"
                       "  Gedreht 1  Marke hinten 3\n"
                       "\nStelle 3, Nummer 3\n"
                       "  vorn:   a\\x1b[2Jb\n"
                       "  hinten: x\n"
                       "\nReststück hinter der letzten Karte: 3 Bytes\n");
}

TEST(Zeigen, UnreadableFileIsNamed)
{
    TempDir dir;
    const KarteiRun run = Kartei({"zeigen", "fehlt.vk"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "kartei zeigen: Die Datei „fehlt.vk“ wurde nicht gefunden\n");
}

// Names in every message, and card text that export writes to a terminal,
// show control characters by their codes, so that nothing in a file or its
// name can move the cursor, ring the bell or change the colours.
TEST(Zeigen, ControlCharactersNeverReachTheTerminal)
{
    TempDir dir;
    const std::string name = "a\x1B[31m\x07.vk";
    const std::string shown = "a\\x1b[31m\\x07.vk";
    // The literal is split after \x81 because the digit 2 would otherwise be read as part of the
    // hex escape.
    WriteCards(name, {TextCard(0, {"Kopf"}, {}), TextCard(1, {"rot\x1B[31m"},
                                                          {"\x81"
                                                           "2J\t"})});
    const struct {
        std::vector<std::string> arguments;
        std::string out;
        std::string err;
    } cases[] = {
        {{"zeigen", "fehlt\x1B.vk"}, "", "kartei zeigen: Die Datei „fehlt\\x1b.vk“ wurde nicht gefunden\n"},
        {{"pruefen", name}, shown + ": in Ordnung, 1 Karte\n", ""},
        {{"export", name, "-o", "x\x07.csv"}, shown + " → x\\x07.csv: 1 Karte\n", ""},
        {{"import", "x\x07.csv", "--kopfkarte", name, "-o", "\x1B"}, "x\\x07.csv → \\x1b: 1 Karte\n", ""},
        {{"\x1B]0;Titel\x07"}, "", "kartei: Unbekannter Befehl „\\x1b]0;Titel\\x07“\n"},
    };
    // The order matters: the import case reads the x\x07.csv that the export case before it
    // writes.
    for (const auto& c : cases) {
        const KarteiRun run = Kartei(c.arguments);
        EXPECT_EQ(run.out, c.out);
        // Compares the first line of the error text only. When there is none, find gives npos,
        // npos + 1 wraps to 0 and the empty string is compared.
        EXPECT_EQ(run.err.substr(0, run.err.find('\n') + 1), c.err);
    }
    // The 10 is the length of ": 1 Karte" with its line break.
    EXPECT_EQ(Kartei({"zeigen", name}).out.substr(0, shown.size() + 10), shown + ": 1 Karte\n");

    // Standard output a terminal: the card text shown by codes, the
    // format's tabs and line breaks kept; elsewhere the bytes as they are.
    const KarteiRun csv = Kartei({"export", name}, ToTerminal());
    EXPECT_EQ(csv.status, 0) << csv.err;
    EXPECT_EQ(csv.out, "Nummer,Vorderseite,Rückseite,Gedreht,Marke vorn,Marke hinten\r\n"
                       "1,rot\\x1b[31m,\\x812J\t,0,0,0\r\n");
    const std::string raw = Kartei({"export", name}).out;
    // Skips the heading line. Byte 0x81 becomes U+0081, in UTF-8 the two bytes C2 81, while the
    // escape character goes out unchanged.
    EXPECT_EQ(raw.substr(raw.find('\n') + 1), "1,rot\x1B[31m,\xC2\x81"
                                              "2J\t,0,0,0\r\n");
    // Anki's text holds no control character at all: their pictures, and a
    // deck and tag without them.
    const KarteiRun anki = Kartei({"export", name, "--format", "anki"}, ToTerminal());
    EXPECT_NE(anki.out.find("\nrot\u241B&#91;31m\t\uFFFD"
                            "2J\u2409\ta[31m\t"),
              std::string::npos)
        << anki.out;
    EXPECT_EQ(anki.out.find("\\x"), std::string::npos) << anki.out;
}

TEST(Zeigen, FileLargerThanAnyCardFileIsRefusedUnread)
{
    TempDir dir;
    WriteCards("gross.vk", NumberedCards(3));
    // 65536 records are the header card and 65535 cards, one more than allowed, and also the first
    // count that wraps to 0 in 16 bits. The 5 odd bytes do not change the number in the message.
    std::filesystem::resize_file("gross.vk", 65536 * kCardSize + 5); // a hole, unread
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"zeigen", "gross.vk"},
                                                      {"zeigen", "--json", "gross.vk"},
                                                      {"export", "gross.vk"}}) {
        const KarteiRun run = Kartei(arguments);
        EXPECT_EQ(run.status, 1);
        // Holds for --json too: not even the opening of the JSON text may go out before the
        // refusal.
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err,
                  "kartei " + arguments[0]
                      + ": Die Datei „gross.vk“ hat 65535 Karten; mehr als 65534 kann kein Programm der "
                        "Kartei zählen, sie wird nicht gelesen\n");
    }
}
