#include "tool_runs.h"

#include "card/card_mover.h"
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
        const std::uint32_t records = turner.Umdrehen(name);
        run.outputs.push_back({turner.OutputName(), records});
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
        const Division division = divider.Teilen(DivisionNumber(number));
        if (!division.Refused()) {
            run.outputs.push_back({divider.FirstOutput(), division.first});
            run.outputs.push_back({divider.SecondOutput(), division.second});
        }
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
    run.outputs.push_back({joiner.OutputName(), joiner.Records()});
    run.status = NewFileText(joiner.OutputName());
    joiner.Reset();
    return run;
}

ToolRun Upgrade(const std::string& folder, const std::string& name)
{
    ToolRun run;
    const InFolder in(folder);
    LastStatus display;
    try {
        OldFileUpgrader upgrader(SystemFiles(), display);
        const std::uint32_t records = upgrader.Upgrade(name);
        run.outputs.push_back({UpgradeName(name), records});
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
