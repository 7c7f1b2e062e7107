#pragma once

#include "card_table_model.h"
#include "edit/edited_file.h"
#include "recent_files.h"
#include "rtl/file_layer.h"
#include "window/open_dialog.h"

#include <QMainWindow>

#include <memory>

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
// below it, where it is edited, and the findings of a check below that; an
// export to CSV or Anki text. Cards are inserted, removed and moved in the
// table, every edit can be undone, and the file is saved whole or not at
// all, never over another program's change without a question. Nothing is
// lost unasked: closing the window, opening another file or a new one asks
// first while edits are unsaved. Before a file is open the table's place
// says how to open one. A file that cannot be shown leaves the one shown
// before. The columns, the sort, the window's place and size and the split
// between table and card are kept in the settings when the window closes,
// and the next window starts with them.
class ViewerWindow : public QMainWindow {
public:
    ViewerWindow(FileLayer& files, QSettings& settings);

    // Reads and shows the file; a failure is shown in a message box naming it.
    void Open(const QString& file);
    // The file shown, as a full path; empty before the first one.
    const QString& FileName() const { return fileName_; }

    // What the menu entries and toolbar buttons do.
    void ChooseAndOpen();
    // A new card file of its header card alone, after the two languages are named.
    void StartNewFile();
    // Saves under the file's name, after a question if another program
    // changed it; a new file asks for a name. False when nothing was saved.
    bool Save();
    bool SaveAs();
    void Undo();
    void Redo();
    // The selected cards: a new card after the current one, removed, moved
    // one place up (-1) or down (+1).
    void InsertCard();
    void RemoveSelectedCards();
    void MoveSelectedCards(int step);
    // The cursor into the current card's front, its text selected.
    void EditCurrentCard();
    void ChooseAndReplace();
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
    void ShowCount();
    void ShowCurrentCard();
    void FillRecentMenu();
    void SelectRecord(std::uint64_t position);
    // Shows the edited file in the table, the pane and the title.
    void ShowEditedFile(const QString& file);
    // True when the file shown may go: nothing is unsaved, or the user saved
    // it or chose to drop the edits.
    bool MayLeaveFile();
    bool SaveTo(const QString& file);
    // What an edit did, shown: the table, the selection, the pane, the title.
    void ShowEdit(const EditEffect& effect);
    void ShowEditState();
    // A side typed in the pane; false when the card file cannot hold it.
    bool EditSide(Side side, const QString& text);
    // The records of the selected rows, in the file's order.
    std::vector<std::size_t> SelectedRecords() const;
    // Runs an edit of the cards, showing its effect, or its refusal in a message.
    template <class Edit>
    void RunEdit(Edit edit);

    // The controls carry their names as object names too, so that a test
    // finds them as a user's tools do, through the window's children.
    QAction* OpenAction;
    QAction* NewAction;
    QAction* SaveAction;
    QAction* SaveAsAction;
    QAction* UndoAction;
    QAction* RedoAction;
    QAction* EditCardAction;
    QAction* InsertAction;
    QAction* DeleteAction;
    QAction* MoveUpAction;
    QAction* MoveDownAction;
    QAction* ReplaceAction;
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
    // The file being edited; on the heap, as the table shows its records
    // where they are.
    std::unique_ptr<EditedFile> edited_;
};

// The window's title for a file of this many records, a "*" after its name
// while edits are unsaved; a new file is "Neue Kartei" until it is saved.
QString ViewerTitle(const QString& file, std::size_t records, bool modified = false, bool open = false);
