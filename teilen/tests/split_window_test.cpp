#include "kt_teilenU.h"
#include "testing/card_files.h"
#include "testing/countdown_driver.h"
#include "testing/driven_window.h"
#include "testing/failing_files.h"
#include "testing/fault_matrix.h"
#include "testing/modal_user.h"
#include "testing/window_driver.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

namespace {

class SplitTest : public testing::Test {
protected:
    TempDir dir;
    CapturedMessages messages;
    FailingFiles files;
    TSplit window{files};
    DialogAnswers dialog;
    CountdownDriver countdown{window};
    std::string source;

    void SetUp() override
    {
        std::filesystem::create_directory("karteien");
        WriteCards(dir / "karteien/Englisch.vk", NumberedCards(5));
        source = ReadBytes(dir / "karteien/Englisch.vk");
        ShowActive(window);
    }

    void Choose(const std::string& name)
    {
        dialog.Choose(dir / ("karteien/" + name));
        window.StartB->click();
    }

    std::string Karteien(const std::string& name) const { return dir / ("karteien/" + name); }

    std::size_t FilesInKarteien() const
    {
        return static_cast<std::size_t>(
            std::distance(std::filesystem::directory_iterator(dir / "karteien"), {}));
    }

    // State 3: the number field and OK shown, the source fixed.
    void ExpectNumberWanted()
    {
        EXPECT_FALSE(window.StartB->isEnabled());
        EXPECT_TRUE(window.NummerE->isVisible());
        EXPECT_TRUE(window.NummerBB->isVisible());
        EXPECT_EQ(window.erledigtL->Caption(), "Ab welcher Nummer trennen?");
        EXPECT_TRUE(countdown.shown.isEmpty());
        EXPECT_FALSE(window.Closed());
    }

    // State 5 reached and the window closed.
    void ExpectCountedDownAndClosed(const QString& status)
    {
        EXPECT_EQ(window.erledigtL->Caption(), status);
        EXPECT_FALSE(window.NummerE->isVisible());
        EXPECT_FALSE(window.NummerBB->isVisible());
        EXPECT_FALSE(window.StartB->isEnabled());
        EXPECT_EQ(countdown.shown, TenToOne());
        EXPECT_TRUE(window.Closed());
    }
};

} // namespace

TEST_F(SplitTest, OpensWithTheNumberFieldHiddenAndTheFocusOnStart)
{
    EXPECT_EQ(window.windowTitle(), "lerno-split");
    EXPECT_EQ(window.Label1->Caption(), "lerno sermo - Karteitrennung");
    EXPECT_EQ(window.erledigtL->Caption(), "");
    EXPECT_EQ(window.zzL->Caption(), "");
    EXPECT_EQ(window.StartB->Caption(), "Start");
    EXPECT_EQ(window.EndeB->Caption(), "Ende");
    EXPECT_EQ(window.NummerE->Text(), "0");
    EXPECT_EQ(window.NummerBB->Caption(), "OK");
    EXPECT_FALSE(window.NummerE->isVisible());
    EXPECT_FALSE(window.NummerBB->isVisible());
    EXPECT_TRUE(window.StartB->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), window.StartB);
    QTest::keyClick(window.StartB, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), window.EndeB);
    EXPECT_EQ(window.Timer1.Interval(), 500);

    EXPECT_EQ(window.size(), QSize(490 - kFrameWidth, 446 - kFrameHeight));
    EXPECT_EQ(window.Label1->geometry(), QRect(24, 16, 433, 33));
    EXPECT_EQ(window.erledigtL->geometry(), QRect(8, 304, 465, 25));
    EXPECT_EQ(window.zzL->geometry(), QRect(200, 344, 81, 29));
    EXPECT_EQ(window.StartB->geometry(), QRect(32, 344, 153, 33));
    EXPECT_EQ(window.EndeB->geometry(), QRect(296, 344, 153, 33));
    EXPECT_EQ(window.NummerE->geometry(), QRect(192, 344, 97, 21));
    EXPECT_EQ(window.NummerBB->geometry(), QRect(192, 376, 97, 25));
    EXPECT_EQ(window.palette().color(QPalette::Window), Colors::clPurple);
    EXPECT_EQ(window.Label1->palette().color(QPalette::Window), Colors::clBtnFace);
    EXPECT_EQ(window.Label1->palette().color(QPalette::WindowText), Colors::clPurple);
    EXPECT_EQ(window.zzL->palette().color(QPalette::WindowText), Colors::clFuchsia);
    EXPECT_TRUE(window.Label1->font().bold());
    EXPECT_EQ(window.zzL->font().pixelSize(), 19);
}

