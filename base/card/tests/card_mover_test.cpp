#include "card/card_file_refused.h"
#include "card/card_mover.h"
#include "rtl/in_out_error.h"
#include "testing/card_files.h"
#include "testing/failing_files.h"
#include "testing/file_traces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

namespace {

using Log = std::vector<std::string>;

class CardMoverTest : public testing::Test {
protected:
    TempDir dir;
    FailingFiles files;
    CardMover mover;

    // The log entries of one kind ("read", "write", ...).
    Log Entries(const std::string& kind) const
    {
        Log entries;
        std::copy_if(files.Log().begin(), files.Log().end(), std::back_inserter(entries),
                     [&](const std::string& entry) { return entry.starts_with(kind + " "); });
        return entries;
    }
};

} // namespace

TEST_F(CardMoverTest, LiesKarteReadsTheCardsThatFollowWithIt)
{
    WriteCards("quelle.vk", NumberedCards(3));
    CardSource source(files, "quelle.vk");
    for (std::uint16_t n = 0; n <= 3; ++n) {
        mover.LiesKarte(source, n);
        EXPECT_EQ(mover.Nummer, n);
        EXPECT_EQ(CardFileBytes({mover.Karte}), CardFileBytes({MakeCard(n, static_cast<std::uint8_t>(n))}));
    }
    EXPECT_EQ(source.Anzahl, 4);
    EXPECT_EQ(files.Log(), (Log{"open quelle.vk", "size quelle.vk", "read quelle.vk 0 2952"}));

    // A file larger than one block of about 64 KiB (88 cards): one read per block.
    WriteCards("gross.vk", NumberedCards(199));
    CardSource large(files, "gross.vk");
    files.ClearLog();
    for (std::uint16_t n = 0; n <= 199; ++n) {
        mover.LiesKarte(large, n);
        ASSERT_EQ(large.Anzahl, 200) << "the whole file's count, not the block's";
    }
    EXPECT_EQ(mover.Nummer, 199);
    EXPECT_EQ(Entries("read"),
              (Log{"read gross.vk 0 64944", "read gross.vk 64944 64944", "read gross.vk 129888 17712"}));
}

TEST_F(CardMoverTest, TrailingPieceIsNeitherCountedNorRead)
{
    WriteBytes("quelle.vk", CardFileBytes(NumberedCards(2)) + std::string(737, 'x'));
    CardSource source(files, "quelle.vk");
    mover.Karte = MakeCard(9, 9);
    mover.Nummer = 9;
    mover.LiesKarte(source, 3);
    EXPECT_EQ(source.Anzahl, 3);
    EXPECT_EQ(mover.Nummer, 9);
    EXPECT_EQ(CardFileBytes({mover.Karte}), CardFileBytes({MakeCard(9, 9)}));
    EXPECT_TRUE(Entries("read").empty());
}

TEST_F(CardMoverTest, SchreibKartePlacesCardsByNumberAndWritesThoseInOrderTogether)
{
    WriteBytes("ziel.vkx", std::string(5000, 'y')); // replaced as a whole once published
    CardOutput output(files, "ziel.vkx", ExistingOutput::Replace);
    for (const std::uint16_t nummer : {0, 1, 2, 5, 3}) {
        mover.Karte = MakeCard(99, static_cast<std::uint8_t>(nummer));
        mover.Nummer = nummer;
        mover.SchreibKarte(output);
    }
    EXPECT_EQ(ReadBytes("ziel.vkx"), std::string(5000, 'y'));
    output.Publish();
    output.Close();
    EXPECT_EQ(Entries("write"),
              (Log{"write ziel.vkx 0 2214", "write ziel.vkx 3690 738", "write ziel.vkx 2214 738"}));

    const std::string out = ReadBytes("ziel.vkx");
    ASSERT_EQ(out.size(), 6u * 738);
    for (const std::uint16_t nummer : {0, 1, 2, 5, 3})
        EXPECT_EQ(RecordOf(out, nummer),
                  CardFileBytes({MakeCard(nummer, static_cast<std::uint8_t>(nummer))}));
    EXPECT_EQ(RecordOf(out, 4), std::string(738, '\0')) << "never written";
}

TEST_F(CardMoverTest, HaengeKarteAnAppendsAndRenumbersToTheNewPosition)
{
    CardOutput output(files, "ziel.vkc", ExistingOutput::Replace);
    for (const std::uint16_t nummer : {7, 0, 40}) {
        mover.Karte = MakeCard(nummer, static_cast<std::uint8_t>(nummer));
        mover.Nummer = nummer;
        mover.HaengeKarteAn(output);
    }
    EXPECT_EQ(mover.Nummer, 2);
    EXPECT_EQ(output.Records(), 3u);
    output.Publish();
    output.Close();
    EXPECT_EQ(ReadBytes("ziel.vkc"), CardFileBytes({MakeCard(0, 7), MakeCard(1, 0), MakeCard(2, 40)}));
}

