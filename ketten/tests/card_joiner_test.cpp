#include "card/card_file_refused.h"
#include "card_joiner.h"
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
#include <fstream>
#include <functional>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

class CardJoinerTest : public testing::Test {
protected:
    TempDir dir;
    FailingFiles files;
    RecordingProgress progress;
    CardJoiner joiner{files, ExistingOutput::Replace, &progress};
};

// The joined file as it must be: the first file's records, then every later
// file's records after its header card, each numbered with its place.
std::string Joined(const std::vector<std::string>& sources)
{
    std::string joined;
    for (std::size_t i = 0; i < sources.size(); ++i)
        for (std::size_t k = i == 0 ? 0 : 1; k < sources[i].size() / 738; ++k)
            joined += WithNummer(RecordOf(sources[i], k), static_cast<std::uint16_t>(joined.size() / 738));
    return joined;
}

// A card file whose numbers break the rule: a header card with a number, a
// card with 0 and one with a number far beyond its place.
std::vector<TKarte> OddlyNumbered(std::uint16_t count)
{
    std::vector<TKarte> deck = NumberedCards(count);
    deck[0].SetNummer(7);
    deck[2].SetNummer(0);
    deck[3].SetNummer(500);
    return deck;
}

// The last record of a file too large to read whole in a test.
std::string LastRecord(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    in.seekg(-738, std::ios::end);
    std::string record(738, '\0');
    in.read(record.data(), 738);
    return in ? record : std::string();
}

// Joins the file as the window does: a first file starts the new file beside it.
ToolOutcome JoinBeside(CardJoiner& joiner, const std::string& source)
{
    return joiner.Join(source, OutputFolder::Of(source));
}

std::size_t FilesIn(const std::string& folder)
{
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), {}));
}

} // namespace

TEST_F(CardJoinerTest, OneFileAloneGivesEveryRecordNumberedByItsPlace)
{
    WriteBytes("Deutsch.vk", CardFileBytes(OddlyNumbered(4)) + std::string(300, 'r'));
    const std::string source = ReadBytes("Deutsch.vk");

    const ToolOutcome joined = JoinBeside(joiner, dir / "Deutsch.vk");
    EXPECT_EQ(joiner.KarteiZahl(), 1u);
    ASSERT_EQ(joined.written.size(), 1u);
    EXPECT_EQ(joined.written[0].name, "Deutsch.vkc");
    EXPECT_EQ(joined.written[0].path, dir / "Deutsch.vkc");
    EXPECT_EQ(joined.written[0].records, 5u);
    EXPECT_EQ(ReadBytes(dir / "Deutsch.vkc"), Joined({source.substr(0, 5 * 738)}));
    EXPECT_EQ(progress.cards, (std::vector<std::uint32_t>{1, 2, 3, 4}));
    EXPECT_EQ(ReadBytes("Deutsch.vk"), source);
}

TEST_F(CardJoinerTest, LaterFilesAppendTheirCardsToTheFirstFilesFolderWhereverTheyLie)
{
    fs::create_directories("erste");
    fs::create_directories("andere");
    WriteCards(dir / "erste/Deutsch", NumberedCards(3)); // no extension
    WriteCards(dir / "erste/Zwei.vk", OddlyNumbered(4));
    WriteCards(dir / "andere/Drei.vkx", NumberedCards(2));
    WriteCards(dir / "andere/Deutsch.vkc", NumberedCards(1)); // same name, unrelated
    const std::string first = ReadBytes(dir / "erste/Deutsch");
    const std::string second = ReadBytes(dir / "erste/Zwei.vk");
    const std::string third = ReadBytes(dir / "andere/Drei.vkx");
    const std::string unrelated = ReadBytes(dir / "andere/Deutsch.vkc");

    fs::current_path(dir / "erste");
    JoinBeside(joiner, dir / "erste/Deutsch");
    JoinBeside(joiner, dir / "erste/Zwei.vk");
    fs::current_path(dir / "andere"); // where the file dialog leaves it
    progress.cards.clear();
    const ToolOutcome joined = JoinBeside(joiner, dir / "andere/Drei.vkx");

    EXPECT_EQ(joiner.KarteiZahl(), 3u);
    ASSERT_EQ(joined.written.size(), 1u);
    EXPECT_EQ(joined.written[0].name, "Deutsch.vkc");
    EXPECT_EQ(joined.written[0].path, dir / "erste/Deutsch.vkc");
    EXPECT_EQ(joined.written[0].records, 10u);
    const std::string out = ReadBytes(dir / "erste/Deutsch.vkc");
    EXPECT_EQ(out.size(), (4u + 4 + 2) * 738);
    EXPECT_EQ(out, Joined({first, second, third}));
    EXPECT_EQ(progress.cards, (std::vector<std::uint32_t>{1, 2})) << "the card's number in its source";

    EXPECT_EQ(ReadBytes(dir / "erste/Deutsch"), first);
    EXPECT_EQ(ReadBytes(dir / "erste/Zwei.vk"), second);
    EXPECT_EQ(ReadBytes(dir / "andere/Drei.vkx"), third);
    EXPECT_EQ(ReadBytes(dir / "andere/Deutsch.vkc"), unrelated);
    EXPECT_EQ(FilesIn(dir / "andere"), 2u);
}

