// Renders each tool's window in its main states into PNG files, on Qt's
// offscreen platform: the pictures in the README and in the AppStream
// metadata. The tools work on copies of the example files in a folder of
// their own, so every state shows what a user would see. That folder is
// always /tmp/kt_screenshots, since the viewer shows the file's full path:
// every run renders the same pictures. Every tool of the build's list of
// tools must have a picture.
//
//   kt_screenshots OUTPUT_FOLDER EXAMPLES_FOLDER
#include "charset/windows_1252.h"
#include "kt_kettenU.h"
#include "kt_teilenU.h"
#include "kt_wandelnU.h"
#include "kt_wendenU.h"
#include "side_editor.h"
#include "tool_list.h"
#include "viewer_parts.h"
#include "viewer_window.h"
#include "window/application.h"
#include "window/exception_display.h"
#include "window/message_pump.h"
#include "window/open_dialog.h"
#include "window/timer.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLockFile>
#include <QMenu>
#include <QPainter>
#include <QSettings>
#include <QStringList>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

QString outputFolder;
// The names of the pictures saved.
QStringList saved;

void Fail(const QString& what)
{
    std::fprintf(stderr, "kt_screenshots: %s\n", qPrintable(what));
    std::exit(1);
}

void SavePicture(const QPixmap& picture, const QString& name)
{
    const QString path = outputFolder + '/' + name + ".png";
    if (!picture.save(path))
        Fail("cannot write " + path);
    std::printf("%s\n", qPrintable(path));
    saved << name;
}

// Saves the window as <name>.png once its text shows what the state is about.
void Save(QWidget& window, const QString& name, const QString& shown, const QString& expected)
{
    if (!shown.startsWith(expected))
        Fail(name + " shows \"" + shown + "\" instead of \"" + expected + "\"");
    QApplication::processEvents();
    SavePicture(window.grab(), name);
}

void Show(QWidget& window)
{
    window.show();
    QApplication::processEvents();
}

// Every file dialog answers with this file from now on.
void Choose(const QString& file)
{
    SetDialogAnswer([file](const TOpenDialog&) { return QDir::current().absoluteFilePath(file); });
}

// Runs the window's countdown by ticks of its own and saves it when the
// counter shows "7", then lets the countdown end.
class CountdownShot {
public:
    CountdownShot(CardToolWindow& window, const QString& name) : window_(window)
    {
        SetTimerTicks([this](const TTimer& timer, std::function<void()> tick) {
            if (&timer == &window_.Timer1)
                tick_ = std::move(tick);
        });
        SetMessagePump([this, name] {
            if (window_.zzL->Caption() == "7")
                Save(window_, name, window_.zzL->Caption(), "7");
            tick_();
        });
    }
    ~CountdownShot()
    {
        SetMessagePump({});
        SetTimerTicks({});
    }

private:
    CardToolWindow& window_;
    std::function<void()> tick_;
};

void Upgrader()
{
    Tkt_wandeln window;
    Show(window);
    Save(window, "kt_wandeln-start", window.TitelL->Caption(), "UpDate-Programm");
    Choose("ENGLISCH.V0");
    window.Auswahl->click();
    Save(window, "kt_wandeln-chosen", window.Umwandeln->isEnabled() ? "bereit" : "", "bereit");
    window.Umwandeln->click();
    Save(window, "kt_wandeln-done", window.DateiMess->Caption(), "... erledigt!");
}

void Turner()
{
    TKlapp window;
    Show(window);
    Save(window, "kt_wenden-start", window.erledigtL->Caption(), "Welche Kartei");
    Choose("ENGLISCH.vk");
    CountdownShot countdown(window, "kt_wenden-done");
    window.StartB->click();
    if (window.erledigtL->Caption() != "Die neue Datei heißt: ENGLISCH.vkx")
        Fail("kt_wenden ended with \"" + window.erledigtL->Caption() + "\"");
}

