#include "testing/temp_dir.h"
#include "window/start_file.h"

#include <QTextStream>
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

struct Started {
    std::optional<QString> file;
    QString errors;
};

Started Start(const std::vector<std::string>& arguments)
{
    Started started;
    QTextStream errors(&started.errors);
    started.file = StartFile(arguments, errors);
    return started;
}

QString Q(const std::string& path)
{
    return QString::fromStdString(path);
}

// "Übung.vk" in Latin-1, as old disks carry it.
const std::string kLatin1Name = "\xDC"
                                "bung.vk";

} // namespace

TEST(StartFile, AReadableFileIsTakenAsAFullPath)
{
    TempDir dir;
    std::filesystem::create_directory("karteien");
    WriteBytes(dir / "karteien/ENGLISCH.vk", "");
    for (const std::string& given :
         {dir / "karteien/ENGLISCH.vk", std::string("./karteien/../karteien/ENGLISCH.vk")}) {
        const Started started = Start({"/usr/bin/kt_wenden", given, "weiteres.vk"});
        EXPECT_EQ(started.file, Q(dir / "karteien/ENGLISCH.vk")) << given;
        EXPECT_EQ(started.errors, "");
    }
    EXPECT_EQ(Start({"kt_wenden"}).file, std::nullopt);
    EXPECT_EQ(Start({"kt_wenden"}).errors, "");
}

// A name that is no UTF-8 is found by its bytes and shown readably.
TEST(StartFile, AFileWhoseNameIsLatin1IsTakenAndShownReadably)
{
    TempDir dir;
    WriteBytes(dir / kLatin1Name, "");
    const Started started = Start({"kt_wenden", kLatin1Name});
    EXPECT_EQ(started.file, Q(dir / "Übung.vk"));
    EXPECT_EQ(started.errors, "");
    EXPECT_EQ(Start({"kt_wenden", "alt/" + kLatin1Name}).errors,
              "kt_wenden: „alt/Übung.vk“ gibt es nicht; das Fenster öffnet ohne diese Datei.\n");
}

TEST(StartFile, AnythingButAReadableFileIsIgnoredWithAMessage)
{
    TempDir dir;
    std::filesystem::create_directory("karteien");
    std::filesystem::create_symlink("weg.vk", "verwaist.vk");
    const struct {
        std::string given;
        QString message;
    } cases[] = {
        {"fehlt.vk", "kt_teilen: „fehlt.vk“ gibt es nicht; das Fenster öffnet ohne diese Datei.\n"},
        {"verwaist.vk", "kt_teilen: „verwaist.vk“ gibt es nicht; das Fenster öffnet ohne diese Datei.\n"},
        {"karteien", "kt_teilen: „karteien“ ist keine Datei; das Fenster öffnet ohne diese Datei.\n"},
        {"", "kt_teilen: „“ gibt es nicht; das Fenster öffnet ohne diese Datei.\n"},
    };
    for (const auto& c : cases) {
        const Started started = Start({"/usr/bin/kt_teilen", c.given});
        EXPECT_EQ(started.file, std::nullopt) << c.given;
        EXPECT_EQ(started.errors, c.message);
    }
}

TEST(StartFile, AFileThatCannotBeReadIsIgnoredWithAMessage)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    TempDir dir;
    WriteBytes(dir / "geheim.vk", "");
    std::filesystem::permissions(dir / "geheim.vk", std::filesystem::perms::none);
    const Started started = Start({"kt_ketten", "geheim.vk"});
    EXPECT_EQ(started.file, std::nullopt);
    EXPECT_EQ(started.errors,
              "kt_ketten: „geheim.vk“ ist nicht lesbar; das Fenster öffnet ohne diese Datei.\n");
}
