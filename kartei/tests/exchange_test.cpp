// kartei export and import: CSV and Anki text, the way back to the same
// bytes, read by a second CSV parser too, and the refusals.
#include "anki_reader.h"
#include "kartei_run.h"
#include "testing/card_files.h"
#include "text/card_text.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

namespace {

// Cards with what CSV and HTML must quote or escape.
std::vector<TKarte> AwkwardCards()
{
    // A line of 60 bytes is the longest a card can hold. The empty string between two filled lines
    // must survive as an inner empty line.
    TKarte marked = TextCard(2, {std::string(60, 'x')}, {"a<b", "", "&c"});
    marked.Gedreht = 1;
    marked.Vorn.Marke = 2;
    // 200 does not fit into a signed byte, so an export that treated the mark as signed would
    // print a negative number.
    marked.Hinten.Marke = 200;
    // The first card brings quotation marks, a comma, a semicolon, an inner empty line and a
    // Windows-1252 byte that must come out as UTF-8. The card numbered 0 is the header card; the
    // exports below leave it out, so two cards remain.
    return {TextCard(0, {"Kopf"}, {}), TextCard(1, {"Er sagt \"ja\", na", "", "K\xE4se;"}, {"yes"}), marked};
}

} // namespace

TEST(Export, CsvAndAnkiOfAwkwardCards)
{
    TempDir dir;
    WriteCards("Vokabeln.vk", AwkwardCards());
    const KarteiRun csv = Kartei({"export", "Vokabeln.vk"});
    EXPECT_EQ(csv.status, 0) << csv.err;
    // A field is quoted when it contains a comma, a quotation mark or a line break, and inner
    // quotation marks are doubled. Lines within a side are joined by LF alone while rows end in CR
    // LF, so the two kinds of break stay distinguishable.
    EXPECT_EQ(csv.out, "Nummer,Vorderseite,Rückseite,Gedreht,Marke vorn,Marke hinten\r\n"
                       "1,\"Er sagt \"\"ja\"\", na\n\nKäse;\",yes,0,0,0\r\n"
                       "2," + std::string(60, 'x')
                           + ",\"a<b\n\n&c\",1,2,200\r\n");

    const KarteiRun anki = Kartei({"export", "Vokabeln.vk", "--format", "anki"});
    EXPECT_EQ(anki.status, 0) << anki.err;
    const TextImport import = ReadAnkiText(anki.out, 2);
    // A single file gives a deck named after the file without its extension; with several files
    // the decks are placed under "Kartei::", as a later test shows.
    EXPECT_EQ(import.decks, std::vector<std::string>{"Vokabeln"});
    ASSERT_EQ(import.notes.size(), 2u);
    // Quotation marks become entities and each line break becomes a br tag, so the empty line
    // between "na" and "Käse;" shows up as two tags in a row.
    EXPECT_EQ(import.notes[0].fields,
              (std::vector<std::string>{"Er sagt &quot;ja&quot;, na<br><br>Käse;", "yes"}));
    EXPECT_EQ(import.notes[1].fields,
              (std::vector<std::string>{std::string(60, 'x'), "a&lt;b<br><br>&amp;c"}));
}