void Divider()
{
    TSplit window;
    Show(window);
    Save(window, "kt_teilen-start", window.Label1->Caption(), "lerno sermo");
    Choose("ENGLISCH.vk");
    window.StartB->click();
    window.NummerE->SetText("6");
    Save(window, "kt_teilen-chosen", window.erledigtL->Caption(), "Ab welcher Nummer trennen?");
    CountdownShot countdown(window, "kt_teilen-done");
    window.NummerBB->click();
}

void Joiner()
{
    TCombi window;
    Show(window);
    Save(window, "kt_ketten-start", window.StartB->Caption(), "1. Kartei...");
    Choose("ENGLISCH.vk");
    window.StartB->click();
    Choose("ENGLISCH.vkx");
    window.StartB->click();
    Save(window, "kt_ketten-chosen", window.StartB->Caption(), "3. Kartei...");
    CountdownShot countdown(window, "kt_ketten-done");
    window.EndeB->click();
}

// A card with six lines a side, after the cards of ENGLISCH.vk.
void WriteMixedFile()
{
    const std::vector<std::string> front
        = {"sein", "ich bin", "du bist", "er, sie, es ist", "wir sind", "ihr seid"};
    const std::vector<std::string> back = {"to be", "I am", "you are", "he, she, it is", "we are", "you are"};
    TKarte card{};
    for (std::size_t k = 0; k < 6; ++k) {
        card.Vorn.Zeile[k].SetText(*EncodeWindows1252(front[k]));
        card.Hinten.Zeile[k].SetText(*EncodeWindows1252(back[k]));
    }
    card.SetNummer(11);
    QFile english("ENGLISCH.vk");
    QFile mixed("GEMISCHT.vk");
    if (!english.open(QIODevice::ReadOnly) || !mixed.open(QIODevice::WriteOnly)
        || mixed.write(english.readAll() + QByteArray(reinterpret_cast<const char*>(&card), sizeof card)) < 0)
        Fail("cannot write GEMISCHT.vk");
}

// The viewer: empty, with the upgraded example file checked, with a card of
// six lines among cards of one selected, and with the columns' menu open.
void Viewer()
{
    QSettings settings(QDir::current().absoluteFilePath("kt_zeigen.ini"), QSettings::IniFormat);
    ViewerWindow window(SystemFiles(), settings);
    window.resize(760, 520);
    Show(window);
    Save(window, "kt_zeigen-start", window.windowTitle(), "Karteiansicht");

    window.Open("ENGLISCH.vk");
    window.Check();
    Save(window, "kt_zeigen-englisch", window.windowTitle(), "ENGLISCH.vk \u2013 10 Karten");

    WriteMixedFile();
    ViewerWindow mixed(SystemFiles(), settings);
    mixed.resize(760, 560);
    Show(mixed);
    mixed.Open("GEMISCHT.vk");
    const ViewerParts parts(mixed);
    parts.Table()->setFocus();
    parts.Table()->selectRow(parts.Cards().RowOf(11));
    parts.Table()->scrollToTop();
    Save(mixed, "kt_zeigen-karte", mixed.windowTitle(), "GEMISCHT.vk \u2013 11 Karten");

    QHeaderView* columns = parts.Table()->horizontalHeader();
    QMenu* columnMenu = parts.ColumnMenu();
    columnMenu->popup(columns->mapToGlobal(QPoint(columns->sectionPosition(1) + 10, columns->height())));
    QApplication::processEvents();
    QPixmap picture = mixed.grab();
    QPainter painter(&picture);
    painter.drawPixmap(mixed.mapFromGlobal(columnMenu->pos()), columnMenu->grab());
    painter.end();
    columnMenu->hide();
    SavePicture(picture, "kt_zeigen-spalten");
}

