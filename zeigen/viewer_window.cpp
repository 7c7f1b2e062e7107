#include "viewer_window.h"

#include "card/card_count.h"
#include "card/file_kinds.h"
#include "card_detail_pane.h"
#include "card_table_header.h"
#include "edit_questions.h"
#include "export_dialog.h"
#include "findings_panel.h"
#include "side_editor.h"
#include "text/anki_clock.h"
#include "text/card_checks.h"
#include "window/exception_display.h"
#include "window/file_names.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const char* const kProgramTitle = "Karteiansicht";

// Where the window keeps its layout in the settings.
const char* const kGeometryKey = "fenster";
const char* const kColumnsKey = "spalten";
const char* const kSplitKey = "teilung";

// The columns that can be hidden: all but the two sides.
constexpr CardTableModel::Column kHideable[]
    = {CardTableModel::Position, CardTableModel::Nummer, CardTableModel::Gedreht, CardTableModel::MarkeVorn,
       CardTableModel::MarkeHinten};

std::string FileSystemName(const QString& file)
{
    return NativeFileName(file);
}

// The first local file among dropped data, if any.
QString DroppedFile(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return {};
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile())
            return url.toLocalFile();
    }
    return {};
}

QString CountText(std::size_t cards)
{
    return QString::fromStdString(CardCount(cards));
}

// A narrow column as wide as its title or its widest value, with room for
// the sort arrow.
int NarrowWidth(const QHeaderView& header, int column, const QString& title)
{
    const QFontMetrics metrics = header.fontMetrics();
    const QString widest = column == CardTableModel::Position ? "Kopfkarte" : "65535";
    return std::max(metrics.horizontalAdvance(title), metrics.horizontalAdvance(widest))
           + 2 * metrics.averageCharWidth() + 16;
}

// The control, with its name as its object name.
template <typename Control>
Control* Named(Control* control, const char* name)
{
    control->setObjectName(name);
    return control;
}

} // namespace

QString ViewerTitle(const QString& file, std::size_t records, bool modified, bool open)
{
    if (file.isEmpty() && !open)
        return kProgramTitle;
    const QString name = file.isEmpty() ? QString("Neue Kartei") : QFileInfo(file).fileName();
    return name + (modified ? "*" : "") + " \u2013 " + CountText(CardsIn(records)) + " \u2013 "
           + kProgramTitle;
}

ViewerWindow::ViewerWindow(FileLayer& files, QSettings& settings)
    : ColumnMenu(Named(new QMenu(this), "ColumnMenu")),
      Search(Named(new QLineEdit, "Search")),
      Pages(Named(new QStackedWidget, "Pages")),
      EmptyOpenButton(Named(new QPushButton("Öffnen…"), "EmptyOpenButton")),
      EmptyHint(Named(new QLabel("oder eine Kartei hierher ziehen"), "EmptyHint")),
      Splitter(Named(new QSplitter(Qt::Vertical), "Splitter")),
      Table(Named(new QTableView, "Table")),
      Detail(Named(new CardDetailPane, "Detail")),
      Findings(Named(new FindingsPanel, "Findings")),
      CountLabel(Named(new QLabel, "CountLabel")),
      files_(files),
      settings_(settings),
      recent_(settings)
{
    setAcceptDrops(true);
    CreateActions();
    SetUpTable();

    Search->setPlaceholderText("Vorder- und Rückseiten durchsuchen (Strg+F)");
    connect(Search, &QLineEdit::textChanged, this, [this](const QString& text) {
        Cards.SetSearchText(text);
        ShowCount();
    });
    auto* clearSearch = new QAction(Search);
    clearSearch->setShortcut(Qt::Key_Escape);
    clearSearch->setShortcutContext(Qt::WidgetShortcut);
    connect(clearSearch, &QAction::triggered, Search, &QLineEdit::clear);
    Search->addAction(clearSearch);

    Detail->onEdited = [this](Side side, const QString& text) { return EditSide(side, text); };
    Detail->Clear();

    Findings->hide();
    Findings->OnFindingClicked = [this](std::uint64_t position) { SelectRecord(position); };
    connect(EmptyOpenButton, &QPushButton::clicked, OpenAction, &QAction::trigger);

    Splitter->addWidget(Table);
    Splitter->addWidget(Detail);
    Splitter->addWidget(Findings);
    Splitter->setStretchFactor(0, 1);
    Splitter->setStretchFactor(1, 0);
    Splitter->setStretchFactor(2, 0);
    Splitter->setChildrenCollapsible(false);
    Pages->addWidget(CreateEmptyPage());
    Pages->addWidget(Splitter);
    setCentralWidget(Pages);
    statusBar()->addPermanentWidget(CountLabel);

    OpenDialog1.Filter = QString("Vokabel-Karteien|") + kCardFilePatterns + "|Alle Dateien|*";
    OpenDialog1.Options = TOpenDialog::ofFileMustExist;

    CreateMenus();
    CreateToolBar();
    FillRecentMenu();
    RestoreLayout();
    setWindowTitle(ViewerTitle({}, 0));
}