// A length byte beyond its slot reads the zeros behind the line's text: the
// export shows the line as pruefen reads it, without them, and names the card.
TEST(Export, ADamagedLineGoesOutWithoutNulBytesAndItsCardIsNamed)
{
    TempDir dir;
    std::vector<TKarte> cards = AwkwardCards();
    // The 3 letters and 57 zero bytes fill the slot of 60 exactly, so what lies behind the text is
    // known. The length is overwritten only afterwards, so that 200 is the value that reaches the
    // file.
    cards[1].Hinten.Zeile[0].SetText(std::string("yes") + std::string(57, '\0'));
    cards[1].Hinten.Zeile[0].length = 200;
    WriteCards("Kaputt.vk", cards);
    const std::string named
        = "kartei export: Kaputt.vk, Stelle 1: Rückseite, Zeile 1: das Längenbyte ist 200, "
          "eine Zeile hat höchstens 60 Zeichen\n";
    const KarteiRun csv = Kartei({"export", "Kaputt.vk", "-o", "-"});
    // A damaged line is a warning, not a failure: the card is still exported and the status stays
    // 0. The same message is expected from all three formats.
    EXPECT_EQ(csv.status, 0) << csv.err;
    EXPECT_EQ(csv.out.find('\0'), std::string::npos);
    EXPECT_NE(csv.out.find("Käse;\",yes,0,0,0\r\n"), std::string::npos) << csv.out;
    EXPECT_EQ(csv.err, named);
    const KarteiRun package = Kartei({"export", "Kaputt.vk", "--format", "apkg", "-o", "Kaputt.apkg"});
    EXPECT_EQ(package.status, 0) << package.err;
    EXPECT_EQ(package.err, named);
    const KarteiRun text = Kartei({"export", "Kaputt.vk", "--format", "anki", "-o", "-"});
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.err, named);
    EXPECT_EQ(text.out.find('\0'), std::string::npos);
    EXPECT_EQ(ReadAnkiText(text.out, 2).notes[0].fields[1], "yes");
}

// --tabelle: a byte order mark, semicolons, CR LF, and a field quoted for
// every separator a spreadsheet program may split at.
TEST(Export, TabelleIsCsvForSpreadsheets)
{
    TempDir dir;
    WriteCards("Vokabeln.vk", AwkwardCards());
    const KarteiRun csv = Kartei({"export", "Vokabeln.vk", "--tabelle"});
    EXPECT_EQ(csv.status, 0) << csv.err;
    // The fields are the same as in the plain CSV, with the separator changed to a semicolon and a
    // byte order mark in front, by which spreadsheet programs recognise UTF-8.
    EXPECT_EQ(csv.out, "\xEF\xBB\xBFNummer;Vorderseite;Rückseite;Gedreht;Marke vorn;Marke hinten\r\n"
                       "1;\"Er sagt \"\"ja\"\", na\n\nKäse;\";yes;0;0;0\r\n"
                       "2;" + std::string(60, 'x')
                           + ";\"a<b\n\n&c\";1;2;200\r\n");
}

