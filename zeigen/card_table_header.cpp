#include "card_table_header.h"

#include <QStyleOptionHeader>

CardTableHeader::CardTableHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    setHighlightSections(false);
    // A click on a title sorts by its column, as on the header QTableView makes itself.
    setSectionsClickable(true);
}

QSize CardTableHeader::sectionSizeFromContents(int logicalIndex) const
{
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.section = logicalIndex;
    option.text = model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
    QSize size = style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), this);
    // Room for the sort arrow, as Qt leaves it.
    if (isSortIndicatorShown())
        size.rwidth() += size.height() + style()->pixelMetric(QStyle::PM_HeaderMargin, &option, this);
    return size;
}
