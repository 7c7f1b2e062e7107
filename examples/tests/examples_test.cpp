#include "card/output_folder.h"
#include "card_divider.h"
#include "card_joiner.h"
#include "card_turner.h"
#include "old_file_upgrader.h"
#include "old_records.h"
#include "rtl/file_layer.h"
#include "testing/card_files.h"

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
    OldFileUpgrader upgrader(SystemFiles());
    const OutputFolder here(dir.Path().string());
    upgrader.Upgrade(dir / "ENGLISCH.V0", here);
    upgrader.Upgrade(dir / "V-LISTE", here);

    EXPECT_EQ(ReadBytes("ENGLISCH.vk"), CardFile({
                                            {"Deutsch", "", "Englisch", ""},
                                            {"K\xE4se", "der", "cheese", ""},
                                            {"Br\xF6tchen", "das, -", "bread roll", ""},
                                            {"T\xFCr", "die, -en", "door", ""},
                                            {"Stra\xDF"
                                             "e",
                                             "die, -n", "street", ""},
                                            {"\xC4pfel", "die (Plural)", "apples", ""},
                                            {"\xDC"
                                             "bung",
                                             "die, -en", "exercise", ""},
                                            {"\xD6l", "das", "oil", ""},
                                            {"gr\xF6\xDF"
                                             "er",
                                             "", "bigger", "larger"},
                                            {"s\xFC\xDF", "", "sweet", ""},
                                            {"Fu\xDF"
                                             "ball",
                                             "der", "football", "soccer (US)"},
                                        }));
    EXPECT_EQ(ReadBytes("V-LISTE.vl"), CardFile({
                                           {"Eigene W\xF6rter", "", "own words", ""},
                                           {"sch\xF6n", "", "beautiful", "lovely"},
                                           {"M\xE4"
                                            "dchen",
                                            "das, -", "girl", ""},
                                           {"gr\xFC\xDF"
                                            "en",
                                            "", "to greet", ""},
                                       }));
}

// The walk through the suite that the README describes: upgrade, turn,
// divide at 6, join the card file with its turned copy.
TEST(Examples, RunThroughAllFourTools)
{
    TempDir dir;
    std::filesystem::copy_file(kExamples + "/ENGLISCH.V0", dir / "ENGLISCH.V0");
    const OutputFolder here(dir.Path().string());
    OldFileUpgrader(SystemFiles()).Upgrade(dir / "ENGLISCH.V0", here);
    const std::string upgraded = ReadBytes("ENGLISCH.vk");
    ASSERT_EQ(upgraded.size(), 11u * 738);

    CardTurner(SystemFiles()).Turn(dir / "ENGLISCH.vk", here);
    const std::string turned = ReadBytes("ENGLISCH.vkx");
    ASSERT_EQ(turned.size(), 11u * 738);
    EXPECT_EQ(turned.substr(1 * 738 + 1, 6), "cheese") << "the English side comes first";
    EXPECT_EQ(RecordOf(turned, 0), RecordOf(upgraded, 0));

    CardDivider divider(SystemFiles());
    divider.SetSource(dir / "ENGLISCH.vk", here);
    divider.Divide(6);
    const std::string first = ReadBytes("ENGLISCH.vs1");
    const std::string second = ReadBytes("ENGLISCH.vs2");
    EXPECT_EQ(first, upgraded.substr(0, 6 * 738)) << "header card and Käse ... Äpfel";
    ASSERT_EQ(second.size(), 6u * 738);
    EXPECT_EQ(second.substr(738 + 1, 5), "\xDC"
                                         "bung");
    for (std::uint16_t k = 1; k <= 5; ++k)
        EXPECT_EQ(RecordOf(second, k), WithNummer(RecordOf(upgraded, k + 5), k));

    CardJoiner joiner(SystemFiles());
    joiner.Join(dir / "ENGLISCH.vk", here);
    joiner.Join(dir / "ENGLISCH.vkx", here);
    const std::string joined = ReadBytes("ENGLISCH.vkc");
    ASSERT_EQ(joined.size(), 21u * 738);
    EXPECT_EQ(joined.substr(0, 11 * 738), upgraded);
    for (std::uint16_t k = 1; k <= 10; ++k)
        EXPECT_EQ(RecordOf(joined, 10 + k), WithNummer(RecordOf(turned, k), 10 + k));

    EXPECT_EQ(ReadBytes("ENGLISCH.vk"), upgraded);
    EXPECT_EQ(ReadBytes("ENGLISCH.vkx"), turned);
}
