#include "anki_reader.h"
#include "card/card_file_refused.h"
#include "card_export.h"
#include "testing/card_files.h"
#include "testing/failing_files.h"
#include "text/anki_export.h"
#include "text/csv_export.h"
#include "vocabulary_cards.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class CardExport : public testing::Test {
protected:
    TempDir dir;
    FailingFiles files;
    CardFile shown;

    void SetUp() override
    {
        std::filesystem::create_directory("karteien");
        WriteCards(dir / "karteien/Englisch.vk", EnglishCards());
        shown.records = EnglishCards();
    }
};

} // namespace

TEST_F(CardExport, WritesWhatTheExportOfTheFormatGivesReplacingAFileThere)
{
    WriteBytes(dir / "alt.txt", "alter Inhalt, viel l\xE4nger als der neue wird es sicher nicht");
    ExportCardFile(files, shown, "karteien/Englisch.vk", "neu.csv", ExportFormat::Csv);
    EXPECT_EQ(ReadBytes(dir / "neu.csv"), ExportCsv(shown));
    ExportCardFile(files, shown, "karteien/Englisch.vk", "alt.txt", ExportFormat::Anki);
    // The deck is named after the card file's stem.
    EXPECT_EQ(ReadBytes(dir / "alt.txt"), ExportAnki(shown, "Englisch.vk"));
    EXPECT_NE(ExportAnki(shown, "Englisch.vk"), ExportAnki(shown, "karteien"));
}

TEST_F(CardExport, APrivateCardFileGivesAPrivateExport)
{
    std::filesystem::permissions(dir / "karteien/Englisch.vk",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    const CardFile read = ReadCardFile(files, dir / "karteien/Englisch.vk");
    ExportCardFile(files, read, "karteien/Englisch.vk", "privat.csv", ExportFormat::Csv);
    EXPECT_EQ(std::filesystem::status("privat.csv").permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(CardExport, APackageHoldsTheShownCardsAndTheCardsLeftOutAreReported)
{
    EXPECT_TRUE(
        ExportCardFile(files, shown, "karteien/Englisch.vk", "e.apkg", ExportFormat::AnkiPackage).empty());
    const SqliteFile db(ZipEntries(ReadBytes(dir / "e.apkg"))["collection.anki2"]);
    EXPECT_EQ(db.Value("select count(*) from notes"), std::to_string(shown.records.size() - 1));
    EXPECT_EQ(db.Value("select count(*) from json_each((select decks from col)) "
                       "where json_extract(value, '$.name') = 'Englisch'"),
              "1");

    shown.records.push_back(TextCard(4, {}, {"ohne Vorderseite"}));
    for (const ExportFormat format : {ExportFormat::Anki, ExportFormat::AnkiPackage}) {
        const std::vector<Finding> skipped
            = ExportCardFile(files, shown, "karteien/Englisch.vk", "e.x", format);
        ASSERT_EQ(skipped.size(), 1u);
        EXPECT_EQ(skipped[0].position, 4u);
    }
    EXPECT_TRUE(ExportCardFile(files, shown, "karteien/Englisch.vk", "e.csv", ExportFormat::Csv).empty());
}

TEST_F(CardExport, NeverWritesACardFile)
{
    const std::string original = ReadBytes(dir / "karteien/Englisch.vk");
    std::filesystem::create_symlink("karteien/Englisch.vk", "verweis.csv");
    std::filesystem::create_hard_link("karteien/Englisch.vk", "zweitname.txt");
    const struct {
        std::string target;
        std::string refusal;
    } cases[] = {
        {"kopie.vk", "„kopie.vk“ ist der Name einer Kartei"},
        {"KOPIE.VKX", "„KOPIE.VKX“ ist der Name einer Kartei"},
        {"karteien/Englisch.vk", "„karteien/Englisch.vk“ ist der Name einer Kartei"},
        {"a.vl", "„a.vl“ ist der Name einer Kartei"},
        {"a.Vkc", "„a.Vkc“ ist der Name einer Kartei"},
        {"a.vs1", "„a.vs1“ ist der Name einer Kartei"},
        {"a.VS2", "„a.VS2“ ist der Name einer Kartei"},
        {"verweis.csv", "„verweis.csv“ ist die angezeigte Kartei „karteien/Englisch.vk“ selbst"},
        {"zweitname.txt", "„zweitname.txt“ ist die angezeigte Kartei „karteien/Englisch.vk“ selbst"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        files.ClearLog();
        try {
            ExportCardFile(files, shown, "karteien/Englisch.vk", c.target, ExportFormat::Csv);
            ADD_FAILURE() << "not refused";
        } catch (const CardFileRefused& refused) {
            EXPECT_EQ(std::string(refused.what()).rfind(c.refusal, 0), 0u) << refused.what();
        }
        for (const std::string& entry : files.Log())
            EXPECT_TRUE(entry.rfind("create", 0) != 0) << entry;
    }
    EXPECT_EQ(ReadBytes(dir / "karteien/Englisch.vk"), original);
    EXPECT_TRUE(std::filesystem::is_symlink("verweis.csv"));
    EXPECT_FALSE(std::filesystem::exists("kopie.vk"));
    // A name that merely contains a card extension is no card file's.
    EXPECT_FALSE(IsCardFileName("englisch.vk.csv"));
    EXPECT_FALSE(IsCardFileName("vk"));
}