TEST(Export, SeveralFilesGoIntoOnePackageOrTextAndEmptyFrontsAreNamed)
{
    TempDir dir;
    WriteCards("Vokabeln.vk", AwkwardCards());
    // Only the card at position 2 can be exported: position 1 has no front, and the front at
    // position 3 is made of spaces, which counts as empty too.
    std::vector<TKarte> withEmpty = {TextCard(0, {}, {}), TextCard(1, {}, {"nur hinten"}),
                                     TextCard(2, {"vorn"}, {"hinten"}), TextCard(3, {"  "}, {"leer"})};
    WriteCards("Leer.vk", withEmpty);
    const std::string skipped
        = "kartei export: Leer.vk, Stelle 1: Die Vorderseite ist leer; Anki nähme die Karte nicht auf, sie "
          "fehlt im Export\n"
          "kartei export: Leer.vk, Stelle 3: Die Vorderseite ist leer; Anki nähme die Karte nicht auf, sie "
          "fehlt im Export\n";

    const KarteiRun package
        = Kartei({"export", "--format", "apkg", "-o", "V.apkg", "Vokabeln.vk", "Leer.vk"});
    EXPECT_EQ(package.status, 0);
    // The count is of the notes: the cards Anki takes.
    EXPECT_EQ(package.out, "Vokabeln.vk + Leer.vk → V.apkg: 3 Karten\n");
    EXPECT_EQ(package.err, skipped);
    // The package is a zip archive whose entry collection.anki2 is an SQLite database, so the test
    // can query the notes and decks directly.
    const SqliteFile db(ZipEntries(ReadBytes("V.apkg"))["collection.anki2"]);
    // The decks are stored as one JSON object keyed by deck id. Joining it with the deck id of
    // each card gives the number of cards per deck name. The rows are sorted by name, so Leer
    // comes before Vokabeln although it was given second.
    EXPECT_EQ(db.Rows("select json_extract(d.value, '$.name'), count(*) from cards c "
                      "join json_each((select decks from col)) d on d.key = c.did group by 1 order by 1"),
              (std::vector<std::vector<std::string>>{{"Kartei::Leer", "1"}, {"Kartei::Vokabeln", "2"}}));

    const KarteiRun text = Kartei({"export", "--format", "anki", "Vokabeln.vk", "Leer.vk"});
    EXPECT_EQ(text.status, 0);
    EXPECT_EQ(text.err, skipped);
    const TextImport import = ReadAnkiText(text.out, 2);
    // The text keeps the order of the files on the command line, unlike the sorted query above.
    // Notes 0 and 1 therefore come from Vokabeln.vk, and note 2 is the one card left of Leer.vk.
    EXPECT_EQ(import.decks, (std::vector<std::string>{"Kartei::Vokabeln", "Kartei::Leer"}));
    ASSERT_EQ(import.notes.size(), 3u);
    EXPECT_EQ(import.notes[2].fields, (std::vector<std::string>{"vorn", "hinten"}));
    // The package and the text give a card the same GUID.
    std::vector<std::string> guids;
    for (const auto& row : db.Rows("select guid from notes order by id"))
        guids.push_back(row[0]);
    // The lists are compared place by place, which also requires that ordering by note id gives
    // the same sequence as the text.
    EXPECT_EQ(guids,
              (std::vector<std::string>{import.notes[0].guid, import.notes[1].guid, import.notes[2].guid}));

    // The same cards in a second file of the export are named and left out.
    std::filesystem::create_directory("b");
    // The second file differs in folder and letter case but holds the same cards. Of the four
    // cards read, two are left out, hence the count of 2 below, and the status stays 0.
    WriteCards("b/vokabeln.vk", AwkwardCards());
    const KarteiRun twice
        = Kartei({"export", "--format", "apkg", "-o", "W.apkg", "Vokabeln.vk", "b/vokabeln.vk"});
    EXPECT_EQ(twice.status, 0);
    EXPECT_EQ(twice.out, "Vokabeln.vk + b/vokabeln.vk → W.apkg: 2 Karten\n");
    EXPECT_EQ(twice.err,
              "kartei export: b/vokabeln.vk, Stelle 1: Dieselbe Karte steht schon in „Vokabeln.vk“, "
              "Stelle 1; Anki führt sie als eine Notiz, sie ist dort exportiert\n"
              "kartei export: b/vokabeln.vk, Stelle 2: Dieselbe Karte steht schon in „Vokabeln.vk“, "
              "Stelle 2; Anki führt sie als eine Notiz, sie ist dort exportiert\n");

    // A name that Anki takes for a whole collection is refused, whatever its
    // letter case, and nothing is written.
    for (const std::string name : {"collection.apkg", "b/Backup-2024.APKG", "alles.colpkg"}) {
        // The folder b exists already, so the refusal of the name inside it cannot come from a
        // missing folder.
        const KarteiRun refused = Kartei({"export", "--format", "apkg", "-o", name, "Vokabeln.vk"});
        EXPECT_EQ(refused.status, 1);
        EXPECT_EQ(refused.out, "");
        EXPECT_NE(
            refused.err.find(": Eine Datei dieses Namens nimmt Anki als ganze Sammlung und ersetzt damit "
                             "die eigene. Bitte einen anderen Namen wählen, etwa „"),
            std::string::npos)
            << refused.err;
        EXPECT_FALSE(std::filesystem::exists(name));
    }
}