TEST_F(CardJoinerTest, TheSameFileTwiceAndTheNewFileItselfContributeTheirCardsOnceEachTime)
{
    WriteCards("Deutsch.vk", NumberedCards(2));
    const std::string source = ReadBytes("Deutsch.vk");

    JoinBeside(joiner, dir / "Deutsch.vk");
    JoinBeside(joiner, dir / "Deutsch.vk");
    const std::string twice = ReadBytes("Deutsch.vkc");
    EXPECT_EQ(twice, Joined({source, source}));

    JoinBeside(joiner, dir / "Deutsch.vkc");
    EXPECT_EQ(ReadBytes("Deutsch.vkc"), Joined({twice, twice}));
    EXPECT_EQ(ReadBytes("Deutsch.vkc").size(), (5u + 4) * 738);
    EXPECT_EQ(joiner.KarteiZahl(), 3u);
}

TEST_F(CardJoinerTest, AHeaderCardAloneGivesOneRecordFirstAndNothingLater)
{
    WriteCards("Kopf.vk", NumberedCards(0));
    std::vector<TKarte> header = NumberedCards(0);
    header[0].SetNummer(9);
    WriteCards("Nur.vk", header);

    JoinBeside(joiner, dir / "Kopf.vk");
    EXPECT_EQ(ReadBytes("Kopf.vkc"), CardFileBytes(NumberedCards(0)));
    JoinBeside(joiner, dir / "Nur.vk");
    EXPECT_EQ(ReadBytes("Kopf.vkc"), CardFileBytes(NumberedCards(0)));
    EXPECT_TRUE(progress.cards.empty());
    EXPECT_EQ(joiner.KarteiZahl(), 2u);
}

TEST_F(CardJoinerTest, ARefusedOrFailedFirstFileLeavesEverythingAsItWasAndDoesNotCount)
{
    WriteBytes("Kurz.vk", std::string(737, 'k'));
    WriteBytes("Leer.vk", "");
    WriteCards("Schon.vkc", NumberedCards(2));
    WriteCards("Link.vk", NumberedCards(2));
    fs::create_symlink("Link.vk", "Link.vkc");
    WriteBytes("Riesig.vk", "");
    fs::resize_file("Riesig.vk", 65536ull * 738);

    for (const char* name : {"Kurz.vk", "Leer.vk", "Schon.vkc", "Link.vk"}) {
        const std::string before = ReadBytes(name);
        EXPECT_THROW(JoinBeside(joiner, dir / name), CardFileRefused) << name;
        EXPECT_EQ(ReadBytes(name), before) << name;
        EXPECT_EQ(joiner.KarteiZahl(), 0u) << name;
    }
    EXPECT_THROW(JoinBeside(joiner, dir / "Riesig.vk"), CardFileRefused);
    EXPECT_EQ(fs::file_size("Riesig.vk"), 65536ull * 738);
    for (const char* made : {"Kurz.vkc", "Leer.vkc", "Riesig.vkc"})
        EXPECT_FALSE(fs::exists(made)) << made;
    EXPECT_THROW(JoinBeside(joiner, dir / "Fehlt.vk"), EInOutError);
    EXPECT_FALSE(fs::exists("Fehlt.vkc"));

    // The cards cannot be written: the next file starts afresh.
    WriteCards("Eins.vk", NumberedCards(2));
    files.FailNext("write", ENOSPC);
    EXPECT_THROW(JoinBeside(joiner, dir / "Eins.vk"), NotJoined);
    EXPECT_FALSE(fs::exists("Eins.vkc"));
    EXPECT_EQ(joiner.KarteiZahl(), 0u);

    WriteCards("Zwei.vk", NumberedCards(3));
    JoinBeside(joiner, dir / "Zwei.vk");
    EXPECT_EQ(joiner.KarteiZahl(), 1u);
    EXPECT_EQ(ReadBytes("Zwei.vkc"), Joined({ReadBytes("Zwei.vk")}));
}

