// kartei's tool commands killed (SIGKILL) at many points of a run on 65,535
// cards (fewer under the sanitizers): through the file layer right before chosen operations, with unnamed
// outputs and with hidden ones, and the real program at moments of its run.
// After every kill each file is as it was before or as a complete run writes
// it, the sources are unchanged, and the next run leaves no hidden output.
#include "old_records.h"
#include "testing/card_files.h"
#include "testing/kill_runs.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

const std::string& Cards(std::uint16_t cards)
{
    static std::map<std::uint16_t, std::string> made;
    auto [found, added] = made.try_emplace(cards);
    if (added)
        found->second = CardFileBytes(NumberedCards(cards));
    return found->second;
}

std::string OldFile()
{
    const std::string record = OldRecord({"K\x84se", "der"}, {"cheese"});
    std::string all;
    for (int k = 0; k <= kKilledRunCards; ++k)
        all += record;
    return all;
}

// kartei_killed and kartei with these arguments, replacing what stands.
KilledProgram Kartei(std::vector<std::string> arguments)
{
    arguments.push_back("--ersetzen");
    std::vector<std::string> real = {KARTEI_BINARY};
    real.insert(real.end(), arguments.begin(), arguments.end());
    return {[arguments](int at, bool hidden) {
                std::vector<std::string> command = {KARTEI_KILLED, std::to_string(at)};
                if (hidden)
                    command.push_back("--versteckt");
                command.insert(command.end(), arguments.begin(), arguments.end());
                return command;
            },
            real};
}

} // namespace

TEST(KillTest, Wenden)
{
    TempDir dir;
    KillThroughout(Kartei({"wenden", "S.vk"}), {{{"S.vk", Cards(kKilledRunCards)}}, {"S.vkx"}});
}

TEST(KillTest, Teilen)
{
    TempDir dir;
    KillThroughout(Kartei({"teilen", "S.vk", std::to_string(kKilledRunCards / 2 + 1)}),
                   {{{"S.vk", Cards(kKilledRunCards)}}, {"S.vs1", "S.vs2"}});
}

TEST(KillTest, Ketten)
{
    TempDir dir;
    // The new file takes its name once, with both files in it.
    KillThroughout(Kartei({"ketten", "A.vk", "B.vk"}),
                   {{{"A.vk", Cards(kKilledRunCards / 2)}, {"B.vk", Cards(kKilledRunCards / 2)}}, {"A.vkc"}});
}

TEST(KillTest, Wandeln)
{
    TempDir dir;
    KillThroughout(Kartei({"wandeln", "x.v0"}), {{{"x.v0", OldFile()}}, {"X.vk"}});
}
