#include "kt_wendenU.h"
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

#include <filesystem>
#include <sys/stat.h>

namespace {

class KlappTest : public testing::Test {
protected:
    TempDir dir;
    CapturedMessages messages;
    TKlapp window;
    DialogAnswers dialog;
    CountdownDriver countdown{window};

    void SetUp() override
    {
        std::filesystem::create_directory("karteien");
        WriteCards(dir / "karteien/Englisch.vk", NumberedCards(3));
        ShowActive(window);
    }
};

} // namespace

TEST_F(KlappTest, OpensWaitingForAFile)
{
    EXPECT_EQ(window.windowTitle(), "lerno-klappen");
    EXPECT_EQ(window.Label1->Caption(), "lerno sermo - Alle Karten umdrehen");
    EXPECT_EQ(window.erledigtL->Caption(), "Welche Kartei soll umgedreht werden?");
    EXPECT_EQ(window.zzL->Caption(), "");
    EXPECT_EQ(window.StartB->Caption(), "Kartei auswählen...");
    EXPECT_TRUE(window.StartB->isEnabled());
    EXPECT_TRUE(window.EndeB->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), window.EndeB);
    QTest::keyClick(window.EndeB, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), window.StartB);
    EXPECT_EQ(window.Timer1.Interval(), 1000);
    EXPECT_EQ(window.StartB->geometry(), QRect(16, 392, 129, 33));
    EXPECT_EQ(window.palette().color(QPalette::Window), Colors::clGreen);
    EXPECT_EQ(window.zzL->palette().color(QPalette::WindowText), Colors::clLime);
    EXPECT_EQ(window.Label1->font().pixelSize(), 19);
    EXPECT_TRUE(window.Label1->font().bold());
}

TEST_F(KlappTest, TurnsTheChosenFileNamesItAndCountsDown)
{
    dialog.Choose(dir / "karteien/Englisch.vk");
    window.StartB->click();
    EXPECT_EQ(dialog.lastFilter, "Vokabel-Karteien |*.vk");
    EXPECT_EQ(dialog.lastInitialDir, ".");
    EXPECT_TRUE(std::filesystem::exists(dir / "karteien/Englisch.vkx"));
    EXPECT_EQ(window.erledigtL->Caption(), "Die neue Datei heißt: Englisch.vkx");
    EXPECT_FALSE(window.StartB->isEnabled());
    EXPECT_EQ(countdown.shown, TenToOne());
    EXPECT_TRUE(window.Closed());
    EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_F(KlappTest, StartByKeyboardLeavesNoButtonForEnterDuringTheCountdown)
{
    QTest::keyClick(window.windowHandle(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), window.StartB);
    dialog.Cancel();
    countdown.actionAtStep[3] = [&] { QTest::keyClick(window.windowHandle(), Qt::Key_Return); };
    QTest::keyClick(window.windowHandle(), Qt::Key_Return);
    EXPECT_EQ(countdown.shown, TenToOne());
    EXPECT_TRUE(window.Closed());
}

// Under a window manager the window gets the focus back once the file dialog
// has closed, after Kartei auswählen... has been disabled: Enter then must not
// find Ende.
TEST(KlappWindow, EnterDuringTheCountdownAfterTheDialogAndAnActivationStartsNothingAgain)
{
    TempDir dir;
    WriteCards(dir / "Englisch.vk", NumberedCards(3));
    TKlapp window;
    CountdownDriver countdown(window);
    countdown.actionAtStep[1] = [&] {
        ActivateAgain(window);
        QTest::keyClick(window.windowHandle(), Qt::Key_Return);
    };
    ShowActive(window);
    ClickAndChooseInRealDialog(window.StartB, "Englisch.vk");
    EXPECT_EQ(window.erledigtL->Caption(), "Die neue Datei heißt: Englisch.vkx");
    EXPECT_EQ(countdown.shown, TenToOne());
    EXPECT_TRUE(window.Closed());
}

TEST_F(KlappTest, ANameThatLooksLikeMarkupIsShownAsItIsWritten)
{
    WriteCards(dir / "karteien/<i>Neu.vk", NumberedCards(1));
    dialog.Choose(dir / "karteien/<i>Neu.vk");
    window.StartB->click();
    EXPECT_EQ(window.erledigtL->Caption(), "Die neue Datei heißt: <i>Neu.vkx");
    EXPECT_EQ(window.erledigtL->textFormat(), Qt::PlainText);
}

TEST_F(KlappTest, CancelAndEndeTurnNothing)
{
    dialog.Cancel();
    window.StartB->click();
    EXPECT_EQ(window.erledigtL->Caption(), "Keine Datei umgedreht");
    EXPECT_EQ(countdown.shown, TenToOne());
    EXPECT_TRUE(window.Closed());

    TKlapp second;
    CountdownDriver secondCountdown(second);
    second.show();
    second.EndeB->click();
    EXPECT_EQ(second.erledigtL->Caption(), "Keine Datei umgedreht");
    EXPECT_EQ(secondCountdown.shown, TenToOne());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "karteien"), {}), 1);
}

