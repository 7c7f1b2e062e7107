#include "testing/modal_user.h"
#include "testing/temp_dir.h"
#include "testing/window_driver.h"
#include "window/open_dialog.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QSortFilterProxyModel>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

QString Q(const std::filesystem::path& path)
{
    return QString::fromStdString(path.string());
}

// The names that Qt's dialog, set up as Execute shows it, lists in its folder,
// once they are the expected ones or the wait runs out.
QStringList ListedNames(const TOpenDialog& setup, int filterIndex, const QStringList& expected)
{
    QFileDialog dialog;
    setup.Configure(dialog);
    dialog.selectNameFilter(setup.NameFilters().at(filterIndex));
    dialog.show();
    auto* view = dialog.findChild<QAbstractItemView*>("listView");
    QStringList names;
    // The dialog reads its folder in the background; wait for it, bounded.
    QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        names.clear();
        for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
            names << view->model()->index(row, 0, view->rootIndex()).data().toString();
        names.sort();
        if (names == expected)
            break;
    }
    return names;
}

} // namespace

TEST(OpenDialog, KeepsNoStateInTheUsersSettings)
{
    TempDir dir;
    const QString settings
        = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/QtProject.conf";
    QFile::remove(settings);
    TOpenDialog dialog;
    RealDialogAnswer enter(RealDialogAnswer::Enter);
    dialog.FileName = Q(dir.Path() / "neu.vk");
    EXPECT_TRUE(dialog.Execute(nullptr));
    EXPECT_TRUE(enter.seen);
    EXPECT_FALSE(QFile::exists(settings)) << settings.toStdString();
}

TEST(OpenDialog, FiltersAreListedAsDescriptionAndPattern)
{
    TOpenDialog dialog;
    dialog.Filter = "alte Vokabel-Dateien|*.v0|alte UserListe|V-LISTE";
    EXPECT_EQ(dialog.NameFilters(), QStringList({"alte Vokabel-Dateien (*.v0)", "alte UserListe (V-LISTE)"}));
    dialog.Filter = "Vokabel-Karteien |*.vk";
    EXPECT_EQ(dialog.NameFilters(), QStringList({"Vokabel-Karteien (*.vk)"}));
}

TEST(OpenDialog, PatternsMatchRegardlessOfLetterCase)
{
    TempDir dir;
    for (const char* name : {"ENGLISCH.VK", "franz.vk", "notiz.txt", "alt.vkx"})
        WriteBytes(dir / name, "");
    TOpenDialog dialog;
    dialog.InitialDir = ".";
    dialog.Filter = "Vokabel-Karteien |*.vk";
    const QStringList vk = {"ENGLISCH.VK", "franz.vk"};
    EXPECT_EQ(ListedNames(dialog, 0, vk), vk);

    dialog.Filter = "alte Vokabel-Dateien|*.v0|alte UserListe|V-LISTE";
    WriteBytes(dir / "ENGLISCH.V0", "");
    WriteBytes(dir / "v-liste", "");
    const QStringList v0 = {"ENGLISCH.V0"};
    const QStringList liste = {"v-liste"};
    EXPECT_EQ(ListedNames(dialog, 0, v0), v0);
    EXPECT_EQ(ListedNames(dialog, 1, liste), liste);
}

TEST(OpenDialog, AChosenFileLeavesTheWorkingDirectoryInItsFolder)
{
    TempDir dir;
    std::filesystem::create_directory("karteien");
    WriteBytes(dir / "karteien/Englisch.vk", "");
    DialogAnswers answers;
    answers.Choose(dir / "karteien/Englisch.vk");
    TOpenDialog dialog;
    ASSERT_TRUE(dialog.Execute(nullptr));
    EXPECT_EQ(dialog.FileName, Q(dir.Path() / "karteien/Englisch.vk"));
    EXPECT_EQ(QDir::currentPath(), Q(dir.Path() / "karteien"));
}

TEST(OpenDialog, ACancelChangesNothing)
{
    TempDir dir;
    TOpenDialog dialog;
    dialog.FileName = "/woanders/alt.vk";
    DialogAnswers answers;
    answers.Cancel();
    EXPECT_FALSE(dialog.Execute(nullptr));
    EXPECT_EQ(dialog.FileName, "/woanders/alt.vk");
    EXPECT_EQ(QDir::currentPath(), Q(dir.Path()));
}