TEST_F(CardJoinerTest, AFirstFileFailingPartWayLeavesNoNewFileAndTheNextFileIsFirst)
{
    WriteCards("Eins.vk", NumberedCards(3));
    WriteCards("Zwei.vk", NumberedCards(1));
    WriteBytes("Eins.vkc", "vom letzten Mal");
    const std::string first = ReadBytes("Eins.vk");
    files.FailNext("publish", EIO); // every card written, the name not yet taken
    try {
        JoinBeside(joiner, dir / "Eins.vk");
        FAIL() << "no failure";
    } catch (const NotJoined& failure) {
        EXPECT_EQ(std::string(failure.what()),
                  "Ein-/Ausgabefehler bei der Datei \u201E" + (dir / "Eins.vkc") + "\u201C. Die Datei \u201E"
                      + (dir / "Eins.vk") + "\u201C wurde nicht angefügt; es gibt noch keine neue Datei");
    }
    EXPECT_EQ(joiner.KarteiZahl(), 0u);
    EXPECT_EQ(SnapshotOf(dir.Path()).size(), 3u) << "no new file, not even a hidden one";
    EXPECT_EQ(ReadBytes("Eins.vkc"), "vom letzten Mal");

    EXPECT_EQ(JoinBeside(joiner, dir / "Zwei.vk").written.at(0).name, "Zwei.vkc");
    EXPECT_EQ(ReadBytes("Zwei.vkc"), Joined({ReadBytes("Zwei.vk")}));
    EXPECT_EQ(ReadBytes("Eins.vk"), first);
}

TEST_F(CardJoinerTest, ALaterFileIsRefusedWithoutAWholeRecordOrPastTheLastCardNumber)
{
    // A joined file already near the limit: 65000 records (zero bytes, so
    // that the first file costs no disk).
    WriteBytes("Eins.vk", "");
    fs::resize_file("Eins.vk", 65000ull * 738);
    JoinBeside(joiner, dir / "Eins.vk");
    WriteBytes("Kurz.vk", std::string(700, 'k'));
    WriteCards("Passt.vk", NumberedCards(535)); // 65000 + 535 = 65535
    WriteCards("Zuviel.vk", NumberedCards(1));
    WriteBytes("Riesig.vk", "");
    fs::resize_file("Riesig.vk", 65537ull * 738); // counted in full, not modulo 65536

    for (const char* name : {"Kurz.vk", "Riesig.vk"}) {
        EXPECT_THROW(JoinBeside(joiner, dir / name), CardFileRefused) << name;
        EXPECT_EQ(fs::file_size("Eins.vkc"), 65000ull * 738) << name;
        EXPECT_EQ(joiner.KarteiZahl(), 1u) << name;
    }

    JoinBeside(joiner, dir / "Passt.vk");
    ASSERT_EQ(fs::file_size("Eins.vkc"), 65535ull * 738);
    EXPECT_EQ(LastRecord("Eins.vkc"), WithNummer(CardFileBytes({MakeCard(535, 535 % 256)}), 65534));
    EXPECT_EQ(joiner.KarteiZahl(), 2u);

    try {
        JoinBeside(joiner, dir / "Zuviel.vk");
        FAIL() << "not refused";
    } catch (const CardFileRefused& refused) {
        EXPECT_EQ(
            std::string(refused.what()),
            "Mit den Karten der Datei \u201E" + (dir / "Zuviel.vk")
                + "\u201C hätte die neue Datei \u201EEins.vkc\u201C 65535 Karten; mehr als 65534 kann das "
                  "Programm nicht zählen. Es wurde nichts angehängt");
    }
    EXPECT_EQ(fs::file_size("Eins.vkc"), 65535ull * 738);
    EXPECT_EQ(joiner.KarteiZahl(), 2u);
}

