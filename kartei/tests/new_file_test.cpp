// kartei neu: a card file of its header card alone, which pruefen takes.
#include "kartei_run.h"
#include "testing/card_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

TEST(New, WritesTheHeaderCardAloneNamedByTheTwoLanguages)
{
    TempDir dir;
    const KarteiRun made = Kartei({"neu", "FRANZ.vk", "--vorn", "Deutsch", "--hinten", "Französisch"});
    EXPECT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(made.out, "FRANZ.vk: neue Kartei, vorn Deutsch, hinten Französisch, 0 Karten\n");
    EXPECT_EQ(ReadBytes("FRANZ.vk"), CardFileBytes({TextCard(0, {"Deutsch"}, {"Franz\xF6sisch"})}));
    struct stat info {};
    ASSERT_EQ(::stat("FRANZ.vk", &info), 0);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);
    const KarteiRun checked = Kartei({"pruefen", "FRANZ.vk"});
    EXPECT_EQ(checked.out, "FRANZ.vk: in Ordnung, 0 Karten\n");

    // An existing file stays unless --ersetzen is given.
    const KarteiRun again = Kartei({"neu", "FRANZ.vk", "--vorn", "Deutsch", "--hinten", "Englisch"});
    EXPECT_EQ(again.status, 1);
    EXPECT_NE(again.err.find("„FRANZ.vk“ gibt es schon"), std::string::npos) << again.err;
    EXPECT_EQ(ReadBytes("FRANZ.vk"), CardFileBytes({TextCard(0, {"Deutsch"}, {"Franz\xF6sisch"})}));
    EXPECT_EQ(Kartei({"neu", "FRANZ.vk", "--vorn", "Deutsch", "--hinten", "Englisch", "--ersetzen"}).status,
              0);
    EXPECT_EQ(ReadBytes("FRANZ.vk"), CardFileBytes({TextCard(0, {"Deutsch"}, {"Englisch"})}));
}

TEST(New, RefusesANameThatIsNoLineOfACard)
{
    TempDir dir;
    const struct {
        std::string vorn;
        std::string says;
    } cases[] = {
        {"Ελληνικά", "kartei neu: Das Zeichen „Ε“ gibt es in Windows-1252 nicht"},
        {std::string(61, 'x'), "kartei neu: Die Zeile hätte 61 Zeichen; eine Zeile hat höchstens 60"},
    };
    for (const auto& c : cases) {
        const KarteiRun run = Kartei({"neu", "X.vk", "--vorn", c.vorn, "--hinten", "Deutsch"});
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}
