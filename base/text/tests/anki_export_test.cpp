// Anki's text file, read back by the rules of Anki's manual and text import:
// the headers, the deck column that creates decks, the GUID column, the
// fields mapped by position, and the HTML fields that show the card as it is.
#include "anki_reader.h"
#include "testing/card_files.h"
#include "text/anki_export.h"
#include "text/anki_package.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

CardFile Cards(const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>>& sides,
               const std::string& back = "Englisch")
{
    CardFile file;
    file.records.push_back(TextCard(0, {"Deutsch"}, {back}));
    for (const auto& [front, back] : sides)
        file.records.push_back(TextCard(static_cast<std::uint16_t>(file.records.size()), front, back));
    return file;
}

std::string Text(const std::vector<std::pair<std::string, const CardFile*>>& files,
                 std::vector<Finding>* skipped = nullptr)
{
    std::string text;
    AnkiTextWriter writer([&](std::string_view piece) { text += piece; }, files.size(), AnkiDirections::One);
    for (const auto& [name, file] : files) {
        const std::vector<Finding> left = writer.Add(CardsOf(*file), name);
        if (skipped)
            skipped->insert(skipped->end(), left.begin(), left.end());
    }
    return text;
}

} // namespace

TEST(AnkiExport, OneFileIsReadByPositionIntoItsOwnNewDeck)
{
    const CardFile file
        = Cards({{{"K\xE4se", "der"}, {"cheese"}}, {{}, {"ohne Vorderseite"}}, {{"Haus"}, {}}});
    const std::string text = ExportAnki(file, "karten/ENGLISCH.vk");
    EXPECT_EQ(text.substr(0, text.find("\n", text.find("#tags column"))),
              "#separator:tab\n#html:true\n#if matches:update current\n#deck column:3\n#guid column:4\n"
              "#tags column:5");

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
        EXPECT_EQ(note.tags, (std::vector<std::string>{"kartei", "ENGLISCH.vk"}));
    }

    // The GUIDs are the package's: a card is one note, whichever way it came.
    const SqliteFile db(ZipEntries(AnkiPackage(file, "ENGLISCH.vk", 1767225600000))["collection.anki2"]);
    EXPECT_EQ(db.Rows("select guid from notes order by id"),
              (std::vector<std::vector<std::string>>{{import.notes[0].guid}, {import.notes[1].guid}}));
    EXPECT_NE(import.notes[0].guid, import.notes[1].guid);
    EXPECT_EQ(ExportAnki(file, "ENGLISCH.vk"), text);
}

TEST(AnkiExport, SeveralFilesGoIntoOneDeckEachUnderKartei)
{
    const CardFile a = Cards({{{"eins"}, {"one"}}, {{"zwei"}, {"two"}}});
    const CardFile b = Cards({{{"eins"}, {"un"}}}, "Franz\xF6sisch");
    const CardFile c = Cards({});
    const TextImport import
        = ReadAnkiText(Text({{"A.vk", &a}, {"Franz\xF6sisch.vk", &b}, {"\"C\".vk", &c}}), 2);
    EXPECT_EQ(import.decks, (std::vector<std::string>{"Kartei::A", "Kartei::Französisch"}));
    ASSERT_EQ(import.notes.size(), 3u);
    EXPECT_EQ(import.notes[0].deck, "Kartei::A");
    EXPECT_EQ(import.notes[1].deck, "Kartei::A");
    EXPECT_EQ(import.notes[2].deck, "Kartei::Französisch");
    EXPECT_EQ(import.notes[2].fields, (std::vector<std::string>{"eins", "un"}));
    EXPECT_EQ(import.notes[2].tags, (std::vector<std::string>{"kartei", "Französisch.vk"}));
    // The same front in a file of another language pair makes another note.
    EXPECT_NE(import.notes[2].guid, import.notes[0].guid);

    // The same card in two files of one export is one note: the second is
    // left out and named.
    std::vector<Finding> skipped;
    const CardFile copy = Cards({{{"drei"}, {"three"}}, {{"zwei"}, {"two"}}});
    const TextImport twice = ReadAnkiText(Text({{"A.vk", &a}, {"b/A-Kopie.vk", &copy}}, &skipped), 2);
    EXPECT_EQ(twice.notes.size(), 3u);
    ASSERT_EQ(skipped.size(), 1u);
    EXPECT_EQ(skipped[0].position, 2u);
    EXPECT_EQ(skipped[0].text,
              "Dieselbe Karte steht schon in „A.vk“, Stelle 2; Anki führt sie als eine Notiz, "
              "sie ist dort exportiert");

    // A deck name with a quote is quoted, and one of digits would be read as
    // a deck's id: it goes under Kartei.
    const TextImport quoted = ReadAnkiText(ExportAnki(Cards({{{"x"}, {"y"}}}), "\"Zitat\" 2.vk"), 2);
    EXPECT_EQ(quoted.decks, std::vector<std::string>{"\"Zitat\" 2"});
    EXPECT_EQ(ReadAnkiText(ExportAnki(Cards({{{"x"}, {"y"}}}), "2024.vk"), 2).decks,
              std::vector<std::string>{"Kartei::2024"});
}

