#include "card_files.h"
#include "file_layer.h"
#include "old_file_upgrader.h"
#include "old_records.h"
#include "recording_display.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

const std::string kExamples = KT_EXAMPLES_DIR;

struct Pair {
    std::string deutsch;
    std::string note;
    std::string english;
    std::string english2;
};

// The card file an old file of these word pairs becomes, in Windows-1252.
std::string CardFile(const std::vector<Pair>& pairs)
{
    std::string bytes;
    for (std::size_t k = 0; k < pairs.size(); ++k)
        bytes += UpgradedRecord(static_cast<std::uint16_t>(k), {pairs[k].deutsch, pairs[k].note},
                                {pairs[k].english, pairs[k].english2});
    return bytes;
}

} // namespace

TEST(Examples, TheScriptWritesTheFilesOfTheExamplesFolder)
{
    TempDir dir;
    const std::string command = "sh '" + kExamples + "/make-examples.sh' '" + dir.Path().string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    for (const char* name : {"ENGLISCH.V0", "V-LISTE"})
        EXPECT_EQ(ReadBytes(dir / name), ReadBytes(kExamples + "/" + name)) << name;
}

TEST(Examples, UpgradeToTheCardsThatTheReadmeShows)
{
    TempDir dir;
    for (const char* name : {"ENGLISCH.V0", "V-LISTE"})
        std::filesystem::copy_file(kExamples + "/" + name, dir / name);
    RecordingDisplay display;
    OldFileUpgrader upgrader(SystemFiles(), display);
    upgrader.Upgrade(dir / "ENGLISCH.V0");
    upgrader.Upgrade(dir / "V-LISTE");

    EXPECT_EQ(ReadBytes("ENGLISCH.vk"), CardFile({
                                            {"Deutsch", "", "Englisch", ""},
                                            {"K\xE4se", "der", "cheese", ""},
                                            {"Br\xF6tchen", "das, -", "bread roll", ""},
                                            {"T\xFCr", "die, -en", "door", ""},
                                            {"Stra\xDF" "e", "die, -n", "street", ""},
                                            {"\xC4pfel", "die (Plural)", "apples", ""},
                                            {"\xDC" "bung", "die, -en", "exercise", ""},
                                            {"\xD6l", "das", "oil", ""},
                                            {"gr\xF6\xDF" "er", "", "bigger", "larger"},
                                            {"s\xFC\xDF", "", "sweet", ""},
                                            {"Fu\xDF" "ball", "der", "football", "soccer (US)"},
                                        }));
    EXPECT_EQ(ReadBytes("V-LISTE.vl"), CardFile({
                                           {"Eigene W\xF6rter", "", "own words", ""},
                                           {"sch\xF6n", "", "beautiful", "lovely"},
                                           {"M\xE4" "dchen", "das, -", "girl", ""},
                                           {"gr\xFC\xDF" "en", "", "to greet", ""},
                                       }));
}
