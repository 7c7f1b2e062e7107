#include "kt_wandelnU.h"
#include "old_records.h"
#include "testing/card_files.h"
#include "testing/failing_files.h"
#include "testing/fault_matrix.h"
#include "testing/modal_user.h"
#include "testing/window_driver.h"

#include <QApplication>
#include <QFileDialog>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

class WandelnTest : public testing::Test {
protected:
    TempDir dir;
    CapturedMessages messages;
    Tkt_wandeln window;
    DialogAnswers dialog;

    const std::string twoRecords = OldRecord({"K\x84se"}, {"cheese"}) + OldRecord({"T\x81r"}, {"door"});
    const std::string twoCards
        = UpgradedRecord(0, {"K\xE4se"}, {"cheese"}) + UpgradedRecord(1, {"T\xFCr"}, {"door"});

    void SetUp() override
    {
        std::filesystem::create_directory("alt");
        WriteBytes(dir / "alt/englisch.v0", twoRecords);
        ShowActive(window);
    }

    void Choose(const std::string& path)
    {
        dialog.Choose(path);
        window.Auswahl->click();
    }
};

} // namespace

TEST_F(WandelnTest, OpensAsDesigned)
{
    EXPECT_EQ(window.windowTitle(), "kt-wandeln");
    EXPECT_EQ(window.palette().color(QPalette::Window), Colors::clRed);
    EXPECT_EQ(window.font().pixelSize(), 13);
    EXPECT_EQ(window.TitelL->Caption(), "UpDate-Programm zum Vokabelsystem");
    EXPECT_EQ(window.TitelL->geometry(), QRect(8, 24, 329, 33));
    EXPECT_EQ(window.TitelL->font().pixelSize(), 19);
    EXPECT_EQ(window.TitelL->palette().color(QPalette::WindowText), Colors::clYellow);
    EXPECT_EQ(window.TitelL->palette().color(QPalette::Window), Colors::clNavy);
    EXPECT_TRUE(window.TitelL->autoFillBackground());
    EXPECT_EQ(window.DateiMess->Caption(), "");
    EXPECT_EQ(window.DateiMess->geometry(), QRect(128, 160, 97, 24));
    EXPECT_EQ(window.DateiMess->font().pixelSize(), 16);
    EXPECT_TRUE(window.DateiMess->font().bold());
    EXPECT_EQ(window.DateiMess->palette().color(QPalette::WindowText), Colors::clBlack);
    EXPECT_EQ(window.Umwandeln->Caption(), "Umwandeln");
    EXPECT_EQ(window.Umwandeln->geometry(), QRect(128, 112, 97, 33));
    EXPECT_FALSE(window.Umwandeln->isEnabled());
    EXPECT_EQ(window.ExitB->Caption(), "Exit");
    EXPECT_EQ(window.ExitB->geometry(), QRect(240, 152, 89, 33));
    EXPECT_EQ(window.Auswahl->Caption(), "Auswahl");
    EXPECT_EQ(window.Auswahl->geometry(), QRect(24, 152, 89, 33));

    // Umwandeln is disabled, so the focus starts on ExitB and Tab goes on to Auswahl.
    EXPECT_EQ(QApplication::focusWidget(), window.ExitB);
    QTest::keyClick(window.ExitB, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), window.Auswahl);

    EXPECT_EQ(window.OpenDialog1.Filter, "alte Vokabel-Dateien|*.v0|alte UserListe|V-LISTE");
    EXPECT_EQ(window.OpenDialog1.DefaultExt, "dok");
    EXPECT_EQ(window.OpenDialog1.InitialDir, "");
    QFileDialog shown;
    window.OpenDialog1.Configure(shown);
    EXPECT_EQ(shown.fileMode(), QFileDialog::ExistingFile);
    EXPECT_TRUE(shown.selectedNameFilter().startsWith("alte Vokabel-Dateien"))
        << shown.selectedNameFilter().toStdString();
}