// What Anki shows is the card: no control character is lost or acted on, no
// blank collapses, and Anki's own markup in a card is text.
TEST(AnkiExport, WhatAnkiShowsIsTheCard)
{
    const struct {
        std::vector<std::string> front, back; // Windows-1252 lines
        std::string frontHtml, backHtml;
        std::string sortField; // what Anki sorts and checks duplicates by
    } cases[] = {
        {{"a < b & c > d"},
         {"\"x\", y; z"},
         "a &lt; b &amp; c &gt; d",
         "&quot;x&quot;, y; z",
         "a < b & c > d"},
        {{"eins", "", "drei", ""}, {"", "zwei"}, "eins<br><br>drei", "<br>zwei", "einsdrei"},
        {{"#1", "a\tb"},
         {"\r\n"},
         "&#35;1<br>a\xE2\x90\x89"
         "b",
         "\xE2\x90\x8D\xE2\x90\x8A",
         "#1a\xE2\x90\x89"
         "b"},
        // A front of control bytes alone is no empty front.
        {{"\x01\x1F\x7F"},
         {"x"},
         "\xE2\x90\x81\xE2\x90\x9F\xE2\x90\xA1",
         "x",
         "\xE2\x90\x81\xE2\x90\x9F\xE2\x90\xA1"},
        {{"\xDC"
          "bung \x80",
          "\x81"},
         {},
         "Übung €<br>\xEF\xBF\xBD",
         "",
         "Übung €\xEF\xBF\xBD"},
        {{"a  b", " c ", "   "},
         {"d    e"},
         "a &nbsp;b<br>&nbsp;c&nbsp;<br>&nbsp;&nbsp;&nbsp;",
         "d &nbsp;&nbsp;&nbsp;e",
         "a  b c    "},
        {{"[sound:x.mp3]"},
         {"[latex]x[/latex] [$]y[/$]"},
         "&#91;sound:x.mp3]",
         "&#91;latex]x&#91;/latex] &#91;$]y&#91;/$]",
         "[sound:x.mp3]"},
        {{std::string(60, 'x')}, {"&amp;"}, std::string(60, 'x'), "&amp;amp;", std::string(60, 'x')},
        // NUL bytes are no text: a line of them alone at the end is no line.
        {{std::string("a\0b", 3), std::string(2, '\0')}, {"x", std::string(1, '\0')}, "ab", "x", "ab"},
    };
    for (const auto& c : cases) {
        CardFile file;
        file.records = {TextCard(0, {}, {}), TextCard(1, c.front, c.back)};
        const TextImport import = ReadAnkiText(ExportAnki(file, "d.vk"), 2);
        ASSERT_EQ(import.notes.size(), 1u) << c.frontHtml;
        EXPECT_EQ(import.notes[0].fields, (std::vector<std::string>{c.frontHtml, c.backHtml}));
        EXPECT_EQ(StrippedField(c.frontHtml), c.sortField);
        // The package carries the sort field and checksum Anki computes.
        const SqliteFile db(ZipEntries(AnkiPackage(file, "d.vk", 1767225600000))["collection.anki2"]);
        EXPECT_EQ(db.Value("select sfld from notes"), c.sortField);
        EXPECT_EQ(db.Value("select csum from notes"), std::to_string(FirstFieldChecksum(c.frontHtml)));
    }
}

