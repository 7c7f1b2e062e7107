/*
 * Tests the way from a side's bytes to editable text and back. The first test takes text to lines
 * or to a German refusal; the second starts from a side with unusual bytes and checks that a round
 * trip or a small change leaves all other bytes alone. Whole sides are compared with memcmp,
 * because the bytes behind a line's characters count too.
 */
#include "edit/side_text.h"

#include "edit/card_edits.h"

#include "testing/card_files.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

std::vector<std::string> LinesOf(const TSeite& side)
{
    std::vector<std::string> lines;
    for (const CardLine& line : side.Zeile)
        lines.push_back(line.Text());
    return lines;
}

TEST(SideText, TextBecomesTheSidesLinesOrIsRefusedWithTheReason)
{
    struct Case {
        std::string text;
        std::vector<std::string> lines; // Windows-1252 bytes of the six lines
        std::string refusal;            // a part of the text, when refused
    };
    const std::string sixty(60, 'x');
    // CR LF is one line break, not two, and empty lines at the end do not count towards the six.
    // Length is counted in characters: 60 x and an ä are 61, although the ä takes two bytes in
    // UTF-8.
    const Case cases[] = {
        {"Käse\nder", {"K\xE4se", "der", "", "", "", ""}, ""},
        {"a\r\nb\rc\n\n\n", {"a", "b", "c", "", "", ""}, ""},
        {"\n\nc", {"", "", "c", "", "", ""}, ""},
        {"1\n2\n3\n4\n5\n6\n\n", {"1", "2", "3", "4", "5", "6"}, ""},
        {"a\u240Db\u240A", {"a\rb\n", "", "", "", "", ""}, ""},
        {"€ Œ ß", {"\x80 \x8C \xDF", "", "", "", "", ""}, ""},
        {sixty, {sixty, "", "", "", "", ""}, ""},
        {"1\n2\n3\n4\n5\n6\n7", {}, "höchstens 6 Zeilen"},
        {"a\n" + sixty + "ä", {}, "Die 2. Zeile hätte 61 Zeichen; eine Zeile hat höchstens 60"},
        {"Łódź", {}, "Das Zeichen „Ł“ gibt es in Windows-1252 nicht"},
        {"\xFF", {}, "kein gültiges UTF-8"},
    };
    for (const Case& c : cases) {
        const TSeite blank = BlankCard().Vorn;
        if (c.refusal.empty()) {
            EXPECT_EQ(LinesOf(SideFromText(blank, c.text)), c.lines) << c.text;
            EXPECT_FALSE(SideTextRefusal(c.text)) << c.text;
            continue;
        }
        try {
            SideFromText(blank, c.text);
            ADD_FAILURE() << "not refused: " << c.text;
        } catch (const EditRefused& refused) {
            EXPECT_NE(std::string(refused.what()).find(c.refusal), std::string::npos) << refused.what();
        }
        // SideTextRefusal has to agree with SideFromText: a reason for each text that throws, and
        // none for the others.
        ASSERT_TRUE(SideTextRefusal(c.text)) << c.text;
    }
}

TEST(SideText, LinesNotChangedKeepEveryByteAndTheTextComesBackAsShown)
{
    TKarte card = MakeCard(3, 7);
    card.Vorn.Zeile[1].SetText("a\rb");
    card.Vorn.Zeile[4].length = 0;  // an empty line between others
    card.Vorn.Zeile[5].length = 77; // a length byte no tool writes, read as 60
    const TSeite before = card.Vorn;
    const std::string shown = EditableSideText(before);
    // The inner find gives the first line feed and the outer one the second, so this compares the
    // first two lines.
    EXPECT_EQ(shown.substr(0, shown.find('\n', shown.find('\n') + 1)), "vorn 7/0\na\u240Db");

    TSeite same = SideFromText(before, shown);
    // Equal down to the length byte 77 and the CR inside the second line, which were shown as 60
    // characters and as ␍.
    EXPECT_EQ(std::memcmp(&same, &before, sizeof same), 0);

    // The third line changed: only its length and characters differ.
    std::string text = shown;
    text.replace(text.find("vorn 7/2"), 8, "neu");
    const TSeite after = SideFromText(before, text);
    TSeite expected = before;
    expected.Zeile[2].length = 3;
    // Only three characters are written; the line's array then begins with "neun 7/2", of which
    // the length 3 shows "neu".
    std::memcpy(expected.Zeile[2].chars.data(), "neu", 3);
    EXPECT_EQ(std::memcmp(&after, &expected, sizeof after), 0);

    // Lines left out of the text get the length 0 and keep their bytes behind.
    const TSeite cut = SideFromText(before, "vorn 7/0");
    for (std::size_t k = 1; k < 6; ++k) {
        EXPECT_EQ(cut.Zeile[k].length, 0) << k;
        EXPECT_EQ(cut.Zeile[k].chars, before.Zeile[k].chars) << k;
    }
    EXPECT_EQ(cut.Marke, before.Marke);
}

} // namespace
