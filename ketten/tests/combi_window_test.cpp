#include "kt_kettenU.h"
#include "testing/card_files.h"
#include "testing/countdown_driver.h"
#include "testing/driven_window.h"
#include "testing/failing_files.h"
#include "testing/fault_matrix.h"
#include "testing/window_driver.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

class CombiTest : public testing::Test {
protected:
    TempDir dir;
    CapturedMessages messages;
    TCombi window;
    DialogAnswers dialog;
    CountdownDriver countdown{window};

    void SetUp() override
    {
        fs::create_directory("karteien");
        fs::create_directory("andere");
        WriteCards(dir / "karteien/Deutsch.vk", NumberedCards(3));
        WriteCards(dir / "andere/Latein.vk", NumberedCards(2));
        ShowActive(window);
    }

    QString Prompts() const { return window.erledigtL->Caption() + " | " + window.StartB->Caption(); }
};

} // namespace

TEST_F(CombiTest, OpensAwaitingTheFirstFile)
{
    EXPECT_EQ(window.windowTitle(), "lerno-combi");
    EXPECT_EQ(window.Label1->Caption(), "lerno sermo - Karteiverkettung");
    EXPECT_EQ(window.erledigtL->Caption(), "");
    EXPECT_EQ(window.zzL->Caption(), "");
    EXPECT_EQ(window.StartB->Caption(), "1. Kartei...");
    EXPECT_EQ(window.EndeB->Caption(), "Ende");
    EXPECT_EQ(window.Timer1.Interval(), 500);
    EXPECT_EQ(window.Ticks, 0);

    EXPECT_EQ(window.size(), QSize(490 - kFrameWidth, 433 - kFrameHeight));
    EXPECT_EQ(window.Label1->geometry(), QRect(24, 16, 433, 33));
    EXPECT_EQ(window.erledigtL->geometry(), QRect(8, 304, 465, 25));
    EXPECT_EQ(window.zzL->geometry(), QRect(200, 344, 81, 29));
    EXPECT_EQ(window.StartB->geometry(), QRect(32, 344, 153, 33));
    EXPECT_EQ(window.EndeB->geometry(), QRect(296, 344, 153, 33));

    EXPECT_EQ(window.palette().color(QPalette::Window), Colors::clPurple);
    EXPECT_EQ(window.Label1->palette().color(QPalette::Window), Colors::clBtnFace);
    EXPECT_TRUE(window.Label1->autoFillBackground());
    EXPECT_EQ(window.Label1->palette().color(QPalette::WindowText), Colors::clPurple);
    EXPECT_TRUE(window.Label1->font().bold());
    EXPECT_EQ(window.erledigtL->palette().color(QPalette::WindowText), Colors::clYellow);
    EXPECT_EQ(window.zzL->palette().color(QPalette::WindowText), Colors::clFuchsia);
    EXPECT_EQ(window.zzL->font().pixelSize(), 19);

    EXPECT_EQ(QApplication::focusWidget(), window.StartB);
    QTest::keyClick(window.StartB, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), window.EndeB);
}

TEST_F(CombiTest, JoinsFileAfterFileAndNamesTheNewFileAtTheEnd)
{
    QStringList promptWhileAsked;
    QStringList initialNames;
    dialog.onAsked = [&](const TOpenDialog& asked) {
        promptWhileAsked << window.erledigtL->Caption();
        initialNames << asked.FileName;
        EXPECT_EQ(asked.Filter, "Vokabel-Karteien |*.vk*");
        EXPECT_EQ(asked.InitialDir, ".");
    };
    dialog.Choose(dir / "karteien/Deutsch.vk");
    dialog.Choose(dir / "andere/Latein.vk");
    dialog.Cancel();

    window.StartB->click();
    EXPECT_EQ(Prompts(), "2. Kartei? | 2. Kartei...");
    EXPECT_EQ(window.zzL->Caption(), "3");
    window.StartB->click();
    EXPECT_EQ(Prompts(), "3. Kartei? | 3. Kartei...");
    EXPECT_EQ(window.zzL->Caption(), "2");
    window.StartB->click();
    EXPECT_EQ(Prompts(), "Keine Datei ausgewählt | 3. Kartei...");

    EXPECT_EQ(promptWhileAsked, QStringList({"1. Kartei?", "2. Kartei?", "3. Kartei?"}));
    EXPECT_EQ(initialNames, QStringList({"", QString::fromStdString(dir / "karteien/Deutsch.vk"),
                                         QString::fromStdString(dir / "andere/Latein.vk")}));
    EXPECT_EQ(ReadBytes(dir / "karteien/Deutsch.vkc").size(), (4u + 2) * 738);
    EXPECT_FALSE(fs::exists(dir / "andere/Deutsch.vkc"));
    EXPECT_FALSE(window.Closed());

    window.EndeB->click();
    EXPECT_EQ(window.erledigtL->Caption(), "Die neue Datei heißt: Deutsch.vkc");
    EXPECT_FALSE(window.StartB->isEnabled());
    EXPECT_EQ(countdown.shown, TenToOne());
    EXPECT_TRUE(window.Closed());
    EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_F(CombiTest, CancelAndEndeBeforeAnyFileJoinNothing)
{
    dialog.Cancel();
    window.StartB->click();
    EXPECT_EQ(Prompts(), "Keine Datei ausgewählt | 1. Kartei...");
    window.EndeB->click();
    EXPECT_EQ(window.erledigtL->Caption(), "Programm wurde abgebrochen");
    EXPECT_FALSE(window.StartB->isEnabled());
    EXPECT_EQ(countdown.shown, TenToOne());
    EXPECT_TRUE(window.Closed());
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "karteien"), {}), 1);
}

