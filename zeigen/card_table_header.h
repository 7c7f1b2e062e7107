#pragma once

#include <QHeaderView>

// The card table's column titles, measured in the font they are drawn in.
// Qt measures a title in bold, the way it draws the title of a column whose
// cells are all selected; the table draws no title bold, and measuring in
// bold would load a second font before the window first shows.
// A click on a title sorts: a header that a view does not make itself is
// not clickable until told, and a state saved by an older viewer tells it
// otherwise (RestoreState).
class CardTableHeader : public QHeaderView {
public:
    explicit CardTableHeader(QWidget* parent = nullptr);

    // Restores widths, hidden columns and the sort of a saved state, and
    // keeps the titles clickable and plain, a third click back to the
    // file's order, whatever the state says.
    bool RestoreState(const QByteArray& state);

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override;
};
