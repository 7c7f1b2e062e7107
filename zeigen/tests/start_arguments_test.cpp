// The viewer started with a file whose name is no UTF-8, as a file manager or
// the command line hands it over: by its bytes.
#include "start_arguments.h"
#include "testing/card_files.h"
#include "testing/window_driver.h"
#include "viewer_parts.h"
#include "viewer_window.h"
#include "vocabulary_cards.h"

#include <QAbstractItemModel>
#include <QSettings>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// "Übung.vk" in Latin-1, as old disks carry it.
const std::string kLatin1Name = "\xDC"
                                "bung.vk";

class StartArgumentsTest : public testing::Test {
protected:
    TempDir dir;
    QSettings settings{QString::fromStdString(dir / "kt_zeigen.ini"), QSettings::IniFormat};
    CapturedMessages messages;
    ViewerWindow window{SystemFiles(), settings};

    void SetUp() override { ShowActive(window); }
};

} // namespace

TEST_F(StartArgumentsTest, AFileWhoseNameIsLatin1OpensUnderItsReadableName)
{
    WriteCards(dir / kLatin1Name, EnglishCards());
    OpenStartFile(window, {"kt_zeigen", kLatin1Name});
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('\n').toStdString();
    EXPECT_TRUE(window.windowTitle().startsWith("Übung.vk – ")) << window.windowTitle().toStdString();
    EXPECT_EQ(window.FileName(), QString::fromStdString(dir / "Übung.vk"));
    EXPECT_EQ(ViewerParts(window).Table()->model()->rowCount(), static_cast<int>(EnglishCards().size()));
}

TEST_F(StartArgumentsTest, AMissingFileWhoseNameIsLatin1IsNamedReadably)
{
    OpenStartFile(window, {"kt_zeigen", "alt/" + kLatin1Name});
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_EQ(messages.texts[0],
              "Die Datei „" + QString::fromStdString(dir / "alt/Übung.vk") + "“ wurde nicht gefunden.");
}
