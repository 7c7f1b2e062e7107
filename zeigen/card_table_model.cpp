#include "card_table_model.h"

#include "icu_collation.h"

#include <QBrush>
#include <QLocale>
#include <QPalette>

namespace {

// More than a cell of the widest column shows: the view elides a cell's
// text by laying out all of it, and a side of six full lines is over 360
// characters. The card in full stands below the table.
constexpr qsizetype kMostInCell = 200;

QString InCell(const TSeite& side)
{
    QString text = QString::fromStdString(SideInOneLine(side));
    if (text.size() > kMostInCell) {
        text.truncate(kMostInCell);
        text += u'\u2026';
    }
    return text;
}

} // namespace

CardTableModel::CardTableModel() : table_(std::make_unique<IcuCollation>(QLocale().name().toStdString()))
{
    headerCardFont_.setBold(true);
}

void CardTableModel::SetFile(CardFile file)
{
    beginResetModel();
    table_.SetFile(std::move(file));
    endResetModel();
}

void CardTableModel::SetSearchText(const QString& text)
{
    if (text == searchText_)
        return;
    searchText_ = text;
    Rearrange([&] { table_.SetSearchText(text.toStdString()); });
}

void CardTableModel::sort(int column, Qt::SortOrder order)
{
    Rearrange([&] { table_.Sort(column, order == Qt::AscendingOrder); });
}

template <class Change>
void CardTableModel::Rearrange(Change change)
{
    // One change of the whole layout, however many rows come and go: a
    // view walks its rows once, not once for each range removed.
    emit layoutAboutToBeChanged();
    const QModelIndexList before = persistentIndexList();
    std::vector<std::size_t> recordsBefore;
    recordsBefore.reserve(static_cast<std::size_t>(before.size()));
    for (const QModelIndex& index : before)
        recordsBefore.push_back(RecordAt(index.row()));

    change();

    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype k = 0; k < before.size(); ++k) {
        const int row = RowOf(recordsBefore[static_cast<std::size_t>(k)]);
        after.push_back(row < 0 ? QModelIndex() : index(row, before[k].column()));
    }
    changePersistentIndexList(before, after);
    emit layoutChanged();
}

int CardTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(table_.RowCount());
}

int CardTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CardTableModel::Display(std::size_t record, int column) const
{
    const TKarte& card = table_.File().records[record];
    if (column == Vorn || column == Hinten)
        return InCell(column == Vorn ? card.Vorn : card.Hinten);
    return QString::fromStdString(table_.Cell(record, column));
}

QVariant CardTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= ColumnCount)
        return {};
    const std::size_t record = RecordAt(index.row());
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return Display(record, column);
    case Qt::TextAlignmentRole:
        if (column == Vorn || column == Hinten)
            return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::FontRole:
        return record == 0 ? QVariant(headerCardFont_) : QVariant();
    case Qt::BackgroundRole:
        if (record == 0) {
            QColor tint = QPalette().color(QPalette::Highlight);
            tint.setAlpha(48);
            return QBrush(tint);
        }
        return {};
    case Qt::ToolTipRole:
        return record == 0 ? QString("Die Kopfkarte der Kartei") : QVariant();
    default:
        return {};
    }
}

QVariant CardTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const char* const kTitles[ColumnCount]
        = {"Position", "Nummer", "Vorderseite", "Rückseite", "Gedreht", "Marke vorn", "Marke hinten"};
    if (section < 0 || section >= ColumnCount)
        return {};
    return QString(kTitles[section]);
}
