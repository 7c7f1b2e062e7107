#include "card/card_file_refused.h"
#include "card/source_checks.h"
#include "old_file_upgrader.h"
#include "old_records.h"
#include "rtl/in_out_error.h"
#include "testing/card_files.h"
#include "testing/failing_files.h"
#include "testing/fault_matrix.h"
#include "testing/file_traces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <sys/stat.h>

namespace {

// Keeps every step of the source that the upgrader reports, in order.
class RecordedSteps : public SourceProgress {
public:
    void Step(SourceStep step) override { steps.push_back(step); }
    std::vector<SourceStep> steps;
};

using Steps = std::vector<SourceStep>;
// What the upgrader reports once the source is open; the end, done or
// failed, is in its outcome.
const Steps kFound = {SourceStep::Opening, SourceStep::Found};

namespace fs = std::filesystem;

bool Created(const std::vector<std::string>& log)
{
    return std::any_of(log.begin(), log.end(),
                       [](const std::string& entry) { return entry.starts_with("create"); });
}

// Converts the file as the window does, the output beside it.
ToolOutcome UpgradeBeside(OldFileUpgrader& upgrader, const std::string& source)
{
    return upgrader.Upgrade(source, OutputFolder::Of(source));
}

class OldFileUpgraderTest : public testing::Test {
protected:
    TempDir dir;
    FailingFiles files;
    RecordedSteps reported;
    OldFileUpgrader upgrader{files, ExistingOutput::Replace, &reported};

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

    const ToolOutcome upgraded = UpgradeBeside(upgrader, dir / "englisch.v0");

