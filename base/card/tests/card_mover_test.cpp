#include "card/card_mover.h"
#include "rtl/in_out_error.h"
#include "testing/card_files.h"
#include "testing/failing_files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

namespace {

using Log = std::vector<std::string>;

class CardMoverTest : public testing::Test {
protected:
    TempDir dir;
    FailingFiles files;
    CardMover mover{files};
    CardSource source{"quelle.vk"};
};

std::size_t OpenDescriptors()
{
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

} // namespace

TEST_F(CardMoverTest, LiesKarteReadsOneRecordWithExactlyItsFileOperations)
{
    WriteCards(source.name, NumberedCards(3));
    mover.LiesKarte(source, 2);
    EXPECT_EQ(source.Anzahl, 4);
    EXPECT_EQ(mover.Nummer, 2);
    EXPECT_EQ(CardFileBytes({mover.Karte}), CardFileBytes({MakeCard(2, 2)}));
    EXPECT_EQ(files.Log(), (Log{"open quelle.vk", "size", "seek 1476", "read 738", "close"}));
}

TEST_F(CardMoverTest, TrailingPieceIsNeitherCountedNorRead)
{
    WriteBytes(source.name, CardFileBytes(NumberedCards(2)) + std::string(737, 'x'));
    mover.Karte = MakeCard(9, 9);
    mover.Nummer = 9;
    mover.LiesKarte(source, 3);
    EXPECT_EQ(source.Anzahl, 3);
    EXPECT_EQ(mover.Nummer, 9);
    EXPECT_EQ(CardFileBytes({mover.Karte}), CardFileBytes({MakeCard(9, 9)}));
    EXPECT_EQ(files.Log(), (Log{"open quelle.vk", "size", "close"}));
}

TEST_F(CardMoverTest, SchreibKarteCreatesWithNumberZeroAndPlacesOthersByNumber)
{
    WriteBytes("ziel.vkx", std::string(5000, 'y')); // cut by the header card
    mover.Karte = MakeCard(7, 0);
    mover.Nummer = 0;
    mover.SchreibKarte("ziel.vkx");
    EXPECT_EQ(files.Log(), (Log{"create ziel.vkx", "write 738", "close"}));

    files.ClearLog();
    mover.Karte = MakeCard(1, 3);
    mover.Nummer = 3;
    mover.SchreibKarte("ziel.vkx");
    EXPECT_EQ(files.Log(), (Log{"open rw ziel.vkx", "seek 2214", "write 738", "close"}));

    const std::string out = ReadBytes("ziel.vkx");
    ASSERT_EQ(out.size(), 4u * 738);
    EXPECT_EQ(RecordOf(out, 0), WithNummer(CardFileBytes({MakeCard(7, 0)}), 0));
    EXPECT_EQ(RecordOf(out, 3), WithNummer(CardFileBytes({MakeCard(1, 3)}), 3));
}

TEST_F(CardMoverTest, HaengeKarteAnAppendsAndRenumbersToTheNewPosition)
{
    WriteCards("ziel.vkc", NumberedCards(2));
    mover.Karte = MakeCard(40, 5);
    mover.Nummer = 40;
    mover.HaengeKarteAn("ziel.vkc");
    EXPECT_EQ(mover.Nummer, 3);
    EXPECT_EQ(files.Log(), (Log{"open rw ziel.vkc", "size", "seek 2214", "write 738", "close"}));
    const std::string out = ReadBytes("ziel.vkc");
    ASSERT_EQ(out.size(), 4u * 738);
    EXPECT_EQ(RecordOf(out, 3), WithNummer(CardFileBytes({MakeCard(40, 5)}), 3));
}

TEST_F(CardMoverTest, HaengeKarteAnWithNumberZeroStartsTheTargetAfresh)
{
    WriteCards("ziel.vkc", NumberedCards(2));
    mover.Karte = MakeCard(0, 1);
    mover.Nummer = 0;
    mover.HaengeKarteAn("ziel.vkc");
    EXPECT_EQ(ReadBytes("ziel.vkc"), CardFileBytes({MakeCard(0, 1)}));
}

TEST_F(CardMoverTest, WritersFailOnAMissingTargetNamingIt)
{
    mover.Nummer = 2;
    for (auto write : {&CardMover::SchreibKarte, &CardMover::HaengeKarteAn}) {
        try {
            (mover.*write)("fehlt.vkx");
            ADD_FAILURE() << "no failure";
        } catch (const EInOutError& failure) {
            EXPECT_EQ(failure.Code(), ENOENT);
            EXPECT_NE(std::string(failure.what()).find("fehlt.vkx"), std::string::npos);
        }
    }
    EXPECT_FALSE(std::filesystem::exists("fehlt.vkx"));
}

TEST_F(CardMoverTest, AFailureAtAnyOperationLeavesNoFileOpen)
{
    WriteCards(source.name, NumberedCards(1));
    WriteCards("ziel.vkc", NumberedCards(1));
    const std::size_t before = OpenDescriptors();
    const std::vector<std::function<void()>> routines = {
        [&] { mover.LiesKarte(source, 1); },
        [&] {
            mover.Nummer = 1;
            mover.SchreibKarte("ziel.vkc");
        },
        [&] {
            mover.Nummer = 1;
            mover.HaengeKarteAn("ziel.vkc");
        },
    };
    for (const auto& routine : routines) {
        for (int n = 1; n <= 5; ++n) {
            files.ClearLog();
            files.FailAt(n, EIO);
            try {
                routine();
            } catch (const EInOutError&) {
            }
            EXPECT_EQ(OpenDescriptors(), before) << "failing operation " << n;
        }
    }
}

TEST_F(CardMoverTest, ReadCardByPositionKeepsHeaderAndZeroNumbersInPlace)
{
    std::vector<TKarte> cards = NumberedCards(3);
    cards[0].SetNummer(5);
    cards[2].SetNummer(0);
    cards[3].SetNummer(8);
    WriteCards(source.name, cards);
    const std::pair<std::uint16_t, std::uint16_t> expected[] = {{0, 0}, {1, 1}, {2, 2}, {3, 8}};
    for (const auto& [position, nummer] : expected) {
        mover.ReadCardByPosition(source, position);
        EXPECT_EQ(mover.Nummer, nummer) << "record " << position;
    }
    EXPECT_THROW(mover.ReadCardByPosition(source, 4), EInOutError) << "no card 4 to read";
}
