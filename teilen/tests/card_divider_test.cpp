#include "card/card_file_refused.h"
#include "card_divider.h"
#include "rtl/convert.h"
#include "rtl/in_out_error.h"
#include "testing/card_files.h"
#include "testing/failing_files.h"
#include "testing/fault_matrix.h"
#include "testing/file_traces.h"
#include "testing/recording_progress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// Chooses the source as the window does, its outputs beside it.
void ChooseBeside(CardDivider& divider, const std::string& source)
{
    divider.SetSource(source, OutputFolder::Of(source));
}

using Texts = std::vector<std::string>;

class CardDividerTest : public testing::Test {
protected:
    TempDir dir;
    FailingFiles files;
    RecordingProgress progress;
    CardDivider divider{files, ExistingOutput::Replace, &progress};

    // Writes the deck as "Englisch.vk" and makes it the source; returns its bytes.
    std::string Source(const std::vector<TKarte>& deck, const std::string& trailing = "")
    {
        WriteBytes("Englisch.vk", CardFileBytes(deck) + trailing);
        ChooseBeside(divider, dir / "Englisch.vk");
        return ReadBytes("Englisch.vk");
    }
};

// Records first to last of a card file's bytes.
std::string Records(const std::string& fileBytes, std::size_t first, std::size_t last)
{
    return fileBytes.substr(first * 738, (last - first + 1) * 738);
}

} // namespace

TEST(DivisionNumber, KeepsTheLowSixteenBitsOfTheEntry)
{
    const std::pair<const char*, std::uint16_t> entries[] = {
        {"3", 3}, {"0", 0}, {" 12", 12}, {"65535", 65535}, {"65536", 0}, {"65537", 1}, {"-1", 65535},
    };
    for (const auto& [entry, number] : entries)
        EXPECT_EQ(DivisionNumber(entry), number) << entry;

    for (const char* entry : {"abc", "", "3a", "4294967297"}) {
        try {
            DivisionNumber(entry);
            ADD_FAILURE() << "accepted " << entry;
        } catch (const EConvertError& failure) {
            EXPECT_EQ(failure.what(), "'" + std::string(entry) + "' ist kein gültiger Integerwert");
        }
    }
}

TEST_F(CardDividerTest, DividesBeforeTheCardAndNumbersTheSecondPartFromOne)
{
    const std::string source = Source(NumberedCards(5));
    const ToolOutcome divided = divider.Divide(3);

    EXPECT_EQ(divider.FirstOutput(), dir / "Englisch.vs1");
    EXPECT_EQ(divider.SecondOutput(), dir / "Englisch.vs2");
    EXPECT_FALSE(divided.Refused());
    ASSERT_EQ(divided.written.size(), 2u);
    EXPECT_EQ(divided.written[0].path, dir / "Englisch.vs1");
    EXPECT_EQ(divided.written[0].name, "Englisch.vs1");
    EXPECT_EQ(divided.written[0].records, 3u);
    EXPECT_EQ(divided.written[1].path, dir / "Englisch.vs2");
    EXPECT_EQ(divided.written[1].records, 4u);
    EXPECT_EQ(ReadBytes("Englisch.vs1"), Records(source, 0, 2));
    const std::string second = ReadBytes("Englisch.vs2");
    ASSERT_EQ(second.size(), 4u * 738);
    EXPECT_EQ(RecordOf(second, 0), RecordOf(source, 0));
    for (std::size_t k = 1; k <= 3; ++k)
        EXPECT_EQ(RecordOf(second, k), WithNummer(RecordOf(source, k + 2), static_cast<std::uint16_t>(k)));
    EXPECT_EQ(progress.cards, (std::vector<std::uint32_t>{1, 2, 1, 2, 3}));
    EXPECT_EQ(ReadBytes("Englisch.vk"), source);
}

TEST_F(CardDividerTest, DividesAtTheFirstAndAtTheLastCard)
{
    const std::string trailing(300, 't'); // never counted, never copied
    const std::string source = Source(NumberedCards(5), trailing);

    EXPECT_FALSE(divider.Divide(1).Refused());
    EXPECT_EQ(ReadBytes("Englisch.vs1"), RecordOf(source, 0));
    EXPECT_EQ(ReadBytes("Englisch.vs2"), Records(source, 0, 5));

    EXPECT_FALSE(divider.Divide(5).Refused());
    EXPECT_EQ(ReadBytes("Englisch.vs1"), Records(source, 0, 4));
    EXPECT_EQ(ReadBytes("Englisch.vs2"), RecordOf(source, 0) + WithNummer(RecordOf(source, 5), 1));
    EXPECT_EQ(ReadBytes("Englisch.vk"), source);
}

