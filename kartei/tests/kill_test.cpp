// kartei's tool commands killed (SIGKILL) at many points of a run on 65,535
// cards: through the file layer right before chosen operations, with unnamed
// outputs and with hidden ones, and the real program at moments of its run.
// After every kill each file is as it was before or as a complete run writes
// it, the sources are unchanged, and the next run leaves no hidden output.
#include "old_records.h"
#include "testing/card_files.h"
#include "testing/kill_runs.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Files = std::vector<std::pair<std::string, std::string>>;

struct Operation {
    std::vector<std::string> arguments; // kartei's, without --ersetzen
    Files sources;
    std::vector<std::string> outputs;
    // Whole files that a run makes on its way (the joiner's first state).
    Files between = {};
};

const std::string& Cards(std::uint16_t cards)
{
    static std::map<std::uint16_t, std::string> made;
    auto [found, added] = made.try_emplace(cards);
    if (added)
        found->second = CardFileBytes(NumberedCards(cards));
    return found->second;
}

const std::string& OldFile()
{
    static const std::string bytes = [] {
        const std::string record = OldRecord({"K\x84se", "der"}, {"cheese"});
        std::string all;
        for (int k = 0; k < 65535; ++k)
            all += record;
        return all;
    }();
    return bytes;
}

std::string Before(const std::string& output)
{
    return "vom letzten Mal: " + output;
}

// The last line on standard error of kartei_killed's run without a kill.
int OperationsOf(const ChildEnd& end)
{
    const std::size_t at = end.err.rfind("operations ");
    return at == std::string::npos ? 0 : std::stoi(end.err.substr(at + 11));
}

class KillTest : public testing::Test {
protected:
    TempDir dir;
    AllowedFiles allowed; // as before, or whole
    AllowedFiles whole;   // whole only

    std::vector<std::string> Command(const char* program, const Operation& operation,
                                     std::vector<std::string> first = {})
    {
        first.insert(first.begin(), program);
        first.insert(first.end(), operation.arguments.begin(), operation.arguments.end());
        first.push_back("--ersetzen");
        return first;
    }

    void PutBack(const Operation& operation)
    {
        for (const std::string& output : operation.outputs)
            WriteBytes(output, Before(output));
    }

    void KillThroughout(const Operation& operation)
    {
        for (const auto& [name, bytes] : operation.sources) {
            WriteBytes(name, bytes);
            allowed.Allow(name, bytes);
            whole.Allow(name, bytes);
        }
        for (const auto& [name, bytes] : operation.between)
            allowed.Allow(name, bytes);
        PutBack(operation);
        const ChildEnd complete = RunChild(Command(KARTEI_KILLED, operation, {"0"}));
        ASSERT_EQ(complete.status, 0) << complete.err;
        const int operations = OperationsOf(complete);
        ASSERT_GT(operations, 20);
        for (const std::string& output : operation.outputs) {
            allowed.Allow(output, Before(output));
            allowed.Allow(output, ReadBytes(output));
            whole.Allow(output, ReadBytes(output));
        }

        // Right before operations spread over the run, and the last ones
        // (sync, publish, close) each.
        std::vector<int> points;
        for (int k = 1; k <= 8; ++k)
            points.push_back(k * operations / 9);
        for (int last = operations - 4; last <= operations; ++last)
            points.push_back(last);
        for (const int at : points) {
            PutBack(operation);
            const ChildEnd end = RunChild(Command(KARTEI_KILLED, operation, {std::to_string(at)}));
            const std::string label
                = "killed before operation " + std::to_string(at) + " of " + std::to_string(operations);
            EXPECT_TRUE(end.killed) << label << "\n" << end.err;
            EXPECT_EQ(allowed.Check(".", label), 0u) << label << ": an unnamed output leaves nothing";
        }

        // Hidden outputs stay behind a kill; the next run removes them.
        for (const int at : {operations / 2, operations - 2}) {
            PutBack(operation);
            const std::string label = "hidden, killed before operation " + std::to_string(at);
            EXPECT_TRUE(
                RunChild(Command(KARTEI_KILLED, operation, {std::to_string(at), "--versteckt"})).killed);
            allowed.Check(".", label);
        }
        EXPECT_EQ(RunChild(Command(KARTEI_KILLED, operation, {"0", "--versteckt"})).status, 0);
        EXPECT_EQ(whole.Check(".", "hidden, run again after the kills"), 0u);

        // The real program, killed at moments of its run.
        PutBack(operation);
        const auto start = Clock::now();
        ASSERT_EQ(RunChild(Command(KARTEI_BINARY, operation)).status, 0);
        const auto took = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
        for (const double share : {0.3, 0.6, 0.9}) {
            PutBack(operation);
            const std::string label = "kill -9 after " + std::to_string(share) + " of its time";
            RunChild(Command(KARTEI_BINARY, operation),
                     std::chrono::microseconds(static_cast<long>(static_cast<double>(took.count()) * share)));
            allowed.Check(".", label);
        }
        EXPECT_EQ(RunChild(Command(KARTEI_BINARY, operation)).status, 0);
        EXPECT_EQ(whole.Check(".", "kill -9, run again"), 0u);
    }
};

} // namespace

TEST_F(KillTest, Wenden)
{
    KillThroughout({{"wenden", "S.vk"}, {{"S.vk", Cards(65534)}}, {"S.vkx"}});
}

TEST_F(KillTest, Teilen)
{
    KillThroughout({{"teilen", "S.vk", "32768"}, {{"S.vk", Cards(65534)}}, {"S.vs1", "S.vs2"}});
}

TEST_F(KillTest, Ketten)
{
    // Cards numbered by their places: the state after the first file is that file.
    KillThroughout({{"ketten", "A.vk", "B.vk"},
                    {{"A.vk", Cards(32767)}, {"B.vk", Cards(32767)}},
                    {"A.vkc"},
                    {{"A.vkc", Cards(32767)}}});
}

TEST_F(KillTest, Wandeln)
{
    KillThroughout({{"wandeln", "x.v0"}, {{"x.v0", OldFile()}}, {"X.vk"}});
}