TEST_F(WandelnTest, ConvertsTheChosenFileBesideItAndThenWaitsForAnotherChoice)
{
    Choose(dir / "alt/englisch.v0");
    EXPECT_EQ(window.DateiMess->Caption(), "");
    EXPECT_TRUE(window.Umwandeln->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), window.Umwandeln);

    window.Umwandeln->click();
    EXPECT_EQ(ReadBytes(dir / "alt/ENGLISCH.vk"), twoCards);
    EXPECT_EQ(window.DateiMess->Caption(), "... erledigt!");
    EXPECT_FALSE(window.Umwandeln->isEnabled());
    EXPECT_TRUE(messages.texts.isEmpty());

    dialog.Cancel();
    window.Auswahl->click();
    EXPECT_EQ(window.DateiMess->Caption(), "");
    EXPECT_FALSE(window.Umwandeln->isEnabled());

    Choose(dir / "alt/englisch.v0");
    EXPECT_TRUE(window.Umwandeln->isEnabled());
}

TEST_F(WandelnTest, ACancelKeepsTheEarlierChoice)
{
    Choose(dir / "alt/englisch.v0");
    dialog.Cancel();
    window.Auswahl->click();
    EXPECT_TRUE(window.Umwandeln->isEnabled());
    EXPECT_EQ(window.OpenDialog1.FileName, QString::fromStdString(dir / "alt/englisch.v0"));
    window.Umwandeln->click();
    EXPECT_EQ(ReadBytes(dir / "alt/ENGLISCH.vk"), twoCards);
}

TEST_F(WandelnTest, AUserListWithoutExtensionIsChosenAsItIs)
{
    WriteBytes(dir / "alt/V-LISTE", twoRecords);
    Choose(dir / "alt/V-LISTE");
    EXPECT_EQ(window.OpenDialog1.FileName, QString::fromStdString(dir / "alt/V-LISTE"));
    window.Umwandeln->click();
    EXPECT_EQ(ReadBytes(dir / "alt/V-LISTE.vl"), twoCards);
    EXPECT_EQ(window.DateiMess->Caption(), "... erledigt!");
}

// Qt's real dialog, as the user works it by the keyboard.
TEST(WandelnRealDialog, KeepsTheFilterEntryPickedLastAndCompletesATypedNameWithDok)
{
    TempDir dir;
    const std::string records = OldRecord({"K\x84se"}, {"cheese"});
    WriteBytes(dir / "V-LISTE", records);
    WriteBytes(dir / "nurdok.dok", records);
    Tkt_wandeln window;
    ShowActive(window);
    MessageBoxReader noMessage;

    QString filterAtStart;
    {
        FileDialogUser user([&](QFileDialog& shown) {
            filterAtStart = shown.selectedNameFilter();
            PickFilterByKeys(shown, 1);
            TypeNameAndEnter(shown, "V-LISTE");
        });
        window.Auswahl->click();
    }
    EXPECT_EQ(filterAtStart.toStdString(), "alte Vokabel-Dateien");
    EXPECT_EQ(window.OpenDialog1.FileName.toStdString(), dir / "V-LISTE");
    EXPECT_TRUE(window.Umwandeln->isEnabled());

    {
        FileDialogUser user([&](QFileDialog& shown) {
            filterAtStart = shown.selectedNameFilter();
            TypeNameAndEnter(shown, "nurdok");
        });
        window.Auswahl->click();
    }
    EXPECT_EQ(filterAtStart.toStdString(), "alte UserListe");
    EXPECT_EQ(window.OpenDialog1.FileName.toStdString(), dir / "nurdok.dok");
    window.Umwandeln->click();
    EXPECT_EQ(ReadBytes(dir / "NURDOK.vk"), UpgradedRecord(0, {"K\xE4se"}, {"cheese"}));
    EXPECT_FALSE(noMessage.shown) << noMessage.text.toStdString();
}

TEST_F(WandelnTest, AMissingSourceIsNotFoundWithoutAMessageBox)
{
    Choose(dir / "alt/fehlt.v0");
    window.Umwandeln->click();
    EXPECT_EQ(window.DateiMess->Caption(), "... nicht gefunden!");
    EXPECT_TRUE(messages.texts.isEmpty());
    EXPECT_TRUE(window.Umwandeln->isEnabled());
    EXPECT_FALSE(std::filesystem::exists(dir / "alt/FEHLT.vk"));

    // Once the file is there, the same choice converts it.
    WriteBytes(dir / "alt/fehlt.v0", twoRecords);
    window.Umwandeln->click();
    EXPECT_EQ(ReadBytes(dir / "alt/FEHLT.vk"), twoCards);
}

