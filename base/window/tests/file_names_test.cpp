// File names between the system's bytes and the windows' text.
#include "testing/temp_dir.h"
#include "window/file_names.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

namespace {

// "Übung" in Latin-1, as old disks carry it, and in UTF-8.
const std::string kLatin1 = "\xDC"
                            "bung";
const std::string kUtf8 = "Übung";

} // namespace

TEST(FileNames, EachPartOfAPathIsShownAsUtf8OrElseAsWindows1252)
{
    EXPECT_EQ(ReadableFileName("/tmp/Englisch.vk"), "/tmp/Englisch.vk");
    EXPECT_EQ(ReadableFileName("/" + kUtf8 + "/" + kLatin1 + ".vk"), "/Übung/Übung.vk");
    EXPECT_EQ(ReadableFileName(kLatin1 + "/K\x84se.vk"), "Übung/K„se.vk");
    EXPECT_EQ(ReadableFileName(""), "");
}

TEST(FileNames, ThePathShownLeadsBackToTheBytesOfTheFileThatExists)
{
    TempDir dir;
    namespace fs = std::filesystem;
    fs::create_directories(dir / (kUtf8 + "/" + kLatin1));
    WriteBytes(dir / (kUtf8 + "/" + kLatin1 + "/" + kLatin1 + ".vk"), "");
    WriteBytes(dir / (kUtf8 + "/" + kUtf8 + ".vk"), "");
    const std::string latin1File = dir / (kUtf8 + "/" + kLatin1 + "/" + kLatin1 + ".vk");
    EXPECT_EQ(NativeFileName(ReadableFileName(latin1File)), latin1File);
    EXPECT_EQ(NativeFileName(QString::fromStdString(kUtf8 + "/" + kUtf8 + ".vk")),
              kUtf8 + "/" + kUtf8 + ".vk");
    // Both spellings there: the UTF-8 one is the name shown as it is.
    WriteBytes(dir / (kUtf8 + "/" + kLatin1 + ".vk"), "");
    EXPECT_EQ(NativeFileName(QString::fromStdString(kUtf8 + "/" + kUtf8 + ".vk")),
              kUtf8 + "/" + kUtf8 + ".vk");
    // A file still to be made is named in UTF-8.
    EXPECT_EQ(NativeFileName("Neu/Käse.vkx"), "Neu/Käse.vkx");
    EXPECT_EQ(NativeFileName("Ελληνικά.vk"), "Ελληνικά.vk");
}

TEST(FileNames, AMessageShowsTheNamesItQuotesReadably)
{
    EXPECT_EQ(ReadableMessage("Die Datei \u201E/k/" + kLatin1 + ".vk\u201C wurde nicht gefunden"),
              "Die Datei „/k/Übung.vk“ wurde nicht gefunden");
    EXPECT_EQ(ReadableMessage("\u201E" + kLatin1 + "\u201C und \u201EK\xE4se\u201C, äöü"),
              "„Übung“ und „Käse“, äöü");
    EXPECT_EQ(ReadableMessage("offen \u201E" + kUtf8), "offen „Übung");
}