    std::string twelveApprox;
    for (int i = 0; i < 12; ++i)
        twelveApprox += "( = )";
    EXPECT_EQ(ReadBytes("ENGLISCH.vk"),
              UpgradedRecord(0, {"Deutsch"}, {"Englisch"})
                  + UpgradedRecord(1, {"M\xFCnchen", "", ""}, {"Munich"})
                  + UpgradedRecord(2, {twelveApprox}, {"\xE4\xF6\xFC\xDF", "AWurz2", "x^n ", "a", "b", "c"}));
    EXPECT_EQ(ReadBytes("englisch.v0"), source);
    EXPECT_EQ(reported.steps, kFound);
    ASSERT_EQ(upgraded.written.size(), 1u);
    EXPECT_EQ(upgraded.written[0].path, dir / "ENGLISCH.vk");
    EXPECT_EQ(upgraded.written[0].name, "ENGLISCH.vk");
    EXPECT_EQ(upgraded.written[0].records, 3u);
    // Both files stay open while the records pass through in blocks; the
    // card file takes its name once it is whole and on the disk.
    const std::string path = dir / "englisch.v0";
    const std::string output = dir / "ENGLISCH.vk";
    EXPECT_EQ(files.Log(), std::vector<std::string>({
                               "open " + path,
                               "size " + path,
                               "size " + path,
                               "identity " + path,
                               "identity of " + output,
                               "create " + output,
                               "size " + path,
                               "read " + path + " 0 972",
                               "write " + output + " 0 2214",
                               "sync " + output,
                               "publish " + output,
                               "confirm " + output,
                               "close " + output,
                               "close " + path,
                           }));
}

TEST_F(OldFileUpgraderTest, AnEmptySourceGivesAnEmptyCardFile)
{
    WriteBytes("V-LISTE", "");
    const ToolOutcome upgraded = UpgradeBeside(upgrader, dir / "V-LISTE");
    EXPECT_EQ(ReadBytes("V-LISTE.vl"), "");
    ASSERT_EQ(upgraded.written.size(), 1u);
    EXPECT_EQ(upgraded.written[0].name, "V-LISTE.vl");
    EXPECT_EQ(upgraded.written[0].records, 0u);
}

TEST_F(OldFileUpgraderTest, ADamagedLengthReadsNoMoreThanItsLine)
{
    std::string damaged
        = OldRecord({std::string(26, 'v'), "zweite"}, {"", "", "", "", "", std::string(26, 'h')});
    damaged[0] = static_cast<char>(200);
    damaged[162 + 5 * 27] = 27; // the record's last line, right before the next record
    WriteBytes("kaputt.v0", damaged + OldRecord({"weiter"}, {}));

    UpgradeBeside(upgrader, dir / "kaputt.v0");
    EXPECT_EQ(ReadBytes("KAPUTT.vk"),
              UpgradedRecord(0, {std::string(26, 'v'), "zweite"}, {"", "", "", "", "", std::string(26, 'h')})
                  + UpgradedRecord(1, {"weiter"}, {}));
}

TEST_F(OldFileUpgraderTest, ASourceThatCannotBeOpenedIsNotFoundAndNothingIsCreated)
{
    WriteBytes("gesperrt.v0", threeRecords);
    fs::create_directory("ordner.v0");
    ASSERT_EQ(::mkfifo("pipe.v0", 0600), 0);
    const FolderSnapshot before = SnapshotOf(dir.Path());
    struct Case {
        const char* name;
        int code; // the error: refused with its text, or thrown for what is no regular file
        bool thrown;
    };
    const Case cases[] = {{"fehlt.v0", ENOENT, false},
                          {"gesperrt.v0", EACCES, false},
                          {"ordner.v0", EISDIR, true},
                          {"pipe.v0", EInOutError::kNotRegular, true}};
    for (const Case& c : cases) {
        if (std::string(c.name) == "gesperrt.v0")
            files.FailNext("open", EACCES);
        reported.steps.clear();
        try {
            const ToolOutcome upgraded = UpgradeBeside(upgrader, dir / c.name);
            EXPECT_FALSE(c.thrown) << c.name;
            ASSERT_TRUE(upgraded.Refused()) << c.name;
            EXPECT_EQ(upgraded.refusal->text, EInOutError(c.code, dir / c.name).what()) << c.name;
            EXPECT_TRUE(upgraded.written.empty());
        } catch (const EInOutError& failure) {
            EXPECT_TRUE(c.thrown) << c.name;
            EXPECT_EQ(failure.Code(), c.code) << c.name;
        }
        EXPECT_EQ(reported.steps, Steps({SourceStep::Opening, SourceStep::NotFound})) << c.name;
    }
    EXPECT_TRUE(ChangedPaths(before, SnapshotOf(dir.Path())).empty());
}

TEST_F(OldFileUpgraderTest, ATrailingPieceIsLeftOutAndNotedBesideEveryWholeRecord)
{
    WriteBytes("rest.v0", threeRecords + std::string(100, 'r'));
    const std::size_t openBefore = OpenDescriptors();
    const ToolOutcome upgraded = UpgradeBeside(upgrader, dir / "rest.v0");
    EXPECT_EQ(ReadBytes("REST.vk"), threeCards);
    ASSERT_EQ(upgraded.written.size(), 1u);
    EXPECT_EQ(upgraded.written[0].records, 3u);
    EXPECT_EQ(upgraded.notes,
              std::vector<std::string>({"Hinter dem letzten Eintrag von \u201E" + (dir / "rest.v0")
                                        + "\u201C liegt ein Reststück von 100 Bytes, kürzer als "
                                          "ein Eintrag (324 Bytes); es wurde nicht umgewandelt"}));
    EXPECT_EQ(reported.steps, kFound);
    EXPECT_EQ(OpenDescriptors(), openBefore);

    // A whole file has nothing to note.
    WriteBytes("ganz.v0", threeRecords);
    EXPECT_TRUE(UpgradeBeside(upgrader, dir / "ganz.v0").notes.empty());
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

    const std::size_t openBefore = OpenDescriptors();
    for (const char* name : {"ENGLISCH.vk", "V-LISTE.vl", "franz.v0", "riesig.v0"}) {
        const std::string before = ReadBytes(name);
        files.ClearLog();
        reported.steps.clear();
        EXPECT_THROW(UpgradeBeside(upgrader, dir / name), CardFileRefused) << name;
        EXPECT_EQ(ReadBytes(name), before) << name;
        EXPECT_FALSE(Created(files.Log())) << name;
        EXPECT_EQ(reported.steps, kFound) << name;
    }
    EXPECT_FALSE(std::filesystem::exists("RIESIG.vk"));
    EXPECT_EQ(OpenDescriptors(), openBefore);
}

TEST_F(OldFileUpgraderTest, OnlyARegularFileIsWrittenAndLinksAtTheOutputsNameStayAsTheyWere)
{
    fs::create_directories("anderswo");
    WriteBytes("anderswo/tagebuch.txt", "Liebes Tagebuch");
    fs::create_symlink("anderswo/tagebuch.txt", "ENGLISCH.vk");
    WriteBytes("englisch.v0", threeRecords);
    UpgradeBeside(upgrader, dir / "englisch.v0");
    EXPECT_EQ(ReadBytes("anderswo/tagebuch.txt"), "Liebes Tagebuch");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status("ENGLISCH.vk")));
    EXPECT_EQ(ReadBytes("ENGLISCH.vk"), threeCards);

    // A FIFO at the output's name would take the cards and never give them back.
    ASSERT_EQ(::mkfifo("FRANZ.vk", 0600), 0);
    WriteBytes("franz.v0", threeRecords);
    reported.steps.clear();
    try {
        UpgradeBeside(upgrader, dir / "franz.v0");
        FAIL() << "converted";
    } catch (const EInOutError& failure) {
        EXPECT_EQ(failure.Code(), EInOutError::kNotRegular);
    }
    EXPECT_TRUE(fs::is_fifo("FRANZ.vk"));
    EXPECT_EQ(reported.steps, kFound);
}

TEST_F(OldFileUpgraderTest, EveryFailingFileOperationLeavesTheSourceAndEndsWithTheOutputOrAFailure)
{
    FaultScenario scenario;
    scenario.outputs = {"ENGLISCH.vk"};
    scenario.prepare = [&] {
        WriteBytes("englisch.v0", threeRecords);
        WriteBytes("ENGLISCH.vk", "vom letzten Mal");
    };
    scenario.run = [&](const FaultCase& fault) {
        const std::string source = fs::current_path() / "englisch.v0";
        reported.steps.clear();
        try {
            // A source that cannot be opened is refused, with nothing written.
            const ToolOutcome upgraded = UpgradeBeside(upgrader, source);
            EXPECT_EQ(upgraded.written.size(), upgraded.Refused() ? 0u : 1u) << fault.entry;
            EXPECT_EQ(upgraded.Refused(), !fault.Succeeds()) << fault.entry;
        } catch (const std::exception&) {
            // What the name holds now is checked below.
        }
        const std::string out = ReadBytes("ENGLISCH.vk");
        EXPECT_TRUE(out == "vom letzten Mal" || out == threeCards) << fault.entry;
        if (fault.Succeeds())
            return;
        UpgradeBeside(upgrader, source);
        EXPECT_EQ(ReadBytes("ENGLISCH.vk"), threeCards) << fault.entry;
    };
    ForEveryFault(files, scenario);
}
