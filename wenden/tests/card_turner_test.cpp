#include "card/card_file_refused.h"
#include "card_turner.h"
#include "drehe_karte.h"
#include "rtl/in_out_error.h"
#include "testing/card_files.h"
#include "testing/failing_files.h"
#include "testing/fault_matrix.h"
#include "testing/file_traces.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>

namespace {

class CardTurnerTest : public testing::Test {
protected:
    TempDir dir;
    FailingFiles files;
    CardTurner turner{files};
};

namespace fs = std::filesystem;

// The record as turning it must leave it: sides exchanged byte for byte,
// Gedreht flipped, number and fill byte kept.
std::string Turned(const std::string& record)
{
    std::string turned = record.substr(367, 367) + record.substr(0, 367) + record.substr(734);
    turned[736] = static_cast<char>(1 - static_cast<unsigned char>(record[736]));
    return turned;
}

// Turns the file as the window does, the output beside it.
ToolOutcome TurnBeside(CardTurner& turner, const std::string& source)
{
    return turner.Turn(source, OutputFolder::Of(source));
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

    const ToolOutcome turned = TurnBeside(turner, dir / "Englisch.vk");
    ASSERT_EQ(turned.written.size(), 1u);
    EXPECT_EQ(turned.written[0].name, "Englisch.vkx");
    EXPECT_EQ(turned.written[0].path, dir / "Englisch.vkx");
    EXPECT_EQ(turned.written[0].records, 4u);
    const std::string out = ReadBytes(dir / "Englisch.vkx");
    ASSERT_EQ(out.size(), source.size());
    EXPECT_EQ(RecordOf(out, 0), RecordOf(source, 0));
    for (std::size_t k = 1; k <= 3; ++k)
        EXPECT_EQ(RecordOf(out, k), Turned(RecordOf(source, k))) << "card " << k;
    EXPECT_EQ(ReadBytes("Englisch.vk"), source);

    std::filesystem::copy_file("Englisch.vkx", "Zurueck.vk");
    CardTurner back(files);
    TurnBeside(back, dir / "Zurueck.vk");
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

    TurnBeside(turner, dir / "Alt.vk");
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
    TurnBeside(turner, dir / "Kopf.vk");
    EXPECT_EQ(ReadBytes("Kopf.vkx"), CardFileBytes(NumberedCards(0)));
}

TEST_F(CardTurnerTest, TwoCardsForOneRecordAreRefusedNamingBothAndNothingIsWritten)
{
    struct Case {
        std::uint16_t position;
        std::uint16_t nummer;
        const char* places; // the two positions the refusal names
    };
    const Case cases[] = {
        {4, 2, "Stellen 2 und 4 nach ihrer Nummer beide an die Stelle 2"},
        {2, 4, "Stellen 2 und 4 nach ihrer Nummer beide an die Stelle 4"},
        // A card numbered 0 keeps its own place, which another card's number may name.
        {5, 0, "Stellen 3 und 5 nach ihrer Nummer beide an die Stelle 5"},
    };
    for (const Case& c : cases) {
        std::vector<TKarte> deck = NumberedCards(5);
        deck[c.position].SetNummer(c.nummer);
        if (c.nummer == 0)
            deck[3].SetNummer(5);
        WriteCards("Doppelt.vk", deck);
        WriteBytes("Doppelt.vkx", "vom letzten Mal");
        try {
            TurnBeside(turner, dir / "Doppelt.vk");
            ADD_FAILURE() << "a card was lost";
        } catch (const CardFileRefused& refused) {
            EXPECT_NE(std::string(refused.what()).find(c.places), std::string::npos) << refused.what();
            EXPECT_NE(std::string(refused.what()).find("/Doppelt.vk\u201C"), std::string::npos);
        }
        EXPECT_EQ(ReadBytes("Doppelt.vkx"), "vom letzten Mal");
    }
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
        EXPECT_THROW(TurnBeside(turner, dir / name), CardFileRefused) << name;
        EXPECT_EQ(ReadBytes(name), before) << name;
    }
    EXPECT_FALSE(std::filesystem::exists("Kurz.vkx"));
    EXPECT_FALSE(std::filesystem::exists("Riesig.vkx"));
}

// The turned file as it must be for a source numbered by position.
std::string TurnedFile(const std::string& source)
{
    std::string out = RecordOf(source, 0);
    for (std::size_t k = 1; k < source.size() / 738; ++k)
        out += Turned(RecordOf(source, k));
    return out;
}

