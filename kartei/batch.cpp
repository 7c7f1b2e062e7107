// The four tools' operations on their own card logic, file after file: the
// same output names in the same folders, the same refusals and texts.
#include "card/tool_display.h"
#include "card_divider.h"
#include "card_joiner.h"
#include "card_turner.h"
#include "commands.h"
#include "old_file_upgrader.h"
#include "outcome.h"
#include "rtl/abort.h"
#include "rtl/convert.h"
#include "rtl/in_out_error.h"
#include "rtl/quoted.h"
#include "text/card_text.h"
#include "upgrade_name.h"

#include <cerrno>
#include <iostream>

namespace {

// The folder part of a name as typed: "a/b/X.vk" gives "a/b/", "X.vk" gives "".
std::string FolderOf(const std::string& name)
{
    const std::size_t slash = name.rfind('/');
    return slash == std::string::npos ? "" : name.substr(0, slash + 1);
}

// Keeps the last status text; the counter goes by unseen.
class LastStatus : public ToolDisplay {
public:
    void Status(const std::string& text) override { status = text; }
    void Counter(const std::string&) override {}
    std::string status;
};

} // namespace

// The outputs lie beside their sources, placed by the source's path as
// typed, so that the working directory plays no part; every count reported
// is what the run itself wrote.
int Wenden(FileLayer& files, const Call& call)
{
    Outcome outcome("wenden");
    for (const std::string& name : call.files) {
        try {
            CardMover cards;
            CardTurner turner(cards, files, ExistingOf(call));
            const std::uint32_t records = turner.Umdrehen(name);
            outcome.Wrote(name, FolderOf(name) + turner.OutputName(), records);
        } catch (const std::exception& failure) {
            outcome.Failed(failure);
        }
    }
    return outcome.Status();
}

int Teilen(FileLayer& files, const Call& call)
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
        LastStatus display;
        CardMover cards;
        CardDivider divider(cards, files, display, ExistingOf(call));
        divider.SetSource(name);
        // Both outputs are looked at first, so that an existing second one
        // does not leave the first one written alone.
        if (!call.replace)
            for (const std::string& output : {divider.FirstOutput(), divider.SecondOutput()})
                if (files.IdentityOf(output))
                    throw EInOutError(EEXIST, output);
        const Division division = divider.Teilen(number);
        if (division.Refused()) {
            outcome.Failed("...abgewürgt! Die Nummer " + std::to_string(number) + " teilt die Datei "
                           + Quoted(name) + " mit " + CardCount(division.sourceRecords)
                           + " nicht: sie muss mindestens 1 und kleiner als die Zahl der Karten sein. "
                             "Es wurde nichts geschrieben");
        } else {
            outcome.Wrote(name, divider.FirstOutput(), division.first);
            outcome.Wrote(name, divider.SecondOutput(), division.second);
        }
    } catch (const std::exception& failure) {
        outcome.Failed(failure);
    }
    return outcome.Status();
}

int Ketten(FileLayer& files, const Call& call)
{
    Outcome outcome("ketten");
    LastStatus display;
    CardMover cards;
    CardJoiner joiner(cards, files, display, ExistingOf(call));
    std::string joined;
    for (const std::string& name : call.files) {
        try {
            joiner.Join(name);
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
    outcome.Wrote(joined, FolderOf(call.files.front()) + joiner.OutputName(), joiner.Records());
    joiner.Reset();
    return outcome.Status();
}

namespace {

// The upgrader ends silently when the source cannot be opened, as its window
// shows "... nicht gefunden!"; here the reason is named.
std::string WhyNotOpened(FileLayer& files, const std::string& name)
{
    try {
        ScopedFile file(files, files.OpenSource(name));
    } catch (const EInOutError& failure) {
        return failure.what();
    }
    return "Die Datei " + Quoted(name) + " konnte nicht geöffnet werden";
}

} // namespace

int Wandeln(FileLayer& files, const Call& call)
{
    Outcome outcome("wandeln");
    for (const std::string& name : call.files) {
        try {
            LastStatus display;
            OldFileUpgrader upgrader(files, display, ExistingOf(call));
            const std::uint32_t records = upgrader.Upgrade(name);
            outcome.Wrote(name, UpgradeName(name), records);
        } catch (const EAbort&) {
            outcome.Failed(WhyNotOpened(files, name));
        } catch (const std::exception& failure) {
            outcome.Failed(failure);
        }
    }
    return outcome.Status();
}