TEST_F(WandelnTest, ALaterFailureIsShownAndUmwandelnStaysEnabled)
{
    WriteBytes(dir / "alt/ENGLISCH.vk", twoCards);
    const QString folder = QString::fromStdString(dir / "alt/");
    const std::pair<std::string, QString> cases[] = {
        {"ENGLISCH.vk",
         "Die neue Datei \u201E" + folder + "ENGLISCH.vk\u201C wäre die gewählte Datei \u201E" + folder
             + "ENGLISCH.vk\u201C selbst und würde sie zerstören. Bitte eine andere Datei wählen."},
    };
    for (const auto& [name, text] : cases) {
        messages.texts.clear();
        Choose(dir / ("alt/" + name));
        window.Umwandeln->click();
        EXPECT_EQ(messages.texts, QStringList(text));
        EXPECT_EQ(messages.titles.back(), "kt_wandeln_window_tests");
        EXPECT_EQ(window.DateiMess->Caption(), "... gefunden!");
        EXPECT_TRUE(window.Umwandeln->isEnabled());
    }
    EXPECT_EQ(ReadBytes(dir / "alt/ENGLISCH.vk"), twoCards);
}

TEST_F(WandelnTest, ATrailingPieceIsNotedBesideDone)
{
    WriteBytes(dir / "alt/rest.v0", twoRecords + std::string(10, 'r'));
    Choose(dir / "alt/rest.v0");
    MessageBoxReader reader;
    window.Umwandeln->click();
    EXPECT_EQ(ReadBytes(dir / "alt/REST.vk"), twoCards);
    EXPECT_EQ(window.DateiMess->Caption(), "... erledigt!");
    EXPECT_FALSE(window.Umwandeln->isEnabled());
    EXPECT_TRUE(reader.shown);
    EXPECT_EQ(reader.text,
              "Hinter dem letzten Eintrag von \u201E" + QString::fromStdString(dir / "alt/rest.v0")
                  + "\u201C liegt ein Reststück von 10 Bytes, kürzer als ein Eintrag (324 Bytes); es "
                    "wurde nicht umgewandelt.");
    EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_F(WandelnTest, ACardFileStandingAtTheOutputsNameIsReplacedOnlyWhenTheUserSaysSo)
{
    WriteBytes(dir / "alt/ENGLISCH.vk", "gelernt");
    Choose(dir / "alt/englisch.v0");
    const struct {
        MessageBoxReader::Answer answer;
        const char* button;
        std::string left;
        QString status;
    } cases[] = {
        {MessageBoxReader::Answer::Enter, "", "gelernt", ""},
        {MessageBoxReader::Answer::Close, "", "gelernt", ""},
        {MessageBoxReader::Answer::Click, "Behalten", "gelernt", ""},
        {MessageBoxReader::Answer::Click, "Ersetzen", twoCards, "... erledigt!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        MessageBoxReader user(c.answer, c.button);
        window.Umwandeln->click();
        ASSERT_TRUE(user.shown);
        EXPECT_EQ(user.text,
                  "Die Datei \u201E" + QString::fromStdString(dir / "alt/ENGLISCH.vk")
                      + "\u201C gibt es schon. Soll die umgewandelte Datei sie ersetzen? Was in ihr "
                        "gelernt wurde (die Marken der Karten), geht dann verloren.");
        EXPECT_EQ(user.title, "kt_wandeln_window_tests");
        user.buttons.sort();
        EXPECT_EQ(user.buttons, QStringList({"Behalten", "Ersetzen"}));
        EXPECT_EQ(ReadBytes(dir / "alt/ENGLISCH.vk"), c.left);
        EXPECT_EQ(window.DateiMess->Caption(), c.status);
        EXPECT_EQ(window.Umwandeln->isEnabled(), c.status.isEmpty());
    }
    EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_F(WandelnTest, AfterDoneEnterGoesOnToAuswahl)
{
    Choose(dir / "alt/englisch.v0");
    ASSERT_EQ(QApplication::focusWidget(), window.Umwandeln);
    QTest::keyClick(window.windowHandle(), Qt::Key_Return);
    EXPECT_EQ(window.DateiMess->Caption(), "... erledigt!");

    dialog.Cancel();
    QTest::keyClick(window.windowHandle(), Qt::Key_Return);
    EXPECT_EQ(dialog.Asked(), 2);
    EXPECT_FALSE(window.Closed());
}

// Under a window manager the window gets the focus back after the file dialog,
// and again whenever the user comes back to it: after "... erledigt!" Enter
// still goes to Auswahl, never to Exit, the next button of the tab order.
TEST(WandelnWindow, AfterDoneAndAnActivationEnterGoesOnToAuswahl)
{
    TempDir dir;
    WriteBytes(dir / "englisch.v0", OldRecord({"K\x84se"}, {"cheese"}));
    Tkt_wandeln window;
    ShowActive(window);
    ClickAndChooseInRealDialog(window.Auswahl, "englisch.v0");
    ActivateAgain(window);
    QTest::keyClick(window.windowHandle(), Qt::Key_Return);
    EXPECT_EQ(window.DateiMess->Caption(), "... erledigt!");
    ActivateAgain(window);
    RealDialogAnswer again(RealDialogAnswer::Escape);
    QTest::keyClick(window.windowHandle(), Qt::Key_Return);
    EXPECT_TRUE(again.seen);
    EXPECT_FALSE(window.Closed());
}

TEST_F(WandelnTest, EnterClicksAuswahlAndExitClosesAtOnce)
{
    window.ExitB->clearFocus();
    dialog.Cancel();
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_EQ(dialog.Asked(), 1);

    window.ExitB->click();
    EXPECT_TRUE(window.Closed());
}

TEST(WandelnWindow, EveryFailingFileOperationLeavesUmwandelnReadyForAnotherTry)
{
    FailingFiles files;
    const std::string records = OldRecord({"K\x84se"}, {"cheese"}) + OldRecord({"T\x81r"}, {"door"});
    FaultScenario scenario;
    scenario.outputs = {"ENGLISCH.vk"};
    scenario.prepare = [&] { WriteBytes("englisch.v0", records); };
    scenario.errors = {EIO};
    scenario.run = [&](const FaultCase& fault) {
        CapturedMessages messages;
        Tkt_wandeln window(files);
        DialogAnswers dialog;
        window.show();
        dialog.Choose(std::filesystem::current_path() / "englisch.v0");
        window.Auswahl->click();
        window.Umwandeln->click();
        if (fault.Succeeds()) {
            // A failure after the name is a warning, and the file stands.
            EXPECT_EQ(messages.texts.size(), fault.afterName ? 1 : 0) << fault.entry;
            EXPECT_EQ(window.DateiMess->Caption(), "... erledigt!");
            return;
        }
        // The window first looks for a card file standing at the output's
        // name, before the upgrader starts; silent when the source cannot
        // be opened; a message for anything else.
        const bool atLookUp = fault.operation == 1;
        EXPECT_TRUE(!atLookUp || fault.entry.starts_with("identity of")) << fault.entry;
        const bool atOpen = fault.entry.starts_with("open");
        EXPECT_EQ(window.DateiMess->Caption(), atLookUp ? ""
                                               : atOpen ? "... nicht gefunden!"
                                                        : "... gefunden!")
            << fault.entry;
        EXPECT_EQ(messages.texts.size(), atOpen ? 0 : 1) << fault.entry;
        EXPECT_TRUE(window.Umwandeln->isEnabled()) << fault.entry;
        // A card file that a failure after its naming left whole is asked about.
        MessageBoxReader replace(MessageBoxReader::Answer::Click, "Ersetzen");
        window.Umwandeln->click();
        EXPECT_EQ(window.DateiMess->Caption(), "... erledigt!") << fault.entry;
        EXPECT_FALSE(window.Umwandeln->isEnabled()) << fault.entry;
    };
    ForEveryFault(files, scenario);
}
