#pragma once

#include "table/card_table.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QString>

#include <cstdint>
#include <vector>

// The card table (CardTable) for Qt's view: a side's cell cut after 200
// characters, the header card shown set apart, and the selection and the
// current row kept on their records when a search or a sort moves them. The
// sides' text is sorted by ICU's collation of the language set.
class CardTableModel : public QAbstractTableModel {
public:
    enum Column {
        Position = CardTable::Position,
        Nummer = CardTable::Nummer,
        Vorn = CardTable::Vorn,
        Hinten = CardTable::Hinten,
        Gedreht = CardTable::Gedreht,
        MarkeVorn = CardTable::MarkeVorn,
        MarkeHinten = CardTable::MarkeHinten,
        ColumnCount = CardTable::ColumnCount
    };

    CardTableModel();

    void SetFile(CardFile file);
    const CardFile& File() const { return table_.File(); }

    // Keeps the records that CardSearch finds the text in; empty keeps every one.
    void SetSearchText(const QString& text);
    const QString& SearchText() const { return searchText_; }

    // The record a row shows, and the row that shows a record (-1 when the
    // search leaves it out).
    std::size_t RecordAt(int row) const { return table_.RecordAt(static_cast<std::size_t>(row)); }
    int RowOf(std::size_t record) const { return static_cast<int>(table_.RowOf(record)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // A column below 0 brings back the file's order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    QVariant Display(std::size_t record, int column) const;
    // Changes the rows shown, and keeps the selection and the current row on
    // the records they were on.
    template <class Change>
    void Rearrange(Change change);

    CardTable table_;
    QString searchText_;
    QFont headerCardFont_;
};