TEST_F(CardJoinerTest, ALaterFileFailingPartWayIsCutBackOutAndJoinsOnceWhenChosenAgain)
{
    WriteCards("Eins.vk", NumberedCards(1));
    WriteCards("Zwei.vk", NumberedCards(2000)); // more than one block of cards
    JoinBeside(joiner, dir / "Eins.vk");
    const std::string first = ReadBytes("Eins.vkc");

    EXPECT_THROW(JoinBeside(joiner, dir / "Fehlt.vk"), EInOutError);
    EXPECT_EQ(joiner.KarteiZahl(), 1u);
    EXPECT_EQ(ReadBytes("Eins.vkc"), first);

    // The disk runs full at the second block, after 1420 cards went out.
    files.FailNext("write", ENOSPC, 1);
    try {
        JoinBeside(joiner, dir / "Zwei.vk");
        FAIL() << "no failure";
    } catch (const NotJoined& failure) {
        EXPECT_EQ(std::string(failure.what()),
                  "Kein Platz mehr auf dem Datenträger für die Datei \u201E" + (dir / "Eins.vkc")
                      + "\u201C. Die Datei \u201E" + (dir / "Zwei.vk")
                      + "\u201C wurde nicht angefügt; die neue Datei \u201EEins.vkc\u201C ist wie vorher");
    }
    EXPECT_EQ(joiner.KarteiZahl(), 1u);
    EXPECT_TRUE(ReadBytes("Eins.vkc") == first);

    JoinBeside(joiner, dir / "Zwei.vk");
    EXPECT_EQ(joiner.KarteiZahl(), 2u);
    EXPECT_TRUE(ReadBytes("Eins.vkc") == Joined({first, ReadBytes("Zwei.vk")}));
}

TEST_F(CardJoinerTest, ANewFileThatAnotherProgramReplacedOrRemovedStopsTheJoiningWithItsName)
{
    WriteCards("Eins.vk", NumberedCards(2));
    WriteCards("Zwei.vk", NumberedCards(3));
    WriteCards("Drei.vk", NumberedCards(1));
    const std::string second = ReadBytes("Zwei.vk");
    const std::function<void()> meanwhile[] = {
        [] {
            fs::create_symlink("Zwei.vk", "t"); // ln -s Zwei.vk t && mv -T t Eins.vkc
            fs::rename("t", "Eins.vkc");
        },
        [] {
            WriteBytes("t", "fremd");
            fs::rename("t", "Eins.vkc");
        },
        [] { fs::remove("Eins.vkc"); },
    };
    for (const auto& change : meanwhile) {
        joiner.Reset();
        fs::remove("Eins.vkc");
        JoinBeside(joiner, dir / "Eins.vk");
        change();
        const FolderSnapshot before = SnapshotOf(dir.Path());
        try {
            JoinBeside(joiner, dir / "Drei.vk");
            ADD_FAILURE() << "joined";
        } catch (const CardFileRefused& refused) {
            EXPECT_EQ(std::string(refused.what()),
                      "Die neue Datei „Eins.vkc“ wurde inzwischen von einem anderen Programm ersetzt oder "
                      "entfernt; die Datei „"
                          + dir / "Drei.vk"
                          + "“ wurde nicht angefügt, und es wird nichts mehr an sie angefügt");
            EXPECT_EQ(SnapshotOf(dir.Path()), before);
            EXPECT_THROW(JoinBeside(joiner, dir / "Zwei.vk"), CardFileRefused) << "stopped";
        }
        EXPECT_TRUE(ReadBytes("Zwei.vk") == second);
        fs::remove("Eins.vkc");
    }
}

