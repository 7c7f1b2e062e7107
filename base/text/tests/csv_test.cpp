// CSV both ways: the export's quoting, the import's refusals, and the way
// back to the same bytes.
#include "testing/card_files.h"
#include "text/csv_export.h"
#include "text/csv_import.h"

#include <gtest/gtest.h>

namespace {

const std::string kHeader = "Nummer,Vorderseite,Rückseite,Gedreht,Marke vorn,Marke hinten\r\n";

CardFile FileOf(std::vector<TKarte> cards)
{
    CardFile file;
    file.records.push_back(TextCard(0, {"Kopf, \"mit\" allem"}, {}));
    for (TKarte& card : cards)
        file.records.push_back(card);
    return file;
}

// The refusal's text, or "" when the table is taken.
std::string RefusalOf(const std::string& csv, CsvEncoding encoding = CsvEncoding::Detect)
{
    try {
        ImportCsv(csv, "t.csv", encoding);
        return "";
    } catch (const CsvImportRefused& refused) {
        return refused.what();
    }
}

} // namespace

TEST(CsvExport, FieldsAreQuotedWhereTheyMustBe)
{
    TKarte marked = TextCard(2, {"a"}, {"b"});
    marked.Gedreht = 1;
    marked.Vorn.Marke = 7;
    marked.Hinten.Marke = 255;
    const std::string sixty(60, 'x');
    const struct {
        TKarte card;
        std::string row;
    } cases[] = {
        {TextCard(1, {"Haus"}, {"house"}), "1,Haus,house,0,0,0\r\n"},
        {TextCard(1, {"Er sagt \"ja\""}, {"a,b"}), "1,\"Er sagt \"\"ja\"\"\",\"a,b\",0,0,0\r\n"},
        {TextCard(1, {"a;b"}, {"<b>&amp;"}), "1,a;b,<b>&amp;,0,0,0\r\n"},
        {TextCard(1,
                  {"K\xE4se", "Stra\xDF"
                              "e"},
                  {"\x80"}),
         "1,\"Käse\nStraße\",€,0,0,0\r\n"},
        {TextCard(1, {"eins", "", "drei", "", ""}, {"", "zwei"}), "1,\"eins\n\ndrei\",\"\nzwei\",0,0,0\r\n"},
        {TextCard(1, {}, {}), "1,,,0,0,0\r\n"},
        {TextCard(1, {" x"}, {"y "}), "1,\" x\",\"y \",0,0,0\r\n"},
        {TextCard(1, {sixty}, {sixty}), "1," + sixty + "," + sixty + ",0,0,0\r\n"},
        {marked, "2,a,b,1,7,255\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExportCsv(FileOf({c.card})), kHeader + c.row);
    EXPECT_EQ(ExportCsv(CardFile{}), kHeader);
}

// For spreadsheets: a byte order mark, semicolons, and every field quoted
// that holds any separator LibreOffice splits at by default.
TEST(CsvExport, SpreadsheetKindOpensAsItIs)
{
    const struct {
        TKarte card;
        std::string row;
    } cases[] = {
        {TextCard(1, {"K\xE4se"}, {"cheese"}), "1;Käse;cheese;0;0;0\r\n"},
        {TextCard(1, {"a;b", "c"}, {"a,b"}), "1;\"a;b\nc\";\"a,b\";0;0;0\r\n"},
        {TextCard(1, {"a\tb"}, {"Er sagt \"ja\""}), "1;\"a\tb\";\"Er sagt \"\"ja\"\"\";0;0;0\r\n"},
        {TextCard(1, {" x"}, {}), "1;\" x\";;0;0;0\r\n"},
    };
    const std::string header = "\xEF\xBB\xBFNummer;Vorderseite;Rückseite;Gedreht;Marke vorn;Marke hinten\r\n";
    for (const auto& c : cases)
        EXPECT_EQ(ExportCsv(FileOf({c.card}), CsvKind::Spreadsheet), header + c.row);
    EXPECT_EQ(CsvHeaderRow(CsvKind::Spreadsheet), header);
}

// Sides that a spreadsheet would take for a number, a date or a formula go
// out as a formula that only gives their text, and come back as that text,
// from the export and from a table saved with the text or the formula.
TEST(CsvExport, SpreadsheetKindKeepsWhatLooksLikeNumbersOrFormulasText)
{
    const struct {
        std::string side;
        std::string cell; // as the spreadsheet CSV writes it
    } cases[] = {
        {"007", "\"=\"\"007\"\"\""},
        {"1234567890123456789", "\"=\"\"1234567890123456789\"\"\""},
        {"1.2.", "\"=\"\"1.2.\"\"\""},
        {"-ung", "\"=\"\"-ung\"\"\""},
        {"=", "\"=\"\"=\"\"\""},
        {"+", "\"=\"\"+\"\"\""},
        {"@", "\"=\"\"@\"\"\""},
        {"=HYPERLINK(\"x\")", "\"=\"\"=HYPERLINK(\"\"\"\"x\"\"\"\")\"\"\""},
        {"\tx", "\"=\"\"\tx\"\"\""},
        {"Haus", "Haus"},
        {"Stra\xDF"
         "e 5",
         "\"=\"\"Straße 5\"\"\""},
    };
    const std::string header = CsvHeaderRow(CsvKind::Spreadsheet);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.side);
        const std::vector<TKarte> cards = {TextCard(1, {c.side}, {"x"})};
        const std::string csv = ExportCsv(FileOf(cards), CsvKind::Spreadsheet);
        EXPECT_EQ(csv, header + "1;" + c.cell + ";x;0;0;0\r\n");
        EXPECT_EQ(CardFileBytes(ImportCsv(csv, "t.csv")), CardFileBytes(cards));
    }
    // Excel takes at most 255 characters of text in a formula; a piece
    // never ends inside a character.
    EXPECT_EQ(TextFormula(std::string(250, '7') + "\""),
              "=\"" + std::string(200, '7') + "\"&\"" + std::string(50, '7') + "\"\"\"");
    const std::string umlauts = [] {
        std::string text;
        for (int k = 0; k < 201; ++k)
            text += "\u00E4";
        return text;
    }();
    EXPECT_EQ(TextFormula(umlauts), "=\"" + umlauts.substr(0, 400) + "\"&\"\u00E4\"");
    EXPECT_EQ(TextOfTextFormula(TextFormula(umlauts)), umlauts);

    // The plain CSV leaves them as they are, but for a side that has the
    // form of such a formula.
    for (const std::string side : {"007", "=1+1", "-ung", "=\"x\"", "=\"a\"&\"b\""}) {
        const std::vector<TKarte> cards = {TextCard(1, {side}, {})};
        EXPECT_EQ(CardFileBytes(ImportCsv(ExportCsv(FileOf(cards)), "t.csv")), CardFileBytes(cards)) << side;
    }
    for (const std::string field : {"=", "=\"", "=\"a", "=\"a\"b\"", "=\"a\"&", "=\"a\"&b", "=1+1", "\"a\""})
        EXPECT_EQ(TextOfTextFormula(field), std::nullopt) << field;
}