TEST_F(CardTurnerTest, AFailedWriteLeavesTheEarlierOutputAndTheSourceAndNamesNoOutput)
{
    WriteCards("Voll.vk", NumberedCards(3));
    WriteBytes("Voll.vkx", "vom letzten Mal");
    const FolderSnapshot before = SnapshotOf(dir.Path());
    files.FailNext("write", ENOSPC);
    try {
        TurnBeside(turner, dir / "Voll.vk");
        FAIL() << "no failure";
    } catch (const EInOutError& failure) {
        EXPECT_EQ(failure.Code(), ENOSPC);
    }
    EXPECT_EQ(SnapshotOf(dir.Path()), before);
}

TEST_F(CardTurnerTest, ASourceCutShortWhileItIsTurnedFailsAndWritesNothing)
{
    WriteCards("Lang.vk", NumberedCards(2000)); // more than one block of cards
    // Another program cuts the source to 1500 cards before the second block is read.
    files.RunBefore(
        "read", [] { fs::resize_file("Lang.vk", 1501 * 738); }, 1);
    try {
        TurnBeside(turner, dir / "Lang.vk");
        FAIL() << "no failure";
    } catch (const EInOutError& failure) {
        EXPECT_EQ(failure.Code(), EInOutError::kReadPastEnd);
    }
    EXPECT_FALSE(fs::exists("Lang.vkx"));
}

TEST_F(CardTurnerTest, AnOutputSwappedForALinkToTheSourceBetweenTwoWritesLeavesTheSourceAlone)
{
    WriteCards("Englisch.vk", NumberedCards(5));
    const std::string source = ReadBytes("Englisch.vk");
    // ln -s Englisch.vk t && mv -T t Englisch.vkx, after the header card.
    files.RunBefore(
        "write Englisch.vkx",
        [] {
            fs::create_symlink("Englisch.vk", "t");
            fs::rename("t", "Englisch.vkx");
        },
        1);
    TurnBeside(turner, dir / "Englisch.vk");
    EXPECT_TRUE(ReadBytes("Englisch.vk") == source);
}

TEST_F(CardTurnerTest, TheOutputGoesIntoTheFolderGivenWhateverTheWorkingDirectory)
{
    fs::create_directories("a/b");
    fs::create_directories("ziel");
    WriteCards("a/b/Englisch.vk", NumberedCards(2));
    const FolderSnapshot before = SnapshotOf(dir.Path());
    fs::current_path("a");

    const ToolOutcome turned = turner.Turn("b/Englisch.vk", OutputFolder("../ziel"));
    ASSERT_EQ(turned.written.size(), 1u);
    EXPECT_EQ(turned.written[0].path, "../ziel/Englisch.vkx");
    EXPECT_EQ(ChangedPaths(before, SnapshotOf(dir.Path())), std::vector<std::string>{"ziel/Englisch.vkx"});
    EXPECT_TRUE(ReadBytes(dir / "ziel/Englisch.vkx") == TurnedFile(CardFileBytes(NumberedCards(2))));
}

TEST_F(CardTurnerTest, LinksAndHardLinksAtTheOutputsNameStayAsTheyWere)
{
    fs::create_directories("a");
    fs::create_directories("anderswo");
    fs::create_directories("sicherung");
    WriteBytes("anderswo/tagebuch.txt", "Liebes Tagebuch");
    for (const char* name : {"a/X.vk", "a/Y.vk", "a/Z.vk"})
        WriteCards(name, NumberedCards(3));
    fs::create_symlink("../anderswo/tagebuch.txt", "a/X.vkx");
    fs::create_symlink("../anderswo/neu.txt", "a/Y.vkx");
    WriteBytes("a/Z.vkx", "vom letzten Mal");
    fs::create_hard_link("a/Z.vkx", "sicherung/Z.vkx");
    const FolderSnapshot before = SnapshotOf(dir.Path());

    fs::current_path("a");
    for (const char* name : {"X.vk", "Y.vk", "Z.vk"})
        TurnBeside(turner, dir / ("a/" + std::string(name)));

    EXPECT_EQ(ChangedPaths(before, SnapshotOf(dir.Path())),
              (std::vector<std::string>{"a/X.vkx", "a/Y.vkx", "a/Z.vkx"}));
    for (const char* name : {"X.vkx", "Y.vkx", "Z.vkx"}) {
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(name))) << name;
        EXPECT_TRUE(ReadBytes(name) == TurnedFile(CardFileBytes(NumberedCards(3)))) << name;
    }
}