TEST_F(CardDividerTest, DividesAFileOfMoreThanOneBlockOfCards)
{
    const std::string source = Source(NumberedCards(3000));
    const ToolOutcome divided = divider.Divide(1500);
    EXPECT_TRUE(ReadBytes("Englisch.vs1") == Records(source, 0, 1499));
    const std::string second = ReadBytes("Englisch.vs2");
    ASSERT_EQ(second.size(), 1502u * 738);
    EXPECT_TRUE(RecordOf(second, 1501) == WithNummer(RecordOf(source, 3000), 1501));
    ASSERT_EQ(divided.written.size(), 2u);
    EXPECT_EQ(divided.written[0].records, 1500u);
    EXPECT_EQ(divided.written[1].records, 1502u);
}

TEST_F(CardDividerTest, RefusedNumbersWriteNothingAndAnEarlierPairStays)
{
    const std::string source = Source(NumberedCards(5));
    WriteBytes("Englisch.vs1", "first from an earlier run");
    WriteBytes("Englisch.vs2", "second from an earlier run");
    const FolderSnapshot before = SnapshotOf(dir.Path());
    for (const std::uint16_t N : {0, 6, 7, 65535}) {
        const ToolOutcome divided = divider.Divide(N);
        ASSERT_TRUE(divided.Refused()) << N;
        EXPECT_EQ(divided.refusal->text, "Die Nummer " + std::to_string(N) + " teilt die Datei „"
                                             + dir / "Englisch.vk"
                                             + "“ mit 5 Karten nicht: sie muss zwischen 1 und 5 "
                                               "liegen. Es wurde nichts geschrieben");
        EXPECT_TRUE(divided.written.empty()) << N;
        EXPECT_EQ(SnapshotOf(dir.Path()), before) << N;
    }
    EXPECT_TRUE(progress.cards.empty());
    EXPECT_TRUE(std::ranges::none_of(files.Log(), [](const std::string& entry) {
        return entry.starts_with("create");
    })) << "nothing created";

    // The corrected number divides.
    const ToolOutcome divided = divider.Divide(2);
    ASSERT_EQ(divided.written.size(), 2u);
    EXPECT_EQ(divided.written[0].records, 2u);
    EXPECT_EQ(divided.written[1].records, 5u);
}

TEST_F(CardDividerTest, SourcesWithoutCardsRefuseEveryNumberAndWriteNothing)
{
    Source(NumberedCards(0)); // the header card alone
    EXPECT_TRUE(divider.Divide(1).Refused());

    WriteBytes("Kurz.vk", std::string(737, 'k')); // shorter than one record
    ChooseBeside(divider, dir / "Kurz.vk");
    EXPECT_TRUE(divider.Divide(1).Refused());
    EXPECT_EQ(ReadBytes("Kurz.vk"), std::string(737, 'k'));
    for (const char* name : {"Englisch.vs1", "Englisch.vs2", "Kurz.vs1", "Kurz.vs2"})
        EXPECT_FALSE(std::filesystem::exists(name)) << name;
}

TEST_F(CardDividerTest, PlacesCardsByPositionWhereTheirNumbersWouldRestartAnOutput)
{
    std::vector<TKarte> deck = NumberedCards(5);
    deck[0].SetNummer(4); // a header with a number is still the header
    deck[1].SetNummer(0); // a card with 0 stays at its own place
    deck[2].SetNummer(7); // placed by its number in the first part
    const std::string source = Source(deck);

    divider.Divide(5);
    const std::string first = ReadBytes("Englisch.vs1");
    ASSERT_EQ(first.size(), 8u * 738);
    EXPECT_EQ(RecordOf(first, 0), WithNummer(RecordOf(source, 0), 0));
    EXPECT_EQ(RecordOf(first, 1), WithNummer(RecordOf(source, 1), 1));
    EXPECT_EQ(RecordOf(first, 2), std::string(738, '\0')) << "never written";
    EXPECT_EQ(Records(first, 3, 4), Records(source, 3, 4));
    EXPECT_EQ(RecordOf(first, 7), RecordOf(source, 2));
    EXPECT_EQ(ReadBytes("Englisch.vs2"),
              WithNummer(RecordOf(source, 0), 0) + WithNummer(RecordOf(source, 5), 1));

    divider.Divide(2);
    const std::string second = ReadBytes("Englisch.vs2");
    ASSERT_EQ(second.size(), 5u * 738);
    EXPECT_EQ(RecordOf(second, 1), WithNummer(RecordOf(source, 2), 1));
    EXPECT_EQ(ReadBytes("Englisch.vk"), source);
}

