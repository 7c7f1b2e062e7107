#include "card/source_checks.h"
#include "old_file_upgrader.h"
#include "old_records.h"
#include "rtl/abort.h"
#include "rtl/in_out_error.h"
#include "testing/card_files.h"
#include "testing/failing_files.h"
#include "testing/recording_display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <iterator>

namespace {

using Statuses = std::vector<std::string>;
const Statuses kDone = {"Datei...", "... gefunden!", "... erledigt!"};
const Statuses kStopped = {"Datei...", "... gefunden!"};

// Files this process holds open, so that a file left open behind a failure shows.
long OpenDescriptors()
{
    return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {});
}

bool Created(const std::vector<std::string>& log)
{
    return std::any_of(log.begin(), log.end(),
                       [](const std::string& entry) { return entry.starts_with("create"); });
}

class OldFileUpgraderTest : public testing::Test {
protected:
    TempDir dir;
    FailingFiles files;
    RecordingDisplay display;
    OldFileUpgrader upgrader{files, display};

    void TearDown() override { EXPECT_TRUE(display.counter.empty()) << "the upgrader has no counter line"; }

    // Header card and two cards, with their cards as the upgrader must write them.
    const std::string threeRecords = OldRecord({"Deutsch"}, {"Englisch"}) + OldRecord({"K\x84se"}, {"cheese"})
                                     + OldRecord({"T\x81r", "die"}, {"door"});
    const std::string threeCards = UpgradedRecord(0, {"Deutsch"}, {"Englisch"})
                                   + UpgradedRecord(1, {"K\xE4se"}, {"cheese"})
                                   + UpgradedRecord(2, {"T\xFCr", "die"}, {"door"});
};

} // namespace

TEST_F(OldFileUpgraderTest, ConvertsEveryRecordIntoTheCardAtItsPosition)
{
    std::string second = OldRecord({"M\x81nchen", "", "\xDF\xE4"}, {"Munich"});
    second[27 + 5] = 'X'; // behind the end of an empty line: not part of it
    const std::string source = OldRecord({"Deutsch"}, {"Englisch"}) + second
                               + OldRecord({std::string(26, '\xF7')}, {"\x84\x94\x81\xE1",
                                                                       "A\xFB"
                                                                       "2",
                                                                       "x\xFC", "a", "b", "c"});
    WriteBytes("englisch.v0", source);

    upgrader.Upgrade(dir / "englisch.v0");

    std::string twelveApprox;
    for (int i = 0; i < 12; ++i)
        twelveApprox += "( = )";
    EXPECT_EQ(ReadBytes("ENGLISCH.vk"),
              UpgradedRecord(0, {"Deutsch"}, {"Englisch"})
                  + UpgradedRecord(1, {"M\xFCnchen", "", ""}, {"Munich"})
                  + UpgradedRecord(2, {twelveApprox}, {"\xE4\xF6\xFC\xDF", "AWurz2", "x^n ", "a", "b", "c"}));
    EXPECT_EQ(ReadBytes("englisch.v0"), source);
    EXPECT_EQ(display.status, kDone);
    // The source is opened for reading only, and both files stay open while
    // one record after the other passes through.
    EXPECT_EQ(files.Log(),
              std::vector<std::string>({"open " + dir / "englisch.v0", "size",
                                        "create " + dir / "ENGLISCH.vk", "read 324", "write 738", "read 324",
                                        "write 738", "read 324", "write 738", "close", "close"}));
}

TEST_F(OldFileUpgraderTest, AnEmptySourceGivesAnEmptyCardFile)
{
    WriteBytes("V-LISTE", "");
    upgrader.Upgrade(dir / "V-LISTE");
    EXPECT_EQ(ReadBytes("V-LISTE.vl"), "");
    EXPECT_EQ(display.status, kDone);
}

TEST_F(OldFileUpgraderTest, ADamagedLengthReadsNoMoreThanItsLine)
{
    std::string damaged
        = OldRecord({std::string(26, 'v'), "zweite"}, {"", "", "", "", "", std::string(26, 'h')});
    damaged[0] = static_cast<char>(200);
    damaged[162 + 5 * 27] = 27; // the record's last line, right before the next record
    WriteBytes("kaputt.v0", damaged + OldRecord({"weiter"}, {}));

    upgrader.Upgrade(dir / "kaputt.v0");
    EXPECT_EQ(ReadBytes("KAPUTT.vk"),
              UpgradedRecord(0, {std::string(26, 'v'), "zweite"}, {"", "", "", "", "", std::string(26, 'h')})
                  + UpgradedRecord(1, {"weiter"}, {}));
}

