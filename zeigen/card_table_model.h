#pragma once

#include "text/card_file.h"
#include "text/card_search.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QString>

#include <cstdint>
#include <vector>

// The records of one card file as a table, one row a record: Position,
// Nummer, both sides (a side's lines in one line, " · " between them, cut
// after 200 characters),
// Gedreht and both Marke bytes. Record 0 is the header card, shown set apart
// and first whichever way the rows are sorted. The rows are the records that
// the search keeps, in the order of the column sorted by (the file's order
// when none is). The model keeps the records as read and decodes a cell only
// when it is shown, so that a file of 65535 cards opens, sorts and is
// searched at once.
class CardTableModel : public QAbstractTableModel {
public:
    enum Column { Position, Nummer, Vorn, Hinten, Gedreht, MarkeVorn, MarkeHinten, ColumnCount };

    CardTableModel();

    void SetFile(CardFile file);
    const CardFile& File() const { return file_; }

    // Keeps the records that CardSearch finds the text in; empty keeps every one.
    void SetSearchText(const QString& text);
    const QString& SearchText() const { return searchText_; }

    // The record a row shows, and the row that shows a record (-1 when the
    // search leaves it out).
    std::size_t RecordAt(int row) const { return shown_[static_cast<std::size_t>(row)]; }
    int RowOf(std::size_t record) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // A column below 0 brings back the file's order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    QVariant Display(std::size_t record, int column) const;
    // Shows these records, and keeps the selection and the current row on the
    // records they were on.
    void ShowRecords(std::vector<std::uint32_t> records);
    std::vector<std::uint32_t> KeptInOrder() const;

    CardFile file_;
    std::vector<std::uint32_t> order_; // every record, sorted
    std::vector<char> kept_;           // for each record: whether the search keeps it
    std::vector<std::uint32_t> shown_; // the records kept, sorted
    std::vector<std::int32_t> rowOf_;  // for each record: its row, or -1
    CardSearch search_;
    QString searchText_;
    int sortColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    QFont headerCardFont_;
};

// How the turn flag reads in the table: "nein" for 0, "ja" for 1, any other
// byte as its number.
QString TurnFlagText(std::uint8_t gedreht);

// A side's lines as the table shows them, in one line.
QString SideInOneLine(const TSeite& side);
