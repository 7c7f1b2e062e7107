#include "viewer_window.h"

#include "export_dialog.h"
#include "findings_panel.h"
#include "text/card_checks.h"
#include "text/card_text.h"
#include "viewed_file.h"
#include "window/exception_display.h"
#include "window/file_names.h"

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QToolBar>

namespace {

const char* const kProgramTitle = "Karteiansicht";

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

QString CountText(std::size_t records)
{
    return QString::fromStdString(CardCount(records));
}

QIcon ThemeIcon(const char* name, QStyle::StandardPixmap fallback)
{
    return QIcon::fromTheme(name, QApplication::style()->standardIcon(fallback));
}

} // namespace

QString ViewerTitle(const QString& file, std::size_t records)
{
    if (file.isEmpty())
        return kProgramTitle;
    return QFileInfo(file).fileName() + " \u2013 " + CountText(records) + " \u2013 " + kProgramTitle;
}

ViewerWindow::ViewerWindow(FileLayer& files, QSettings& settings)
    : Search(new QLineEdit),
      Table(new QTableView),
      Findings(new FindingsPanel),
      CountLabel(new QLabel),
      files_(files),
      recent_(settings)
{
    setWindowTitle(ViewerTitle({}, 0));
    setAcceptDrops(true);
    resize(960, 640);

    Shown.setSourceModel(&Cards);
    Table->setModel(&Shown);
    Table->setWordWrap(false);
    Table->setSelectionBehavior(QAbstractItemView::SelectRows);
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->verticalHeader()->hide();
    Table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    QHeaderView* columns = Table->horizontalHeader();
    columns->setSectionResizeMode(QHeaderView::ResizeToContents);
    columns->setSectionResizeMode(CardTableModel::Vorderseite, QHeaderView::Stretch);
    columns->setSectionResizeMode(CardTableModel::Rueckseite, QHeaderView::Stretch);
    // The file's own order until a column is picked; a third click brings it back.
    columns->setSortIndicatorClearable(true);
    columns->setSortIndicator(-1, Qt::AscendingOrder);
    Table->setSortingEnabled(true);

    Search->setPlaceholderText("Vorder- und Rückseiten durchsuchen (Strg+F)");
    Search->setClearButtonEnabled(true);
    connect(Search, &QLineEdit::textChanged, this, [this](const QString& text) {
        Shown.SetSearchText(text);
        ShowCount();
    });

    Findings->hide();
    Findings->OnFindingClicked = [this](std::uint64_t position) { SelectRecord(position); };
    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->addWidget(Table);
    splitter->addWidget(Findings);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    setCentralWidget(splitter);
    statusBar()->addPermanentWidget(CountLabel);

    OpenDialog1.Filter = "Vokabel-Karteien|*.vk;*.vl;*.vkx;*.vkc;*.vs1;*.vs2|Alle Dateien|*";
    OpenDialog1.Options = TOpenDialog::ofFileMustExist;

    CreateActions();
    CreateMenus();
    CreateToolBar();
    FillRecentMenu();
}

void ViewerWindow::CreateActions()
{
    OpenAction = new QAction(ThemeIcon("document-open", QStyle::SP_DialogOpenButton), "Ö&ffnen...", this);
    OpenAction->setShortcut(QKeySequence::Open);
    OpenAction->setStatusTip("Eine Kartei öffnen");
    connect(OpenAction, &QAction::triggered, this, [this] { ChooseAndOpen(); });

    ExportAction
        = new QAction(ThemeIcon("document-save-as", QStyle::SP_DialogSaveButton), "&Exportieren...", this);
    ExportAction->setShortcut(QKeySequence("Ctrl+E"));
    ExportAction->setStatusTip("Die Karten als CSV, als Text für Anki oder als Anki-Paket speichern");
    ExportAction->setEnabled(false);
    connect(ExportAction, &QAction::triggered, this, [this] { ChooseAndExport(); });

    CheckAction
        = new QAction(ThemeIcon("tools-check-spelling", QStyle::SP_DialogApplyButton), "&Prüfen", this);
    CheckAction->setStatusTip("Die Kartei auf Schäden und Auffälligkeiten prüfen");
    CheckAction->setEnabled(false);
    connect(CheckAction, &QAction::triggered, this, [this] { Check(); });

    QuitAction = new QAction(ThemeIcon("application-exit", QStyle::SP_DialogCloseButton), "&Beenden", this);
    // Not every platform names a key for quitting.
    QuitAction->setShortcuts(QKeySequence::keyBindings(QKeySequence::Quit).isEmpty()
                                 ? QList<QKeySequence>{QKeySequence("Ctrl+Q")}
                                 : QKeySequence::keyBindings(QKeySequence::Quit));
    connect(QuitAction, &QAction::triggered, this, &QWidget::close);

    FindAction = new QAction("&Suchen", this);
    FindAction->setShortcut(QKeySequence::Find);
    connect(FindAction, &QAction::triggered, this, [this] {
        Search->setFocus(Qt::ShortcutFocusReason);
        Search->selectAll();
    });
}

void ViewerWindow::CreateMenus()
{
    QMenu* file = menuBar()->addMenu("&Datei");
    file->addAction(OpenAction);
    RecentMenu = file->addMenu("&Zuletzt geöffnet");
    file->addSeparator();
    file->addAction(ExportAction);
    file->addSeparator();
    file->addAction(QuitAction);
    QMenu* cards = menuBar()->addMenu("&Kartei");
    cards->addAction(FindAction);
    cards->addAction(CheckAction);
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
    Table->verticalHeader()->setDefaultSectionSize(Table->fontMetrics().lineSpacing() * Cards.MostSideLines()
                                                   + 8);
    setWindowTitle(ViewerTitle(file, Cards.File().records.size()));
    setWindowFilePath(file);
    ExportAction->setEnabled(true);
    CheckAction->setEnabled(true);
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
    const int all = Cards.rowCount();
    const int shown = Shown.rowCount();
    CountLabel->setText(shown == all
                            ? CountText(static_cast<std::size_t>(all))
                            : QString("%1 von %2").arg(shown).arg(CountText(static_cast<std::size_t>(all))));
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
        const std::vector<Finding> skipped = ExportCardFile(files_, Cards.File(), FileSystemName(fileName_),
                                                            FileSystemName(choice->file), choice->format);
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

void ViewerWindow::SelectRecord(std::uint64_t position)
{
    if (position >= Cards.File().records.size())
        return;
    const QModelIndex record = Cards.index(static_cast<int>(position), 0);
    if (!Shown.mapFromSource(record).isValid())
        Search->clear();
    const QModelIndex row = Shown.mapFromSource(record);
    Table->selectRow(row.row());
    Table->scrollTo(row);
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
