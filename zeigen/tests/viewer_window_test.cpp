/*
 * Drives a real viewer window with synthesized keys, mouse clicks and file dialogs, then checks
 * what a user would notice: the title, the rows of the table, the messages shown and the bytes
 * left on disk. The fixture writes a small card file into a temporary folder and shows the window;
 * a test opens a file, acts on the window, and reads the result through a helper that reaches the
 * window's widgets. The settings file is shared state: a second window built on it in the same
 * test takes over the recent files and the layout. Relative and absolute paths are mixed freely,
 * which works because the temporary folder is also the current one.
 */
#include "anki_reader.h"
#include "card_detail_pane.h"
#include "findings_panel.h"
#include "side_editor.h"
#include "sorted_fronts.h"
#include "start_arguments.h"
#include "testing/card_files.h"
#include "testing/failing_files.h"
#include "testing/modal_user.h"
#include "testing/window_driver.h"
#include "text/anki_collection.h"
#include "text/anki_export.h"
#include "text/card_checks.h"
#include "text/csv_export.h"
#include "viewer_application.h"
#include "viewer_parts.h"
#include "viewer_window.h"
#include "vocabulary_cards.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace {

// Reads the bytes as UTF-8, so umlauts in paths and in the texts of findings come through
// unchanged.
QString Q(const std::string& path)
{
    return QString::fromStdString(path);
}

// Types text key by key, as a keyboard with these letters does; QTest's
// keyClicks knows ASCII only.
void Type(QWidget* field, const QString& text)
{
    // Each UTF-16 unit becomes a key press and a release. sendEvent delivers at once, so the field
    // holds the text when this returns and the caller needs no waiting.
    for (const QChar c : text) {
        // The key code is the upper-case letter, as Qt numbers its letter keys, while the text
        // inserted comes from the last argument. So ä is sent with the code of Ä and still arrives
        // as a small letter.
        const auto key = static_cast<int>(c.toUpper().unicode());
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
        QApplication::sendEvent(field, &release);
    }
}

// The positions of the rows a table shows, top to bottom.
QStringList ShownPositions(const QTableView* table)
{
    // The texts come from the table's own model and not from painted cells, so a hidden first
    // column or rows scrolled out of view do not change the result.
    QStringList positions;
    for (int row = 0; row < table->model()->rowCount(); ++row)
        positions << table->model()->index(row, 0).data().toString();
    return positions;
}

// Clicks a column's title with the mouse, in the middle of its section.
void ClickTitle(QHeaderView* header, int column)
{
    // The position is relative to the viewport, which is also where the click goes. The middle
    // keeps clear of the section's edges, where a press would start resizing: a section at 40 that
    // is 100 wide is clicked at 90.
    const QPoint middle(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, middle);
}

// The order of the members matters: the settings path needs the folder, the window needs the file
// layer and the settings, and the parts need the window. Destruction runs backwards, so the window
// goes before what it was given, and the settings are written out before their folder goes.
class ViewerTest : public testing::Test {
protected:
    TempDir dir;
    // An ini file in the temporary folder keeps the test away from the settings of the user who
    // runs it, and lets every test start with none.
    QSettings settings{Q(dir / "kt_zeigen.ini"), QSettings::IniFormat};
    FailingFiles files;
    CapturedMessages messages;
    ViewerWindow window{files, settings};
    const ViewerParts parts{window};

    void SetUp() override
    {
        // Created by its relative name but filled through the absolute path on the next line. The
        // two are the same folder only while the temporary folder is the current one.
        std::filesystem::create_directory("karteien");
        WriteCards(dir / "karteien/Englisch.vk", EnglishCards());
        ShowActive(window);
    }

    // The member hides the free function of the same name, hence the leading colons here and in
    // the tests that look at another window's table.
    QStringList ShownPositions() const { return ::ShownPositions(parts.Table()); }

    QString SelectedPosition() const
    {
        // Gives the text of the first column, and an empty string when no row or more than one is
        // selected. A test that expects "2" therefore also proves that nothing else is selected.
        const QModelIndexList rows = parts.Table()->selectionModel()->selectedRows();
        return rows.size() == 1 ? rows.front().data().toString() : QString();
    }

    // Clicks a row of the table as a user does, with the keys held.
    void ClickRow(int row, Qt::KeyboardModifiers modifiers = {})
    {
        // The row must be in view, since the rectangle of a row scrolled away lies outside the
        // viewport and the click would miss it. Rows count as shown, so after sorting or searching
        // row 1 need not be position 1.
        const QRect cell
            = parts.Table()->visualRect(parts.Table()->model()->index(row, CardTableModel::Vorn));
        QTest::mouseClick(parts.Table()->viewport(), Qt::LeftButton, modifiers, cell.center());
    }

    // A shortcut reaches the window while it is the active one, which it
    // becomes again after a dialog.
    void PressInWindow(int key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        // The key goes to the native window, and from there to whatever has the focus. Tests that
        // expect a dialog set up its user before calling this, because they check what was done in
        // the dialog right after it returns.
        ShowActive(window);
        QTest::keyClick(window.windowHandle(), static_cast<Qt::Key>(key), modifiers);
    }
};

} // namespace