TEST(CsvImport, ExportedCardsComeBackByteForByte)
{
    std::vector<TKarte> cards = {
        TextCard(1, {"Er sagt \"ja\"", "a,b;c", "", "<&>"},
                 {" Stra\xDF"
                  "e ",
                  "\x80\x81\x8D\x8F\x90\x9D\xFF"}),
        TextCard(2, {std::string(60, 'x'), "", "", "", "", std::string(60, '\xE4')}, {}),
        TextCard(3, {}, {"", "", "", "", "", "z"}),
        // Line breaks inside a line, told apart from those between lines.
        TextCard(4, {"a\rb\nc\r\n", "\n", "\r"}, {"\x1B[2J\a\t", "\xE2\x90\x8A"}),
    };
    cards[0].Gedreht = 1;
    cards[0].Vorn.Marke = 3;
    cards[2].Hinten.Marke = 200;
    const CardFile file = FileOf(cards);
    for (const CsvKind kind : {CsvKind::Rfc4180, CsvKind::Spreadsheet}) {
        const std::string csv = ExportCsv(file, kind);
        EXPECT_NE(csv.find("\"a\u240Db\u240Ac\u240D\u240A\n\u240A\n\u240D\""), std::string::npos) << csv;
        EXPECT_EQ(CardFileBytes(ImportCsv(csv, "t.csv")), CardFileBytes(cards));

        // Read in pieces of any size, the table gives the same cards: the
        // byte order mark and the separator may come in pieces too.
        for (const std::size_t piece : {1, 2, 3, 5, 4096, 4097}) {
            std::vector<TKarte> read;
            CsvImport import("t.csv", [&](const TKarte& karte) { read.push_back(karte); });
            for (std::size_t at = 0; at < csv.size(); at += piece)
                import.Read(std::string_view(csv).substr(at, piece));
            EXPECT_EQ(import.Finish(), cards.size());
            EXPECT_EQ(CardFileBytes(read), CardFileBytes(cards)) << piece;
        }
    }
}

