#include "sorted_fronts.h"
#include "table/card_table.h"
#include "table/windows_1252_collation.h"
#include "testing/card_files.h"

#include <gtest/gtest.h>

namespace {

using Records = std::vector<std::uint32_t>;

CardTable PageTable()
{
    return CardTable(std::make_unique<Windows1252Collation>());
}

// The header card, Käse (number 300), Straße (two lines a side, number 40,
// turned) and Äpfel (number 40 too).
CardFile SmallFile()
{
    CardFile file;
    file.records = {TextCard(7, {"Englisch"}, {"Grundwortschatz"}), TextCard(300, {"K\xE4se"}, {"cheese"}),
                    TextCard(40,
                             {"Stra\xDF"
                              "e",
                              "die Stra\xDF"
                              "en"},
                             {"street", "streets"}),
                    TextCard(40, {"\xC4pfel"}, {"apples"})};
    file.records[2].Gedreht = 1;
    return file;
}

// Every row's record, and every record's row back.
void ExpectRows(const CardTable& table, const Records& records)
{
    EXPECT_EQ(table.Rows(), records);
    for (std::size_t record = 0; record < table.File().records.size(); ++record) {
        const auto found = std::find(records.begin(), records.end(), record);
        EXPECT_EQ(table.RowOf(record), found == records.end() ? -1 : found - records.begin()) << record;
    }
}

} // namespace

TEST(CardTable, KeepsTheRowsWhoseFrontOrBackContainsTheTextFoldedAsTheSearchFolds)
{
    CardTable table = PageTable();
    table.SetFile(SmallFile());
    const struct {
        const char* text;
        Records records;
    } cases[] = {
        {"", {0, 1, 2, 3}},  {"KÄSE", {1}},       {"äPFEL", {3}}, {"STREETS", {2}}, // the back's second line
        {"e", {0, 1, 2, 3}}, {"S", {0, 1, 2, 3}}, {"St", {2}},                      // narrowed from "S"
        {"ch", {0, 1}},                                                             // Englisch, cheese
        {"1", {}}, // positions and numbers are not searched
        {"Käse cheese", {}}, {"STRASSE", {2}},    {"kase", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        table.SetSearchText(c.text);
        ExpectRows(table, c.records);
    }
}

TEST(CardTable, SortsWithTheHeaderCardFirstAndEqualValuesInFileOrderEitherWay)
{
    CardTable table = PageTable();
    table.SetFile(SmallFile());
    const struct {
        int column;
        bool ascending;
        Records records;
    } cases[] = {
        {CardTable::Nummer, true, {0, 2, 3, 1}}, // numbers as numbers: 40 before 300
        {CardTable::Nummer, false, {0, 1, 2, 3}},
        {CardTable::Vorn, true, {0, 3, 1, 2}}, // Ä with A rather than after Z
        {CardTable::Vorn, false, {0, 2, 1, 3}},
        {CardTable::Hinten, true, {0, 3, 1, 2}},
        {CardTable::Gedreht, false, {0, 2, 1, 3}},
        {CardTable::Position, false, {0, 3, 2, 1}},
        {-1, true, {0, 1, 2, 3}},
        {CardTable::ColumnCount, true, {0, 1, 2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        table.Sort(c.column, c.ascending);
        ExpectRows(table, c.records);
    }
    // The search stays while the order changes, and the order while the search does.
    table.SetSearchText("e");
    table.Sort(CardTable::Vorn, true);
    table.SetSearchText("st");
    ExpectRows(table, {2});
    table.SetSearchText("");
    ExpectRows(table, {0, 3, 1, 2});
    // A new file keeps both.
    table.SetSearchText("a"); // Grundwortschatz, apples, Straße
    table.SetFile(SmallFile());
    ExpectRows(table, {0, 3, 2});
}

TEST(CardTable, TextsThatBeginAlikeAreSortedByTheirWholeText)
{
    // Alike for longer than the first bytes of their keys decide; an umlaut
    // weighs less than any later letter.
    CardFile file;
    file.records = {TextCard(0, {"Kopf"}, {}),
                    TextCard(1, {"Ein langer gemeinsamer Anfang der Karte, dann B"}, {}),
                    TextCard(2, {"Ein langer gemeinsamer Anfang der Karte, dann a"}, {}),
                    TextCard(3, {"Ein langer gemeinsamer Anfang der Karte, dann \xC4"}, {}),
                    TextCard(4, {"K\xE4se, ein langer gemeinsamer Anfang mit Ende a"}, {}),
                    TextCard(5, {"Kase, ein langer gemeinsamer Anfang mit Ende z"}, {}),
                    TextCard(6, {"Ein langer gemeinsamer Anfang der Karte, dann a"}, {})};
    CardTable table = PageTable();
    table.SetFile(file);
    table.Sort(CardTable::Vorn, true);
    ExpectRows(table, {0, 2, 6, 3, 1, 4, 5});
    table.Sort(CardTable::Vorn, false);
    ExpectRows(table, {0, 5, 4, 1, 3, 2, 6});
}

TEST(CardTable, SortsTheTrickyFrontsAsTheDesktopViewerDoes)
{
    const SortedFronts fronts = ReadSortedFronts();
    CardTable table = PageTable();
    table.SetFile(fronts.file);
    table.Sort(CardTable::Vorn, true);
    Records expected{0};
    expected.insert(expected.end(), fronts.order.begin(), fronts.order.end());
    EXPECT_EQ(table.Rows(), expected);
}

TEST(CardTable, CellsReadAsTheTableShowsThem)
{
    CardFile file = SmallFile();
    file.records[1].Vorn.Marke = 0x2A;
    file.records[3].Gedreht = 5;
    CardTable table = PageTable();
    table.SetFile(file);
    const std::vector<std::vector<std::string>> rows = {
        {"Kopfkarte", "7", "Englisch", "Grundwortschatz", "nein", "0", "0"},
        {"1", "300", "Käse", "cheese", "nein", "42", "0"},
        {"2", "40", "Straße · die Straßen", "street · streets", "ja", "0", "0"},
        {"3", "40", "Äpfel", "apples", "5", "0", "0"},
    };
    for (std::size_t record = 0; record < rows.size(); ++record)
        for (int column = 0; column < CardTable::ColumnCount; ++column)
            EXPECT_EQ(table.Cell(record, column), rows[record][column]) << record << "/" << column;
}
