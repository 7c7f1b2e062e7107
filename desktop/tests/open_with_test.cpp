// A tool started from a file manager ("Open with" on a file): its window opens
// as usual, its first file dialog starts in the file's folder with the file
// selected, and Enter there sets the tool to work on it.
#include "drehe_karte.h"
#include "kt_kettenU.h"
#include "kt_teilenU.h"
#include "kt_wandelnU.h"
#include "kt_wendenU.h"
#include "old_records.h"
#include "testing/card_files.h"
#include "testing/countdown_driver.h"
#include "testing/modal_user.h"
#include "testing/window_driver.h"
#include "window/start_file.h"

#include <QTest>
#include <QTextStream>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

class OpenWithTest : public testing::Test {
protected:
    TempDir dir;
    CapturedMessages messages;

    void SetUp() override { fs::create_directory("karteien"); }

    // Starts the window with the file as a file manager passes it, presses
    // the button that asks for a file, and answers the real dialog with Enter.
    template <class Window>
    RealDialogAnswer* OpenWith(Window& window, QWidget* button, const std::string& file)
    {
        QString errorText;
        QTextStream errors(&errorText);
        const QStringList start = StartFiles({"kt", file}, errors);
        EXPECT_EQ(errorText, "");
        HandStartFiles(window, start);
        ShowActive(window);
        answer_ = std::make_unique<RealDialogAnswer>(RealDialogAnswer::Enter);
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(answer_->seen);
        return answer_.get();
    }

    QString Path(const std::string& name) const { return QString::fromStdString(dir / name); }

private:
    std::unique_ptr<RealDialogAnswer> answer_;
};

} // namespace

TEST_F(OpenWithTest, TheTurnerTurnsTheFileItWasStartedWith)
{
    std::vector<TKarte> cards = NumberedCards(3);
    WriteCards(dir / "karteien/Englisch.vk", cards);
    TKlapp window;
    CountdownDriver countdown(window);
    const RealDialogAnswer* dialog = OpenWith(window, window.StartB, "karteien/Englisch.vk");
    EXPECT_EQ(dialog->directory, Path("karteien"));
    EXPECT_EQ(dialog->selected, QStringList({Path("karteien/Englisch.vk")}));
    for (std::size_t k = 1; k < cards.size(); ++k)
        DreheKarte(cards[k]);
    EXPECT_EQ(ReadBytes(dir / "karteien/Englisch.vkx"), CardFileBytes(cards));
    EXPECT_EQ(window.erledigtL->Caption(), "Die neue Datei heißt: Englisch.vkx");
    EXPECT_TRUE(window.Closed());
}

TEST_F(OpenWithTest, TheDividerAsksForTheNumberForTheFileItWasStartedWith)
{
    WriteCards(dir / "karteien/ENGLISCH.VK", NumberedCards(4));
    TSplit window;
    const RealDialogAnswer* dialog = OpenWith(window, window.StartB, dir / "karteien/ENGLISCH.VK");
    EXPECT_EQ(dialog->directory, Path("karteien"));
    EXPECT_EQ(dialog->selected, QStringList({Path("karteien/ENGLISCH.VK")}));
    EXPECT_EQ(window.erledigtL->Caption(), "Ab welcher Nummer trennen?");
    EXPECT_TRUE(window.NummerE->isVisible());
    EXPECT_EQ(window.OpenDialog1.FileName, Path("karteien/ENGLISCH.VK"));
}

// The joiner's filter lists *.vk* only; a divided file handed to it is still
// the one selected and chosen.
TEST_F(OpenWithTest, TheJoinerStartsANewFileFromTheFileItWasStartedWith)
{
    WriteCards(dir / "karteien/Englisch.vs2", NumberedCards(2));
    TCombi window;
    const RealDialogAnswer* dialog = OpenWith(window, window.StartB, "karteien/Englisch.vs2");
    EXPECT_EQ(dialog->directory, Path("karteien"));
    EXPECT_EQ(dialog->selected, QStringList({Path("karteien/Englisch.vs2")}));
    EXPECT_EQ(ReadBytes(dir / "karteien/Englisch.vkc"), ReadBytes(dir / "karteien/Englisch.vs2"));
    EXPECT_EQ(window.StartB->Caption(), "2. Kartei...");
}

