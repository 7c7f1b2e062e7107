#include "card/source_checks.h"
#include "card_turner.h"
#include "drehe_karte.h"
#include "rtl/in_out_error.h"
#include "testing/card_files.h"
#include "testing/failing_files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

namespace {

class CardTurnerTest : public testing::Test {
protected:
    TempDir dir;
    FailingFiles files;
    CardMover cards{files};
    CardTurner turner{cards};
};

// The record as turning it must leave it: sides exchanged byte for byte,
// Gedreht flipped, number and fill byte kept.
std::string Turned(const std::string& record)
{
    std::string turned = record.substr(367, 367) + record.substr(0, 367) + record.substr(734);
    turned[736] = static_cast<char>(1 - static_cast<unsigned char>(record[736]));
    return turned;
}

} // namespace

TEST(DreheKarte, ExchangesTheSidesAndFlipsGedrehtInEightBits)
{
    const std::pair<int, int> flips[] = {{0, 1}, {1, 0}, {2, 255}, {128, 129}, {255, 2}};
    for (const auto& [before, after] : flips) {
        TKarte card = MakeCard(3, 7);
        card.Gedreht = static_cast<std::uint8_t>(before);
        const std::string original = CardFileBytes({card});
        DreheKarte(card);
        const std::string turned = CardFileBytes({card});
        EXPECT_EQ(static_cast<unsigned char>(turned[736]), after);
        EXPECT_EQ(turned.substr(0, 367), original.substr(367, 367));
        EXPECT_EQ(turned.substr(367, 367), original.substr(0, 367));
        EXPECT_EQ(turned[366], original[733]) << "Marke travels with its side";
        EXPECT_EQ(turned.substr(734, 2), original.substr(734, 2));
        EXPECT_EQ(turned[737], original[737]);
        DreheKarte(card);
        EXPECT_EQ(CardFileBytes({card}), original);
    }
}

TEST_F(CardTurnerTest, TurnsEveryCardBesideTheSourceAndTurningBackRestoresIt)
{
    std::vector<TKarte> deck = NumberedCards(3);
    deck[3].Gedreht = 255;
    WriteCards("Englisch.vk", deck);
    const std::string source = ReadBytes("Englisch.vk");

    turner.Umdrehen(dir / "Englisch.vk");
    EXPECT_EQ(turner.OutputName(), "Englisch.vkx");
    const std::string out = ReadBytes(dir / "Englisch.vkx");
    ASSERT_EQ(out.size(), source.size());
    EXPECT_EQ(RecordOf(out, 0), RecordOf(source, 0));
    for (std::size_t k = 1; k <= 3; ++k)
        EXPECT_EQ(RecordOf(out, k), Turned(RecordOf(source, k))) << "card " << k;
    EXPECT_EQ(ReadBytes("Englisch.vk"), source);

    std::filesystem::copy_file("Englisch.vkx", "Zurueck.vk");
    CardTurner back(cards);
    back.Umdrehen(dir / "Zurueck.vk");
    EXPECT_EQ(ReadBytes("Zurueck.vkx"), source);
}

TEST_F(CardTurnerTest, PlacesCardsByTheirNumbersAndKeepsOddNumbersFromRestartingTheOutput)
{
    std::vector<TKarte> deck = NumberedCards(5);
    deck[0].SetNummer(4); // a header with a number is still the header
    deck[2].SetNummer(0); // a card with 0 stays at its own place
    deck[5].SetNummer(8); // placed by its number
    WriteCards("Alt.vk", deck);
    const std::string source = ReadBytes("Alt.vk");

    turner.Umdrehen(dir / "Alt.vk");
    const std::string out = ReadBytes("Alt.vkx");
    ASSERT_EQ(out.size(), 9u * 738);
    EXPECT_EQ(RecordOf(out, 0), WithNummer(RecordOf(source, 0), 0));
    EXPECT_EQ(RecordOf(out, 1), Turned(RecordOf(source, 1)));
    EXPECT_EQ(RecordOf(out, 2), WithNummer(Turned(RecordOf(source, 2)), 2));
    EXPECT_EQ(RecordOf(out, 8), Turned(RecordOf(source, 5)));
    EXPECT_EQ(RecordOf(out, 5), std::string(738, '\0')) << "never written";
}

TEST_F(CardTurnerTest, HeaderCardAloneGivesTheHeaderCardAlone)
{
    WriteBytes("Kopf.vk", CardFileBytes(NumberedCards(0)) + std::string(100, 'r'));
    turner.Umdrehen(dir / "Kopf.vk");
    EXPECT_EQ(ReadBytes("Kopf.vkx"), CardFileBytes(NumberedCards(0)));
}

TEST_F(CardTurnerTest, RefusesBeforeWritingAnything)
{
    WriteBytes("Kurz.vk", std::string(737, 'k'));
    WriteCards("Schon.vkx", NumberedCards(2));
    WriteCards("Link.vk", NumberedCards(2));
    std::filesystem::create_symlink("Link.vk", "Link.vkx");
    WriteBytes("Riesig.vk", "");
    std::filesystem::resize_file("Riesig.vk", 65536ull * 738);

    for (const char* name : {"Kurz.vk", "Schon.vkx", "Link.vk", "Riesig.vk"}) {
        const std::string before = ReadBytes(name);
        EXPECT_THROW(turner.Umdrehen(dir / name), CardFileRefused) << name;
        EXPECT_EQ(ReadBytes(name), before) << name;
        EXPECT_TRUE(turner.OutputName().empty());
    }
    EXPECT_FALSE(std::filesystem::exists("Kurz.vkx"));
    EXPECT_FALSE(std::filesystem::exists("Riesig.vkx"));
}

TEST_F(CardTurnerTest, AFailedWriteKeepsWhatWasWrittenAndTheSource)
{
    WriteCards("Voll.vk", NumberedCards(3));
    const std::string source = ReadBytes("Voll.vk");
    files.FailNext("write", ENOSPC, 2); // header and card 1 go out, card 2 fails
    try {
        turner.Umdrehen(dir / "Voll.vk");
        FAIL() << "no failure";
    } catch (const EInOutError& failure) {
        EXPECT_EQ(failure.Code(), ENOSPC);
    }
    const std::string out = ReadBytes("Voll.vkx");
    ASSERT_EQ(out.size(), 2u * 738);
    EXPECT_EQ(RecordOf(out, 1), Turned(RecordOf(source, 1)));
    EXPECT_EQ(ReadBytes("Voll.vk"), source);
}