void ViewerWindow::CreateActions()
{
    // The icon theme's icons where the desktop has them; else an entry shows
    // its text alone: Qt's standard icons as a fallback would be read in all
    // their sizes before the window first shows.
    OpenAction = Named(new QAction(QIcon::fromTheme("document-open"), "Ö&ffnen...", this), "OpenAction");
    OpenAction->setShortcut(QKeySequence::Open);
    OpenAction->setStatusTip("Eine Kartei öffnen");
    connect(OpenAction, &QAction::triggered, this, [this] { ChooseAndOpen(); });

    NewAction = Named(new QAction(QIcon::fromTheme("document-new"), "&Neu…", this), "NewAction");
    NewAction->setShortcut(QKeySequence::New);
    NewAction->setStatusTip("Eine neue Kartei anlegen, die nur ihre Kopfkarte mit den beiden Sprachen hat");
    connect(NewAction, &QAction::triggered, this, [this] { StartNewFile(); });

    SaveAction = Named(new QAction(QIcon::fromTheme("document-save"), "&Speichern", this), "SaveAction");
    SaveAction->setShortcut(QKeySequence::Save);
    SaveAction->setStatusTip("Die Kartei mit allen Änderungen speichern");
    SaveAction->setEnabled(false);
    connect(SaveAction, &QAction::triggered, this, [this] { Save(); });

    SaveAsAction = Named(new QAction("Speichern &unter…", this), "SaveAsAction");
    SaveAsAction->setShortcut(QKeySequence("Ctrl+Shift+S"));
    SaveAsAction->setStatusTip("Die Kartei unter einem anderen Namen speichern");
    SaveAsAction->setEnabled(false);
    connect(SaveAsAction, &QAction::triggered, this, [this] { SaveAs(); });

    UndoAction = Named(new QAction(QIcon::fromTheme("edit-undo"), "&Rückgängig", this), "UndoAction");
    UndoAction->setShortcut(QKeySequence("Ctrl+Z"));
    UndoAction->setEnabled(false);
    connect(UndoAction, &QAction::triggered, this, [this] { Undo(); });

    RedoAction = Named(new QAction(QIcon::fromTheme("edit-redo"), "&Wiederholen", this), "RedoAction");
    RedoAction->setShortcuts({QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")});
    RedoAction->setEnabled(false);
    connect(RedoAction, &QAction::triggered, this, [this] { Redo(); });

    // F2, Enter, Einfg and Entf act on the table's cards only while the table
    // has the focus; in the card below they are keys of the text.
    EditCardAction = Named(new QAction("Karte &bearbeiten", this), "EditCardAction");
    EditCardAction->setShortcut(QKeySequence(Qt::Key_F2));
    EditCardAction->setShortcutContext(Qt::WidgetShortcut);
    connect(EditCardAction, &QAction::triggered, this, [this] { EditCurrentCard(); });

    InsertAction = Named(new QAction(QIcon::fromTheme("list-add"), "Karte &einfügen", this), "InsertAction");
    InsertAction->setShortcut(QKeySequence(Qt::Key_Insert));
    InsertAction->setShortcutContext(Qt::WidgetShortcut);
    InsertAction->setStatusTip("Eine neue Karte hinter der gewählten einfügen");
    connect(InsertAction, &QAction::triggered, this, [this] { InsertCard(); });

    DeleteAction
        = Named(new QAction(QIcon::fromTheme("list-remove"), "Karten &löschen", this), "DeleteAction");
    DeleteAction->setShortcut(QKeySequence(Qt::Key_Delete));
    DeleteAction->setShortcutContext(Qt::WidgetShortcut);
    DeleteAction->setStatusTip("Die gewählten Karten löschen (die Kopfkarte bleibt)");
    connect(DeleteAction, &QAction::triggered, this, [this] { RemoveSelectedCards(); });

    MoveUpAction = Named(new QAction(QIcon::fromTheme("go-up"), "Nach &oben", this), "MoveUpAction");
    MoveUpAction->setShortcut(QKeySequence("Alt+Up"));
    connect(MoveUpAction, &QAction::triggered, this, [this] { MoveSelectedCards(-1); });

    MoveDownAction = Named(new QAction(QIcon::fromTheme("go-down"), "Nach &unten", this), "MoveDownAction");
    MoveDownAction->setShortcut(QKeySequence("Alt+Down"));
    connect(MoveDownAction, &QAction::triggered, this, [this] { MoveSelectedCards(+1); });

    ReplaceAction = Named(new QAction("Suchen und &Ersetzen…", this), "ReplaceAction");
    ReplaceAction->setShortcut(QKeySequence("Ctrl+H"));
    ReplaceAction->setStatusTip("Text in den Karten ersetzen, rückgängig zu machen");
    connect(ReplaceAction, &QAction::triggered, this, [this] { ChooseAndReplace(); });

    for (QAction* cards :
         {EditCardAction, InsertAction, DeleteAction, MoveUpAction, MoveDownAction, ReplaceAction})
        cards->setEnabled(false);

    ExportAction
        = Named(new QAction(QIcon::fromTheme("document-save-as"), "&Exportieren...", this), "ExportAction");
    ExportAction->setShortcut(QKeySequence("Ctrl+E"));
    ExportAction->setStatusTip("Die Karten als CSV, als Text für Anki oder als Anki-Paket speichern");
    ExportAction->setEnabled(false);
    connect(ExportAction, &QAction::triggered, this, [this] { ChooseAndExport(); });

    CheckAction
        = Named(new QAction(QIcon::fromTheme("tools-check-spelling"), "&Prüfen", this), "CheckAction");
    CheckAction->setStatusTip("Die Kartei auf Schäden und Auffälligkeiten prüfen");
    CheckAction->setEnabled(false);
    connect(CheckAction, &QAction::triggered, this, [this] { Check(); });

    QuitAction = Named(new QAction(QIcon::fromTheme("application-exit"), "&Beenden", this), "QuitAction");
    // Not every platform names a key for quitting.
    QuitAction->setShortcuts(QKeySequence::keyBindings(QKeySequence::Quit).isEmpty()
                                 ? QList<QKeySequence>{QKeySequence("Ctrl+Q")}
                                 : QKeySequence::keyBindings(QKeySequence::Quit));
    connect(QuitAction, &QAction::triggered, this, &QWidget::close);

    FindAction = Named(new QAction("&Suchen", this), "FindAction");
    FindAction->setShortcut(QKeySequence::Find);
    connect(FindAction, &QAction::triggered, this, [this] {
        Search->setFocus(Qt::ShortcutFocusReason);
        Search->selectAll();
    });

    // Only while the table has the focus: elsewhere Ctrl+C copies the text
    // selected in the search field or the card below.
    CopyAction = Named(new QAction("Karten &kopieren", this), "CopyAction");
    CopyAction->setShortcut(QKeySequence::Copy);
    CopyAction->setShortcutContext(Qt::WidgetShortcut);
    CopyAction->setStatusTip("Die gewählten Karten als Text kopieren: Vorderseite, Tabulator, Rückseite");
    CopyAction->setEnabled(false);
    connect(CopyAction, &QAction::triggered, this, [this] { CopySelectedCards(); });

    AboutAction = Named(new QAction(QString("Über &%1").arg(kProgramTitle), this), "AboutAction");
    connect(AboutAction, &QAction::triggered, this, [this] { ShowAbout(); });
}

void ViewerWindow::CreateMenus()
{
    QMenu* file = menuBar()->addMenu("&Datei");
    file->addAction(NewAction);
    file->addAction(OpenAction);
    RecentMenu = Named(file->addMenu("&Zuletzt geöffnet"), "RecentMenu");
    file->addSeparator();
    file->addAction(SaveAction);
    file->addAction(SaveAsAction);
    file->addAction(ExportAction);
    file->addSeparator();
    file->addAction(QuitAction);
    QMenu* edit = menuBar()->addMenu("&Bearbeiten");
    edit->addAction(UndoAction);
    edit->addAction(RedoAction);
    edit->addSeparator();
    edit->addAction(CopyAction);
    edit->addAction(FindAction);
    edit->addAction(ReplaceAction);
    QMenu* cards = menuBar()->addMenu("&Kartei");
    cards->addAction(EditCardAction);
    cards->addAction(InsertAction);
    cards->addAction(DeleteAction);
    cards->addAction(MoveUpAction);
    cards->addAction(MoveDownAction);
    cards->addSeparator();
    cards->addAction(CheckAction);
    QMenu* help = menuBar()->addMenu("&Hilfe");
    help->addAction(AboutAction);
}

void ViewerWindow::CreateToolBar()
{
    QToolBar* tools = addToolBar("Werkzeuge");
    tools->setObjectName("Werkzeuge");
    tools->setMovable(false);
    tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tools->addAction(OpenAction);
    tools->addAction(SaveAction);
    tools->addAction(ExportAction);
    tools->addAction(CheckAction);
    tools->addSeparator();
    tools->addWidget(Search);
}

QWidget* ViewerWindow::CreateEmptyPage()
{
    auto* page = new QWidget;
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(EmptyOpenButton);
    row->addWidget(EmptyHint);
    row->addStretch();
    auto* layout = new QVBoxLayout(page);
    layout->addStretch();
    layout->addLayout(row);
    layout->addStretch();
    return page;
}

void ViewerWindow::SetUpTable()
{
    Table->setHorizontalHeader(new CardTableHeader(Table));
    Table->setModel(&Cards);
    Table->setWordWrap(false);
    Table->setSelectionBehavior(QAbstractItemView::SelectRows);
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->addAction(CopyAction);
    Table->addAction(EditCardAction);
    Table->addAction(InsertAction);
    Table->addAction(DeleteAction);
    // One line a card, every row alike: the card in full is shown below.
    QHeaderView* rows = Table->verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(Table->fontMetrics().height() + 6);

    QHeaderView* columns = Table->horizontalHeader();
    for (int column = 0; column < CardTableModel::ColumnCount; ++column) {
        const bool side = column == CardTableModel::Vorn || column == CardTableModel::Hinten;
        columns->setSectionResizeMode(column, side ? QHeaderView::Stretch : QHeaderView::Interactive);
        if (!side)
            columns->resizeSection(
                column, NarrowWidth(*columns, column, Cards.headerData(column, Qt::Horizontal).toString()));
    }
    // The file's own order until a column is picked; a third click brings it back.
    columns->setSortIndicatorClearable(true);
    columns->setSortIndicator(-1, Qt::AscendingOrder);

    for (const CardTableModel::Column column : kHideable) {
        QAction* shown = ColumnMenu->addAction(Cards.headerData(column, Qt::Horizontal).toString());
        shown->setCheckable(true);
        shown->setChecked(true);
        connect(shown, &QAction::toggled, this,
                [columns, column](bool on) { columns->setSectionHidden(column, !on); });
    }
    connect(ColumnMenu, &QMenu::aboutToShow, this, [this, columns] {
        const QList<QAction*> entries = ColumnMenu->actions();
        for (std::size_t k = 0; k < std::size(kHideable); ++k)
            entries[static_cast<qsizetype>(k)]->setChecked(!columns->isSectionHidden(kHideable[k]));
    });
    columns->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(columns, &QWidget::customContextMenuRequested, this,
            [this, columns](const QPoint& at) { ColumnMenu->popup(columns->viewport()->mapToGlobal(at)); });

    // Enter on a row, which the view reports as its activation (a double
    // click, too), goes into its card; a shortcut for the key would take
    // Enter from every dialog the window opens.
    connect(Table, &QAbstractItemView::activated, this, [this] { EditCurrentCard(); });

    const auto showCurrent = [this] { ShowCurrentCard(); };
    connect(Table->selectionModel(), &QItemSelectionModel::currentRowChanged, this, showCurrent);
    connect(&Cards, &QAbstractItemModel::layoutChanged, this, showCurrent);
    connect(&Cards, &QAbstractItemModel::modelReset, this, showCurrent);
}

void ViewerWindow::RestoreLayout()
{
    if (!restoreGeometry(settings_.value(kGeometryKey).toByteArray()))
        resize(960, 640);
    static_cast<CardTableHeader*>(Table->horizontalHeader())
        ->RestoreState(settings_.value(kColumnsKey).toByteArray());
    Splitter->restoreState(settings_.value(kSplitKey).toByteArray());
    // Sorts by the column the restored header names, as a click on it would.
    Table->setSortingEnabled(true);
}

void ViewerWindow::SaveLayout()
{
    settings_.setValue(kGeometryKey, saveGeometry());
    settings_.setValue(kColumnsKey, Table->horizontalHeader()->saveState());
    settings_.setValue(kSplitKey, Splitter->saveState());
}

void ViewerWindow::closeEvent(QCloseEvent* event)
{
    if (!MayLeaveFile()) {
        event->ignore();
        return;
    }
    SaveLayout();
    QMainWindow::closeEvent(event);
}

void ViewerWindow::FillRecentMenu()
{
    RecentMenu->clear();
    const QStringList files = recent_.Files();
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString file = files[i];
        QAction* entry = RecentMenu->addAction(QString("&%1 %2").arg(i + 1).arg(file));
        connect(entry, &QAction::triggered, this, [this, file] { Open(file); });
    }
    RecentMenu->setEnabled(!files.isEmpty());
}

void ViewerWindow::Open(const QString& file)
{
    Guarded([&] {
        if (!MayLeaveFile())
            return;
        const QString path = QFileInfo(file).absoluteFilePath();
        auto opened = std::make_unique<EditedFile>(EditedFile::Open(
            files_, FileSystemName(path), {"das Programm nicht anzeigen", "kann nicht angezeigt werden"}));
        edited_ = std::move(opened);
        ShowEditedFile(path);
        recent_.Add(path);
        FillRecentMenu();
        const std::uint64_t rest = edited_->Cards().File().rest;
        statusBar()->showMessage(
            rest == 0
                ? path
                : QString("%1 – am Ende stehen %2 Bytes, die keine ganze Karte sind").arg(path).arg(rest));
    });
}

void ViewerWindow::ShowEditedFile(const QString& file)
{
    Cards.ShowFile(edited_->Cards().File());
    fileName_ = file;
    Pages->setCurrentWidget(Splitter);
    setWindowFilePath(file);
    for (QAction* action : {ExportAction, CheckAction, CopyAction, SaveAsAction, EditCardAction, InsertAction,
                            DeleteAction, MoveUpAction, MoveDownAction, ReplaceAction})
        action->setEnabled(true);
    ExportAction->setEnabled(!file.isEmpty());
    // Its icon is read only now, not before the window first shows.
    Search->setClearButtonEnabled(true);
    ShowEditState();
    ShowCount();
    if (Findings->isVisible())
        Check();
}

void ViewerWindow::ShowEditState()
{
    const EditedCards& cards = edited_->Cards();
    setWindowTitle(ViewerTitle(fileName_, cards.Size(), cards.Modified(), true));
    SaveAction->setEnabled(cards.Modified() || !edited_->HasName());
    UndoAction->setEnabled(cards.CanUndo());
    RedoAction->setEnabled(cards.CanRedo());
    UndoAction->setText(cards.CanUndo() ? "&Rückgängig: " + QString::fromStdString(cards.UndoName())
                                        : QString("&Rückgängig"));
    RedoAction->setText(cards.CanRedo() ? "&Wiederholen: " + QString::fromStdString(cards.RedoName())
                                        : QString("&Wiederholen"));
}

bool ViewerWindow::MayLeaveFile()
{
    if (!edited_ || !edited_->Cards().Modified())
        return true;
    switch (AskAboutUnsavedChanges(this, fileName_)) {
    case UnsavedAnswer::Save:
        return Save();
    case UnsavedAnswer::Discard:
        return true;
    default:
        return false;
    }
}

void ViewerWindow::StartNewFile()
{
    Guarded([&] {
        if (!MayLeaveFile())
            return;
        const auto languages = AskLanguages(this);
        if (!languages)
            return;
        edited_ = std::make_unique<EditedFile>(
            EditedFile::New(languages->first.toStdString(), languages->second.toStdString()));
        ShowEditedFile({});
        SelectRecord(0);
        statusBar()->showMessage("Neue Kartei: Einfg fügt eine Karte ein, Strg+S speichert sie");
    });
}

bool ViewerWindow::Save()
{
    bool saved = false;
    Guarded([&] {
        if (!edited_)
            return;
        if (!edited_->HasName()) {
            saved = SaveAs();
            return;
        }
        const DiskState state = edited_->OnDisk(files_);
        if (state != DiskState::AsStamped) {
            switch (AskAboutChangedFile(this, fileName_, state)) {
            case ChangedAnswer::Overwrite:
                break;
            case ChangedAnswer::SaveAs:
                saved = SaveAs();
                return;
            default:
                return;
            }
        }
        saved = SaveTo(fileName_);
    });
    return saved;
}

bool ViewerWindow::SaveAs()
{
    bool saved = false;
    Guarded([&] {
        if (!edited_)
            return;
        const QString suggested
            = fileName_.isEmpty() ? QDir::current().absoluteFilePath("Neu.vk") : fileName_;
        // Qt's own dialog, which asks itself before it replaces a file.
        QFileDialog dialog(this, "Kartei speichern unter", QFileInfo(suggested).absolutePath(),
                           "Vokabel-Karteien (" + QString(kCardFilePatterns).replace(';', ' ')
                               + ");;Alle Dateien (*)");
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setDefaultSuffix("vk");
        dialog.selectFile(QFileInfo(suggested).fileName());
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return;
        saved = SaveTo(QFileInfo(dialog.selectedFiles().front()).absoluteFilePath());
    });
    return saved;
}

bool ViewerWindow::SaveTo(const QString& file)
{
    edited_->SaveAs(files_, FileSystemName(file));
    if (file != fileName_) {
        fileName_ = file;
        setWindowFilePath(file);
        ExportAction->setEnabled(true);
        recent_.Add(file);
        FillRecentMenu();
    }
    ShowEditState();
    statusBar()->showMessage("Gespeichert: " + file);
    return true;
}

template <class Edit>
void ViewerWindow::RunEdit(Edit edit)
{
    Guarded([&] {
        if (!edited_)
            return;
        try {
            ShowEdit(edit(edited_->Cards()));
        } catch (const EditRefused& refused) {
            QMessageBox::information(this, kProgramTitle, QString::fromStdString(refused.what()));
        }
    });
}

void ViewerWindow::ShowEdit(const EditEffect& effect)
{
    Cards.Edited(effect);
    if (effect.reordered) {
        if (!effect.selected.empty() && Cards.RowOf(effect.selected.front()) < 0)
            Search->clear();
        QItemSelection selection;
        for (const std::size_t record : effect.selected)
            if (const int row = Cards.RowOf(record); row >= 0)
                selection.select(Cards.index(row, 0), Cards.index(row, CardTableModel::ColumnCount - 1));
        Table->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
        if (!effect.selected.empty())
            if (const int row = Cards.RowOf(effect.selected.front()); row >= 0) {
                Table->selectionModel()->setCurrentIndex(Cards.index(row, 0), QItemSelectionModel::NoUpdate);
                Table->scrollTo(Cards.index(row, 0));
            }
        if (Findings->isVisible())
            Check();
    }
    ShowCurrentCard();
    ShowEditState();
    ShowCount();
}

bool ViewerWindow::EditSide(Side side, const QString& text)
{
    const QModelIndex current = Table->currentIndex();
    if (!edited_ || !current.isValid())
        return false;
    const std::size_t record = Cards.RecordAt(current.row());
    try {
        // The pane keeps the text as typed; the row, the title and the menu follow.
        Cards.Edited(edited_->Cards().SetSide(record, side, text.toStdString()));
        ShowEditState();
        return true;
    } catch (const EditRefused& refused) {
        statusBar()->showMessage(QString::fromStdString(refused.what()), 8000);
        QApplication::beep();
        return false;
    }
}

std::vector<std::size_t> ViewerWindow::SelectedRecords() const
{
    std::vector<std::size_t> records;
    for (const QModelIndex& row : Table->selectionModel()->selectedRows())
        records.push_back(Cards.RecordAt(row.row()));
    std::ranges::sort(records);
    return records;
}

void ViewerWindow::Undo()
{
    RunEdit([](EditedCards& cards) { return cards.Undo(); });
}

void ViewerWindow::Redo()
{
    RunEdit([](EditedCards& cards) { return cards.Redo(); });
}

void ViewerWindow::InsertCard()
{
    const QModelIndex current = Table->currentIndex();
    const std::size_t after = current.isValid() ? Cards.RecordAt(current.row()) : 0;
    RunEdit([after](EditedCards& cards) { return cards.Insert(after + 1); });
}

void ViewerWindow::RemoveSelectedCards()
{
    std::vector<std::size_t> records = SelectedRecords();
    if (!records.empty() && records.front() == 0) {
        statusBar()->showMessage(
            "Die Kopfkarte lässt sich nicht löschen; sie trägt die Namen der beiden Sprachen", 8000);
        records.erase(records.begin());
    }
    if (!records.empty())
        RunEdit([&](EditedCards& cards) { return cards.Remove(records); });
}

void ViewerWindow::MoveSelectedCards(int step)
{
    const std::vector<std::size_t> records = SelectedRecords();
    if (records.empty())
        return;
    QWidget* focus = QApplication::focusWidget();
    RunEdit([&](EditedCards& cards) { return cards.Move(records, step); });
    if (focus)
        focus->setFocus();
}

void ViewerWindow::EditCurrentCard()
{
    if (!edited_ || !Table->currentIndex().isValid())
        return;
    Detail->Front->setFocus(Qt::ShortcutFocusReason);
    Detail->Front->selectAll();
}

void ViewerWindow::ChooseAndReplace()
{
    if (!edited_)
        return;
    const auto request = AskReplace(this);
    if (!request)
        return;
    RunEdit([&](EditedCards& cards) {
        EditEffect effect;
        const ReplaceText* replaced = cards.Replace(*request, &effect);
        statusBar()->showMessage(
            replaced == nullptr
                ? QString("Nichts gefunden")
                : QString("%1 Mal ersetzt, in %2").arg(replaced->Hits()).arg(CountText(replaced->Cards())));
        return effect;
    });
}

void ViewerWindow::ShowCount()
{
    CountLabel->setText(QString::fromStdString(ShownCardCount(
        Cards.File().records.size(), static_cast<std::uint64_t>(Cards.rowCount()), Cards.RowOf(0) >= 0)));
}

void ViewerWindow::ShowCurrentCard()
{
    const QModelIndex current = Table->currentIndex();
    if (!current.isValid()) {
        Detail->Clear();
        return;
    }
    const std::size_t record = Cards.RecordAt(current.row());
    if (edited_)
        edited_->Cards().EndTyping();
    Detail->Show(Cards.File().records[record], record);
    Detail->SetEditable(edited_ != nullptr);
}

void ViewerWindow::ChooseAndOpen()
{
    Guarded([&] {
        if (!fileName_.isEmpty())
            OpenDialog1.InitialDir = QFileInfo(fileName_).absolutePath();
        if (OpenDialog1.Execute(this))
            Open(OpenDialog1.FileName);
    });
}

void ViewerWindow::ChooseAndExport()
{
    Guarded([&] {
        if (!edited_ || fileName_.isEmpty())
            return;
        const std::optional<ExportChoice> choice
            = AskExportFile(this, fileName_, [this](const QString& file) {
                  RefuseCardFileTarget(files_, FileSystemName(fileName_), FileSystemName(file));
              });
        if (!choice)
            return;
        const std::vector<Finding> skipped
            = ExportCardFile(files_, Cards.File(), FileSystemName(fileName_), FileSystemName(choice->file),
                             choice->format, choice->directions);
        // The next export, of whichever program, gets a later note time.
        if (choice->format == ExportFormat::AnkiPackage)
            WaitPastLastExport();
        statusBar()->showMessage("Exportiert nach " + choice->file);
        // The cards that Anki would not take are listed, as a check's findings are.
        if (!skipped.empty()) {
            Findings->Show(skipped, "Nicht exportiert, weil Anki Karten ohne Vorderseite nicht nimmt: "
                                        + CountText(skipped.size()));
            Findings->show();
        }
    });
}

void ViewerWindow::Check()
{
    Guarded([&] {
        if (!edited_)
            return;
        Findings->Show(CheckCardFile(Cards.File()));
        Findings->show();
    });
}

void ViewerWindow::CopySelectedCards()
{
    QModelIndexList rows = Table->selectionModel()->selectedRows();
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QString text;
    for (const QModelIndex& row : rows) {
        const TKarte& card = Cards.File().records[Cards.RecordAt(row.row())];
        text += QString::fromStdString(SideInOneLine(card.Vorn) + '\t' + SideInOneLine(card.Hinten) + '\n');
    }
    if (!text.isEmpty())
        QApplication::clipboard()->setText(text);
}

void ViewerWindow::ShowAbout()
{
    QMessageBox::about(
        this, QString("Über %1").arg(kProgramTitle),
        QString("<p><b>%1</b> (kt_zeigen) %2</p>"
                "<p>Zeigt und bearbeitet die Karten einer Vokabel-Kartei des Vokabelsystems lerno sermo: "
                "Karteien "
                "(.vk, Benutzerlisten .vl), wie lerno sermo sie schreibt und wie kt_wenden (.vkx), "
                "kt_teilen (.vs1, .vs2) und kt_ketten (.vkc) sie schreiben. Alte DOS-Dateien (.v0, "
                "V-LISTE) wandelt kt_wandeln in Karteien um. Gespeichert wird eine Kartei ganz oder gar "
                "nicht, nie über die Änderung eines anderen Programms hinweg ohne Frage.</p>"
                "<p>Ein Teil der Kartei-Werkzeuge. Lizenz und Urheber: "
                "/usr/share/doc/kartei-tools/copyright</p>")
            .arg(kProgramTitle, KT_VERSION));
}

void ViewerWindow::SelectRecord(std::uint64_t position)
{
    if (position >= Cards.File().records.size())
        return;
    if (Cards.RowOf(position) < 0)
        Search->clear();
    const int row = Cards.RowOf(position);
    Table->selectRow(row);
    Table->scrollTo(Cards.index(row, 0));
}

void ViewerWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (!DroppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void ViewerWindow::dropEvent(QDropEvent* event)
{
    const QString file = DroppedFile(event->mimeData());
    if (file.isEmpty())
        return;
    event->acceptProposedAction();
    Open(file);
}