TEST(Export, OutputFileIsNewOrReplacedOnlyWhenAsked)
{
    TempDir dir;
    WriteCards("Vokabeln.vk", AwkwardCards());
    const KarteiRun first = Kartei({"export", "Vokabeln.vk", "-o", "v.csv"});
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, "Vokabeln.vk → v.csv: 2 Karten\n");
    // Writing to a file and writing to standard output must give the same bytes, including the CR
    // LF at the end of each row.
    EXPECT_EQ(ReadBytes("v.csv"), Kartei({"export", "Vokabeln.vk"}).out);
    // "-" is standard output, as it is standard input for import.
    const KarteiRun dash = Kartei({"export", "Vokabeln.vk", "-o", "-"});
    EXPECT_EQ(dash.status, 0) << dash.err;
    EXPECT_EQ(dash.out, ReadBytes("v.csv"));
    EXPECT_FALSE(std::filesystem::exists("-"));

    WriteBytes("v.csv", "alt");
    // Another format is asked for than the one first written, so a replacement would be visible.
    // The old content must stay until --ersetzen is given.
    const KarteiRun kept = Kartei({"export", "Vokabeln.vk", "-o", "v.csv", "--format", "anki"});
    EXPECT_EQ(kept.status, 1);
    EXPECT_EQ(kept.out, "");
    EXPECT_EQ(kept.err, "kartei export: Die Datei „v.csv“ gibt es schon; sie wird nicht ersetzt\n");
    EXPECT_EQ(ReadBytes("v.csv"), "alt");

    EXPECT_EQ(Kartei({"export", "Vokabeln.vk", "-o", "v.csv", "--format", "anki", "--ersetzen"}).status, 0);
    // The first header line of the Anki text is 15 characters long including its line break, which
    // is why 15 are compared.
    EXPECT_EQ(ReadBytes("v.csv").substr(0, 15), "#separator:tab\n");
}

TEST(Import, ExportedFileComesBackByteForByte)
{
    TempDir dir;
    // Every character but the control characters, lines of 0 to 60 bytes,
    // empty inner lines, the turn flag and the marks.
    std::string printable;
    // Besides 0x7F, the five bytes left out have no character in Windows-1252 and so could not
    // pass through UTF-8 and back. That leaves 218 characters. The counter is an int because a
    // byte could never reach the end value 0x100.
    for (int b = 0x20; b < 0x100; ++b)
        if (b != 0x7F && b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D)
            printable += static_cast<char>(b);
    std::vector<TKarte> cards = {TextCard(0, {"Deutsch", "Kopf"}, {"Englisch"})};
    // Runs four times, for k from 0 to 3: three cards with 60 characters in the first line and a
    // last one with the remaining 38.
    for (std::size_t k = 0; k * 60 < printable.size(); ++k) {
        TKarte card
            = TextCard(static_cast<std::uint16_t>(k + 1), {printable.substr(k * 60, 60), "", "\"a\",b"},
                       {"", " ;<&> ", "", "", "", std::string(k, '"')});
        // The flag alternates between 0 and 1, the front marks are 0, 50, 100 and 150, and the
        // back marks run from 255 down to 252, so both ends of the byte are covered.
        card.Gedreht = k % 2;
        card.Vorn.Marke = static_cast<std::uint8_t>(k * 50);
        card.Hinten.Marke = static_cast<std::uint8_t>(255 - k);
        cards.push_back(card);
    }
    // A card with two empty sides must keep its place; if it were dropped, the file would come
    // back one record short.
    cards.push_back(TextCard(static_cast<std::uint16_t>(cards.size()), {}, {}));
    cards[0].Gedreht = 7; // the header card is copied whole
    WriteCards("alt.vk", cards);

    ASSERT_EQ(Kartei({"export", "alt.vk", "-o", "alt.csv"}).status, 0);
    // The table does not contain the header card, so the original file also serves as the
    // template; only then can the result match it byte for byte.
    const KarteiRun back = Kartei({"import", "alt.csv", "--kopfkarte", "alt.vk", "-o", "neu.vk"});
    EXPECT_EQ(back.status, 0) << back.err;
    EXPECT_EQ(back.out, "alt.csv → neu.vk: " + std::to_string(cards.size() - 1) + " Karten\n");
    EXPECT_EQ(ReadBytes("neu.vk"), ReadBytes("alt.vk"));

    const KarteiRun piped
        = Kartei({"import", "-", "--kopfkarte", "alt.vk", "-o", "rohr.vk"}, ReadBytes("alt.csv"));
    EXPECT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(ReadBytes("rohr.vk"), ReadBytes("alt.vk"));

    // So does the table for spreadsheets.
    ASSERT_EQ(Kartei({"export", "alt.vk", "--tabelle", "-o", "tabelle.csv"}).status, 0);
    const KarteiRun tabelle = Kartei({"import", "tabelle.csv", "--kopfkarte", "alt.vk", "-o", "tabelle.vk"});
    EXPECT_EQ(tabelle.status, 0) << tabelle.err;
    EXPECT_EQ(ReadBytes("tabelle.vk"), ReadBytes("alt.vk"));

    // Python's csv module reads the same fields.
    const auto rows
        = nlohmann::json::parse(Python({"-c",
                                        "import csv, json, sys\n"
                                        "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                                        "    print(json.dumps(list(csv.reader(f))))\n",
                                        "alt.csv"}));
    // The table's heading row takes the place of the header card, so both counts agree and row k
    // belongs to card k. The file was opened in Python with newline='' so that the line breaks
    // inside fields reach the parser unchanged.
    ASSERT_EQ(rows.size(), cards.size());
    EXPECT_EQ(rows[0], nlohmann::json(
                           {"Nummer", "Vorderseite", "Rückseite", "Gedreht", "Marke vorn", "Marke hinten"}));
    for (std::size_t k = 1; k < cards.size(); ++k)
        EXPECT_EQ(rows[k], nlohmann::json(
                               {std::to_string(k), JoinedSide(cards[k].Vorn, "\n"),
                                JoinedSide(cards[k].Hinten, "\n"), std::to_string(cards[k].Gedreht),
                                std::to_string(cards[k].Vorn.Marke), std::to_string(cards[k].Hinten.Marke)}))
            << k;
}