TEST_F(CombiTest, AFailedFirstFileIsShownAndTheNextFileIsFirstAgain)
{
    WriteCards(dir / "karteien/Alt.vkc", NumberedCards(2));
    dialog.Choose(dir / "karteien/Alt.vkc");
    window.StartB->click();
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(messages.texts[0].startsWith("Die neue Datei \u201E")) << messages.texts[0].toStdString();
    EXPECT_EQ(messages.titles, QStringList("kt_ketten_window_tests"));
    EXPECT_EQ(Prompts(), "1. Kartei? | 1. Kartei...");
    EXPECT_EQ(ReadBytes(dir / "karteien/Alt.vkc"), CardFileBytes(NumberedCards(2)));

    window.EndeB->click();
    EXPECT_EQ(window.erledigtL->Caption(), "Programm wurde abgebrochen");
}

TEST_F(CombiTest, AFailedLaterFileIsShownAndDoesNotCount)
{
    dialog.Choose(dir / "karteien/Deutsch.vk");
    window.StartB->click();
    const std::string joined = ReadBytes(dir / "karteien/Deutsch.vkc");

    dialog.Choose(dir / "andere/Fehlt.vk");
    window.StartB->click();
    EXPECT_EQ(messages.texts, QStringList("Die Datei \u201E" + QString::fromStdString(dir / "andere/Fehlt.vk")
                                          + "\u201C wurde nicht gefunden."));
    EXPECT_EQ(Prompts(), "2. Kartei? | 2. Kartei...");
    EXPECT_EQ(ReadBytes(dir / "karteien/Deutsch.vkc"), joined);
    EXPECT_FALSE(window.Closed());

    dialog.Choose(dir / "andere/Latein.vk");
    window.StartB->click();
    EXPECT_EQ(Prompts(), "3. Kartei? | 3. Kartei...");
    window.EndeB->click();
    EXPECT_EQ(window.erledigtL->Caption(), "Die neue Datei heißt: Deutsch.vkc");
    EXPECT_EQ(ReadBytes(dir / "karteien/Deutsch.vkc").size(), (4u + 2) * 738);
}

TEST(CombiWindow, EveryFailingFileOperationIsShownAndTheFileCanBeChosenAgain)
{
    FailingFiles files;
    FaultScenario scenario;
    scenario.outputs = {"Deutsch.vkc"};
    scenario.prepare = [] {
        WriteCards("Deutsch.vk", NumberedCards(3));
        WriteCards("Latein.vk", NumberedCards(2));
    };
    scenario.errors = {ENOSPC};
    scenario.run = [&](const FaultCase& fault) {
        DrivenWindow<TCombi> run(files);
        const std::string folder = fs::current_path().string() + "/";
        QStringList prompts;
        for (const char* name : {"Deutsch.vk", "Latein.vk"}) {
            const auto shownBefore = run.messages.texts.size();
            run.dialog.Choose(folder + name);
            run.window.StartB->click();
            // Failed: the same file once more. A warning follows a join that stands.
            if (run.messages.texts.size() > shownBefore
                && !run.messages.texts.back().startsWith("Warnung:")) {
                run.dialog.Choose(folder + name);
                run.window.StartB->click();
            }
            prompts << run.window.StartB->Caption();
        }
        EXPECT_EQ(run.messages.texts.size(), fault.Clean() ? 0 : 1) << fault.entry;
        EXPECT_EQ(prompts.join(" | ").toStdString(), "2. Kartei... | 3. Kartei...") << fault.entry;
        EXPECT_EQ(ReadBytes("Deutsch.vkc").size(), (4u + 2) * 738) << fault.entry;
        run.window.EndeB->click();
        EXPECT_EQ(run.window.erledigtL->Caption(), "Die neue Datei heißt: Deutsch.vkc");
        EXPECT_TRUE(run.window.Closed()) << fault.entry;
    };
    ForEveryFault(files, scenario);
}
