// The turner on a card file made of the input bytes.

#include "card/karte.h"
#include "card_records.h"
#include "card_turner.h"
#include "check.h"
#include "fuzz_folder.h"
#include "testing/file_traces.h"
#include "testing/temp_dir.h"
#include "tool_run.h"
#include "watched_files.h"

#include <cstddef>
#include <cstdint>
#include <set>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    EnterEmptyFolder();
    const std::string source(reinterpret_cast<const char*>(data), size);
    WriteBytes("X.vk", source);
    const std::vector<Record> cards = SplitRecords(source, kCardSize);

    // The header card numbered 0, then each card turned at its place; a card
    // whose place lies past the last record a file can have, or that an
    // earlier card took, refuses the turn, with nothing written.
    ExpectedCardFile expected;
    std::set<std::uint32_t> taken = {0};
    bool refused = false;
    if (!cards.empty())
        expected.Put(0, WithNummer(cards[0], 0));
    for (std::uint32_t k = 1; k < cards.size() && !refused; ++k) {
        const std::uint32_t place = PlaceOf(cards[k], k);
        refused = place >= kMaxRecords || !taken.insert(place).second;
        if (!refused)
            expected.Put(place, WithNummer(Turned(cards[k]), static_cast<std::uint16_t>(place)));
    }

    const std::size_t openBefore = OpenDescriptors();
    WatchedFiles files;
    CardTurner turner(files);
    ToolOutcome turned;
    const Ending ending = RunTool([&] { turned = turner.Turn("X.vk", OutputFolder()); });

    Require(FileBytes("X.vk") == source, "the source is unchanged");
    Require(OpenDescriptors() == openBefore, "no file is left open");
    if (cards.empty()) {
        Require(ending == Ending::Refused && !files.Wrote(),
                "a source without a card is refused before any write");
        Require(FolderNames() == std::set<std::string>{"X.vk"}, "a refusal leaves no file");
        return 0;
    }
    Require(ending == (refused ? Ending::Refused : Ending::Done),
            "a card past the last record or on a record taken refuses the turn");
    Require(turned.written.size() == (refused ? 0u : 1u), "only a whole turn names its output");
    if (refused) {
        Require(FolderNames() == std::set<std::string>{"X.vk"},
                "a refused turn leaves no file, hidden or not");
        return 0;
    }
    Require(FolderNames() == std::set<std::string>{"X.vk", "X.vkx"}, "the output is the only new file");
    Require(expected.IsFile("X.vkx"), "every output record is a source card turned, at its place");
    Require(turned.written[0].path == "X.vkx" && turned.written[0].records == expected.Records(),
            "the outcome names the output and the records it holds");
    return 0;
}