// "Öffnen mit" on several card files (%F): one joiner, whose dialogs offer
// them one after another, in the order handed over.
TEST_F(OpenWithTest, TheJoinerTakesTheFilesItWasStartedWithInTheirOrder)
{
    const std::vector<TKarte> first = NumberedCards(3);
    const std::vector<TKarte> second = NumberedCards(2);
    WriteCards(dir / "karteien/Zweite.vk", second);
    WriteCards(dir / "karteien/Erste.vk", first);
    TCombi window;
    QString errorText;
    QTextStream errors(&errorText);
    HandStartFiles(window,
                   StartFiles({"kt_ketten", "karteien/Zweite.vk", "fehlt.vk", "karteien/Erste.vk"}, errors));
    EXPECT_EQ(errorText,
              "kt_ketten: \u201Efehlt.vk\u201C gibt es nicht; das Fenster öffnet ohne diese Datei.\n");
    ShowActive(window);
    for (const char* name : {"karteien/Zweite.vk", "karteien/Erste.vk"}) {
        RealDialogAnswer enter(RealDialogAnswer::Enter);
        QTest::mouseClick(window.StartB, Qt::LeftButton);
        EXPECT_EQ(enter.selected, QStringList({Path(name)}));
    }
    EXPECT_EQ(window.StartB->Caption(), "3. Kartei...");
    std::vector<TKarte> joined = second;
    for (std::size_t k = 1; k < first.size(); ++k) {
        joined.push_back(first[k]);
        joined.back().SetNummer(static_cast<std::uint16_t>(joined.size() - 1));
    }
    EXPECT_EQ(ReadBytes(dir / "karteien/Zweite.vkc"), CardFileBytes(joined));
}

TEST_F(OpenWithTest, TheUpgraderConvertsTheFileItWasStartedWith)
{
    WriteBytes(dir / "karteien/ENGLISCH.V0", OldRecord({"Kopf"}, {}) + OldRecord({"K\x84se"}, {"cheese"}));
    Tkt_wandeln window;
    const RealDialogAnswer* dialog = OpenWith(window, window.Auswahl, "karteien/ENGLISCH.V0");
    EXPECT_EQ(dialog->directory, Path("karteien"));
    EXPECT_EQ(dialog->selected, QStringList({Path("karteien/ENGLISCH.V0")}));
    ASSERT_TRUE(window.Umwandeln->isEnabled());
    window.Umwandeln->click();
    EXPECT_EQ(ReadBytes(dir / "karteien/ENGLISCH.vk"),
              UpgradedRecord(0, {"Kopf"}, {}) + UpgradedRecord(1, {"K\xe4se"}, {"cheese"}));
}

// Named by its bytes as a file manager passes them, a file whose name is
// Latin-1 is offered in the dialog under its readable name and worked on: the
// turner takes any name the dialog returns, the upgrader only one that exists.
TEST_F(OpenWithTest, AFileWhoseNameIsLatin1IsWorkedOn)
{
    const std::string latin1 = "\xDC"
                               "bung";
    std::vector<TKarte> cards = NumberedCards(3);
    WriteCards(dir / ("karteien/" + latin1 + ".vk"), cards);
    TKlapp turner;
    CountdownDriver countdown(turner);
    const RealDialogAnswer* dialog = OpenWith(turner, turner.StartB, "karteien/" + latin1 + ".vk");
    EXPECT_EQ(dialog->selected, QStringList({Path("karteien/Übung.vk")}));
    for (std::size_t k = 1; k < cards.size(); ++k)
        DreheKarte(cards[k]);
    EXPECT_EQ(ReadBytes(dir / ("karteien/" + latin1 + ".vkx")), CardFileBytes(cards));
    EXPECT_EQ(turner.erledigtL->Caption(), "Die neue Datei heißt: Übung.vkx");
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('\n').toStdString();

    WriteBytes(dir / ("karteien/" + latin1 + ".V0"), OldRecord({"Kopf"}, {}));
    Tkt_wandeln upgrader;
    OpenWith(upgrader, upgrader.Auswahl, dir / ("karteien/" + latin1 + ".V0"));
    ASSERT_TRUE(upgrader.Umwandeln->isEnabled());
    upgrader.Umwandeln->click();
    EXPECT_EQ(ReadBytes(dir / ("karteien/" + latin1.substr(0, 1) + "BUNG.vk")),
              UpgradedRecord(0, {"Kopf"}, {}));
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('\n').toStdString();
}

// Without a file the first dialog starts in the working directory, as always.
TEST_F(OpenWithTest, WithoutAFileTheDialogStartsInTheWorkingDirectory)
{
    WriteCards(dir / "karteien/Englisch.vk", NumberedCards(3));
    TCombi window;
    ShowActive(window);
    RealDialogAnswer escape(RealDialogAnswer::Escape);
    window.StartB->click();
    EXPECT_EQ(escape.directory, QString::fromStdString(dir.Path().string()));
    EXPECT_EQ(window.erledigtL->Caption(), "Keine Datei ausgewählt");
}
