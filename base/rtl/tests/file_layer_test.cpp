#include "rtl/file_layer.h"
#include "rtl/in_out_error.h"
#include "testing/temp_dir.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>

TEST(FileLayer, ReadingPastTheEndFailsNamingTheFile)
{
    TempDir dir;
    WriteBytes("kurz.vk", std::string(10, 'a'));
    FileLayer& files = SystemFiles();
    ScopedFile file(files, files.Open("kurz.vk", Access::Read));
    std::array<std::byte, 20> buffer{};
    try {
        files.Read(*file, buffer);
        FAIL() << "no failure";
    } catch (const EInOutError& failure) {
        EXPECT_EQ(failure.Code(), EInOutError::kReadPastEnd);
        EXPECT_STREQ(failure.what(), "Lesen über das Ende der Datei \u201Ekurz.vk\u201C hinaus");
    }
}

TEST(FileLayer, AFolderIsNoFile)
{
    TempDir dir;
    std::filesystem::create_directory("ordner.vk");
    try {
        SystemFiles().Open("ordner.vk", Access::Read);
        FAIL() << "no failure";
    } catch (const EInOutError& failure) {
        EXPECT_EQ(failure.Code(), EISDIR);
    }
}

TEST(InOutErrorText, IsGermanAndNamesTheFile)
{
    const std::pair<int, const char*> cases[] = {
        {ENOENT, "Die Datei \u201EA.vk\u201C wurde nicht gefunden"},
        {EACCES, "Zugriff auf die Datei \u201EA.vk\u201C verweigert"},
        {ENOSPC, "Kein Platz mehr auf dem Datenträger für die Datei \u201EA.vk\u201C"},
        {EROFS, "Die Datei \u201EA.vk\u201C liegt auf einem schreibgeschützten Datenträger"},
    };
    for (const auto& [code, text] : cases)
        EXPECT_EQ(InOutErrorText(code, "A.vk"), text);
}