TEST_F(KlappTest, AFailureIsShownAndTheWindowWaitsForAnotherChoice)
{
    dialog.Choose(dir / "karteien/Fehlt.vk");
    window.StartB->click();
    EXPECT_EQ(messages.texts,
              QStringList("Die Datei \u201E" + QString::fromStdString(dir / "karteien/Fehlt.vk")
                          + "\u201C wurde nicht gefunden."));
    EXPECT_EQ(messages.titles, QStringList("kt_wenden_window_tests"));
    EXPECT_EQ(window.erledigtL->Caption(), "Bitte warten...");
    EXPECT_TRUE(window.StartB->isEnabled());
    EXPECT_TRUE(countdown.shown.isEmpty());
    EXPECT_FALSE(window.Closed());

    dialog.Choose(dir / "karteien/Englisch.vk");
    window.StartB->click();
    EXPECT_EQ(window.erledigtL->Caption(), "Die neue Datei heißt: Englisch.vkx");
    EXPECT_TRUE(window.Closed());
}

TEST_F(KlappTest, AFifoChosenAsTheSourceIsRefusedAtOnce)
{
    ASSERT_EQ(::mkfifo((dir / "karteien/Pipe.vk").c_str(), 0600), 0);
    dialog.Choose(dir / "karteien/Pipe.vk");
    window.StartB->click();
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(messages.texts[0].contains("Pipe.vk\u201C ist keine gewöhnliche Datei"))
        << messages.texts[0].toStdString();
    EXPECT_TRUE(window.StartB->isEnabled());
}

TEST_F(KlappTest, AfterAFailedTurnEndeNamesNoFile)
{
    std::filesystem::create_directory(dir / "karteien/Englisch.vkx");
    dialog.Choose(dir / "karteien/Englisch.vk");
    window.StartB->click();
    EXPECT_EQ(messages.texts, QStringList("\u201E" + QString::fromStdString(dir / "karteien/Englisch.vkx")
                                          + "\u201C ist ein Ordner und keine Datei."));
    window.EndeB->click();
    EXPECT_EQ(window.erledigtL->Caption(), "Keine Datei umgedreht");
    EXPECT_TRUE(window.Closed());
}

TEST(KlappWindow, EveryFailingFileOperationIsShownAndLeavesTheWindowWaiting)
{
    FailingFiles files;
    FaultScenario scenario;
    scenario.outputs = {"Englisch.vkx"};
    scenario.prepare = [] { WriteCards("Englisch.vk", NumberedCards(3)); };
    scenario.run = [&](const FaultCase& fault) {
        DrivenWindow<TKlapp> run(files);
        run.dialog.Choose(std::filesystem::current_path() / "Englisch.vk");
        run.window.StartB->click();
        if (fault.Succeeds()) {
            // A failure after the name is a warning, and the file stands.
            EXPECT_EQ(run.messages.texts.size(), fault.afterName ? 1 : 0) << fault.entry;
            EXPECT_TRUE(run.window.Closed());
            return;
        }
        EXPECT_EQ(run.messages.texts.size(), 1) << fault.entry;
        EXPECT_EQ(run.window.erledigtL->Caption(), "Bitte warten...") << fault.entry;
        EXPECT_TRUE(run.window.StartB->isEnabled()) << fault.entry;
        EXPECT_FALSE(run.window.Closed()) << fault.entry;
        run.window.EndeB->click();
        EXPECT_EQ(run.window.erledigtL->Caption(), "Keine Datei umgedreht") << fault.entry;
        EXPECT_TRUE(run.window.Closed()) << fault.entry;
    };
    scenario.errors = {EIO};
    ForEveryFault(files, scenario);
}