TEST(CsvImport, TablesFromElsewhereAreRead)
{
    // LF row ends, a byte order mark, columns in another order, missing ones.
    const auto cards = ImportCsv("\xEF\xBB\xBFR\xC3\xBC"
                                 "ckseite,Vorderseite\nhouse,Haus\n\"a\r\nb\rc\",\n",
                                 "t.csv");
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(CardFileBytes(cards),
              CardFileBytes({TextCard(1, {"Haus"}, {"house"}), TextCard(2, {}, {"a", "b", "c"})}));
    EXPECT_TRUE(ImportCsv("Vorderseite,Rückseite\r\n", "t.csv").empty());
    // A last row without its line break is whole when it has every field.
    EXPECT_EQ(ImportCsv("Vorderseite,Rückseite\r\na,b", "t.csv").size(), 1u);
}

// Semicolons and Windows-1252, as Excel saves a table on a German Windows,
// found from the header row or named.
TEST(CsvImport, SemicolonsAndWindows1252AreFoundOrNamed)
{
    const std::vector<TKarte> kaese = {TextCard(1, {"K\xE4se", "a,b"}, {"cheese"})};
    const struct {
        std::string csv;
        CsvEncoding encoding;
        std::vector<TKarte> cards;
    } cases[] = {
        {"Vorderseite;Rückseite\r\n\"Käse\na,b\";cheese\r\n", CsvEncoding::Detect, kaese},
        {"\"Vorderseite\";\"Rückseite\"\r\n\"Käse\na,b\";cheese\r\n", CsvEncoding::Detect, kaese},
        {"Vorderseite;R\xFC"
         "ckseite\r\n\"K\xE4se\na,b\";cheese\r\n",
         CsvEncoding::Detect, kaese},
        {"Vorderseite,R\xFC"
         "ckseite\n\"K\xE4se\na,b\",cheese\n",
         CsvEncoding::Detect, kaese},
        {"Vorderseite;R\xFC"
         "ckseite\r\n\"K\xE4se\na,b\";cheese\r\n",
         CsvEncoding::Windows1252, kaese},
        {"Vorderseite;Rückseite\r\n\"Käse\na,b\";cheese\r\n", CsvEncoding::Utf8, kaese},
        // Every byte of Windows-1252 is a character of a card: the ones it
        // leaves undefined, and ␊ in UTF-8 stays three bytes.
        {"Vorderseite;R\xFC"
         "ckseite;Gedreht\r\n\x80\x81\x9D\xFF;\xE2\x90\x8A;1\r\n",
         CsvEncoding::Detect,
         {[] {
             TKarte card = TextCard(1, {"\x80\x81\x9D\xFF"}, {"\xE2\x90\x8A"});
             card.Gedreht = 1;
             return card;
         }()}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CardFileBytes(ImportCsv(c.csv, "t.csv", c.encoding)), CardFileBytes(c.cards)) << c.csv;
}

// A table refused for its character set says so, and shows no byte that
// is no text.
TEST(CsvImport, CharacterSetThatIsNeitherIsNamed)
{
    const std::string neither
        = "sie ist weder in UTF-8 noch in Windows-1252 geschrieben: in ihrer Kopfzeile steht "
          "das Byte ";
    const struct {
        std::string csv;
        CsvEncoding encoding;
        std::string says;
    } cases[] = {
        // DOS code page 437, whose ü is 0x81.
        {"Vorderseite;R\x81"
         "ckseite\r\na;b\r\n",
         CsvEncoding::Detect, neither + "0x81, das kein Text in Windows-1252 hat"},
        // UTF-16 without a byte order mark.
        {std::string("V\0o\0;\0R\0\xFC\0\r\0\n\0", 14), CsvEncoding::Detect, neither + "0x00"},
        {"\xFF\xFEV\0o\0", CsvEncoding::Detect,
         "sie ist in UTF-16 geschrieben; gelesen werden UTF-8 und Windows-1252"},
        {"\xFE\xFF\0V", CsvEncoding::Utf8, "sie ist in UTF-16 geschrieben"},
        {"Vorderseite;R\xFC"
         "ckseite\r\n",
         CsvEncoding::Utf8, "sie ist nicht in UTF-8 geschrieben: ihre Kopfzeile ist kein gültiges UTF-8"},
        {"\xEF\xBB\xBFVorderseite;R\xFC"
         "ckseite\r\n",
         CsvEncoding::Detect,
         "sie ist nicht in UTF-8 geschrieben, obwohl sie mit dem Byte Order Mark von UTF-8 beginnt: ihre "
         "Kopfzeile "
         "ist kein gültiges UTF-8"},
        {"\xEF\xBB\xBFVorderseite;Rückseite\r\n", CsvEncoding::Windows1252,
         "sie beginnt mit dem Byte Order Mark von UTF-8, soll aber als Windows-1252 gelesen werden"},
        // After a UTF-8 header row, a row that is not.
        {"Vorderseite;Rückseite\r\nK\xE4se;b\r\n", CsvEncoding::Detect,
         "Zeile 2, Spalte „Vorderseite“: der Text ist kein gültiges UTF-8"},
        // UTF-8 read as Windows-1252 when told.
        {"Vorderseite;Rückseite\r\n", CsvEncoding::Windows1252,
         "die Kopfzeile nennt die unbekannte Spalte „RÃ¼ckseite“"},
        // Windows-1252 in a message comes out as UTF-8.
        {"Vorderseite;R\xFC"
         "ckseite;Gedreht\r\na;b;\xE4\r\n",
         CsvEncoding::Detect, "Zeile 2, Spalte „Gedreht“: „ä“ ist keine Zahl von 0 bis 255"},
    };
    for (const auto& c : cases) {
        const std::string refusal = RefusalOf(c.csv, c.encoding);
        EXPECT_NE(refusal.find("Die Tabelle „t.csv“ passt nicht in eine Kartei: " + c.says),
                  std::string::npos)
            << refusal;
    }
}

TEST(CsvImport, WhatDoesNotFitRefusesTheWholeTable)
{
    const std::string head = "Vorderseite,Rückseite,Gedreht,Marke vorn\n";
    const struct {
        std::string csv;
        std::string says;
    } cases[] = {
        {head + "a,b\n\"1\n2\n3\n4\n5\n6\n7\",b\n",
         "Zeile 3, Spalte „Vorderseite“: der Text hat 7 Zeilen, eine Seite hat höchstens 6"},
        {head + "a," + std::string(61, 'x') + "\n",
         "Zeile 2, Spalte „Rückseite“: die 1. Zeile hat 61 Zeichen, eine Zeile hat höchstens 60"},
        {head + "a,\"x\n" + std::string(30, 'x') + "äöüÄÖÜßéèê€" + std::string(20, 'x') + "\"\n",
         "Zeile 2, Spalte „Rückseite“: die 2. Zeile hat 61 Zeichen"},
        {head + "a,b\nx,Haus 中\n",
         "Zeile 3, Spalte „Rückseite“: das Zeichen „中“ gibt es in Windows-1252 nicht"},
        {head + "a\xFF,b\n", "Zeile 2, Spalte „Vorderseite“: der Text ist kein gültiges UTF-8"},
        // A text export leaves NUL bytes out, so none comes in.
        {head + "a,\"x\ny" + std::string(1, '\0') + "z\"\n",
         "Zeile 2, Spalte „Rückseite“: die 2. Zeile enthält ein NUL-Zeichen"},
        {head + "a,b,2x\n", "Zeile 2, Spalte „Gedreht“: „2x“ ist keine Zahl von 0 bis 255"},
        {head + "a,b,0,256\n", "Zeile 2, Spalte „Marke vorn“: „256“ ist keine Zahl von 0 bis 255"},
        {head + "a,b,0,0,x\n", "Zeile 2 hat 5 Felder, die Kopfzeile nur 4"},
        {head + "a,\"b\n", "Zeile 2 ist kein gültiges CSV"},
        {head + "a,b\"c\",d\n", "Zeile 2 ist kein gültiges CSV"},
        {head + "a,b,0,0\r\nx,y", "Zeile 3 endet ohne Zeilenumbruch nach 2 von 4 Feldern: die Tabelle ist "
                                  "wohl abgeschnitten"},
        {head + "a,b,0,0\r\n2", "Zeile 3 endet ohne Zeilenumbruch nach 1 von 4 Feldern"},
        {head + "\"" + std::string(4097, 'x') + "\",b\n",
         "Zeile 2, Spalte „Vorderseite“: das Feld hat mehr als 4096 Bytes"},
        {head + "a,b,0,0,x,y,z\n", "Zeile 2 hat 7 Felder, die Kopfzeile nur 4"},
        {"Vorderseite,Rueckseite\n", "die Kopfzeile nennt die unbekannte Spalte „Rueckseite“"},
        {"Vorderseite,Gedreht\n", "die Kopfzeile nennt keine Spalte „Rückseite“"},
        {"Vorderseite,Rückseite,Vorderseite\n", "die Kopfzeile nennt die Spalte „Vorderseite“ zweimal"},
        {"", "sie hat keine Kopfzeile"},
    };
    for (const auto& c : cases) {
        const std::string refusal = RefusalOf(c.csv);
        EXPECT_NE(refusal.find(c.says), std::string::npos) << c.csv << "\n" << refusal;
        EXPECT_NE(refusal.find("„t.csv“"), std::string::npos) << refusal;
    }
}

TEST(CsvImport, AtMost65534Cards)
{
    std::string csv = "Vorderseite,Rückseite\n";
    for (int k = 0; k < 65534; ++k)
        csv += "a,b\n";
    EXPECT_EQ(ImportCsv(csv, "t.csv").size(), 65534u);
    EXPECT_NE(RefusalOf(csv + "a,b\n").find("mehr als 65534 Zeilen mit Karten"), std::string::npos);
}

// A table too large for any card file is refused while it is read, as
// soon as the row or the field that is too much has come in.
TEST(CsvImport, RefusesAsSoonAsTheTableIsTooLarge)
{
    const auto refusedAt = [](const std::string& start, const std::string& repeated) {
        CsvImport import("t.csv", [](const TKarte&) {});
        import.Read(start);
        for (std::uint64_t read = start.size(); read < (std::uint64_t{1} << 30); read += repeated.size()) {
            try {
                import.Read(repeated);
            } catch (const CsvImportRefused& refused) {
                return std::make_pair(read, std::string(refused.what()));
            }
        }
        return std::make_pair(std::uint64_t{0}, std::string());
    };
    const auto rows = refusedAt("Vorderseite,Rückseite\n", "a,b\n");
    EXPECT_LT(rows.first, 65535u * 4 + 8192);
    EXPECT_NE(rows.second.find("mehr als 65534 Zeilen"), std::string::npos) << rows.second;
    const auto field = refusedAt("Vorderseite,Rückseite\na,\"", std::string(1000, 'x'));
    EXPECT_LT(field.first, 4096u + 8192);
    EXPECT_NE(field.second.find("Zeile 2, Spalte „Rückseite“: das Feld hat mehr als 4096 Bytes"),
              std::string::npos)
        << field.second;
}
