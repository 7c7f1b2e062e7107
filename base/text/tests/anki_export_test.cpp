// Anki's text file, read back by the rules of Anki's manual and text import:
// the headers, the deck column that creates decks, the GUID column, the
// fields mapped by position, and the HTML fields.
#include "anki_reader.h"
#include "testing/card_files.h"
#include "text/anki_export.h"
#include "text/anki_package.h"

#include <gtest/gtest.h>

namespace {

CardFile Cards(const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>>& sides)
{
    CardFile file;
    file.records.push_back(TextCard(0, {"Kopf"}, {"nie exportiert"}));
    for (const auto& [front, back] : sides)
        file.records.push_back(TextCard(static_cast<std::uint16_t>(file.records.size()), front, back));
    return file;
}

} // namespace

TEST(AnkiExport, OneFileIsReadByPositionIntoItsOwnNewDeck)
{
    const CardFile file
        = Cards({{{"K\xE4se", "der"}, {"cheese"}}, {{}, {"ohne Vorderseite"}}, {{"Haus"}, {}}});
    const std::string text = ExportAnki(file, "karten/ENGLISCH.vk");
    EXPECT_EQ(text.substr(0, text.find("\n", text.find("#tags column"))),
              "#separator:tab\n#html:true\n#deck column:3\n#guid column:4\n#tags column:5");

    // A note type with more fields than two, as in any language: the front
    // and the back go to the first two by position, whatever their names.
    const TextImport import = ReadAnkiText(text, 3);
    EXPECT_EQ(import.separator, '\t');
    EXPECT_TRUE(import.html);
    EXPECT_FALSE(import.fieldsByName);
    EXPECT_EQ(import.decks, std::vector<std::string>{"ENGLISCH"});
    EXPECT_TRUE(import.dropped.empty()); // the card without a front is not in the file
    ASSERT_EQ(import.notes.size(), 2u);
    EXPECT_EQ(import.notes[0].fields, (std::vector<std::string>{"Käse<br>der", "cheese", ""}));
    EXPECT_EQ(import.notes[1].fields, (std::vector<std::string>{"Haus", "", ""}));
    for (const TextNote& note : import.notes) {
        EXPECT_EQ(note.deck, "ENGLISCH");
        EXPECT_EQ(note.tags, std::vector<std::string>{"kartei"});
    }

    // The GUIDs are the package's: a card is one note, whichever way it came.
    std::vector<std::string> guids;
    for (const AnkiNote& note : AnkiNotes(AnkiDecks({"karten/ENGLISCH.vk"}, {&file})[0]))
        guids.push_back(note.guid);
    EXPECT_EQ((std::vector<std::string>{import.notes[0].guid, import.notes[1].guid}), guids);
    EXPECT_NE(guids[0], guids[1]);
    EXPECT_EQ(ExportAnki(file, "ENGLISCH.vk"), text);
}

TEST(AnkiExport, ThreeFilesGoIntoOneDeckEachUnderKartei)
{
    const CardFile a = Cards({{{"eins"}, {"one"}}, {{"zwei"}, {"two"}}});
    const CardFile b = Cards({{{"eins"}, {"un"}}});
    const CardFile c = Cards({});
    const std::vector<std::string> names = {"A.vk", "Franz\xF6sisch.vk", "\"C\".vk"};
    const TextImport import = ReadAnkiText(ExportAnki(AnkiDecks(names, {&a, &b, &c})), 2);
    EXPECT_EQ(import.decks, (std::vector<std::string>{"Kartei::A", "Kartei::Französisch"}));
    ASSERT_EQ(import.notes.size(), 3u);
    EXPECT_EQ(import.notes[0].deck, "Kartei::A");
    EXPECT_EQ(import.notes[1].deck, "Kartei::A");
    EXPECT_EQ(import.notes[2].deck, "Kartei::Französisch");
    EXPECT_EQ(import.notes[2].fields, (std::vector<std::string>{"eins", "un"}));
    // The same front in two files makes two notes.
    EXPECT_NE(import.notes[2].guid, import.notes[0].guid);

    // A deck name with a quote is quoted, and one of digits would be read as
    // a deck's id: it goes under Kartei.
    const TextImport quoted = ReadAnkiText(ExportAnki(Cards({{{"x"}, {"y"}}}), "\"Zitat\" 2.vk"), 2);
    EXPECT_EQ(quoted.decks, std::vector<std::string>{"\"Zitat\" 2"});
    EXPECT_EQ(ReadAnkiText(ExportAnki(Cards({{{"x"}, {"y"}}}), "2024.vk"), 2).decks,
              std::vector<std::string>{"Kartei::2024"});
}

TEST(AnkiExport, FieldsAreHtmlWithLinesJoinedByBreaks)
{
    const struct {
        TKarte card;
        std::string front, back;
    } cases[] = {
        {TextCard(1, {"a < b & c > d"}, {"\"x\", y; z"}), "a &lt; b &amp; c &gt; d", "&quot;x&quot;, y; z"},
        {TextCard(1, {"eins", "", "drei", ""}, {"", "zwei"}), "eins<br><br>drei", "<br>zwei"},
        {TextCard(1, {"#1", "a\tb"}, {"\r\n"}), "&#35;1<br>a&#9;b", "&#13;&#10;"},
        {TextCard(1,
                  {"\xDC"
                   "bung \x80"},
                  {}),
         "Übung €", ""},
        {TextCard(1, {std::string(60, 'x')}, {"&amp;"}), std::string(60, 'x'), "&amp;amp;"},
    };
    for (const auto& c : cases) {
        CardFile file;
        file.records = {TextCard(0, {}, {}), c.card};
        const TextImport import = ReadAnkiText(ExportAnki(file, "d.vk"), 2);
        ASSERT_EQ(import.notes.size(), 1u) << c.front;
        EXPECT_EQ(import.notes[0].fields, (std::vector<std::string>{c.front, c.back}));
    }
}
