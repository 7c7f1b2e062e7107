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