TEST_F(CardMoverTest, PutAllWritesItsCardsInOneWriteAfterTheCollectedOnes)
{
    CardOutput output(files, "ziel.vkc", ExistingOutput::Replace);
    output.Put(0, MakeCard(0, 0));
    output.Put(1, MakeCard(1, 1));
    const std::vector<TKarte> more = {MakeCard(2, 2), MakeCard(3, 3), MakeCard(4, 4)};
    output.PutAll(2, more);
    EXPECT_EQ(output.Records(), 5u);
    output.Publish();
    output.Close();
    EXPECT_EQ(Entries("write"), (Log{"write ziel.vkc 0 1476", "write ziel.vkc 1476 2214"}));
    EXPECT_EQ(ReadBytes("ziel.vkc"), CardFileBytes({MakeCard(0, 0), MakeCard(1, 1), MakeCard(2, 2),
                                                    MakeCard(3, 3), MakeCard(4, 4)}));
}

TEST_F(CardMoverTest, ACardPastRecord65534IsRefusedNamingTheFileAndTheCard)
{
    CardOutput output(files, "ziel.vkx", ExistingOutput::Replace);
    mover.Nummer = 65534;
    mover.SchreibKarte(output); // the last record a card file can have
    mover.Nummer = 65535;
    try {
        mover.SchreibKarte(output);
        FAIL() << "not refused";
    } catch (const CardFileRefused& refused) {
        EXPECT_STREQ(
            refused.what(),
            "Die Karte Nummer 65535 passt nicht in die Datei \u201Eziel.vkx\u201C: eine "
            "Kartei hat neben der Kopfkarte höchstens 65534 Karten, die letzte mit der Nummer 65534");
    }
    EXPECT_THROW(mover.HaengeKarteAn(output), CardFileRefused);
    // Many cards at once are refused whole, naming the first that does not fit.
    try {
        output.PutAll(65534, std::vector<TKarte>(2, MakeCard(1, 1)));
        FAIL() << "not refused";
    } catch (const CardFileRefused& refused) {
        EXPECT_NE(std::string(refused.what()).find("Die Karte Nummer 65535 passt nicht"), std::string::npos);
    }
    output.Publish();
    output.Close();
    EXPECT_EQ(std::filesystem::file_size("ziel.vkx"), 65535u * 738);
}

TEST_F(CardMoverTest, AnOutputAppearsWholeWhenPublishedAndAFailureBeforeLeavesNothing)
{
    WriteBytes("ziel.vkx", "vorher");
    const auto run = [&](bool publish) {
        CardOutput output(files, "ziel.vkx", ExistingOutput::Replace);
        for (std::uint16_t nummer = 0; nummer <= 3; ++nummer) {
            mover.Karte = MakeCard(nummer, static_cast<std::uint8_t>(nummer));
            mover.Nummer = nummer;
            mover.SchreibKarte(output);
        }
        output.Complete(); // whole and on the disk, still without its name
        EXPECT_EQ(ReadBytes("ziel.vkx"), "vorher");
        if (publish)
            output.Publish();
        throw std::runtime_error("the run fails at its end");
    };
    EXPECT_THROW(run(false), std::runtime_error);
    EXPECT_EQ(SnapshotOf(dir.Path()), (FolderSnapshot{{"ziel.vkx", "file vorher"}}));
    EXPECT_THROW(run(true), std::runtime_error);
    EXPECT_EQ(ReadBytes("ziel.vkx"), CardFileBytes(NumberedCards(3)));
}

TEST_F(CardMoverTest, AFailureAtAnyOperationLeavesNoFileOpenAndNoTrace)
{
    WriteCards("quelle.vk", NumberedCards(3));
    const FolderSnapshot before = SnapshotOf(dir.Path());
    const std::size_t openBefore = OpenDescriptors();
    const auto run = [&] {
        CardSource source(files, "quelle.vk");
        CardOutput output(files, "ziel.vkx", ExistingOutput::Replace);
        for (std::uint16_t n = 0; n <= 3; ++n) {
            mover.ReadCardByPosition(source, n);
            mover.SchreibKarte(output);
        }
        output.Close(); // never published
        source.Close();
    };
    run();
    const int operations = static_cast<int>(files.Log().size());
    for (int n = 1; n <= operations; ++n) {
        files.ClearLog();
        files.FailAt(n, EIO);
        EXPECT_THROW(run(), EInOutError) << files.Log().back();
        EXPECT_EQ(OpenDescriptors(), openBefore) << files.Log().back();
        EXPECT_TRUE(ChangedPaths(before, SnapshotOf(dir.Path())).empty()) << files.Log().back();
    }
}

TEST_F(CardMoverTest, ReadCardByPositionKeepsHeaderAndZeroNumbersInPlace)
{
    std::vector<TKarte> cards = NumberedCards(3);
    cards[0].SetNummer(5);
    cards[2].SetNummer(0);
    cards[3].SetNummer(8);
    WriteCards("quelle.vk", cards);
    CardSource source(files, "quelle.vk");
    const std::pair<std::uint16_t, std::uint16_t> expected[] = {{0, 0}, {1, 1}, {2, 2}, {3, 8}};
    for (const auto& [position, nummer] : expected) {
        mover.ReadCardByPosition(source, position);
        EXPECT_EQ(mover.Nummer, nummer) << "record " << position;
    }
    EXPECT_THROW(mover.ReadCardByPosition(source, 4), EInOutError) << "no card 4 to read";
}
