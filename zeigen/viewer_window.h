#pragma once

#include "card_table_model.h"
#include "recent_files.h"
#include "rtl/file_layer.h"
#include "window/open_dialog.h"

#include <QMainWindow>

class CardDetailPane;
class FindingsPanel;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSettings;
class QSplitter;
class QStackedWidget;
class QTableView;

// The viewer's main window: every record of one card file in a table, one
// line a card, that can be searched and sorted; the selected card in full
// below it, and the findings of a check below that; an export to CSV or Anki
// text. Before a file is open the table's place says how to open one. The
// card file is read whole when it is opened and never written. A file that
// cannot be shown leaves the one shown before. The columns, the sort, the
// window's place and size and the split between table and card are kept in
// the settings when the window closes, and the next window starts with them.
class ViewerWindow : public QMainWindow {
public:
    ViewerWindow(FileLayer& files, QSettings& settings);

    // Reads and shows the file; a failure is shown in a message box naming it.
    void Open(const QString& file);
    // The file shown, as a full path; empty before the first one.
    const QString& FileName() const { return fileName_; }

    // What the menu entries and toolbar buttons do.
    void ChooseAndOpen();
    void ChooseAndExport();
    void Check();
    // The selected cards as text, one a line: front, a tab, back.
    void CopySelectedCards();
    void ShowAbout();

    // The file dialog of "Öffnen...", as in the four tools.
    TOpenDialog OpenDialog1;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateActions();
    void CreateMenus();
    void CreateToolBar();
    QWidget* CreateEmptyPage();
    void SetUpTable();
    void RestoreLayout();
    void SaveLayout();
    void ShowFile(const QString& file, CardFile read);
    void ShowCount();
    void ShowCurrentCard();
    void FillRecentMenu();
    void SelectRecord(std::uint64_t position);

    // The controls carry their names as object names too, so that a test
    // finds them as a user's tools do, through the window's children.
    QAction* OpenAction;
    QAction* ExportAction;
    QAction* CheckAction;
    QAction* QuitAction;
    QAction* FindAction;
    QAction* CopyAction;
    QAction* AboutAction;
    QMenu* RecentMenu;
    // The header's context menu: a check box for each column that can be hidden.
    QMenu* ColumnMenu;
    QLineEdit* Search;
    QStackedWidget* Pages;
    QPushButton* EmptyOpenButton;
    QLabel* EmptyHint;
    QSplitter* Splitter;
    QTableView* Table;
    CardDetailPane* Detail;
    FindingsPanel* Findings;
    QLabel* CountLabel;
    CardTableModel Cards;

    FileLayer& files_;
    QSettings& settings_;
    RecentFiles recent_;
    QString fileName_;
};

// The window's title for a file of this many records.
QString ViewerTitle(const QString& file, std::size_t records);