TEST_F(CardDividerTest, TwoCardsForOneRecordOfTheFirstOutputAreRefusedAndNothingIsWritten)
{
    std::vector<TKarte> deck = NumberedCards(5);
    deck[3].SetNummer(1);
    const std::string source = Source(deck);
    WriteBytes("Englisch.vs1", "first from an earlier run");
    const FolderSnapshot before = SnapshotOf(dir.Path());
    try {
        divider.Divide(4);
        FAIL() << "a card was lost";
    } catch (const CardFileRefused& refused) {
        EXPECT_NE(std::string(refused.what()).find("Stellen 1 und 3 nach ihrer Nummer beide an die Stelle 1"),
                  std::string::npos)
            << refused.what();
    }
    EXPECT_EQ(SnapshotOf(dir.Path()), before);

    // Behind the number the second output numbers the cards afresh: none is lost.
    divider.Divide(3);
    EXPECT_EQ(ReadBytes("Englisch.vs1"), Records(source, 0, 2));
    EXPECT_EQ(RecordOf(ReadBytes("Englisch.vs2"), 1), WithNummer(RecordOf(source, 3), 1));
}

TEST_F(CardDividerTest, ReadsTheSourceOnceAndPublishesBothOutputsOnlyWhenBothAreWhole)
{
    Source(NumberedCards(3));
    files.ClearLog();
    divider.Divide(2);

    const std::string folder = dir.Path().string() + "/";
    Texts steps;
    for (std::string entry : files.Log())
        if (!entry.starts_with("identity") && !entry.starts_with("size")) {
            for (std::size_t at = entry.find(folder); at != std::string::npos; at = entry.find(folder))
                entry.erase(at, folder.size());
            steps.push_back(entry);
        }
    EXPECT_EQ(steps, (Texts{
                         "open Englisch.vk",
                         "lock Englisch.vs1",
                         "read Englisch.vk 0 2952",
                         "create Englisch.vs1",
                         "create Englisch.vs2",
                         "write Englisch.vs1 0 1476",
                         "sync Englisch.vs1",
                         "write Englisch.vs2 0 2214",
                         "sync Englisch.vs2",
                         "publish Englisch.vs1",
                         "confirm Englisch.vs1",
                         "publish Englisch.vs2",
                         "confirm Englisch.vs2",
                         "close Englisch.vs1",
                         "close Englisch.vs2",
                         "close Englisch.vk",
                     }));
}

TEST_F(CardDividerTest, RefusesASourceThatAnOutputWouldOverwrite)
{
    WriteCards("Teil.vs1", NumberedCards(3));
    WriteCards("Teil.vs2", NumberedCards(3));
    WriteCards("Link.vk", NumberedCards(3));
    std::filesystem::create_symlink("Link.vk", "Link.vs1");
    WriteCards("Hart.vk", NumberedCards(3));
    std::filesystem::create_hard_link("Hart.vk", "Hart.vs2");

    for (const char* name : {"Teil.vs1", "Teil.vs2", "Link.vk", "Hart.vk"}) {
        const std::string before = ReadBytes(name);
        EXPECT_THROW(ChooseBeside(divider, dir / name), CardFileRefused) << name;
        EXPECT_EQ(ReadBytes(name), before) << name;
    }
    EXPECT_TRUE(std::ranges::none_of(files.Log(), [](const std::string& entry) {
        return entry.starts_with("create");
    })) << "nothing created";
}

TEST_F(CardDividerTest, RefusesBeforeWritingWhenTheSourceChangedAfterTheChoice)
{
    const std::string source = Source(NumberedCards(3));
    std::filesystem::create_symlink("Englisch.vk", "Englisch.vs2");
    EXPECT_THROW(divider.Divide(2), CardFileRefused);
    EXPECT_EQ(ReadBytes("Englisch.vk"), source);
    EXPECT_FALSE(std::filesystem::exists("Englisch.vs1"));

    std::filesystem::remove("Englisch.vs2");
    WriteBytes("Englisch.vk", "");
    std::filesystem::resize_file("Englisch.vk", 65536ull * 738);
    EXPECT_THROW(divider.Divide(2), CardFileRefused);
    EXPECT_FALSE(std::filesystem::exists("Englisch.vs1"));
}

