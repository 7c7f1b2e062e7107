// The four tools' operations on their own card logic, file after file: the
// same output names in the same folders, the same refusals and texts.
#include "card/card_count.h"
#include "card/tool_display.h"
#include "card_divider.h"
#include "card_joiner.h"
#include "card_turner.h"
#include "commands.h"
#include "old_file_upgrader.h"
#include "outcome.h"
#include "rtl/convert.h"
#include "rtl/in_out_error.h"
#include "rtl/quoted.h"

#include <cerrno>
#include <iostream>

namespace {

// Keeps nothing: the outcome says what a run did.
class NoDisplay : public ToolDisplay {
public:
    void Status(const std::string&) override {}
    void Counter(const std::string&) override {}
};

void Report(Outcome& outcome, const std::string& from, const ToolOutcome& run)
{
    for (const Written& written : run.written)
        outcome.Wrote(from, written.path, CardsIn(written.records));
}

} // namespace

// The outputs lie beside their sources, or in the folder given with
// --ziel, placed by the paths as typed, so that the working directory plays
// no part; every count reported is what the run itself wrote.
int TurnCommand(FileLayer& files, const Call& call)
{
    Outcome outcome("wenden");
    for (const std::string& name : call.files) {
        try {
            CardMover cards;
            CardTurner turner(cards, files, ExistingOf(call));
            Report(outcome, name, turner.Turn(name, OutputFolderFor(call, name)));
        } catch (const std::exception& failure) {
            outcome.Failed(failure);
        }
    }
    return outcome.Status();
}

int DivideCommand(FileLayer& files, const Call& call)
{
    Outcome outcome("teilen");
    std::uint16_t number = 0;
    try {
        number = DivisionNumber(call.number);
    } catch (const EConvertError&) {
        std::cerr << "kartei teilen: „" << call.number << "“ ist keine Nummer\n"
                  << UsageLine("teilen") << "\n";
        return 2;
    }
    const std::string& name = call.files.front();
    try {
        NoDisplay display;
        CardMover cards;
        CardDivider divider(cards, files, display, ExistingOf(call));
        divider.SetSource(name, OutputFolderFor(call, name));
        // Both outputs are looked at first, so that an existing second one
        // does not leave the first one written alone.
        if (!call.replace)
            for (const std::string& output : {divider.FirstOutput(), divider.SecondOutput()})
                if (files.IdentityOf(output))
                    throw EInOutError(EEXIST, output);
        const ToolOutcome divided = divider.Divide(number);
        if (divided.Refused())
            outcome.Failed("...abgewürgt! " + divided.refusal->text);
        Report(outcome, name, divided);
    } catch (const std::exception& failure) {
        outcome.Failed(failure);
    }
    return outcome.Status();
}

int JoinCommand(FileLayer& files, const Call& call)
{
    Outcome outcome("ketten");
    NoDisplay display;
    CardMover cards;
    CardJoiner joiner(cards, files, display, ExistingOf(call));
    const OutputFolder folder = OutputFolderFor(call, call.files.front());
    std::string joined;
    ToolOutcome last;
    for (const std::string& name : call.files) {
        try {
            last = joiner.Join(name, folder);
            joined += (joined.empty() ? "" : " + ") + name;
        } catch (const std::exception& failure) {
            outcome.Failed(failure);
            // The new file is named after the first; without it there is none.
            if (joiner.KarteiZahl() == 0) {
                outcome.Failed("Ohne die erste Datei " + Quoted(name) + " wird nichts verbunden");
                return outcome.Status();
            }
        }
    }
    joiner.Reset();
    Report(outcome, joined, last);
    return outcome.Status();
}

int UpgradeCommand(FileLayer& files, const Call& call)
{
    Outcome outcome("wandeln");
    for (const std::string& name : call.files) {
        try {
            NoDisplay display;
            OldFileUpgrader upgrader(files, display, ExistingOf(call));
            const ToolOutcome upgraded = upgrader.Upgrade(name, OutputFolderFor(call, name));
            if (upgraded.Refused())
                outcome.Failed(upgraded.refusal->text);
            Report(outcome, name, upgraded);
        } catch (const std::exception& failure) {
            outcome.Failed(failure);
        }
    }
    return outcome.Status();
}