TEST_F(CardJoinerTest, AtOnceOpensEveryFileFirstAndNamesTheNewFileOnce)
{
    std::vector<std::string> sources;
    std::vector<std::string> bytes;
    for (const char* name : {"A.vk", "B.vk", "C.vk"}) {
        WriteCards(name, NumberedCards(3));
        sources.push_back(dir / name);
        bytes.push_back(ReadBytes(name));
    }
    sources.push_back(dir / "A.vkc"); // its own output, there from an earlier run
    WriteCards("A.vkc", NumberedCards(1));
    sources.push_back(dir / "fehlt.vk");
    CardJoiner replacing(files, ExistingOutput::Replace);
    std::vector<std::string> leftOut;
    std::vector<std::string> joined;
    const ToolOutcome done = replacing.JoinAtOnce(
        sources, OutputFolder::Of(sources.front()),
        [&](const std::exception& failure) { leftOut.push_back(failure.what()); }, joined);
    EXPECT_EQ(ReadBytes("A.vkc"), Joined(bytes));
    ASSERT_EQ(done.written.size(), 1u);
    EXPECT_EQ(done.written.front().records, 10u);
    EXPECT_EQ(joined, std::vector<std::string>(sources.begin(), sources.begin() + 3));
    ASSERT_EQ(leftOut.size(), 2u);
    EXPECT_NE(leftOut[0].find("wäre die gewählte Datei"), std::string::npos) << leftOut[0];
    EXPECT_NE(leftOut[1].find("wurde nicht gefunden"), std::string::npos) << leftOut[1];
    const auto count = [&](const std::string& prefix) {
        return std::count_if(files.Log().begin(), files.Log().end(),
                             [&](const std::string& entry) { return entry.starts_with(prefix); });
    };
    EXPECT_EQ(count("publish "), 1);
    EXPECT_EQ(count("sync "), 1);
    EXPECT_EQ(count("create "), 1);
    // Every source is opened before the new file is created.
    const auto created = std::find_if(files.Log().begin(), files.Log().end(),
                                      [](const std::string& entry) { return entry.starts_with("create "); });
    EXPECT_EQ(std::count_if(created, files.Log().end(),
                            [](const std::string& entry) { return entry.starts_with("open "); }),
              0);
}

TEST_F(CardJoinerTest, AtOnceLeavesOutALaterFileThatFailsPartWayAndWritesNothingWithoutTheFirst)
{
    WriteCards("A.vk", NumberedCards(3));
    WriteCards("B.vk", NumberedCards(3));
    const std::vector<std::string> sources = {dir / "A.vk", dir / "B.vk"};
    for (const std::string& failing : sources) {
        files.FailNext("read " + failing, EIO);
        std::vector<std::string> leftOut;
        std::vector<std::string> joined;
        const ToolOutcome done = joiner.JoinAtOnce(
            sources, OutputFolder::Of(sources.front()),
            [&](const std::exception& failure) { leftOut.push_back(failure.what()); }, joined);
        ASSERT_EQ(leftOut.size(), 1u) << failing;
        EXPECT_NE(leftOut[0].find("„" + failing + "“ wurde nicht angefügt"), std::string::npos) << leftOut[0];
        if (failing == sources.front()) {
            EXPECT_TRUE(done.written.empty());
            EXPECT_FALSE(fs::exists("A.vkc"));
        } else {
            EXPECT_EQ(ReadBytes("A.vkc"), ReadBytes("A.vk"));
            EXPECT_EQ(joined, std::vector<std::string>{sources.front()});
        }
    }
}

TEST_F(CardJoinerTest, AtOnceLeavesOutAFileCutShortAfterItWasCounted)
{
    WriteCards("A.vk", NumberedCards(3));
    WriteCards("B.vk", NumberedCards(3));
    WriteCards("C.vk", NumberedCards(2));
    // Another program cuts B.vk to its header card and one card between the
    // count and the read: none of its cards may go in.
    files.RunBefore("read " + dir / "B.vk", [] { fs::resize_file("B.vk", 2 * 738); });
    std::vector<std::string> leftOut;
    std::vector<std::string> joined;
    const ToolOutcome done = joiner.JoinAtOnce(
        {dir / "A.vk", dir / "B.vk", dir / "C.vk"}, OutputFolder::Of(dir / "A.vk"),
        [&](const std::exception& failure) { leftOut.push_back(failure.what()); }, joined);
    ASSERT_EQ(leftOut.size(), 1u);
    EXPECT_NE(leftOut[0].find("„" + dir / "B.vk" + "“ wurde nicht angefügt"), std::string::npos)
        << leftOut[0];
    EXPECT_EQ(joined, (std::vector<std::string>{dir / "A.vk", dir / "C.vk"}));
    ASSERT_EQ(done.written.size(), 1u);
    EXPECT_EQ(done.written.front().records, 6u);
    const std::string c = ReadBytes("C.vk");
    EXPECT_EQ(ReadBytes("A.vkc"), Joined({ReadBytes("A.vk"), c}));
}