TEST_F(SplitTest, ActivationResetsTheTicks)
{
    TSplit second(files);
    countdown.ticks.Tick(second.Timer1);
    countdown.ticks.Tick(second.Timer1);
    EXPECT_EQ(second.Ticks, 2);
    second.show();
    EXPECT_EQ(second.Ticks, 0);
}

TEST_F(SplitTest, EnterInTheNumberFieldDividesBesideTheSourceAndCountsDown)
{
    Choose("Englisch.vk");
    EXPECT_EQ(dialog.lastFilter, "Vokabel-Karteien |*.v*");
    EXPECT_EQ(dialog.lastInitialDir, ".");
    ExpectNumberWanted();
    EXPECT_EQ(QApplication::focusWidget(), window.NummerE);
    EXPECT_EQ(window.NummerE->selectedText(), "0");

    QTest::keyClicks(window.NummerE, "3");
    QTest::keyClick(window.NummerE, Qt::Key_Return);
    EXPECT_EQ(ReadBytes(Karteien("Englisch.vs1")), source.substr(0, 3 * 738));
    EXPECT_EQ(ReadBytes(Karteien("Englisch.vs2")).size(), 4u * 738);
    EXPECT_EQ(ReadBytes(Karteien("Englisch.vk")), source);
    ExpectCountedDownAndClosed("...erledigt!");
    EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_F(SplitTest, EnterDuringTheCountdownAfterADivisionByEnterStartsNothingAgain)
{
    Choose("Englisch.vk");
    countdown.actionAtStep[3] = [&] { QTest::keyClick(window.windowHandle(), Qt::Key_Return); };
    QTest::keyClicks(window.NummerE, "3");
    QTest::keyClick(window.windowHandle(), Qt::Key_Return);
    ExpectCountedDownAndClosed("...erledigt!");
}

// Under a window manager the window gets the focus back after the file dialog
// and again later: the number field keeps it, and once the division has hidden
// it, Enter during the countdown finds no button.
TEST(SplitWindow, EnterAfterTheDialogAndAnActivationDividesOnceAndCountsDownOnce)
{
    TempDir dir;
    WriteCards(dir / "Englisch.vk", NumberedCards(5));
    TSplit window;
    CountdownDriver countdown(window);
    ShowActive(window);
    ClickAndChooseInRealDialog(window.StartB, "Englisch.vk");
    ActivateAgain(window);
    EXPECT_EQ(QApplication::focusWidget(), window.NummerE);
    countdown.actionAtStep[1] = [&] {
        ActivateAgain(window);
        QTest::keyClick(window.windowHandle(), Qt::Key_Return);
    };
    QTest::keyClicks(window.NummerE, "3");
    QTest::keyClick(window.windowHandle(), Qt::Key_Return);
    EXPECT_EQ(window.erledigtL->Caption(), "...erledigt!");
    EXPECT_EQ(countdown.shown, TenToOne());
    EXPECT_TRUE(window.Closed());
}

TEST_F(SplitTest, OkWithTheNumberLeftAtZeroRefusesWritingNothingAndEnds)
{
    Choose("Englisch.vk");
    window.NummerBB->click();
    EXPECT_FALSE(std::filesystem::exists(Karteien("Englisch.vs1")));
    EXPECT_FALSE(std::filesystem::exists(Karteien("Englisch.vs2")));
    ExpectCountedDownAndClosed("...abgewürgt!");
}

TEST_F(SplitTest, AnEntryThatIsNoNumberIsShownAndACorrectedOneDivides)
{
    Choose("Englisch.vk");
    for (const QString& entry : {QString("abc"), QString(), QString("<b>5</b>")}) {
        window.NummerE->SetText(entry);
        files.ClearLog();
        window.NummerBB->click();
        EXPECT_EQ(messages.texts.back(), "'" + entry + "' ist kein gültiger Integerwert.");
        EXPECT_TRUE(files.Log().empty()) << "nothing read or written";
        ExpectNumberWanted();
        EXPECT_EQ(window.NummerE->Text(), entry);
    }
    EXPECT_EQ(messages.titles.front(), "kt_teilen_window_tests");

    window.NummerE->SetText("2");
    window.NummerBB->click();
    EXPECT_EQ(ReadBytes(Karteien("Englisch.vs1")), source.substr(0, 2 * 738));
    ExpectCountedDownAndClosed("...erledigt!");
}

TEST_F(SplitTest, FailuresLeaveTheNumberWantedAndOkCanBePressedAgain)
{
    Choose("Fehlt.vk");
    ExpectNumberWanted();
    window.NummerE->SetText("2");
    window.NummerBB->click();
    window.NummerBB->click();
    const QString missing
        = "Die Datei \u201E" + QString::fromStdString(Karteien("Fehlt.vk")) + "\u201C wurde nicht gefunden.";
    EXPECT_EQ(messages.texts, QStringList({missing, missing}));
    ExpectNumberWanted();
    EXPECT_EQ(FilesInKarteien(), 1u);
}

TEST_F(SplitTest, AnUnwritableOutputIsShownAndARetryDivides)
{
    Choose("Englisch.vk");
    window.NummerE->SetText("2");
    files.FailNext("create", EACCES, 1); // the second output
    window.NummerBB->click();
    EXPECT_EQ(messages.texts,
              QStringList("Zugriff auf die Datei \u201E" + QString::fromStdString(Karteien("Englisch.vs2"))
                          + "\u201C verweigert."));
    ExpectNumberWanted();
    EXPECT_EQ(window.NummerE->Text(), "2");

    window.NummerBB->click();
    EXPECT_EQ(ReadBytes(Karteien("Englisch.vs2")).size(), 5u * 738);
    ExpectCountedDownAndClosed("...erledigt!");
}

TEST_F(SplitTest, AFileThatAnOutputWouldOverwriteIsRefusedAtTheChoice)
{
    WriteCards(Karteien("Alt.vs2"), NumberedCards(2));
    const std::string before = ReadBytes(Karteien("Alt.vs2"));
    Choose("Alt.vs2");
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(messages.texts.front().contains("wäre die gewählte Datei"));
    EXPECT_EQ(window.erledigtL->Caption(), "Kartei?");
    EXPECT_TRUE(window.StartB->isEnabled());
    EXPECT_FALSE(window.NummerE->isVisible());
    EXPECT_EQ(ReadBytes(Karteien("Alt.vs2")), before);
    EXPECT_FALSE(std::filesystem::exists(Karteien("Alt.vs1")));

    Choose("Englisch.vk");
    ExpectNumberWanted();
}

TEST_F(SplitTest, AFileOfMoreCardsThanTheNumbersCountIsRefusedAtTheChoice)
{
    WriteBytes(Karteien("Riesig.vk"), "");
    std::filesystem::resize_file(Karteien("Riesig.vk"), 65536ull * 738);
    Choose("Riesig.vk");
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(
        messages.texts.front().contains("hat 65535 Karten; mehr als 65534 kann das Programm nicht zählen"))
        << messages.texts.front().toStdString();
    EXPECT_EQ(window.erledigtL->Caption(), "Kartei?");
    EXPECT_TRUE(window.StartB->isEnabled());
    EXPECT_FALSE(window.NummerE->isVisible());
    EXPECT_EQ(std::filesystem::file_size(Karteien("Riesig.vk")), 65536ull * 738);
    EXPECT_EQ(FilesInKarteien(), 2u) << "nothing written";

    Choose("Englisch.vk");
    ExpectNumberWanted();
}

TEST_F(SplitTest, AFifoIsRefusedAtTheChoiceWithoutWaiting)
{
    ASSERT_EQ(::mkfifo(Karteien("Pipe.vk").c_str(), 0600), 0);
    Choose("Pipe.vk");
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(messages.texts.front().contains("ist keine gewöhnliche Datei"))
        << messages.texts.front().toStdString();
    EXPECT_EQ(window.erledigtL->Caption(), "Kartei?");
    EXPECT_TRUE(window.StartB->isEnabled());
    EXPECT_FALSE(window.NummerE->isVisible());
    EXPECT_EQ(FilesInKarteien(), 2u) << "nothing written";

    Choose("Englisch.vk");
    ExpectNumberWanted();
}

TEST_F(SplitTest, CancelAsksAgain)
{
    dialog.Cancel();
    window.StartB->click();
    EXPECT_EQ(window.erledigtL->Caption(), "Kartei?");
    EXPECT_TRUE(window.StartB->isEnabled());
    EXPECT_FALSE(window.NummerE->isVisible());
    EXPECT_FALSE(window.Closed());

    Choose("Englisch.vk");
    ExpectNumberWanted();
}

TEST_F(SplitTest, EndeAtStartWritesNothingAndCountsDown)
{
    window.EndeB->click();
    ExpectCountedDownAndClosed("");
    EXPECT_TRUE(files.Log().empty());
}

TEST_F(SplitTest, EndeWhileTheNumberFieldIsShownWritesNothingAndCountsDown)
{
    Choose("Englisch.vk");
    files.ClearLog(); // the choice has looked at the file
    window.NummerE->SetText("3");
    window.EndeB->click();
    ExpectCountedDownAndClosed("Ab welcher Nummer trennen?");
    EXPECT_TRUE(files.Log().empty());
    EXPECT_EQ(FilesInKarteien(), 1u);
}

TEST(SplitWindow, EveryFailingFileOperationIsShownAndLeavesTheWindowWaitingForOk)
{
    FailingFiles files;
    FaultScenario scenario;
    scenario.outputs = {"Englisch.vs1", "Englisch.vs2"};
    scenario.prepare = [] { WriteCards("Englisch.vk", NumberedCards(5)); };
    scenario.errors = {EIO};
    scenario.run = [&](const FaultCase& fault) {
        DrivenWindow<TSplit> run(files);
        run.dialog.Choose(std::filesystem::current_path() / "Englisch.vk");
        run.window.StartB->click();
        if (!run.messages.texts.isEmpty()) { // refused at the choice: Start again
            EXPECT_EQ(run.window.erledigtL->Caption(), "Kartei?") << fault.entry;
            EXPECT_TRUE(run.window.StartB->isEnabled()) << fault.entry;
            EXPECT_FALSE(run.window.NummerE->isVisible()) << fault.entry;
            return;
        }
        run.window.NummerE->SetText("3");
        run.window.NummerBB->click();
        if (fault.Succeeds()) {
            // A failure after the names is a warning, and the pair stands.
            EXPECT_EQ(run.messages.texts.size(), fault.afterName ? 1 : 0) << fault.entry;
            EXPECT_EQ(run.window.erledigtL->Caption(), "...erledigt!");
            EXPECT_TRUE(run.window.Closed());
            return;
        }
        EXPECT_EQ(run.messages.texts.size(), 1) << fault.entry;
        EXPECT_EQ(run.window.erledigtL->Caption(), "Ab welcher Nummer trennen?") << fault.entry;
        EXPECT_TRUE(run.window.NummerBB->isVisible()) << fault.entry;
        EXPECT_FALSE(run.window.Closed()) << fault.entry;
        run.window.NummerBB->click(); // OK again divides
        EXPECT_EQ(run.window.erledigtL->Caption(), "...erledigt!") << fault.entry;
        EXPECT_EQ(ReadBytes("Englisch.vs2").size(), 4u * 738) << fault.entry;
        EXPECT_TRUE(run.window.Closed()) << fault.entry;
    };
    ForEveryFault(files, scenario);
}
