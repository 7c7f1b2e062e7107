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

Started Start(const QStringList& arguments)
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

} // namespace

TEST(StartFile, AReadableFileIsTakenAsAFullPath)
{
    TempDir dir;
    std::filesystem::create_directory("karteien");
    WriteBytes(dir / "karteien/ENGLISCH.vk", "");
    for (const QString& given : {Q(dir / "karteien/ENGLISCH.vk"), QString("karteien/ENGLISCH.vk")}) {
        const Started started = Start({"/usr/bin/kt_wenden", given, "weiteres.vk"});
        EXPECT_EQ(started.file, Q(dir / "karteien/ENGLISCH.vk")) << given.toStdString();
        EXPECT_EQ(started.errors, "");
    }
    EXPECT_EQ(Start({"kt_wenden"}).file, std::nullopt);
    EXPECT_EQ(Start({"kt_wenden"}).errors, "");
}

TEST(StartFile, AnythingButAReadableFileIsIgnoredWithAMessage)
{
    TempDir dir;
    std::filesystem::create_directory("karteien");
    std::filesystem::create_symlink("weg.vk", "verwaist.vk");
    const struct {
        QString given;
        QString message;
    } cases[] = {
        {"fehlt.vk", "kt_teilen: „fehlt.vk“ gibt es nicht; das Fenster öffnet ohne diese Datei.\n"},
        {"verwaist.vk", "kt_teilen: „verwaist.vk“ gibt es nicht; das Fenster öffnet ohne diese Datei.\n"},
        {"karteien", "kt_teilen: „karteien“ ist keine Datei; das Fenster öffnet ohne diese Datei.\n"},
        {"", "kt_teilen: „“ gibt es nicht; das Fenster öffnet ohne diese Datei.\n"},
    };
    for (const auto& c : cases) {
        const Started started = Start({"/usr/bin/kt_teilen", c.given});
        EXPECT_EQ(started.file, std::nullopt) << c.given.toStdString();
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
