#include "tool_runs.h"

#include "card/file_kinds.h"
#include "card/output_folder.h"
#include "card/source_checks.h"
#include "card_divider.h"
#include "card_joiner.h"
#include "card_turner.h"
#include "edit/table_import.h"
#include "old_file_upgrader.h"
#include "rtl/convert.h"
#include "rtl/file_layer.h"
#include "status_line.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace {

// Keeps the upgrader's status line as the last step of its source left it.
class LastStep : public SourceProgress {
public:
    void Step(SourceStep step) override { status = StatusLine(step); }
    std::string status;
};

constexpr std::string_view kNothingWritten = ". Es wurde nichts geschrieben";
constexpr std::string_view kLeftOut = ". Sie wird nicht angehängt";

std::string NewFileText(const std::string& name)
{
    return "Die neue Datei heißt: " + name;
}

void AddOutputs(ToolRun& run, const ToolOutcome& outcome)
{
    for (const Written& written : outcome.written)
        run.outputs.push_back({written.name, written.records});
    run.notes.insert(run.notes.end(), outcome.notes.begin(), outcome.notes.end());
}

} // namespace

// The page names its files from the folder it starts the module in, as the
// windows' file dialog leaves them; the outputs go into that folder too.
ToolRun Turn(const std::string& name)
{
    ToolRun run;
    try {
        CardTurner turner(SystemFiles());
        const ToolOutcome turned = turner.Turn(name, OutputFolder());
        AddOutputs(run, turned);
        run.status = NewFileText(turned.written.front().name);
    } catch (const std::exception& failure) {
        run.failures.push_back(failure.what());
        run.status = "Keine Datei umgedreht";
    }
    return run;
}

ToolRun Divide(const std::string& name, const std::string& number)
{
    ToolRun run;
    try {
        CardDivider divider(SystemFiles());
        divider.SetSource(name, OutputFolder());
        // Taken whole, as kartei takes it: 65537 is refused, not cut to 1.
        const ToolOutcome divided = divider.Divide(StrToInt(number));
        AddOutputs(run, divided);
        run.status = divided.Refused() ? "...abgewürgt!" : "...erledigt!";
    } catch (const std::exception& failure) {
        run.failures.push_back(failure.what());
    }
    return run;
}

ToolRun Join(const std::vector<std::string>& names)
{
    ToolRun run;
    CardJoiner joiner(SystemFiles());
    ToolOutcome joined;
    for (const std::string& name : names) {
        try {
            joined = joiner.Join(name, OutputFolder());
        } catch (const std::exception& failure) {
            run.failures.push_back(failure.what());
            // The new file is named after the first; without it there is none.
            if (joiner.KarteiZahl() == 0)
                break;
        }
    }
    if (joiner.KarteiZahl() == 0) {
        run.status = "Programm wurde abgebrochen";
        return run;
    }
    // A file refused after the first is left out of the new file, which is
    // written all the same: its text says so, not that nothing was written.
    for (std::string& failure : run.failures)
        if (failure.ends_with(kNothingWritten))
            failure.replace(failure.size() - kNothingWritten.size(), kNothingWritten.size(), kLeftOut);
    joiner.Reset();
    AddOutputs(run, joined);
    run.status = NewFileText(joined.written.front().name);
    return run;
}

ToolRun Upgrade(const std::string& name)
{
    ToolRun run;
    LastStep steps;
    try {
        OldFileUpgrader upgrader(SystemFiles(), ExistingOutput::Replace, &steps);
        const ToolOutcome upgraded = upgrader.Upgrade(name, OutputFolder());
        AddOutputs(run, upgraded);
        // A source that cannot be opened: the window shows its status line alone.
        if (!upgraded.Refused())
            steps.status = kUpgradedLine;
    } catch (const std::exception& failure) {
        run.failures.push_back(failure.what());
    }
    run.status = steps.status;
    return run;
}

ToolRun ImportTable(const std::string& table, const std::string& vorn, const std::string& hinten,
                    const std::string& pattern)
{
    ToolRun run;
    try {
        FileLayer& files = SystemFiles();
        const std::string output = std::filesystem::path(table).stem().string() + ".vk";
        const NewFileHeader header = HeaderForNewFile(files, pattern, vorn, hinten, output);
        const std::uint64_t cards = ImportTableFile(files, table, output, header.card, header.permissions);
        run.outputs.push_back({output, cards + 1});
        run.status = NewFileText(output);
    } catch (const std::exception& failure) {
        run.failures.push_back(failure.what());
        run.status = "Keine Kartei angelegt";
    }
    return run;
}

bool IsOldFileName(const std::string& name)
{
    return MatchesFilePatterns(name, kOldFilePatterns);
}
