#pragma once

#include <QHeaderView>

// The card table's column titles, measured in the font they are drawn in.
// Qt measures a title in bold, the way it draws the title of a column whose
// cells are all selected; the table draws no title bold, and measuring in
// bold would load a second font before the window first shows.
class CardTableHeader : public QHeaderView {
public:
    explicit CardTableHeader(QWidget* parent = nullptr);

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override;
};
