#include "card_table_model.h"

#include "card_order.h"
#include "text/card_text.h"

#include <QBrush>
#include <QPalette>

QString TurnFlagText(std::uint8_t gedreht)
{
    if (gedreht == 0)
        return "nein";
    if (gedreht == 1)
        return "ja";
    return QString::number(gedreht);
}

QString SideInOneLine(const TSeite& side)
{
    return QString::fromStdString(JoinedSide(side, " \u00B7 "));
}

namespace {

// More than a cell of the widest column shows: the view elides a cell's
// text by laying out all of it, and a side of six full lines is over 360
// characters. The card in full stands below the table.
constexpr qsizetype kMostInCell = 200;

QString InCell(const TSeite& side)
{
    QString text = SideInOneLine(side);
    if (text.size() > kMostInCell) {
        text.truncate(kMostInCell);
        text += u'\u2026';
    }
    return text;
}

} // namespace

CardTableModel::CardTableModel()
{
    headerCardFont_.setBold(true);
}

void CardTableModel::SetFile(CardFile file)
{
    beginResetModel();
    file_ = std::move(file);
    order_ = SortedRecords(file_, sortColumn_, sortOrder_);
    kept_.assign(file_.records.size(), 1);
    if (!search_.MatchesEveryCard())
        for (std::size_t k = 0; k < file_.records.size(); ++k)
            kept_[k] = search_.Matches(file_.records[k]);
    shown_ = KeptInOrder();
    rowOf_.assign(file_.records.size(), -1);
    for (std::size_t row = 0; row < shown_.size(); ++row)
        rowOf_[shown_[row]] = static_cast<std::int32_t>(row);
    endResetModel();
}

void CardTableModel::SetSearchText(const QString& text)
{
    if (text == searchText_)
        return;
    CardSearch search(text.toStdString());
    // A term that grows can only keep fewer records: only those kept are searched again.
    const bool narrows = search.Narrows(search_);
    for (std::size_t k = 0; k < file_.records.size(); ++k)
        if (kept_[k] || !narrows)
            kept_[k] = search.Matches(file_.records[k]);
    search_ = std::move(search);
    searchText_ = text;
    ShowRecords(KeptInOrder());
}

void CardTableModel::sort(int column, Qt::SortOrder order)
{
    sortColumn_ = column;
    sortOrder_ = order;
    order_ = SortedRecords(file_, column, order);
    ShowRecords(KeptInOrder());
}

std::vector<std::uint32_t> CardTableModel::KeptInOrder() const
{
    std::vector<std::uint32_t> kept;
    kept.reserve(order_.size());
    for (const std::uint32_t record : order_)
        if (kept_[record])
            kept.push_back(record);
    return kept;
}

void CardTableModel::ShowRecords(std::vector<std::uint32_t> records)
{
    // One change of the whole layout, however many rows come and go: a
    // view walks its rows once, not once for each range removed.
    emit layoutAboutToBeChanged();
    const QModelIndexList before = persistentIndexList();
    std::vector<std::uint32_t> recordsBefore;
    recordsBefore.reserve(static_cast<std::size_t>(before.size()));
    for (const QModelIndex& index : before)
        recordsBefore.push_back(shown_[static_cast<std::size_t>(index.row())]);

    for (const std::uint32_t record : shown_)
        rowOf_[record] = -1;
    shown_ = std::move(records);
    for (std::size_t row = 0; row < shown_.size(); ++row)
        rowOf_[shown_[row]] = static_cast<std::int32_t>(row);

    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype k = 0; k < before.size(); ++k) {
        const int row = rowOf_[recordsBefore[static_cast<std::size_t>(k)]];
        after.push_back(row < 0 ? QModelIndex() : index(row, before[k].column()));
    }
    changePersistentIndexList(before, after);
    emit layoutChanged();
}

int CardTableModel::RowOf(std::size_t record) const
{
    return record < rowOf_.size() ? rowOf_[record] : -1;
}

int CardTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

int CardTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CardTableModel::Display(std::size_t record, int column) const
{
    const TKarte& card = file_.records[record];
    switch (column) {
    case Position:
        return record == 0 ? QString("Kopfkarte") : QString::number(record);
    case Nummer:
        return card.Nummer();
    case Vorn:
        return InCell(card.Vorn);
    case Hinten:
        return InCell(card.Hinten);
    case Gedreht:
        return TurnFlagText(card.Gedreht);
    case MarkeVorn:
        return card.Vorn.Marke;
    case MarkeHinten:
        return card.Hinten.Marke;
    default:
        return {};
    }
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