TEST_F(CardDividerTest, FailuresLeaveTheEarlierPairOrNoneAndARetryDividesAfresh)
{
    struct Failure {
        const char* operation;
        int skip;
    };
    const Failure failures[] = {
        {"create", 0},
        {"create", 1},
        {"write", 0},
        {"write", 1},
        {"sync", 0},
        {"sync", 1},
        // The copy of the earlier first output, kept until the pair stands.
        {"create", 2},
        {"copy", 0},
        {"sync", 2},
        {"publish", 0},
        // Both are whole by now, but the second cannot take its name after
        // the first has taken its own: the earlier first comes back.
        {"publish", 1},
    };
    const std::string source = Source(NumberedCards(5));
    for (const Failure& failure : failures) {
        WriteBytes("Englisch.vs1", "first from an earlier run");
        WriteBytes("Englisch.vs2", "second from an earlier run");
        files.FailNext(failure.operation, ENOSPC, failure.skip);
        EXPECT_THROW(divider.Divide(3), EInOutError) << failure.operation << failure.skip;
        EXPECT_EQ(ReadBytes("Englisch.vs1"), "first from an earlier run")
            << failure.operation << failure.skip;
        EXPECT_EQ(ReadBytes("Englisch.vs2"), "second from an earlier run");
        EXPECT_EQ(SnapshotOf(dir.Path()).size(), 3u) << "no other file";
        EXPECT_EQ(ReadBytes("Englisch.vk"), source);
    }
    // Without an earlier pair, the first goes again.
    std::filesystem::remove("Englisch.vs1");
    std::filesystem::remove("Englisch.vs2");
    files.FailNext("publish", ENOSPC, 1);
    EXPECT_THROW(divider.Divide(3), EInOutError);
    EXPECT_EQ(SnapshotOf(dir.Path()).size(), 1u) << "no output";

    EXPECT_EQ(divider.Divide(3).written.size(), 2u);
    EXPECT_EQ(ReadBytes("Englisch.vs1"), Records(source, 0, 2));
    EXPECT_EQ(ReadBytes("Englisch.vs2").size(), 4u * 738);
}

TEST_F(CardDividerTest, AMissingSourceFailsWithoutTouchingAnOutput)
{
    Source(NumberedCards(2));
    std::filesystem::remove("Englisch.vk");
    WriteBytes("Englisch.vs1", "kept");
    try {
        divider.Divide(1);
        FAIL() << "no failure";
    } catch (const EInOutError& failure) {
        EXPECT_EQ(failure.Code(), ENOENT);
    }
    EXPECT_EQ(ReadBytes("Englisch.vs1"), "kept");
    EXPECT_FALSE(std::filesystem::exists("Englisch.vs2"));
}

TEST_F(CardDividerTest, OnlyRegularFilesAreReadOrWrittenAndNothingWaits)
{
    ASSERT_EQ(::mkfifo("Pipe.vk", 0600), 0);
    fs::create_directory("Ordner.vk");
    const FolderSnapshot before = SnapshotOf(dir.Path());
    for (const auto& [name, code] :
         {std::pair{"Pipe.vk", EInOutError::kNotRegular}, std::pair{"Ordner.vk", EISDIR}}) {
        try {
            ChooseBeside(divider, dir / name);
            ADD_FAILURE() << name << " taken as a source";
        } catch (const EInOutError& failure) {
            EXPECT_EQ(failure.Code(), code) << name;
        }
    }
    EXPECT_TRUE(ChangedPaths(before, SnapshotOf(dir.Path())).empty()) << "nothing written";

    const std::string source = Source(NumberedCards(3));
    ASSERT_EQ(::mkfifo("Englisch.vs2", 0600), 0);
    try {
        divider.Divide(2);
        FAIL() << "divided";
    } catch (const EInOutError& failure) {
        EXPECT_EQ(failure.Code(), EInOutError::kNotRegular);
    }
    EXPECT_TRUE(fs::is_fifo("Englisch.vs2"));
    EXPECT_FALSE(fs::exists("Englisch.vs1"));
    EXPECT_EQ(ReadBytes("Englisch.vk"), source);
}