// The viewer editing ENGLISCH.vk: a card's front changed in the pane below,
// a new card inserted after it and typed, the title marking the unsaved edits.
void ViewerEditing()
{
    QSettings settings(QDir::current().absoluteFilePath("kt_zeigen.ini"), QSettings::IniFormat);
    ViewerWindow window(SystemFiles(), settings);
    window.resize(760, 560);
    Show(window);
    window.Open("ENGLISCH.vk");
    const ViewerParts parts(window);
    const auto type = [](QWidget* into, const QString& text) {
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, c == '\n' ? Qt::Key_Return : 0, Qt::NoModifier,
                            c == '\n' ? QString("\r") : QString(c));
            QApplication::sendEvent(into, &press);
        }
    };
    parts.Table()->setFocus();
    parts.Table()->selectRow(parts.Cards().RowOf(2));
    // What Einfg and F2 do in the table.
    window.findChild<QAction*>("InsertAction")->trigger();
    window.findChild<QAction*>("EditCardAction")->trigger();
    type(parts.Detail()->Front, "das Brot\ndie Brote");
    parts.Detail()->Back->setFocus();
    type(parts.Detail()->Back, "bread");
    Save(window, "kt_zeigen-bearbeiten", window.windowTitle(), "ENGLISCH.vk* \u2013 11 Karten");
}

// The viewer's save dialog of Exportieren..., its list of formats open on
// the Anki package.
void ViewerExportChoice()
{
    QSettings settings(QDir::current().absoluteFilePath("kt_zeigen.ini"), QSettings::IniFormat);
    ViewerWindow window(SystemFiles(), settings);
    Show(window);
    window.Open("ENGLISCH.vk");
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* formats = dialog ? dialog->findChild<QComboBox*>("fileTypeCombo") : nullptr;
        if (!formats)
            Fail("Exportieren... shows no save dialog with formats");
        dialog->resize(640, 400);
        dialog->selectNameFilter("Anki-Paket (*.apkg)");
        dialog->selectFile("ENGLISCH.apkg");
        if (dialog->selectedNameFilter() != "Anki-Paket (*.apkg)")
            Fail("the save dialog offers no Anki-Paket");
        // The open list is a window of its own, painted over the dialog where it stands.
        formats->showPopup();
        QApplication::processEvents();
        QWidget* list = formats->view()->window();
        QPixmap picture = dialog->grab();
        QPainter painter(&picture);
        painter.drawPixmap(list->mapToGlobal(QPoint()) - dialog->mapToGlobal(QPoint()), list->grab());
        painter.end();
        SavePicture(picture, "kt_zeigen-export");
        formats->hidePopup();
        dialog->reject();
    });
    ViewerParts(window).ExportAction()->trigger();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 3)
        Fail("usage: kt_screenshots OUTPUT_FOLDER EXAMPLES_FOLDER");
    InstallGermanTranslations();
    SetExceptionDisplay([](const QString& title, const QString& text) { Fail(title + ": " + text); });

    outputFolder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QDir().mkpath(outputFolder);
    // Two runs at the same time (the tests of two builds) take turns.
    QLockFile lock("/tmp/kt_screenshots.lock");
    if (!lock.lock())
        Fail("cannot lock /tmp/kt_screenshots.lock");
    QDir work("/tmp/kt_screenshots");
    if ((work.exists() && !work.removeRecursively()) || !work.mkpath(".")
        || !QFile::copy(QDir(QString::fromLocal8Bit(argv[2])).filePath("ENGLISCH.V0"),
                        work.filePath("ENGLISCH.V0")))
        Fail("cannot copy the example file ENGLISCH.V0 into " + work.path());
    QDir::setCurrent(work.path());

    // In the order of the walk through the examples: the viewed, turned and
    // divided files come from the upgraded one.
    Upgrader();
    Viewer();
    ViewerEditing();
    ViewerExportChoice();
    Turner();
    Divider();
    Joiner();
    work.removeRecursively();
    for (const ListedTool& tool : kToolList) {
        const QString program = QString::fromUtf8(tool.program.data(), tool.program.size());
        if (std::none_of(saved.begin(), saved.end(),
                         [&](const QString& name) { return name.startsWith(program + '-'); }))
            Fail(program + " has no picture");
    }
    return 0;
}
