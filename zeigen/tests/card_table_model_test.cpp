#include "card_table_model.h"
#include "testing/card_files.h"
#include "vocabulary_cards.h"

#include <QFont>
#include <gtest/gtest.h>

namespace {

// A file as the tools leave it after some handling: the header card carries
// a stray number, two cards share one, one is turned, and a piece shorter
// than a record trails.
CardFile OddFile()
{
    CardFile file;
    file.records = EnglishCards();
    file.records[3] = TextCard(40, {"\xC4pfel"}, {"apples"});
    file.records[0].SetNummer(7);
    file.records[1].SetNummer(300);
    file.records[2].SetNummer(40);
    file.records[2].Gedreht = 1;
    file.records[3].Gedreht = 5;
    file.records[1].Vorn.Marke = 0x2A;
    file.records[1].Hinten.Marke = 0xFF;
    file.rest = 100;
    return file;
}

QStringList Row(const QAbstractItemModel& model, int row)
{
    QStringList cells;
    for (int column = 0; column < model.columnCount(); ++column)
        cells << model.index(row, column).data().toString();
    return cells;
}

QStringList Column(const QAbstractItemModel& model, int column)
{
    QStringList cells;
    for (int row = 0; row < model.rowCount(); ++row)
        cells << model.index(row, column).data().toString();
    return cells;
}

} // namespace

TEST(CardTableModel, ShowsEveryWholeRecordInFileOrderWithTheHeaderCardSetApart)
{
    CardTableModel model;
    model.SetFile(OddFile());
    ASSERT_EQ(model.rowCount(), 4);
    ASSERT_EQ(model.columnCount(), 7);
    QStringList titles;
    for (int column = 0; column < model.columnCount(); ++column)
        titles << model.headerData(column, Qt::Horizontal).toString();
    EXPECT_EQ(titles, QStringList({"Position", "Nummer", "Vorderseite", "Rückseite", "Gedreht", "Marke vorn",
                                   "Marke hinten"}));
    EXPECT_EQ(Row(model, 0),
              QStringList({"Kopfkarte", "7", "Englisch", "Grundwortschatz", "nein", "0", "0"}));
    EXPECT_EQ(Row(model, 1), QStringList({"1", "300", "Käse", "cheese", "nein", "42", "255"}));
    // A side's lines in one line.
    EXPECT_EQ(Row(model, 2),
              QStringList({"2", "40", "Straße · die Straßen", "street · streets", "ja", "0", "0"}));
    EXPECT_EQ(Row(model, 3), QStringList({"3", "40", "Äpfel", "apples", "5", "0", "0"}));
    EXPECT_EQ(model.File().rest, 100u);

    EXPECT_TRUE(model.index(0, 2).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_TRUE(model.index(0, 5).data(Qt::BackgroundRole).isValid());
    EXPECT_FALSE(model.index(1, 2).data(Qt::FontRole).isValid());
    EXPECT_FALSE(model.index(1, 2).data(Qt::BackgroundRole).isValid());
}

class CardFilter : public testing::Test {
protected:
    CardTableModel shown;

    void SetUp() override { shown.SetFile(OddFile()); }
};

TEST_F(CardFilter, KeepsTheRowsWhoseFrontOrBackContainsTheTextFoldedAsTheSearchFolds)
{
    const struct {
        QString text;
        QStringList positions;
    } cases[] = {
        {"", {"Kopfkarte", "1", "2", "3"}},
        {"KÄSE", {"1"}},
        {"äPFEL", {"3"}},
        {"STREETS", {"2"}}, // the back's second line
        {"e", {"Kopfkarte", "1", "2", "3"}},
        {"S", {"Kopfkarte", "1", "2", "3"}},
        {"St", {"2"}}, // narrowed from "S"
        {"ch", {"Kopfkarte", "1"}}, // Englisch, cheese
        {"1", {}},                  // positions and numbers are not searched
        {"Käse cheese", {}},
        {"STRASSE", {"2"}},
        {"kase", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        shown.SetSearchText(c.text);
        EXPECT_EQ(Column(shown, CardTableModel::Position), c.positions);
    }
}

TEST_F(CardFilter, SortsByNumberWithTheHeaderCardFirstAndEqualNumbersInFileOrder)
{
    // Numbers as numbers: 40 before 300.
    shown.sort(CardTableModel::Nummer, Qt::AscendingOrder);
    EXPECT_EQ(Column(shown, CardTableModel::Nummer), QStringList({"7", "40", "40", "300"}));
    EXPECT_EQ(Column(shown, CardTableModel::Position), QStringList({"Kopfkarte", "2", "3", "1"}));
    shown.sort(CardTableModel::Nummer, Qt::DescendingOrder);
    EXPECT_EQ(Column(shown, CardTableModel::Position), QStringList({"Kopfkarte", "1", "2", "3"}));
    // Texts in German order, Ä with A rather than after Z; the filter stays.
    shown.SetSearchText("e");
    shown.sort(CardTableModel::Vorn, Qt::AscendingOrder);
    EXPECT_EQ(Column(shown, CardTableModel::Vorn),
              QStringList({"Englisch", "Äpfel", "Käse", "Straße · die Straßen"}));
    shown.sort(-1);
    EXPECT_EQ(Column(shown, CardTableModel::Position), QStringList({"Kopfkarte", "1", "2", "3"}));
}

TEST(CardSort, TextsThatBeginAlikeAreSortedByTheirWholeText)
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
    CardTableModel model;
    model.SetFile(file);
    model.sort(CardTableModel::Vorn, Qt::AscendingOrder);
    EXPECT_EQ(Column(model, CardTableModel::Position), QStringList({"Kopfkarte", "2", "6", "3", "1", "4", "5"}));
    model.sort(CardTableModel::Vorn, Qt::DescendingOrder);
    EXPECT_EQ(Column(model, CardTableModel::Position), QStringList({"Kopfkarte", "5", "4", "1", "3", "2", "6"}));
}