TEST_F(CardJoinerTest, OnlyRegularFilesAreJoinedAndLinksAtTheNewFilesNameStayAsTheyWere)
{
    fs::create_directories("anderswo");
    WriteBytes("anderswo/tagebuch.txt", "Liebes Tagebuch");
    fs::create_symlink("anderswo/tagebuch.txt", "Eins.vkc");
    ASSERT_EQ(::mkfifo("Pipe.vk", 0600), 0);
    ASSERT_EQ(::mkfifo("Pipe.vkc", 0600), 0);
    WriteCards("Pipe", NumberedCards(1));
    WriteCards("Eins.vk", NumberedCards(2));

    try {
        JoinBeside(joiner, dir / "Pipe"); // a FIFO at the new file's name
        FAIL() << "joined";
    } catch (const EInOutError& failure) {
        EXPECT_EQ(failure.Code(), EInOutError::kNotRegular);
    }
    EXPECT_TRUE(fs::is_fifo("Pipe.vkc"));
    JoinBeside(joiner, dir / "Eins.vk");
    EXPECT_EQ(ReadBytes("anderswo/tagebuch.txt"), "Liebes Tagebuch");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status("Eins.vkc")));
    try {
        JoinBeside(joiner, dir / "Pipe.vk"); // a FIFO as a later file
        FAIL() << "joined";
    } catch (const EInOutError& failure) {
        EXPECT_EQ(failure.Code(), EInOutError::kNotRegular);
    }
    EXPECT_EQ(joiner.KarteiZahl(), 1u);
}

TEST_F(CardJoinerTest, EveryFailingFileOperationJoinsAFileWholeOrNotAtAll)
{
    const std::string first = CardFileBytes(NumberedCards(2));
    const std::string second = CardFileBytes(NumberedCards(3));
    FaultScenario scenario;
    scenario.outputs = {"Eins.vkc"};
    scenario.prepare = [&] {
        WriteBytes("Eins.vk", first);
        WriteBytes("Zwei.vk", second);
    };
    scenario.run = [&](const FaultCase& fault) {
        CardJoiner fresh(files);
        const std::string folder = fs::current_path().string() + "/";
        try {
            JoinBeside(fresh, folder + "Eins.vk");
            JoinBeside(fresh, folder + "Zwei.vk");
            EXPECT_TRUE(fault.Succeeds()) << fault.entry;
        } catch (const std::exception&) {
        }
        const std::string joined[] = {Joined({first}), Joined({first, second})};
        const std::uint32_t count = fresh.KarteiZahl();
        if (count == 0)
            EXPECT_FALSE(fs::exists("Eins.vkc")) << fault.entry;
        else
            EXPECT_TRUE(ReadBytes("Eins.vkc") == joined[count - 1]) << fault.entry;
        if (count == 0)
            JoinBeside(fresh, folder + "Eins.vk");
        if (count < 2)
            JoinBeside(fresh, folder + "Zwei.vk");
        EXPECT_TRUE(ReadBytes("Eins.vkc") == joined[1]) << fault.entry;
    };
    ForEveryFault(files, scenario);
}

TEST_F(CardJoinerTest, CountsPast255FilesAndResetStartsANewFile)
{
    WriteCards("Eins.vk", NumberedCards(1));
    WriteCards("Kopf.vk", NumberedCards(0));
    JoinBeside(joiner, dir / "Eins.vk");
    ToolOutcome joined;
    for (int i = 0; i < 299; ++i)
        joined = JoinBeside(joiner, dir / "Kopf.vk");
    EXPECT_EQ(joiner.KarteiZahl(), 300u);
    EXPECT_EQ(joined.written.at(0).name, "Eins.vkc");
    EXPECT_EQ(joined.written.at(0).records, 2u);
    JoinBeside(joiner, dir / "Eins.vk");
    EXPECT_EQ(ReadBytes("Eins.vkc").size(), 3u * 738);

    joiner.Reset();
    EXPECT_EQ(joiner.KarteiZahl(), 0u);
    EXPECT_EQ(JoinBeside(joiner, dir / "Kopf.vk").written.at(0).name, "Kopf.vkc");
    EXPECT_EQ(ReadBytes("Eins.vkc").size(), 3u * 738);
}
