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
std::string RefusalOf(const std::string& csv)
{
    try {
        ImportCsv(csv, "t.csv");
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
    const std::string csv = ExportCsv(file);
    EXPECT_NE(csv.find("\"a\u240Db\u240Ac\u240D\u240A\n\u240A\n\u240D\""), std::string::npos) << csv;
    EXPECT_EQ(CardFileBytes(ImportCsv(csv, "t.csv")), CardFileBytes(cards));

    // Read in pieces of any size, the table gives the same cards.
    for (const std::size_t piece : {1, 2, 3, 5, 4096, 4097}) {
        std::vector<TKarte> read;
        CsvImport import("t.csv", [&](const TKarte& karte) { read.push_back(karte); });
        for (std::size_t at = 0; at < csv.size(); at += piece)
            import.Read(std::string_view(csv).substr(at, piece));
        EXPECT_EQ(import.Finish(), cards.size());
        EXPECT_EQ(CardFileBytes(read), CardFileBytes(cards)) << piece;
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