TEST_F(ViewerTest, OpensTheFileNamedOnTheCommandLine)
{
    // The first argument stands for the program's name, as in argv. With nothing after it no file
    // is opened, and export and check stay disabled.
    OpenStartFile(window, {"kt_zeigen"});
    EXPECT_EQ(window.windowTitle(), "Karteiansicht");
    EXPECT_FALSE(parts.ExportAction()->isEnabled());
    EXPECT_FALSE(parts.CheckAction()->isEnabled());

    OpenStartFile(window, {"kt_zeigen", "karteien/Englisch.vk"});
    EXPECT_EQ(window.windowTitle(), "Englisch.vk – 3 Karten – Karteiansicht");
    // The relative argument comes back as an absolute path, so the name held by the window does
    // not depend on the current folder later on.
    EXPECT_EQ(window.FileName(), Q(dir / "karteien/Englisch.vk"));
    EXPECT_EQ(ShownPositions(), QStringList({"Kopfkarte", "1", "2", "3"}));
    EXPECT_TRUE(parts.ExportAction()->isEnabled());
    EXPECT_TRUE(parts.CheckAction()->isEnabled());
    EXPECT_EQ(parts.CountLabel()->text(), "3 Karten") << "the header card is no card";
    EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_F(ViewerTest, AFileThatCannotBeShownIsReportedNamingItAndTheFileShownStays)
{
    OpenStartFile(window, {"kt_zeigen", "karteien/Englisch.vk"});
    // One byte short of a single record, the largest file that holds no whole card.
    WriteBytes(dir / "kurz.vk", std::string(kCardSize - 1, 'x'));
    WriteBytes(dir / "gross.vk", "");
    // Grows the empty file to one record over the limit without writing the content. The header
    // record is not counted as a card, so these kMaxRecords + 1 records are the 65535 cards the
    // message speaks of.
    std::filesystem::resize_file("gross.vk", (kMaxRecords + 1) * kCardSize);
    // A plain open for reading waits until someone writes to the pipe, so a viewer that did not
    // look at the file's kind first could hang here instead of reporting it.
    ASSERT_EQ(::mkfifo("rohr.vk", 0600), 0);
    WriteCards(dir / "gesperrt.vk", EnglishCards());
    const struct {
        std::string name;
        QString says;
    } cases[] = {
        {"fehlt.vk", "wurde nicht gefunden"},
        {"karteien", "ist ein Ordner und keine Datei"},
        {"rohr.vk", "ist keine gewöhnliche Datei"},
        {"kurz.vk", "enthält keine vollständige Karte und kann nicht angezeigt werden"},
        {"gross.vk", "hat 65535 Karten; mehr als 65534 kann das Programm nicht anzeigen"},
        {"gesperrt.vk", "verweigert"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.texts.clear();
        // The file itself is well formed, so the message can come only from the injected error.
        // File permissions would not do the same for a test run as root, who passes over them.
        if (c.name == "gesperrt.vk")
            files.FailNext("read", EACCES);
        OpenStartFile(window, {"kt_zeigen", c.name});
        // Stops the test before the first message is indexed. Exactly one is expected, which is
        // why the list is emptied at the start of each round.
        ASSERT_EQ(messages.texts.size(), 1);
        EXPECT_TRUE(messages.texts[0].contains("„" + Q(dir / c.name) + "“"))
            << messages.texts[0].toStdString();
        EXPECT_TRUE(messages.texts[0].contains(c.says)) << messages.texts[0].toStdString();
        EXPECT_EQ(window.windowTitle(), "Englisch.vk – 3 Karten – Karteiansicht");
        EXPECT_EQ(window.FileName(), Q(dir / "karteien/Englisch.vk"));
        EXPECT_EQ(ShownPositions(), QStringList({"Kopfkarte", "1", "2", "3"}));
    }
    // Read afresh from the settings: the six files that failed must not have entered the list of
    // recent files.
    EXPECT_EQ(RecentFiles(settings).Files(), QStringList({Q(dir / "karteien/Englisch.vk")}));
}

TEST_F(ViewerTest, OpensTheFileChosenInTheOpenDialog)
{
    WriteCards(dir / "karteien/Zweite.vk", NumberedCards(2));
    OpenStartFile(window, {"kt_zeigen", "karteien/Englisch.vk"});
    QString startedIn;
    // The function runs while the dialog is open and writes to the local variables by reference,
    // so they are filled in by the time the key press returns.
    FileDialogUser user([&](QFileDialog& dialog) {
        startedIn = dialog.directory().absolutePath();
        TypeNameAndEnter(dialog, "Zweite.vk");
    });
    PressInWindow(Qt::Key_O);
    EXPECT_TRUE(user.Acted());
    // The dialog starts in the folder of the file shown, not in the current one. That is also why
    // the bare name typed above finds its file.
    EXPECT_EQ(startedIn, Q(dir / "karteien"));
    EXPECT_EQ(window.windowTitle(), "Zweite.vk – 2 Karten – Karteiansicht");
}

TEST_F(ViewerTest, ExportsThroughTheSaveDialogWhatTheExportOfEachFormatWrites)
{
    OpenStartFile(window, {"kt_zeigen", "karteien/Englisch.vk"});
    CardFile shown;
    shown.records = EnglishCards();
    // The number is the position of the format in the dialog's filter list. Formats 0 and 3 both
    // end in .csv, so only the comparison of the bytes tells whether the right one was written.
    // Format 2, the package, has tests of its own.
    const struct {
        int filter;
        QString suggested;
        QString typed;
        std::string written;
        std::string bytes;
    } cases[] = {
        {0, "Englisch.csv", "ausgabe", "karteien/ausgabe.csv", ExportCsv(shown)},
        {1, "Englisch.txt", "fuer-anki", "karteien/fuer-anki.txt", ExportAnki(shown, "Englisch.vk")},
        {3, "Englisch.csv", "tabelle", "karteien/tabelle.csv", ExportCsv(shown, CsvKind::Spreadsheet)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        QString startedIn;
        QStringList suggested;
        FileDialogUser user([&](QFileDialog& dialog) {
            startedIn = dialog.directory().absolutePath();
            PickFilterByKeys(dialog, c.filter);
            // Read after the filter is picked, since the suggested ending follows the filter: for
            // format 1 the name has become Englisch.txt.
            suggested = dialog.selectedFiles();
            // The names are typed without an ending and the file is looked for with one: "tabelle"
            // must arrive as tabelle.csv.
            TypeNameAndEnter(dialog, c.typed);
        });
        PressInWindow(Qt::Key_E);
        EXPECT_TRUE(user.Acted());
        EXPECT_EQ(startedIn, Q(dir / "karteien"));
        EXPECT_EQ(suggested, QStringList({Q(dir / "karteien/") + c.suggested}));
        EXPECT_EQ(ReadBytes(dir / c.written), c.bytes);
    }
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('\n').toStdString();
    // The card file that was exported must still have its original bytes.
    EXPECT_EQ(ReadBytes(dir / "karteien/Englisch.vk"), CardFileBytes(EnglishCards()));
}

TEST_F(ViewerTest, ExportsAnAnkiPackageAndListsTheCardsAnkiWouldNotTake)
{
    std::vector<TKarte> cards = EnglishCards();
    // A card with an empty front and a filled back. It makes five records: the header, three cards
    // that can be exported and this one.
    cards.push_back(TextCard(4, {}, {"ohne Vorderseite"}));
    WriteCards(dir / "karteien/Leer.vk", cards);
    OpenStartFile(window, {"kt_zeigen", "karteien/Leer.vk"});
    QStringList suggested;
    FileDialogUser user([&](QFileDialog& dialog) {
        PickFilterByKeys(dialog, 2);
        suggested = dialog.selectedFiles();
        TypeNameAndEnter(dialog, "paket");
    });
    PressInWindow(Qt::Key_E);
    EXPECT_TRUE(user.Acted());
    EXPECT_EQ(suggested, QStringList({Q(dir / "karteien/Leer.apkg")}));
    // An Anki package is a zip archive with an SQLite database in it, so the test unpacks the
    // written file and queries the notes themselves.
    const SqliteFile db(ZipEntries(ReadBytes(dir / "karteien/paket.apkg"))["collection.anki2"]);
    // The original four records less the header give 3 notes; the added card without a front must
    // not be among them.
    EXPECT_EQ(db.Value("select count(*) from notes"), std::to_string(EnglishCards().size() - 1));
    // The card left out is no error: it is listed in the findings panel below the table, and no
    // message box appears.
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('\n').toStdString();

    ASSERT_TRUE(parts.Findings()->isVisible());
    EXPECT_EQ(parts.Findings()->Summary->text(),
              "Nicht exportiert, weil Anki Karten ohne Vorderseite nicht nimmt: 1 Karte");
    ASSERT_EQ(parts.Findings()->List->count(), 1);
    EXPECT_TRUE(parts.Findings()->List->item(0)->text().startsWith("Stelle 4: Die Vorderseite ist leer"));
}

// A card file named collection.vk: the dialog offers a package name that
// Anki does not take for a whole collection, refuses one that it does, and
// the check box gives each note its reverse card.
TEST_F(ViewerTest, ExportsBothDirectionsUnderANameAnkiDoesNotTakeForItsCollection)
{
    WriteCards(dir / "karteien/collection.vk", EnglishCards());
    OpenStartFile(window, {"kt_zeigen", "karteien/collection.vk"});
    QStringList suggested;
    // Starts as true so that the check below fails if the dialog's function never ran.
    bool enabledForCsv = true;
    {
        // The inner block ends this dialog user before the second export sets up its own.
        FileDialogUser user([&](QFileDialog& dialog) {
            auto* both = dialog.findChild<QCheckBox*>("BothDirections");
            ASSERT_NE(both, nullptr);
            // Taken before the filter is changed, while the dialog still stands on CSV, where a
            // reverse card has no meaning and the box must be disabled.
            enabledForCsv = both->isEnabled();
            PickFilterByKeys(dialog, 2);
            suggested = dialog.selectedFiles();
            // A check box reacts only over its mark and label, not over the whole width a layout
            // may give it. Five pixels from the left edge hits the mark however wide the box is.
            QTest::mouseClick(both, Qt::LeftButton, {}, QPoint(5, both->height() / 2));
            TypeNameAndEnter(dialog, "beide");
        });
        PressInWindow(Qt::Key_E);
        EXPECT_TRUE(user.Acted());
    }
    EXPECT_FALSE(enabledForCsv);
    // The card file's own name would give collection.apkg, the very name that is refused further
    // down, so the suggestion carries a prefix.
    EXPECT_EQ(suggested.join(' ').toStdString(), Q(dir / "karteien/Kartei-collection.apkg").toStdString());
    const SqliteFile db(ZipEntries(ReadBytes(dir / "karteien/beide.apkg"))["collection.anki2"]);
    // The keys of the models object are the note type ids. A second note type would add its id
    // after a comma, so equality proves that the two-way type is the only one.
    EXPECT_EQ(db.Value("select group_concat(key) from json_each((select models from col))"),
              std::to_string(kKarteiBothNotetypeId));
    // Within a note, ord 0 is the first card and ord 1 the second, here the reverse. With the
    // header left out that makes 3.
    EXPECT_EQ(db.Value("select count(*) from cards where ord = 1"),
              std::to_string(EnglishCards().size() - 1));
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('\n').toStdString();

    FileDialogUser user([&](QFileDialog& dialog) {
        PickFilterByKeys(dialog, 2);
        TypeNameAndEnter(dialog, "collection");
    });
    // The same export again, now under the forbidden name: typed without an ending, it is
    // completed to collection.apkg and must be refused with nothing written.
    PressInWindow(Qt::Key_E);
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_EQ(messages.texts[0].toStdString(),
              "„" + (dir / "karteien/collection.apkg")
                  + "“: Eine Datei dieses Namens nimmt Anki als ganze Sammlung und ersetzt damit die eigene. "
                    "Bitte einen anderen Namen wählen, etwa „Kartei-collection.apkg“.");
    EXPECT_FALSE(std::filesystem::exists(dir / "karteien/collection.apkg"));
}

TEST_F(ViewerTest, ExportAsksBeforeReplacingAFileAndRefusesACardFileName)
{
    OpenStartFile(window, {"kt_zeigen", "karteien/Englisch.vk"});
    WriteBytes(dir / "karteien/ausgabe.csv", "bleibt");
    {
        // Set up before the dialog user, so that it is ready when Qt's question about replacing
        // the file appears on top of the dialog.
        MessageBoxReader question;
        FileDialogUser user([&](QFileDialog& dialog) { TypeNameAndEnter(dialog, "ausgabe"); });
        PressInWindow(Qt::Key_E);
        EXPECT_TRUE(question.shown);
        // Only "ausgabe" was typed. The question names ausgabe.csv, so the ending is added before
        // Qt looks whether the file exists; otherwise the existing file would be overwritten
        // unasked.
        EXPECT_TRUE(question.text.contains("ausgabe.csv")) << question.text.toStdString();
    }
    EXPECT_EQ(ReadBytes(dir / "karteien/ausgabe.csv"), "bleibt");

    // Refused at once, before Qt could ask whether to replace it, and the
    // dialog stays open for another name.
    WriteBytes(dir / "karteien/kopie.vk", "bleibt");
    // Kept to compare at the end, since one of the cases types the name of the very file that is
    // open.
    const std::string shown = ReadBytes(dir / "karteien/Englisch.vk");
    // The first two names exist and the third does not, so the refusal hangs on the name alone. An
    // ending that merely begins with .vk, such as .vkx, is refused as well.
    const struct {
        const char* typed;
        QString refusal;
    } cases[] = {
        {"kopie.vk", "„" + Q(dir / "karteien/kopie.vk") + "“ ist der Name einer Kartei"},
        {"Englisch.vk", "„" + Q(dir / "karteien/Englisch.vk") + "“ ist der Name einer Kartei"},
        {"neu.vkx", "„" + Q(dir / "karteien/neu.vkx") + "“ ist der Name einer Kartei"},
    };
    for (const auto& c : cases) {
        messages.texts.clear();
        MessageBoxReader question;
        bool stayedOpen = false;
        FileDialogUser user([&](QFileDialog& dialog) {
            TypeNameAndEnter(dialog, c.typed);
            // Must be read inside the function, straight after Enter, because once the key press
            // has returned the dialog is gone either way.
            stayedOpen = dialog.isVisible();
        });
        PressInWindow(Qt::Key_E);
        EXPECT_FALSE(question.shown) << c.typed << ": " << question.text.toStdString();
        EXPECT_TRUE(stayedOpen) << c.typed;
        ASSERT_EQ(messages.texts.size(), 1) << c.typed;
        EXPECT_TRUE(messages.texts[0].startsWith(c.refusal)) << messages.texts[0].toStdString();
    }
    EXPECT_EQ(ReadBytes(dir / "karteien/kopie.vk"), "bleibt");
    EXPECT_EQ(ReadBytes(dir / "karteien/Englisch.vk"), shown);
    EXPECT_FALSE(std::filesystem::exists("karteien/neu.vkx"));
}

TEST_F(ViewerTest, CheckListsTheFindingsAndAClickedFindingSelectsItsRecord)
{
    std::vector<TKarte> cards = EnglishCards();
    // The record at position 2 now carries number 9, so its number no longer fits its place in the
    // file.
    cards[2].SetNummer(9);
    WriteCards(dir / "karteien/Falsch.vk", cards);
    OpenStartFile(window, {"kt_zeigen", "karteien/Falsch.vk"});
    EXPECT_FALSE(parts.Findings()->isVisible());
    parts.CheckAction()->trigger();
    ASSERT_TRUE(parts.Findings()->isVisible());
    CardFile file;
    file.records = cards;
    // The expected findings come from the check itself. The test therefore covers how the panel
    // shows them and not which rules are checked.
    const std::vector<Finding> expected = CheckCardFile(file);
    ASSERT_EQ(parts.Findings()->List->count(), static_cast<int>(expected.size()));
    int atRecord2 = -1;
    // Compares the list entry by entry in the order of the check, and notes the row of a finding
    // about position 2 to click on later. If there are several, the last one is used.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(parts.Findings()->List->item(static_cast<int>(i))->text(),
                  QString("Stelle %1: ").arg(expected[i].position) + Q(expected[i].text));
        if (expected[i].position == 2)
            atRecord2 = static_cast<int>(i);
    }
    ASSERT_GE(atRecord2, 0) << "no finding about the misnumbered card";

    // The row is shown again when the search hides it.
    parts.Search()->setText("Käse");
    // The search for "Käse" leaves card 1 in view and hides card 2, so the click can select its
    // record only after the search has been cleared.
    QListWidgetItem* finding = parts.Findings()->List->item(atRecord2);
    QTest::mouseClick(parts.Findings()->List->viewport(), Qt::LeftButton, {},
                      parts.Findings()->List->visualItemRect(finding).center());
    EXPECT_EQ(parts.Search()->text(), "");
    EXPECT_EQ(SelectedPosition(), "2");

    // Another file is checked as it opens while the findings are shown.
    OpenStartFile(window, {"kt_zeigen", "karteien/Englisch.vk"});
    EXPECT_EQ(parts.Findings()->Summary->text(),
              "Die Prüfung hat nichts gefunden: die Kartei ist in Ordnung.");
    EXPECT_FALSE(parts.Findings()->List->isVisible());
}

TEST_F(ViewerTest, SearchAndQuitByTheirKeys)
{
    OpenStartFile(window, {"kt_zeigen", "karteien/Englisch.vk"});
    // Puts the focus on the table first, so that Ctrl+F has something to change.
    parts.Table()->setFocus();
    PressInWindow(Qt::Key_F);
    EXPECT_EQ(QApplication::focusWidget(), parts.Search());
    // Capitals find the small "street" on the back of card 2: the search covers both sides and
    // ignores case.
    QTest::keyClicks(parts.Search(), "STREET");
    EXPECT_EQ(ShownPositions(), QStringList({"2"}));
    EXPECT_EQ(parts.CountLabel()->text(), "1 von 3 Karten");
    // The header card, found and shown, is not counted.
    QTest::keyClick(parts.Search(), Qt::Key_Escape);
    QTest::keyClicks(parts.Search(), "grundwortschatz");
    EXPECT_EQ(ShownPositions(), QStringList({"Kopfkarte"}));
    EXPECT_EQ(parts.CountLabel()->text(), "0 von 3 Karten");
    PressInWindow(Qt::Key_Q);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(ViewerTest, RemembersTheLastFiveFilesNewestFirst)
{
    QStringList opened;
    // Six files for a list of five, so the oldest has to drop out.
    for (const char* name : {"a.vk", "b.vk", "c.vk", "d.vk", "e.vk", "f.vk"}) {
        WriteCards(dir / name, NumberedCards(1));
        OpenStartFile(window, {"kt_zeigen", name});
        // Newest first, as in the list itself: after the loop, index 0 is f.vk and index 5 is
        // a.vk.
        opened.prepend(Q(dir / name));
    }
    OpenStartFile(window, {"kt_zeigen", "c.vk"});
    // Opening c.vk again moves it to the front instead of listing it twice. From f, e, d, c, b the
    // order becomes c, f, e, d, b, and a.vk is gone.
    const QStringList expected = {opened[3], opened[0], opened[1], opened[2], opened[4]};
    EXPECT_EQ(RecentFiles(settings).Files(), expected);

    // A new start offers them; an entry opens its file.
    ViewerWindow next(files, settings);
    const ViewerParts nextParts(next);
    const QList<QAction*> entries = nextParts.RecentMenu()->actions();
    ASSERT_EQ(entries.size(), 5);
    // The ampersand makes the digit the entry's access key. The second entry is f.vk, which c.vk
    // pushed down from the first place.
    EXPECT_EQ(entries[1]->text(), "&2 " + opened[0]);
    entries[1]->trigger();
    EXPECT_EQ(next.FileName(), opened[0]);
}

TEST_F(ViewerTest, OpensADroppedFile)
{
    // The events hold just a pointer to the mime data, so it must outlive both of them.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(Q(dir / "karteien/Englisch.vk"))});
    QDragEnterEvent enter({10, 10}, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&window, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop({10, 10}, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&window, &drop);
    EXPECT_EQ(window.FileName(), Q(dir / "karteien/Englisch.vk"));

    // Plain text that happens to be the name of a card file is not a file and must be refused when
    // it enters the window.
    QMimeData text;
    text.setText("Englisch.vk");
    QDragEnterEvent refused({10, 10}, Qt::CopyAction, &text, Qt::LeftButton, {});
    QApplication::sendEvent(&window, &refused);
    EXPECT_FALSE(refused.isAccepted());
}

TEST_F(ViewerTest, BeforeAFileIsOpenTheTablesPlaceSaysHowToOpenOne)
{
    EXPECT_TRUE(parts.EmptyOpenButton()->isVisible());
    EXPECT_FALSE(parts.Table()->isVisible());
    EXPECT_EQ(parts.EmptyOpenButton()->text() + " " + parts.EmptyHint()->text(),
              "Öffnen… oder eine Kartei hierher ziehen");
    // With no file shown there is no folder to start from, so the test sets one; the bare name
    // typed in the dialog is looked up there.
    window.OpenDialog1.InitialDir = Q(dir / "karteien");
    FileDialogUser user([&](QFileDialog& dialog) { TypeNameAndEnter(dialog, "Englisch.vk"); });
    QTest::mouseClick(parts.EmptyOpenButton(), Qt::LeftButton);
    EXPECT_TRUE(user.Acted());
    EXPECT_EQ(window.windowTitle(), "Englisch.vk – 3 Karten – Karteiansicht");
    EXPECT_TRUE(parts.Table()->isVisible());
    EXPECT_FALSE(parts.EmptyOpenButton()->isVisible());
}

TEST_F(ViewerTest, ShowsOneLineACardAndTheSelectedCardInFullBelow)
{
    // One card of six lines a side among 39 of one line.
    std::vector<TKarte> cards = {TextCard(0, {"Gemischt"}, {"Kopf"})};
    // With the header at index 0 this gives 40 records whose index, position and number agree,
    // which the row numbers used below rely on.
    for (std::uint16_t k = 1; k < 40; ++k)
        cards.push_back(TextCard(k, {"Wort " + std::to_string(k)}, {"word " + std::to_string(k)}));
    cards[7] = TextCard(7, {"sein", "ich bin", "du bist", "er ist", "wir sind", "sie sind"},
                        {"to be", "I am", "you are", "he is", "we are", "they are"});
    // Values other than the default, so that the line of facts below the table proves it reads
    // them from this card.
    cards[7].Gedreht = 1;
    cards[7].Hinten.Marke = 3;
    WriteCards(dir / "gemischt.vk", cards);
    OpenStartFile(window, {"kt_zeigen", "gemischt.vk"});

    const int height = parts.Table()->rowHeight(0);
    // Less than two lines of text high. The loop after it then shows that the card of six lines
    // gets no taller row than the others.
    EXPECT_LT(height, 2 * parts.Table()->fontMetrics().lineSpacing());
    for (int row = 1; row < parts.Table()->model()->rowCount(); ++row)
        ASSERT_EQ(parts.Table()->rowHeight(row), height) << "row " << row;
    EXPECT_EQ(parts.Table()->model()->index(7, CardTableModel::Vorn).data().toString(),
              "sein · ich bin · du bist · er ist · wir sind · sie sind");
    // A screen shows many cards, not five.
    EXPECT_GE(parts.Table()->rowAt(parts.Table()->viewport()->height() - 1), 12);

    ClickRow(7);
    EXPECT_EQ(parts.Detail()->Front->toPlainText(), "sein\nich bin\ndu bist\ner ist\nwir sind\nsie sind");
    EXPECT_EQ(parts.Detail()->Back->toPlainText(), "to be\nI am\nyou are\nhe is\nwe are\nthey are");
    EXPECT_EQ(parts.Detail()->Facts->text(),
              "Position 7 · Nummer 7 · Gedreht ja · Marke vorn 0 · Marke hinten 3");
    EXPECT_FALSE(parts.Detail()->Front->isReadOnly());
    // Every line fits without scrolling.
    EXPECT_FALSE(parts.Detail()->Front->verticalScrollBar()->isVisible());
    // A pane squeezed to nothing would show no scroll bar either, so the check before it counts
    // only together with this one.
    EXPECT_GT(parts.Detail()->height(), 0);

    // The card stays shown while a search keeps it, and goes when the search hides it.
    parts.Search()->setText("ICH BIN");
    EXPECT_EQ(ShownPositions(), QStringList({"7"}));
    // The matching row moves from row 7 to row 0, yet the same card must stay selected and shown
    // in the pane.
    EXPECT_EQ(SelectedPosition(), "7");
    EXPECT_EQ(parts.Detail()->Facts->text().left(10), "Position 7");
    parts.Search()->setText("Wort 1");
    EXPECT_EQ(parts.Detail()->Facts->text(), "Keine Karte gewählt");
}

TEST_F(ViewerTest, SearchFoldsLetterCaseAndSharpSAndEscapeClearsIt)
{
    OpenStartFile(window, {"kt_zeigen", "karteien/Englisch.vk"});
    // The cases fix the folding rules: ß equals ss, and ä may be typed as ae but not as a, so
    // "Kaese" finds card 1 and "Kase" finds nothing. A search runs on across the lines of one
    // side, as in "straße die", but not from the front to the back, as "käse cheese" shows.
    const struct {
        QString typed;
        QStringList positions;
    } cases[] = {
        {"STRASSE", {"2"}},
        {"strasse", {"2"}},
        {"Straße", {"2"}},
        {"STRAßE", {"2"}},
        {"käse", {"1"}},
        {"KÄSE", {"1"}},
        {"Kase", {}},
        {"übung", {"3"}},
        {"UEBUNG", {"3"}},
        {"Kaese", {"1"}},
        {"Kae", {"1"}},
        {"straße die", {"2"}},
        {"STRASSE DIE STRASSEN", {"2"}},
        {"käse cheese", {}},
        {"e", {"Kopfkarte", "1", "2", "3"}},
    };
    parts.Search()->setFocus();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        Type(parts.Search(), c.typed);
        EXPECT_EQ(ShownPositions(), c.positions);
        // Clears the field through the key under test, which also leaves it empty for the next
        // case.
        QTest::keyClick(parts.Search(), Qt::Key_Escape);
        EXPECT_EQ(parts.Search()->text(), "");
        EXPECT_EQ(ShownPositions(), QStringList({"Kopfkarte", "1", "2", "3"}));
    }
}

TEST_F(ViewerTest, CtrlCCopiesTheSelectedCardsFrontTabBackOneALine)
{
    OpenStartFile(window, {"kt_zeigen", "karteien/Englisch.vk"});
    parts.Table()->sortByColumn(CardTableModel::Vorn, Qt::DescendingOrder);
    // The header card stays on top even in descending order; it takes no part in the sorting.
    ASSERT_EQ(ShownPositions(), QStringList({"Kopfkarte", "3", "2", "1"}));
    ClickRow(1);
    // Row 3 is added before row 2 on purpose, so the order of selection differs from the order
    // shown and the copied text reveals which one was followed.
    ClickRow(3, Qt::ControlModifier);
    ClickRow(2, Qt::ControlModifier);
    // Emptied first, so that text left from earlier cannot be mistaken for the copy.
    QApplication::clipboard()->clear();
    QTest::keyClick(parts.Table(), Qt::Key_C, Qt::ControlModifier);
    // In the order shown.
    EXPECT_EQ(QApplication::clipboard()->text(),
              "Übung\texercise\nStraße · die Straßen\tstreet · streets\nKäse\tcheese\n");

    // In the search field Ctrl+C copies the field's text.
    parts.Search()->setText("Käs");
    parts.Search()->selectAll();
    parts.Search()->setFocus();
    QTest::keyClick(parts.Search(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "Käs");
}

// The page sorts these fronts in the same order (web/tests/viewer.test.mjs).
TEST_F(ViewerTest, AClickOnTheFrontsHeaderSortsTrickyFrontsAsThePageDoes)
{
    // Supplies both the card file and the positions in the order its fronts must sort into.
    const SortedFronts fronts = ReadSortedFronts();
    WriteCards(dir / "karteien/Sortiert.vk", fronts.file.records);
    OpenStartFile(window, {"kt_zeigen", "karteien/Sortiert.vk"});
    QHeaderView* columns = parts.Table()->horizontalHeader();
    ClickTitle(columns, CardTableModel::Vorn);
    // Makes sure the click really sorted by this column. Otherwise a wrong order below could be
    // mistaken for a fault of the comparison.
    ASSERT_EQ(columns->sortIndicatorSection(), CardTableModel::Vorn);
    ASSERT_EQ(columns->sortIndicatorOrder(), Qt::AscendingOrder);
    // The header card leads and is not part of the expected order, so it is put in front by hand.
    QStringList expected{"Kopfkarte"};
    for (const std::uint32_t position : fronts.order)
        expected << QString::number(position);
    EXPECT_EQ(ShownPositions(), expected);
}

TEST_F(ViewerTest, TheHeadersMenuHidesTheNarrowColumns)
{
    OpenStartFile(window, {"kt_zeigen", "karteien/Englisch.vk"});
    QHeaderView* columns = parts.Table()->horizontalHeader();
    // A right click is sent as the event it causes, with the local point and the same point on the
    // screen.
    QContextMenuEvent click(QContextMenuEvent::Mouse, {5, 5}, columns->viewport()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(columns->viewport(), &click);
    ASSERT_TRUE(parts.ColumnMenu()->isVisible());
    QStringList entries;
    for (QAction* entry : parts.ColumnMenu()->actions()) {
        entries << entry->text();
        EXPECT_TRUE(entry->isChecked()) << entry->text().toStdString();
    }
    // The front and back columns are missing from the menu, so it offers no way to hide the cards'
    // texts.
    EXPECT_EQ(entries, QStringList({"Position", "Nummer", "Gedreht", "Marke vorn", "Marke hinten"}));
    // Triggering a checked entry unchecks it and so hides its column; index 3 is "Marke vorn" in
    // the list above.
    parts.ColumnMenu()->actions()[3]->trigger();
    // Trigger does not close an open popup as a real click would, so it is closed by hand.
    parts.ColumnMenu()->hide();
    EXPECT_TRUE(columns->isSectionHidden(CardTableModel::MarkeVorn));
    EXPECT_FALSE(columns->isSectionHidden(CardTableModel::Gedreht));

    // The sides take the width; the rest stay narrow.
    const int sides
        = columns->sectionSize(CardTableModel::Vorn) + columns->sectionSize(CardTableModel::Hinten);
    EXPECT_GT(sides, columns->width() / 2);
    for (const int narrow : {CardTableModel::Position, CardTableModel::Nummer, CardTableModel::Gedreht})
        EXPECT_LT(columns->sectionSize(narrow), columns->width() / 8) << narrow;
}

TEST_F(ViewerTest, TheNextWindowStartsWithTheColumnsSortSplitAndPlaceTheLastOneClosedWith)
{
    OpenStartFile(window, {"kt_zeigen", "karteien/Englisch.vk"});
    QHeaderView* columns = parts.Table()->horizontalHeader();
    parts.ColumnMenu()->actions()[0]->trigger(); // Position
    columns->resizeSection(CardTableModel::Nummer, 97);
    parts.Table()->sortByColumn(CardTableModel::Vorn, Qt::DescendingOrder);
    window.resize(700, 500);
    parts.Splitter()->setSizes({200, 180, 0});
    // The splitter fits the wished sizes to the room it has, so the sizes it really took are the
    // ones to compare with later.
    const QList<int> split = parts.Splitter()->sizes();
    // The next window must be built after this, since it takes its layout from the settings that
    // the closing window leaves behind.
    window.close();

    ViewerWindow next(files, settings);
    const ViewerParts nextParts(next);
    ShowActive(next);
    QHeaderView* restored = nextParts.Table()->horizontalHeader();
    EXPECT_TRUE(restored->isSectionHidden(CardTableModel::Position));
    EXPECT_FALSE(restored->isSectionHidden(CardTableModel::Nummer));
    EXPECT_EQ(restored->sectionSize(CardTableModel::Nummer), 97);
    EXPECT_EQ(restored->sortIndicatorSection(), CardTableModel::Vorn);
    EXPECT_EQ(restored->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_EQ(next.size(), QSize(700, 500));
    // The split is compared only once a file is open, the state in which the first window was
    // closed.
    OpenStartFile(next, {"kt_zeigen", "karteien/Englisch.vk"});
    EXPECT_EQ(nextParts.Splitter()->sizes(), split);
    // The rows show that the restored sorting also applies to a file opened afterwards: descending
    // fronts, with the header card "Englisch" still on top.
    QStringList fronts;
    for (int row = 0; row < nextParts.Table()->model()->rowCount(); ++row)
        fronts << nextParts.Table()->model()->index(row, CardTableModel::Vorn).data().toString();
    EXPECT_EQ(fronts, QStringList({"Englisch", "Übung", "Straße · die Straßen", "Käse"}));
}

TEST_F(ViewerTest, MessageBoxesAndTheAboutBoxCarryTheWindowsName)
{
    // The fixture does not run this set-up of the application, so it is called here before any box
    // is opened.
    SetUpViewerApplication();
    OpenStartFile(window, {"kt_zeigen", "fehlt.vk"});
    EXPECT_EQ(messages.titles, QStringList({"Karteiansicht"}));

    MessageBoxReader about;
    // Finds the entry by its place: the first one of the last menu. An entry put before it, or a
    // menu added behind, would make this trigger something else.
    window.menuBar()->actions().back()->menu()->actions().front()->trigger();
    EXPECT_TRUE(about.shown);
    EXPECT_EQ(about.title, "Über Karteiansicht");
    for (const char* says : {"Karteiansicht", KT_VERSION, "lerno sermo", "kt_wandeln", "Lizenz"})
        EXPECT_TRUE(about.text.contains(says)) << says << " in " << about.text.toStdString();
}

TEST_F(ViewerTest, ClicksOnAColumnsTitleSortItUpThenDownThenBackInTheFilesOrder)
{
    // The backs: cheese, street · streets, exercise.
    const QStringList file{"Kopfkarte", "1", "2", "3"};
    // Sorted by the back: cheese is card 1, exercise card 3, street card 2. Descending turns the
    // three round and leaves the header card on top.
    const QStringList up{"Kopfkarte", "1", "3", "2"};
    const QStringList down{"Kopfkarte", "2", "3", "1"};
    // A header state that an older viewer saved: its titles took no click.
    QHeaderView older(Qt::Horizontal);
    CardTableModel model;
    older.setModel(&model);
    // A saved header state includes whether titles can be clicked, so restoring this one would
    // switch the clicks off unless the viewer turns them on again afterwards.
    older.setSectionsClickable(false);
    older.setSortIndicatorClearable(true);
    older.setSortIndicatorShown(true);
    older.setSortIndicator(CardTableModel::Hinten, Qt::AscendingOrder);
    const QByteArray olderState = older.saveState();

    // The older state is already sorted upwards by the back, so its first click leads down and its
    // second to the file's order. The fresh window begins one step earlier in the same round.
    struct Case {
        const char* settings;
        QByteArray state;
        std::vector<QStringList> clicked; // the rows shown at the start, then after each click
    } cases[] = {
        {"fresh", {}, {file, up, down, file, up}},
        {"saved by an older viewer", olderState, {up, down, file, up}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        // Each case has its own settings file, named after it, so that nothing saved by one window
        // reaches the next.
        QSettings own(Q(dir / (std::string(c.settings) + ".ini")), QSettings::IniFormat);
        // The state has to be stored before the window is built on these settings. For the fresh
        // case the key stays absent, as on a first start.
        if (!c.state.isEmpty())
            own.setValue("spalten", c.state);
        ViewerWindow viewer(files, own);
        const ViewerParts viewerParts(viewer);
        ShowActive(viewer);
        OpenStartFile(viewer, {"kt_zeigen", "karteien/Englisch.vk"});
        EXPECT_EQ(::ShownPositions(viewerParts.Table()), c.clicked.front());
        // Entry 0 is the state before any click and was checked above, so entry k is what the
        // table must show after k clicks.
        for (std::size_t k = 1; k < c.clicked.size(); ++k) {
            ClickTitle(viewerParts.Table()->horizontalHeader(), CardTableModel::Hinten);
            EXPECT_EQ(::ShownPositions(viewerParts.Table()), c.clicked[k]) << "after click " << k;
        }
    }
}