TEST(Import, RowThatDoesNotFitWritesNothing)
{
    TempDir dir;
    WriteCards("vorlage.vk", NumberedCards(1));
    // The row for Haus is valid and comes before the one that is a character too long. Nothing may
    // be written for it either, so a table is taken as a whole or not at all.
    WriteBytes("t.csv", "Vorderseite,Rückseite\nHaus,house\n" + std::string(61, 'x') + ",long\n");
    const KarteiRun run = Kartei({"import", "t.csv", "--kopfkarte", "vorlage.vk", "-o", "neu.vk"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "kartei import: Die Tabelle „t.csv“ passt nicht in eine Kartei: Zeile 3, Spalte "
              "„Vorderseite“: die 1. Zeile hat 61 Zeichen, eine Zeile hat höchstens 60. Es wurde nichts "
              "geschrieben\n");
    EXPECT_FALSE(std::filesystem::exists("neu.vk"));

    // An empty template has no record to copy the header card from. The table itself is valid,
    // with a heading and no rows, so the template is the only reason to refuse.
    WriteBytes("leer.vk", "");
    WriteBytes("gut.csv", "Vorderseite,Rückseite\n");
    const KarteiRun noHeader = Kartei({"import", "gut.csv", "--kopfkarte", "leer.vk", "-o", "neu.vk"});
    EXPECT_EQ(noHeader.status, 1);
    EXPECT_NE(noHeader.err.find("„leer.vk“ enthält keine vollständige Karte"), std::string::npos)
        << noHeader.err;
    EXPECT_FALSE(std::filesystem::exists("neu.vk"));

    // An existing file is kept here as well, although this time both the table and the template
    // are good.
    WriteBytes("neu.vk", "alt");
    EXPECT_EQ(Kartei({"import", "gut.csv", "--kopfkarte", "vorlage.vk", "-o", "neu.vk"}).status, 1);
    EXPECT_EQ(ReadBytes("neu.vk"), "alt");
}

TEST(Import, TheHeaderCardIsMadeFromTheTwoLanguagesInPlaceOfATemplate)
{
    TempDir dir;
    WriteBytes("t.csv", "Vorderseite;Rückseite\r\nHaus;house\r\n");
    const KarteiRun run
        = Kartei({"import", "t.csv", "--vorn", "Deutsch", "--hinten", "Français", "-o", "neu.vk"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "t.csv → neu.vk: 1 Karte\n");
    // The literal is split behind \xE7 because a hexadecimal escape takes in every hexadecimal
    // digit that follows, and the "a" of "ais" is one. The language typed as UTF-8 must be stored
    // as this single Windows-1252 byte.
    const std::vector<TKarte> expected = {TextCard(0, {"Deutsch"},
                                                   {"Fran\xE7"
                                                    "ais"}),
                                          TextCard(1, {"Haus"}, {"house"})};
    std::string bytes;
    // The records are appended as they lie in memory, so this comparison holds only while TKarte
    // has exactly the layout of a record in the file.
    for (const TKarte& card : expected)
        bytes.append(reinterpret_cast<const char*>(&card), sizeof card);
    EXPECT_EQ(ReadBytes("neu.vk"), bytes);

    // The three cases are characters outside Windows-1252, of which the first is named, a name one
    // character over the limit of 60, and a name with a line break.
    const struct {
        std::vector<std::string> languages;
        std::string message;
    } refused[] = {
        {{"--vorn", "Deutsch", "--hinten", "日本語"},
         "kartei import: Das Zeichen „日“ gibt es in Windows-1252 nicht, dem Zeichensatz der Kartei; sie "
         "kann "
         "es nicht speichern\n"},
        {{"--vorn", std::string(61, 'x'), "--hinten", "Englisch"},
         "kartei import: Die Zeile hätte 61 Zeichen; eine Zeile hat höchstens 60\n"},
        {{"--vorn", "Deutsch", "--hinten", "Eng\nlisch"},
         "kartei import: Der Name einer Sprache steht in einer Zeile\n"},
    };
    for (const auto& c : refused) {
        std::vector<std::string> arguments{"import", "t.csv", "-o", "nichts.vk"};
        arguments.insert(arguments.end(), c.languages.begin(), c.languages.end());
        const KarteiRun failed = Kartei(arguments);
        // These calls have all the options they need; only the values cannot be used. That gives
        // status 1, not the 2 of a wrong call.
        EXPECT_EQ(failed.status, 1);
        EXPECT_EQ(failed.err, c.message);
        EXPECT_FALSE(std::filesystem::exists("nichts.vk"));
    }
}

TEST(Import, TableCutShortIsRefusedNamingItsLastRow)
{
    TempDir dir;
    WriteCards("vorlage.vk", NumberedCards(1));
    ASSERT_EQ(Kartei({"export", "vorlage.vk", "-o", "ganz.csv"}).status, 0);
    // The search starts three characters before the end and so skips the final CR LF, finding the
    // one behind the heading. Keeping three characters from there leaves the CR LF and the "1" of
    // the next row, which is one field of six.
    const std::string whole = ReadBytes("ganz.csv");
    // Cut inside the last row, after its first field.
    WriteBytes("cut.csv", whole.substr(0, whole.rfind("\r\n", whole.size() - 3) + 3));
    const KarteiRun cut = Kartei({"import", "cut.csv", "--kopfkarte", "vorlage.vk", "-o", "neu.vk"});
    EXPECT_EQ(cut.status, 1);
    EXPECT_EQ(cut.err,
              "kartei import: Die Tabelle „cut.csv“ passt nicht in eine Kartei: Zeile 2 endet ohne "
              "Zeilenumbruch nach 1 von 6 Feldern: die Tabelle ist wohl abgeschnitten. Es wurde nichts "
              "geschrieben\n");
    EXPECT_FALSE(std::filesystem::exists("neu.vk"));
    // The same cut must be noticed on standard input, where a broken pipe could end a table early.
    EXPECT_EQ(
        Kartei({"import", "-", "--kopfkarte", "vorlage.vk", "-o", "neu.vk"}, ReadBytes("cut.csv")).status, 1);
    EXPECT_FALSE(std::filesystem::exists("neu.vk"));
}

// Tables as spreadsheet programs save them: separated by semicolons, in
// UTF-8 or in Windows-1252 (Excel on a German Windows), found or named; one
// in neither is refused, saying so.
TEST(Import, SpreadsheetTablesAreReadAndTheirCharacterSetIsNamed)
{
    TempDir dir;
    WriteCards("vorlage.vk", NumberedCards(1));
    // As with the header card above, "Stra\xDF" is split from "e" because the e would be read as
    // part of the escape.
    std::vector<TKarte> expected = {NumberedCards(1).front(), TextCard(1,
                                                                       {"K\xE4se", "Stra\xDF"
                                                                                   "e"},
                                                                       {"cheese; street"})};
    expected[1].Gedreht = 1;
    // The same table follows in both character sets. The field "cheese; street" is quoted because
    // it contains the separator. The columns for the marks are absent, which an import accepts.
    const std::string utf8 = "Vorderseite;Rückseite;Gedreht\r\n\"Käse\nStraße\";\"cheese; street\";1\r\n";
    const std::string windows1252 = "Vorderseite;R\xFC"
                                    "ckseite;Gedreht\r\n\"K\xE4se\nStra\xDF"
                                    "e\";\"cheese; street\";1\r\n";
    // Without an option the character set is found from the bytes; with one it is binding, so the
    // Windows-1252 table named as utf-8 is refused rather than read some other way. The UTF-16
    // table is given with its length of 10, since its zero bytes would otherwise end the string.
    const struct {
        std::string table;
        std::vector<std::string> options;
        std::string err; // empty: the cards are read
    } cases[] = {
        {utf8, {}, ""},
        {windows1252, {}, ""},
        {windows1252, {"--zeichensatz", "windows-1252"}, ""},
        {utf8, {"--zeichensatz", "utf-8"}, ""},
        {windows1252,
         {"--zeichensatz", "utf-8"},
         "kartei import: Die Tabelle „t.csv“ passt nicht in eine Kartei: sie ist nicht in UTF-8 geschrieben: "
         "ihre "
         "Kopfzeile ist kein gültiges UTF-8. Es wurde nichts geschrieben\n"},
        // DOS code page 850, whose ü is 0x81.
        {"Vorderseite;R\x81"
         "ckseite\r\nK\x84se;cheese\r\n",
         {},
         "kartei import: Die Tabelle „t.csv“ passt nicht in eine Kartei: sie ist weder in UTF-8 noch in "
         "Windows-1252 geschrieben: in ihrer Kopfzeile steht das Byte 0x81, das kein Text in Windows-1252 "
         "hat. Es "
         "wurde nichts geschrieben\n"},
        // Excel's „Unicode-Text“.
        {std::string("\xFF\xFEV\0o\0r\0\t\0", 10),
         {},
         "kartei import: Die Tabelle „t.csv“ passt nicht in eine Kartei: sie ist in UTF-16 geschrieben; "
         "gelesen "
         "werden UTF-8 und Windows-1252. Es wurde nichts geschrieben\n"},
    };
    for (const auto& c : cases) {
        // Import does not replace an existing file, so the result of the previous case has to go
        // first. Otherwise the next one would fail for that reason, and the check that nothing was
        // written would find the old file.
        std::filesystem::remove("neu.vk");
        WriteBytes("t.csv", c.table);
        std::vector<std::string> arguments = {"import", "t.csv", "--kopfkarte", "vorlage.vk", "-o", "neu.vk"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const KarteiRun run = Kartei(arguments);
        // Compared in full, so a table that is read must also leave standard error empty.
        EXPECT_EQ(run.err, c.err) << c.table;
        if (c.err.empty()) {
            EXPECT_EQ(run.status, 0);
            EXPECT_EQ(ReadBytes("neu.vk"), CardFileBytes(expected)) << c.table;
        } else {
            EXPECT_EQ(run.status, 1);
            EXPECT_FALSE(std::filesystem::exists("neu.vk"));
        }
    }
}
