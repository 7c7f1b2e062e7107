#include "tool_runs.h"

#include "card/card_mover.h"
#include "card/source_checks.h"
#include "card/tool_display.h"
#include "card_divider.h"
#include "card_joiner.h"
#include "card_turner.h"
#include "in_folder.h"
#include "old_file_upgrader.h"
#include "rtl/abort.h"
#include "rtl/file_layer.h"
#include "upgrade_name.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace {

// Keeps the last status line; the counter goes by unseen.
class LastStatus : public ToolDisplay {
public:
    void Status(const std::string& text) override { status = text; }
    void Counter(const std::string&) override {}
    std::string status;
};

void AddOutput(ToolRun& run, const std::string& name)
{
    ScopedFile file(SystemFiles(), SystemFiles().OpenSource(name));
    run.outputs.push_back({name, WholeRecords(SystemFiles(), *file, kCardSize)});
    file.Close();
}

std::string NewFileText(const std::string& name)
{
    return "Die neue Datei heißt: " + name;
}

} // namespace

ToolRun Turn(const std::string& folder, const std::string& name)
{
    ToolRun run;
    const InFolder in(folder);
    try {
        CardMover cards;
        CardTurner turner(cards, SystemFiles());
        turner.Umdrehen(name);
        AddOutput(run, turner.OutputName());
        run.status = NewFileText(turner.OutputName());
    } catch (const std::exception& failure) {
        run.failures.push_back(failure.what());
        run.status = "Keine Datei umgedreht";
    }
    return run;
}

ToolRun Divide(const std::string& folder, const std::string& name, const std::string& number)
{
    ToolRun run;
    const InFolder in(folder);
    LastStatus display;
    try {
        CardMover cards;
        CardDivider divider(cards, SystemFiles(), display);
        divider.SetSource(name);
        divider.Teilen(DivisionNumber(number));
        AddOutput(run, divider.FirstOutput());
        if (display.status == "...erledigt!")
            AddOutput(run, divider.SecondOutput());
    } catch (const std::exception& failure) {
        run.failures.push_back(failure.what());
    }
    run.status = display.status;
    return run;
}

ToolRun Join(const std::string& folder, const std::vector<std::string>& names)
{
    ToolRun run;
    const InFolder in(folder);
    LastStatus display;
    CardMover cards;
    CardJoiner joiner(cards, SystemFiles(), display);
    for (const std::string& name : names) {
        try {
            joiner.Join(name);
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
    const std::string output = joiner.OutputName();
    joiner.Reset(); // writes the new file out and closes it
    AddOutput(run, output);
    run.status = NewFileText(output);
    return run;
}

ToolRun Upgrade(const std::string& folder, const std::string& name)
{
    ToolRun run;
    const InFolder in(folder);
    LastStatus display;
    try {
        OldFileUpgrader upgrader(SystemFiles(), display);
        upgrader.Upgrade(name);
        AddOutput(run, UpgradeName(name));
    } catch (const EAbort&) {
        // The window only shows its status line.
    } catch (const std::exception& failure) {
        run.failures.push_back(failure.what());
    }
    run.status = display.status;
    return run;
}

bool IsOldFileName(const std::string& name)
{
    std::string upper = std::filesystem::path(name).filename().string();
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper == "V-LISTE" || (upper.size() > 3 && upper.ends_with(".V0"));
}