// Typed into Qt's real dialog, set up as the upgrader's: a file that must
// exist, the default extension "dok".
TEST(OpenDialog, ATypedNameWithoutExtensionGetsTheDefaultOneOnlyWhenItDoesNotExistAsTyped)
{
    TempDir dir;
    for (const char* name : {"nurdok.dok", "V-LISTE", "V-LISTE.dok", "alt.v0"})
        WriteBytes(dir / name, "");
    struct Case {
        unsigned options;
        QString typed;
        QString chosen; // empty: the dialog stays open and says the file is missing
    };
    const Case cases[] = {
        {TOpenDialog::ofFileMustExist, "nurdok", "nurdok.dok"},
        {TOpenDialog::ofFileMustExist, "V-LISTE", "V-LISTE"},
        {TOpenDialog::ofFileMustExist, "alt.v0", "alt.v0"},
        {TOpenDialog::ofFileMustExist, "<b>fehlt", ""},
        {0, "brief", "brief.dok"},
        {0, "V-LISTE", "V-LISTE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        TOpenDialog dialog;
        dialog.Filter = "alte Vokabel-Dateien|*.v0|alte UserListe|V-LISTE";
        dialog.DefaultExt = "dok";
        dialog.Options = c.options;
        MessageBoxReader missing;
        FileDialogUser user([&](QFileDialog& shown) { TypeNameAndEnter(shown, c.typed); });
        const bool chosen = dialog.Execute(nullptr);
        EXPECT_TRUE(user.Acted());
        if (c.chosen.isEmpty()) {
            EXPECT_FALSE(chosen);
            EXPECT_TRUE(missing.shown);
            EXPECT_TRUE(missing.text.startsWith(c.typed + "\nDie Datei konnte nicht gefunden werden."))
                << missing.text.toStdString();
            EXPECT_EQ(missing.format, Qt::PlainText);
        } else {
            EXPECT_TRUE(chosen);
            EXPECT_EQ(dialog.FileName.toStdString(), dir / c.chosen.toStdString());
            EXPECT_FALSE(missing.shown);
        }
    }
}

// A dialog given the file a program was started with.
class OpenDialogStartFile : public testing::Test {
protected:
    TempDir dir;
    TOpenDialog dialog;
    QString file = Q(dir.Path() / "karteien/ENGLISCH.VK");

    void SetUp() override
    {
        std::filesystem::create_directory("karteien");
        WriteBytes(dir / "karteien/ENGLISCH.VK", "");
        dialog.InitialDir = ".";
        dialog.Filter = "Vokabel-Karteien |*.vk";
        dialog.StartWith({file});
    }
};

TEST_F(OpenDialogStartFile, IsSelectedInItsFolderAndEnterChoosesIt)
{
    RealDialogAnswer enter(RealDialogAnswer::Enter);
    ASSERT_TRUE(dialog.Execute(nullptr));
    ASSERT_TRUE(enter.seen);
    EXPECT_EQ(enter.directory, Q(dir.Path() / "karteien"));
    EXPECT_EQ(enter.selected, QStringList({file}));
    EXPECT_EQ(dialog.FileName, file);
    EXPECT_EQ(QDir::currentPath(), Q(dir.Path() / "karteien"));
}

// Only the first Execute starts with the file, whatever its answer.
TEST_F(OpenDialogStartFile, IsUsedUpByACancelledFirstExecute)
{
    {
        RealDialogAnswer escape(RealDialogAnswer::Escape);
        EXPECT_FALSE(dialog.Execute(nullptr));
        EXPECT_EQ(escape.directory, Q(dir.Path() / "karteien"));
    }
    EXPECT_EQ(QDir::currentPath(), Q(dir.Path()));
    RealDialogAnswer escape(RealDialogAnswer::Escape);
    EXPECT_FALSE(dialog.Execute(nullptr));
    EXPECT_EQ(escape.directory, Q(dir.Path()));
    EXPECT_FALSE(escape.selected.contains(file));
}
