// The turner's window killed (SIGKILL) at many points of a turn of 65,535
// cards, through its file layer and as a process at moments of its run.
#include "testing/card_files.h"
#include "testing/kill_runs.h"

#include <gtest/gtest.h>

TEST(KlappKilled, LeavesTheEarlierOutputOrTheWholeOneAndNothingElse)
{
    TempDir dir;
    const std::string source = dir / "S.vk";
    const KilledProgram window = {[source](int at, bool hidden) {
                                      std::vector<std::string> command = {KLAPP_KILLED, std::to_string(at)};
                                      if (hidden)
                                          command.push_back("--versteckt");
                                      command.push_back(source);
                                      return command;
                                  },
                                  {KLAPP_KILLED, "0", source}};
    KillThroughout(window, {{{"S.vk", CardFileBytes(NumberedCards(kKilledRunCards))}}, {"S.vkx"}});
}