TEST_F(CardTurnerTest, OnlyARegularFileIsTurnedAndNothingWaits)
{
    ASSERT_EQ(::mkfifo("Pipe.vk", 0600), 0);
    fs::create_directory("Ordner.vk");
    WriteCards("Gut.vk", NumberedCards(2));
    ASSERT_EQ(::mkfifo("Gut.vkx", 0600), 0);
    fs::create_directory("Fein.vkx");
    fs::copy_file("Gut.vk", "Fein.vk");
    const std::pair<const char*, int> cases[] = {
        {"Pipe.vk", EInOutError::kNotRegular},
        {"Ordner.vk", EISDIR},
        {"Gut.vk", EInOutError::kNotRegular}, // a FIFO at the output's name
        {"Fein.vk", EISDIR},                  // a folder at the output's name
    };
    const FolderSnapshot before = SnapshotOf(dir.Path());
    for (const auto& [name, code] : cases) {
        try {
            TurnBeside(turner, dir / name);
            ADD_FAILURE() << name << " turned";
        } catch (const EInOutError& failure) {
            EXPECT_EQ(failure.Code(), code) << name;
        }
    }
    EXPECT_TRUE(ChangedPaths(before, SnapshotOf(dir.Path())).empty());
}

TEST_F(CardTurnerTest, ACardNumberedPastTheLastRecordFailsNamingItAndTheFileStaysWithinTheLimit)
{
    std::vector<TKarte> deck = NumberedCards(3);
    deck[2].SetNummer(65535);
    WriteCards("Weit.vk", deck);
    try {
        TurnBeside(turner, dir / "Weit.vk");
        FAIL() << "no failure";
    } catch (const CardFileRefused& refused) {
        EXPECT_NE(std::string(refused.what()).find("Karte Nummer 65535"), std::string::npos);
        EXPECT_NE(std::string(refused.what()).find("/Weit.vkx\u201C"), std::string::npos);
    }
    EXPECT_FALSE(fs::exists("Weit.vkx"));
}

TEST_F(CardTurnerTest, AnExistingOutputIsKeptWhenItMustNotBeReplaced)
{
    WriteCards("Englisch.vk", NumberedCards(2));
    WriteBytes("Englisch.vkx", "vom letzten Mal");
    CardTurner keeping(files, ExistingOutput::Keep);
    try {
        TurnBeside(keeping, dir / "Englisch.vk");
        FAIL() << "replaced";
    } catch (const EInOutError& failure) {
        EXPECT_EQ(failure.Code(), EEXIST);
    }
    EXPECT_EQ(ReadBytes("Englisch.vkx"), "vom letzten Mal");
    fs::remove("Englisch.vkx");
    EXPECT_EQ(TurnBeside(keeping, dir / "Englisch.vk").written.at(0).name, "Englisch.vkx");
}

TEST_F(CardTurnerTest, EveryFailingFileOperationLeavesTheSourceAndNamesNoOutput)
{
    const std::string source = CardFileBytes(NumberedCards(3));
    FaultScenario scenario;
    scenario.outputs = {"Englisch.vkx"};
    scenario.prepare = [&] {
        WriteBytes("Englisch.vk", source);
        WriteBytes("Englisch.vkx", "vom letzten Mal");
    };
    scenario.run = [&](const FaultCase& fault) {
        CardTurner fresh(files);
        const std::string path = fs::current_path() / "Englisch.vk";
        try {
            TurnBeside(fresh, path);
            EXPECT_TRUE(fault.Succeeds()) << fault.entry;
        } catch (const std::exception&) {
            // What the name holds now is checked below.
        }
        // The earlier output, or the whole new one.
        const std::string out = ReadBytes("Englisch.vkx");
        EXPECT_TRUE(out == "vom letzten Mal" || out == TurnedFile(source)) << fault.entry;
        if (fault.Succeeds())
            return;
        // A second try turns the file in full.
        TurnBeside(fresh, path);
        EXPECT_TRUE(ReadBytes("Englisch.vkx") == TurnedFile(source)) << fault.entry;
    };
    ForEveryFault(files, scenario);
}
