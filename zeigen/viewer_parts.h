#pragma once

#include "card_detail_pane.h"
#include "card_table_model.h"
#include "findings_panel.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QWidget>

#include <stdexcept>

// The viewer's controls as a test, a screenshot or a measurement reaches
// them: among the window's children, by the names the window gives them, as
// a user's tools find them. The window itself exposes none of its controls.
class ViewerParts {
public:
    explicit ViewerParts(const QWidget& window) : window_(window) {}

    QTableView* Table() const { return Find<QTableView>("Table"); }
    // The table's model, with the file's records.
    CardTableModel& Cards() const { return *static_cast<CardTableModel*>(Table()->model()); }
    QLineEdit* Search() const { return Find<QLineEdit>("Search"); }
    // Classes without a meta-object of their own: found as widgets.
    CardDetailPane* Detail() const { return static_cast<CardDetailPane*>(Find<QWidget>("Detail")); }
    FindingsPanel* Findings() const { return static_cast<FindingsPanel*>(Find<QWidget>("Findings")); }
    QLabel* CountLabel() const { return Find<QLabel>("CountLabel"); }
    QPushButton* EmptyOpenButton() const { return Find<QPushButton>("EmptyOpenButton"); }
    QLabel* EmptyHint() const { return Find<QLabel>("EmptyHint"); }
    QSplitter* Splitter() const { return Find<QSplitter>("Splitter"); }
    QMenu* RecentMenu() const { return Find<QMenu>("RecentMenu"); }
    QMenu* ColumnMenu() const { return Find<QMenu>("ColumnMenu"); }
    QAction* ExportAction() const { return Find<QAction>("ExportAction"); }
    QAction* CheckAction() const { return Find<QAction>("CheckAction"); }

private:
    template <typename Control>
    Control* Find(const char* name) const
    {
        Control* control = window_.findChild<Control*>(name);
        if (!control)
            throw std::logic_error(std::string("the viewer has no control named ") + name);
        return control;
    }

    const QWidget& window_;
};
