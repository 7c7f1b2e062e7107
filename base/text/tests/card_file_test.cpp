// A card file read whole, with its trailing piece.
#include "card/card_file_refused.h"
#include "rtl/in_out_error.h"
#include "testing/card_files.h"
#include "testing/failing_files.h"
#include "text/card_file.h"
#include "text/card_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

TEST(CardFile, ReadsEveryRecordAndTheTrailingPiece)
{
    TempDir dir;
    const auto cards = NumberedCards(3);
    for (const std::size_t rest : {0u, 1u, 737u}) {
        WriteBytes("a.vk", CardFileBytes(cards) + std::string(rest, 'x'));
        const CardFile file = ReadCardFile(SystemFiles(), "a.vk");
        ASSERT_EQ(file.records.size(), 4u);
        EXPECT_EQ(file.rest, rest);
        EXPECT_EQ(CardFileBytes(file.records), CardFileBytes(cards));
    }
    WriteBytes("short.vk", "abc");
    const CardFile shortFile = ReadCardFile(SystemFiles(), "short.vk");
    EXPECT_TRUE(shortFile.records.empty());
    EXPECT_EQ(shortFile.rest, 3u);
}

TEST(CardFile, UnreadableFileIsNamed)
{
    TempDir dir;
    std::filesystem::create_directory("ordner.vk");
    for (const char* name : {"fehlt.vk", "ordner.vk"}) {
        try {
            ReadCardFile(SystemFiles(), name);
            ADD_FAILURE() << name << " was read";
        } catch (const EInOutError& failure) {
            EXPECT_NE(std::string(failure.what()).find(name), std::string::npos) << failure.what();
        }
    }
}

TEST(CardText, LinesAreDecodedAndCutAtTheirLength)
{
    TSeite side;
    std::memset(&side, 'q', sizeof side);
    side.Zeile[0].length = 3;
    std::memcpy(side.Zeile[0].chars.data(), "K\xE4se", 4); // the length leaves the "e" out
    side.Zeile[1].length = 0;
    side.Zeile[2].length = 200; // read as 60
    for (std::size_t k = 3; k < 6; ++k)
        side.Zeile[k].length = 0;
    EXPECT_EQ(LineText(side.Zeile[0]), "Käs");
    EXPECT_EQ(LineText(side.Zeile[2]), std::string(60, 'q'));
    EXPECT_EQ(SideLines(side), (std::vector<std::string>{"Käs", "", std::string(60, 'q')}));

    side.Zeile[2].length = 0;
    EXPECT_EQ(SideLines(side), std::vector<std::string>{"Käs"});
    side.Zeile[0].length = 0;
    EXPECT_TRUE(SideLines(side).empty());
}

TEST(CardFile, AFileGrowingWhileItIsReadIsRefusedAtTheRecordLimit)
{
    TempDir dir;
    WriteCards("a.vk", NumberedCards(3));
    FailingFiles files;
    // Another program appends far more cards than card numbers count.
    files.RunBefore("read a.vk", [] {
        std::ofstream out("a.vk", std::ios::binary | std::ios::app);
        const std::string card(kCardSize, 'k');
        for (int k = 0; k < 70000; ++k)
            out << card;
    });
    try {
        ReadCardFile(files, "a.vk");
        ADD_FAILURE() << "read whole";
    } catch (const CardFileRefused& refused) {
        EXPECT_NE(std::string(refused.what()).find("„a.vk“"), std::string::npos) << refused.what();
    }
    std::uint64_t read = 0;
    for (const std::string& entry : files.Log())
        if (entry.starts_with("read "))
            read += std::stoull(entry.substr(entry.rfind(' ') + 1));
    EXPECT_LE(read, (kMaxRecords + 1) * kCardSize) << "not a record past the limit is asked for";
}