TEST_F(OldFileUpgraderTest, ASourceThatCannotBeOpenedIsNotFoundAndNothingIsCreated)
{
    WriteBytes("gesperrt.v0", threeRecords);
    std::filesystem::create_directory("ordner.v0");
    for (const char* name : {"fehlt.v0", "ordner.v0", "gesperrt.v0"}) {
        if (std::string(name) == "gesperrt.v0")
            files.FailNext("open", EACCES);
        files.ClearLog();
        display.status.clear();
        EXPECT_THROW(upgrader.Upgrade(dir / name), EAbort) << name;
        EXPECT_EQ(display.status, Statuses({"Datei...", "... nicht gefunden!"})) << name;
        EXPECT_FALSE(Created(files.Log())) << name;
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 2);
}

TEST_F(OldFileUpgraderTest, ATrailingPieceFailsAfterEveryWholeRecord)
{
    WriteBytes("rest.v0", threeRecords + std::string(100, 'r'));
    const long openBefore = OpenDescriptors();
    try {
        upgrader.Upgrade(dir / "rest.v0");
        FAIL() << "no failure";
    } catch (const EInOutError& failure) {
        EXPECT_EQ(failure.Code(), EInOutError::kReadPastEnd);
    }
    EXPECT_EQ(ReadBytes("REST.vk"), threeCards);
    EXPECT_EQ(display.status, kStopped);
    EXPECT_EQ(OpenDescriptors(), openBefore);
}

TEST_F(OldFileUpgraderTest, RefusesBeforeCreatingTheOutput)
{
    // An earlier output chosen again, and a link named like the output.
    WriteBytes("ENGLISCH.vk", threeRecords);
    WriteBytes("V-LISTE.vl", threeRecords);
    WriteBytes("franz.v0", threeRecords);
    std::filesystem::create_symlink("franz.v0", "FRANZ.vk");
    // More records than the card numbers can count.
    WriteBytes("riesig.v0", "");
    std::filesystem::resize_file("riesig.v0", 65536ull * 324);

    const long openBefore = OpenDescriptors();
    for (const char* name : {"ENGLISCH.vk", "V-LISTE.vl", "franz.v0", "riesig.v0"}) {
        const std::string before = ReadBytes(name);
        files.ClearLog();
        display.status.clear();
        EXPECT_THROW(upgrader.Upgrade(dir / name), CardFileRefused) << name;
        EXPECT_EQ(ReadBytes(name), before) << name;
        EXPECT_FALSE(Created(files.Log())) << name;
        EXPECT_EQ(display.status, kStopped) << name;
    }
    EXPECT_FALSE(std::filesystem::exists("RIESIG.vk"));
    EXPECT_EQ(OpenDescriptors(), openBefore);
}

TEST_F(OldFileUpgraderTest, AFailureAfterTheOpenLeavesNoFileOpenAndKeepsTheCardsWritten)
{
    struct Case {
        const char* operation;
        int skip;
        int error;
        int cardsKept; // -1: no output
    };
    const Case cases[] = {
        {"size", 0, EIO, -1},    {"create", 0, EACCES, -1}, {"read", 1, EIO, 1},
        {"write", 2, ENOSPC, 2}, {"close", 0, EIO, 3},      {"close", 1, EIO, 3},
    };
    WriteBytes("englisch.v0", threeRecords);
    for (const Case& c : cases) {
        const std::string label = std::string(c.operation) + " " + std::to_string(c.skip);
        std::filesystem::remove("ENGLISCH.vk");
        display.status.clear();
        files.FailNext(c.operation, c.error, c.skip);
        const long openBefore = OpenDescriptors();
        try {
            upgrader.Upgrade(dir / "englisch.v0");
            ADD_FAILURE() << "no failure at " << label;
        } catch (const EInOutError& failure) {
            EXPECT_EQ(failure.Code(), c.error) << label;
        }
        EXPECT_EQ(OpenDescriptors(), openBefore) << label;
        EXPECT_EQ(display.status, kStopped) << label;
        if (c.cardsKept < 0)
            EXPECT_FALSE(std::filesystem::exists("ENGLISCH.vk")) << label;
        else
            EXPECT_EQ(ReadBytes("ENGLISCH.vk"), threeCards.substr(0, 738u * c.cardsKept)) << label;
        EXPECT_EQ(ReadBytes("englisch.v0"), threeRecords) << label;
    }
}
