// The divider on a card file made of the input bytes after the first two,
// which give the division number.

#include "card/karte.h"
#include "card_divider.h"
#include "card_records.h"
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
    if (size < 2)
        return 0;
    EnterEmptyFolder();
    const auto number = static_cast<std::uint16_t>(data[0] | data[1] << 8);
    const std::string source(reinterpret_cast<const char*>(data + 2), size - 2);
    WriteBytes("X.vk", source);
    const std::vector<Record> cards = SplitRecords(source, kCardSize);

    // A number of 0 or past the cards is refused and writes nothing. Else the
    // first output: the header card, then the cards before the number at
    // their places; a card whose place lies past the last record, or that an
    // earlier card took, refuses the division, with nothing written. The
    // second: the header card, then the cards from the number on, renumbered
    // from 1.
    const bool inRange = number != 0 && number < cards.size();
    ExpectedCardFile first;
    ExpectedCardFile second;
    std::set<std::uint32_t> taken = {0};
    bool refused = false;
    if (inRange) {
        first.Put(0, WithNummer(cards[0], 0));
        second.Put(0, WithNummer(cards[0], 0));
    }
    for (std::uint32_t k = 1; inRange && k < number && !refused; ++k) {
        const std::uint32_t place = PlaceOf(cards[k], k);
        refused = place >= kMaxRecords || !taken.insert(place).second;
        if (!refused)
            first.Put(place, WithNummer(cards[k], static_cast<std::uint16_t>(place)));
    }
    for (std::uint32_t k = number; inRange && k < cards.size(); ++k)
        second.Put(k - number + 1, WithNummer(cards[k], static_cast<std::uint16_t>(k - number + 1)));

    const std::size_t openBefore = OpenDescriptors();
    WatchedFiles files;
    CardDivider divider(files);
    Require(RunTool([&] { divider.SetSource("X.vk", OutputFolder()); }) == Ending::Done && !files.Wrote(),
            "a card file is taken, and nothing written, at the choice");
    ToolOutcome outcome;
    const Ending ending = RunTool([&] { outcome = divider.Divide(number); });

    Require(FileBytes("X.vk") == source, "the source is unchanged");
    Require(OpenDescriptors() == openBefore, "no file is left open");
    Require(ending == (refused ? Ending::Refused : Ending::Done),
            "a card past the last record or on a record taken refuses the division");
    Require(outcome.Refused() == !inRange, "a number out of range, and only such a number, is refused");
    Require(outcome.written.size() == (inRange && !refused ? 2u : 0u),
            "the outcome names both outputs of a whole division");
    Require(inRange || !files.Wrote(), "a refused number writes nothing");
    if (!inRange || refused) {
        Require(FolderNames() == std::set<std::string>{"X.vk"}, "a refusal leaves no file, hidden or not");
        return 0;
    }
    Require(FolderNames() == std::set<std::string>{"X.vk", "X.vs1", "X.vs2"},
            "the outputs are the only new files");
    Require(first.IsFile("X.vs1"), "every record of .vs1 is a source card at its place");
    Require(second.IsFile("X.vs2"), "every record of .vs2 is a source card renumbered");
    Require(outcome.written[0].records == first.Records() && outcome.written[1].records == second.Records(),
            "the outcome counts the records written");
    return 0;
}
