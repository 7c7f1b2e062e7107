#include "card/card_file_refused.h"
#include "rtl/in_out_error.h"
#include "testing/card_files.h"
#include "testing/failing_files.h"
#include "viewed_file.h"
#include "vocabulary_cards.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(ViewedFile, HoldsEveryWholeRecordAndTheSizeOfATrailingPiece)
{
    TempDir dir;
    WriteBytes(dir / "Englisch.vk", CardFileBytes(EnglishCards()) + std::string(100, 'x'));
    FailingFiles files;
    const CardFile read = ReadViewedFile(files, "Englisch.vk");
    EXPECT_EQ(CardFileBytes(read.records), CardFileBytes(EnglishCards()));
    EXPECT_EQ(read.rest, 100u);
    // Read, then left closed; nothing is created.
    for (const std::string& entry : files.Log())
        EXPECT_TRUE(entry.rfind("create", 0) != 0) << entry;
    EXPECT_EQ(files.Log().back(), "close Englisch.vk");
}

TEST(ViewedFile, RefusesAFileWithoutAWholeRecordOrWithMoreRecordsThanNumbersCount)
{
    TempDir dir;
    const struct {
        std::uint64_t size;
        std::string refusal; // empty: read
    } cases[] = {
        {0, "Die Datei „x.vk“ enthält keine vollständige Karte und kann nicht angezeigt werden"},
        {kCardSize - 1, "Die Datei „x.vk“ enthält keine vollständige Karte und kann nicht angezeigt werden"},
        {kCardSize, ""},
        {kMaxRecords * kCardSize + kCardSize - 1, ""},
        {(kMaxRecords + 1) * kCardSize,
         "Die Datei „x.vk“ hat 65535 Karten; mehr als 65534 kann das Programm nicht anzeigen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        WriteBytes(dir / "x.vk", "");
        std::filesystem::resize_file("x.vk", c.size);
        FailingFiles files;
        if (c.refusal.empty()) {
            EXPECT_EQ(ReadViewedFile(files, "x.vk").records.size(), c.size / kCardSize);
            continue;
        }
        try {
            ReadViewedFile(files, "x.vk");
            ADD_FAILURE() << "not refused";
        } catch (const CardFileRefused& refused) {
            EXPECT_EQ(refused.what(), c.refusal);
        }
        // A file far too large is refused before it is read.
        if (c.size > kMaxRecords * kCardSize) {
            for (const std::string& entry : files.Log())
                EXPECT_NE(entry.rfind("read", 0), 0u) << entry;
        }
    }
}

TEST(ViewedFile, AFileThatCannotBeReadRaisesTheFailureNamingIt)
{
    TempDir dir;
    WriteCards(dir / "Englisch.vk", EnglishCards());
    FailingFiles files;
    files.FailNext("read", EIO);
    try {
        ReadViewedFile(files, "Englisch.vk");
        ADD_FAILURE() << "no failure";
    } catch (const EInOutError& failure) {
        EXPECT_EQ(failure.Code(), EIO);
        EXPECT_NE(std::string(failure.what()).find("„Englisch.vk“"), std::string::npos) << failure.what();
    }
}
