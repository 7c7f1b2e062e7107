// The joiner on a series of steps that the input spells: join a new card
// file made of input bytes, join an earlier file again, join the joined file
// into itself, or start a new joined file.

#include "card/karte.h"
#include "card/ziel_name.h"
#include "card_joiner.h"
#include "card_records.h"
#include "check.h"
#include "fuzz_folder.h"
#include "testing/file_traces.h"
#include "testing/temp_dir.h"
#include "tool_run.h"
#include "watched_files.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <map>

namespace {

// What the folder must hold: the files chosen so far and the joined files
// left by a new start, each as it was, and the joined file being made.
struct Expected {
    std::map<std::string, std::string> unchanged;
    std::string output;
    ExpectedCardFile joined;
    std::uint32_t files = 0;
};

void Join(CardJoiner& joiner, WatchedFiles& files, Expected& expected, const std::string& name)
{
    const std::vector<Record> cards = SplitRecords(*FileBytes(name), kCardSize);
    files.ForgetWrites();
    ToolOutcome joined;
    const Ending ending = RunTool([&] { joined = joiner.Join(name, OutputFolder()); });

    if (cards.empty()) {
        Require(ending == Ending::Refused && !files.Wrote(),
                "a file without a card is refused before any write");
        return;
    }
    if (expected.output.empty()) {
        const std::string output = ZielName(name, ".vkc");
        if (output == name) {
            Require(ending == Ending::Refused && !files.Wrote(),
                    "a first file that its joined file would replace is refused before any write");
            return;
        }
        Require(ending == Ending::Done, "a first file is joined");
        expected.unchanged.erase(output); // an earlier joined file of that name is replaced
        expected.output = output;
        expected.joined.Put(0, WithNummer(cards[0], 0));
    } else {
        Require(ending == Ending::Done, "a later file is joined");
    }
    const std::uint32_t before = expected.joined.Records();
    for (std::uint32_t k = 1; k < cards.size(); ++k)
        expected.joined.Put(before + k - 1, WithNummer(cards[k], static_cast<std::uint16_t>(before + k - 1)));
    ++expected.files;
    Require(joined.written.size() == 1 && joined.written[0].name == expected.output
                && joined.written[0].records == expected.joined.Records(),
            "the outcome names the joined file, named after the first file, and its records");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    EnterEmptyFolder();
    FuzzedDataProvider input(data, size);
    const std::size_t openBefore = OpenDescriptors();
    WatchedFiles files;
    Expected expected;
    std::vector<std::string> chosen; // every file that can be chosen again
    {
        CardJoiner joiner(files);
        for (int step = 0; step < 8 && input.remaining_bytes() > 0; ++step) {
            switch (input.ConsumeIntegralInRange(0, 3)) {
            case 0: {
                const std::string name = "Q" + std::to_string(step) + ".vk";
                const std::size_t length = input.ConsumeIntegralInRange<std::size_t>(0, 6 * kCardSize);
                const std::string bytes = input.ConsumeBytesAsString(length);
                WriteBytes(name, bytes);
                expected.unchanged[name] = bytes;
                chosen.push_back(name);
                Join(joiner, files, expected, name);
                break;
            }
            case 1:
                if (!chosen.empty())
                    Join(joiner, files, expected,
                         chosen[input.ConsumeIntegralInRange<std::size_t>(0, chosen.size() - 1)]);
                break;
            case 2:
                if (!expected.output.empty())
                    Join(joiner, files, expected, expected.output);
                break;
            case 3:
                joiner.Reset();
                if (!expected.output.empty()) {
                    expected.unchanged[expected.output] = expected.joined.Bytes();
                    chosen.push_back(expected.output);
                }
                expected.output.clear();
                expected.joined = {};
                expected.files = 0;
                break;
            }

            Require(joiner.KarteiZahl() == expected.files, "only files joined whole count");
            std::set<std::string> names;
            for (const auto& [name, bytes] : expected.unchanged) {
                Require(FileBytes(name) == bytes, "a chosen file and an earlier joined file are unchanged");
                names.insert(name);
            }
            if (!expected.output.empty()) {
                Require(expected.joined.IsFile(expected.output),
                        "every record of the joined file is a chosen card, renumbered to its place");
                names.insert(expected.output);
            }
            Require(FolderNames() == names, "the joined file is the only new file");
        }
    }
    Require(OpenDescriptors() == openBefore, "no file is left open");
    return 0;
}