// File names as deck names: the text and the package give the deck the name
// Anki gives it, so that a second import finds the deck of the first.
TEST(AnkiExport, DecksAreNamedAsAnkiNamesThem)
{
    const struct {
        std::string file, deck;
    } cases[] = {
        {"Lektion 1 .vk", "Lektion 1"},
        {"Teil 1 :: Verben.vk", "Teil 1::Verben"},
        {"U\xCC\x88"
         "bung.vk",
         "Übung"}, // decomposed, as from a Mac
        {"a\tb\x1F"
         "c.vk",
         "abc"},
        {"::x:: .vk", "blank::x::blank"},
        {"\xA0"
         "Caf\xE9"
         "\xA0.vk",
         "Café"}, // Windows-1252 no-break spaces
        {"ENGLISCH.vk", "ENGLISCH"},
    };
    const CardFile file = Cards({{{"eins"}, {"one"}}, {{"zwei"}, {"two"}}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(DeckName(c.file), c.deck);
        EXPECT_EQ(AnkiNormalizedDeckName(c.deck), c.deck);
        AnkiCollectionModel text;
        for (int k = 0; k < 2; ++k)
            text.ImportText(ExportAnki(file, c.file), 1, 2);
        EXPECT_EQ(text.Decks(), std::vector<std::string>{c.deck});
        AnkiCollectionModel package;
        package.ImportPackage(AnkiPackage(file, c.file, 1767225600000));
        EXPECT_EQ(package.Notes().front().deck, c.deck);
    }
}

TEST(AnkiExport, PackageNamesThatAnkiTakesForACollectionAreKnown)
{
    const struct {
        std::string name;
        bool collection;
        std::string offered; // for the stem
    } cases[] = {
        {"collection.apkg", true, "Kartei-collection.apkg"},
        {"ordner/Collection.APKG", true, "Kartei-Collection.apkg"},
        {"backup-2024-01-01.apkg", true, "Kartei-backup-2024-01-01.apkg"},
        {"BACKUP-x.Apkg", true, "Kartei-BACKUP-x.apkg"},
        {"x.colpkg", true, "x.apkg"},
        {"collection2.apkg", false, "collection2.apkg"},
        {"my-backup-1.apkg", false, "my-backup-1.apkg"},
        {"ENGLISCH.apkg", false, "ENGLISCH.apkg"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AnkiTakesForCollection(c.name), c.collection) << c.name;
        const std::string stem = std::filesystem::path(c.name).stem().string();
        EXPECT_EQ(AnkiPackageName(stem), c.offered) << c.name;
        EXPECT_FALSE(AnkiTakesForCollection(AnkiPackageName(stem))) << c.name;
    }
    EXPECT_EQ(
        AnkiCollectionNameRefusal("a/collection.apkg"),
        "„a/collection.apkg“: Eine Datei dieses Namens nimmt Anki als ganze Sammlung und ersetzt damit die "
        "eigene. Bitte einen anderen Namen wählen, etwa „Kartei-collection.apkg“");
}

// Anki keeps a note's progress under its GUID: a GUID once given must come
// out of every later version alike, or an import of the next export puts
// the user's notes beside new ones. These are the GUIDs the rule in
// anki_note.h gave when it was first written down.
TEST(AnkiExport, TheGuidsOfEarlierVersionsStay)
{
    CardFile file = Cards({{{"K\xE4se"}, {"cheese"}}, {{"Bank"}, {"bench"}}, {{"Bank"}, {"bank"}}});
    TKarte turned = TextCard(4, {"house"}, {"Haus"});
    turned.Gedreht = 1;
    file.records.push_back(turned);
    const auto guids = [&](AnkiDirections directions) {
        std::vector<std::string> column;
        for (const TextNote& note : ReadAnkiText(ExportAnki(file, "ENGLISCH.vk", directions), 2).notes)
            column.push_back(note.guid);
        return column;
    };
    EXPECT_EQ(guids(AnkiDirections::One),
              (std::vector<std::string>{"AJ[J43o|(g", "P+t!x2ORxV", "o?1H[CwTZ*", "Dqputu]Wny"}));
    EXPECT_EQ(guids(AnkiDirections::Both),
              (std::vector<std::string>{"vw*w{qgKaY", "ov8wf,,!k", "d;rH_(14:N", "y+P[nf&eWU"}));
}
