#include "viewer_window.h"

#include "card/card_count.h"
#include "card_detail_pane.h"
#include "card_table_header.h"
#include "export_dialog.h"
#include "findings_panel.h"
#include "text/anki_clock.h"
#include "text/card_checks.h"
#include "viewed_file.h"
#include "window/exception_display.h"
#include "window/file_names.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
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

QString ViewerTitle(const QString& file, std::size_t records)
{
    if (file.isEmpty())
        return kProgramTitle;
    return QFileInfo(file).fileName() + " \u2013 " + CountText(CardsIn(records)) + " \u2013 " + kProgramTitle;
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

    OpenDialog1.Filter = "Vokabel-Karteien|*.vk;*.vl;*.vkx;*.vkc;*.vs1;*.vs2|Alle Dateien|*";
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
    file->addAction(OpenAction);
    RecentMenu = Named(file->addMenu("&Zuletzt geöffnet"), "RecentMenu");
    file->addSeparator();
    file->addAction(ExportAction);
    file->addSeparator();
    file->addAction(QuitAction);
    QMenu* edit = menuBar()->addMenu("&Bearbeiten");
    edit->addAction(CopyAction);
    edit->addAction(FindAction);
    QMenu* cards = menuBar()->addMenu("&Kartei");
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

    const auto showCurrent = [this] { ShowCurrentCard(); };
    connect(Table->selectionModel(), &QItemSelectionModel::currentRowChanged, this, showCurrent);
    connect(&Cards, &QAbstractItemModel::layoutChanged, this, showCurrent);
    connect(&Cards, &QAbstractItemModel::modelReset, this, showCurrent);
}

void ViewerWindow::RestoreLayout()
{
    if (!restoreGeometry(settings_.value(kGeometryKey).toByteArray()))
        resize(960, 640);
    QHeaderView* columns = Table->horizontalHeader();
    columns->restoreState(settings_.value(kColumnsKey).toByteArray());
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
        const QString path = QFileInfo(file).absoluteFilePath();
        ShowFile(path, ReadViewedFile(files_, FileSystemName(path)));
    });
}

void ViewerWindow::ShowFile(const QString& file, CardFile read)
{
    const std::uint64_t rest = read.rest;
    Cards.SetFile(std::move(read));
    fileName_ = file;
    Pages->setCurrentWidget(Splitter);
    setWindowTitle(ViewerTitle(file, Cards.File().records.size()));
    setWindowFilePath(file);
    ExportAction->setEnabled(true);
    CheckAction->setEnabled(true);
    CopyAction->setEnabled(true);
    // Its icon is read only now, not before the window first shows.
    Search->setClearButtonEnabled(true);
    recent_.Add(file);
    FillRecentMenu();
    ShowCount();
    statusBar()->showMessage(
        rest == 0 ? file
                  : QString("%1 – am Ende stehen %2 Bytes, die keine ganze Karte sind").arg(file).arg(rest));
    if (Findings->isVisible())
        Check();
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
    Detail->Show(Cards.File().records[record], record);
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
        if (fileName_.isEmpty())
            return;
        const std::optional<ExportChoice> choice = AskExportFile(this, fileName_);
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
        if (fileName_.isEmpty())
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
                "<p>Zeigt die Karten einer Vokabel-Kartei des Vokabelsystems lerno sermo: Karteien "
                "(.vk, Benutzerlisten .vl), wie lerno sermo sie schreibt und wie kt_wenden (.vkx), "
                "kt_teilen (.vs1, .vs2) und kt_ketten (.vkc) sie schreiben. Alte DOS-Dateien (.v0, "
                "V-LISTE) wandelt kt_wandeln in Karteien um. Die Ansicht liest eine Kartei nur; sie "
                "verändert sie nie.</p>"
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
