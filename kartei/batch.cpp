// The four tools' operations on their own card logic, file after file: the
// same output names in the same folders, the same refusals and texts.
#include "card/card_count.h"
#include "card_divider.h"
#include "card_joiner.h"
#include "card_turner.h"
#include "charset/code_page_437.h"
#include "charset/utf8.h"
#include "commands.h"
#include "old_file_upgrader.h"
#include "outcome.h"
#include "rtl/convert.h"
#include "rtl/in_out_error.h"
#include "rtl/quoted.h"
#include "sources.h"
#include "upgrade_name.h"

#include <cerrno>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <set>

namespace {

void Report(Outcome& outcome, const std::string& from, const ToolOutcome& run)
{
    for (const Written& written : run.written)
        outcome.Wrote(from, written.path, CardsIn(written.records));
    for (const std::string& note : run.notes)
        outcome.Note(note);
}

// The sources that a call works on each on its own, each once, without
// those whose outputs would take one name: such sources are refused, all of
// them, before anything is written, so that no output replaces another.
std::vector<std::string> SourcesApart(FileLayer& files, const Call& call, Outcome& outcome,
                                      const std::function<std::string(const std::string&)>& outputOf)
{
    std::vector<std::string> sources;
    std::set<std::string> seen;
    for (const std::string& source : SourcesOf(files, call, outcome))
        if (seen.insert(std::filesystem::path(source).lexically_normal().string()).second)
            sources.push_back(source);
    std::map<std::string, std::vector<std::string>> byOutput;
    for (const std::string& source : sources)
        byOutput[std::filesystem::path(outputOf(source)).lexically_normal().string()].push_back(source);
    std::set<std::string> refused;
    for (const auto& [output, sharing] : byOutput) {
        if (sharing.size() < 2)
            continue;
        std::string named;
        for (std::size_t k = 0; k < sharing.size(); ++k)
            named += (k == 0 ? "" : k + 1 == sharing.size() ? " und " : ", ") + Quoted(sharing[k]);
        outcome.Failed("Die Dateien " + named + " ergäben " + (sharing.size() == 2 ? "beide" : "alle")
                       + " die neue Datei " + Quoted(outputOf(sharing.front()))
                       + "; keine von ihnen wird bearbeitet");
        refused.insert(sharing.begin(), sharing.end());
    }
    std::erase_if(sources, [&](const std::string& source) { return refused.contains(source); });
    return sources;
}

// The bare name of an old file's card file; with --utf8-namen, a name that
// is no UTF-8 is read as the DOS name it is, in code page 437.
std::string UpgradedName(const Call& call, const std::string& source)
{
    const std::string name = std::filesystem::path(source).filename().string();
    if (call.utf8Names && !DecodeUtf8(name))
        return UpgradeName(DecodeCodePage437(name));
    return UpgradeName(source);
}

} // namespace

// The outputs lie beside their sources, or in the folder given with
// --ziel, placed by the paths as typed, so that the working directory plays
// no part; every count reported is what the run itself wrote.
int TurnCommand(FileLayer& files, const Call& call)
{
    Outcome outcome("wenden");
    const auto outputOf = [&](const std::string& source) {
        return OutputFolderFor(call, source).PathOf(CardTurner::OutputName(source));
    };
    for (const std::string& name : SourcesApart(files, call, outcome, outputOf)) {
        try {
            CardTurner turner(files, ExistingOf(call));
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
    // Taken whole, unlike the window's field: a number beyond 16 bits is
    // refused naming the numbers the file takes, not wrapped to another.
    std::int64_t number = 0;
    try {
        number = StrToInt(call.number);
    } catch (const EConvertError&) {
        TellError("teilen", "„" + call.number + "“ ist keine Nummer");
        std::cerr << UsageLine("teilen") << "\n";
        return 2;
    }
    const std::string& name = call.files.front();
    try {
        CardDivider divider(files, ExistingOf(call));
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
    CardJoiner joiner(files, ExistingOf(call));
    try {
        std::vector<std::string> joined;
        const ToolOutcome done = joiner.JoinAtOnce(
            call.files, OutputFolderFor(call, call.files.front()),
            [&](const std::exception& failure) { outcome.Failed(failure); }, joined);
        // The new file is named after the first; without it there is none.
        if (done.written.empty()) {
            outcome.Failed("Ohne die erste Datei " + Quoted(call.files.front()) + " wird nichts verbunden");
            return outcome.Status();
        }
        std::string from;
        for (const std::string& name : joined)
            from += (from.empty() ? "" : " + ") + name;
        Report(outcome, from, done);
    } catch (const std::exception& failure) {
        outcome.Failed(failure);
    }
    return outcome.Status();
}

int UpgradeCommand(FileLayer& files, const Call& call)
{
    Outcome outcome("wandeln");
    const auto outputOf = [&](const std::string& source) {
        return OutputFolderFor(call, source).PathOf(UpgradedName(call, source));
    };
    for (const std::string& name : SourcesApart(files, call, outcome, outputOf)) {
        try {
            OldFileUpgrader upgrader(files, ExistingOf(call));
            const ToolOutcome upgraded
                = upgrader.Upgrade(name, OutputFolderFor(call, name), UpgradedName(call, name));
            if (upgraded.Refused())
                outcome.Failed(upgraded.refusal->text);
            Report(outcome, name, upgraded);
        } catch (const std::exception& failure) {
            outcome.Failed(failure);
        }
    }
    return outcome.Status();
}