TEST_F(CardDividerTest, LinksAndHardLinksAtTheOutputsNamesStayAsTheyWere)
{
    fs::create_directories("anderswo");
    fs::create_directories("sicherung");
    WriteBytes("anderswo/tagebuch.txt", "Liebes Tagebuch");
    fs::create_symlink("anderswo/tagebuch.txt", "Englisch.vs1");
    WriteBytes("Englisch.vs2", "vom letzten Mal");
    fs::create_hard_link("Englisch.vs2", "sicherung/Englisch.vs2");
    const std::string source = Source(NumberedCards(4));

    divider.Divide(2);
    EXPECT_EQ(ReadBytes("anderswo/tagebuch.txt"), "Liebes Tagebuch");
    EXPECT_EQ(ReadBytes("sicherung/Englisch.vs2"), "vom letzten Mal");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status("Englisch.vs1")));
    EXPECT_EQ(ReadBytes("Englisch.vs1"), Records(source, 0, 1));
    EXPECT_EQ(ReadBytes("Englisch.vs2").size(), 4u * 738);

    // A dangling link creates nothing where it points.
    fs::remove("Englisch.vs1");
    fs::create_symlink("anderswo/neu.txt", "Englisch.vs1");
    divider.Divide(2);
    EXPECT_FALSE(fs::exists("anderswo/neu.txt"));
    EXPECT_EQ(ReadBytes("Englisch.vs1"), Records(source, 0, 1));
}

TEST_F(CardDividerTest, AnOutputSwappedForALinkToTheSourceBetweenTwoWritesLeavesTheSourceAlone)
{
    const std::string source = Source(NumberedCards(5));
    files.RunBefore(
        "write Englisch.vs1",
        [] {
            fs::create_symlink("Englisch.vk", "t");
            fs::rename("t", "Englisch.vs1");
        },
        1);
    divider.Divide(3);
    EXPECT_TRUE(ReadBytes("Englisch.vk") == source);
}

TEST_F(CardDividerTest, ACardNumberedPastTheLastRecordFailsAndTheFirstOutputStaysWithinTheLimit)
{
    std::vector<TKarte> deck = NumberedCards(4);
    deck[2].SetNummer(65535);
    Source(deck);
    try {
        divider.Divide(4);
        FAIL() << "divided";
    } catch (const CardFileRefused& refused) {
        EXPECT_NE(
            std::string(refused.what())
                .find("Karte Nummer 65535 passt nicht in die Datei \u201E" + dir / "Englisch.vs1\u201C"),
            std::string::npos);
    }
    EXPECT_FALSE(fs::exists("Englisch.vs1"));
    EXPECT_FALSE(fs::exists("Englisch.vs2"));
}

TEST_F(CardDividerTest, EveryFailingFileOperationLeavesTheSourceAndEndsWithBothOutputsOrAFailure)
{
    const std::string source = CardFileBytes(NumberedCards(4));
    const auto part = [&](std::size_t first, std::size_t last) { return Records(source, first, last); };
    const std::string second
        = RecordOf(source, 0) + WithNummer(RecordOf(source, 3), 1) + WithNummer(RecordOf(source, 4), 2);
    FaultScenario scenario;
    scenario.outputs = {"Englisch.vs1", "Englisch.vs2"};
    scenario.prepare = [&] {
        WriteBytes("Englisch.vk", source);
        WriteBytes("Englisch.vs2", "vom letzten Mal");
    };
    scenario.run = [&](const FaultCase& fault) {
        CardDivider fresh(files);
        try {
            ChooseBeside(fresh, fs::current_path() / "Englisch.vk");
            EXPECT_EQ(fresh.Divide(3).written.size(), 2u);
            EXPECT_TRUE(fault.Succeeds()) << fault.entry;
        } catch (const std::exception&) {
            // What the names hold now is checked below.
        }
        // Each output absent or as before, or whole.
        const std::string first = fs::exists("Englisch.vs1") ? ReadBytes("Englisch.vs1") : "";
        EXPECT_TRUE(first.empty() || first == part(0, 2)) << fault.entry;
        const std::string out = ReadBytes("Englisch.vs2");
        EXPECT_TRUE(out == "vom letzten Mal" || out == second) << fault.entry;
        if (fault.Succeeds())
            return;
        ChooseBeside(fresh, fs::current_path() / "Englisch.vk");
        fresh.Divide(3);
        EXPECT_TRUE(ReadBytes("Englisch.vs1") == part(0, 2)) << fault.entry;
        EXPECT_TRUE(ReadBytes("Englisch.vs2") == second) << fault.entry;
    };
    ForEveryFault(files, scenario);
}
