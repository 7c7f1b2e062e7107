// The four tools' operations on their own card logic, file after file: the
// same output names in the same folders, the same refusals and texts.
#include "card/source_checks.h"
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
#include <filesystem>
#include <iostream>

namespace fs = std::filesystem;

namespace {

// The turner and the divider write their outputs under bare names, into the
// working directory that the windows' file dialog leaves in the source's
// folder; this does the same for one file. A folder that cannot be entered
// is left to the source's open, which names the failure.
class InFolderOf {
public:
    explicit InFolderOf(const std::string& absoluteSource)
    {
        std::error_code error;
        previous_ = fs::current_path(error);
        if (!error)
            fs::current_path(fs::path(absoluteSource).parent_path(), error);
    }
    ~InFolderOf()
    {
        std::error_code ignored;
        if (!previous_.empty())
            fs::current_path(previous_, ignored);
    }
    InFolderOf(const InFolderOf&) = delete;
    InFolderOf& operator=(const InFolderOf&) = delete;

private:
    fs::path previous_;
};

// The folder part of a name as typed: "a/b/X.vk" gives "a/b/", "X.vk" gives "".
std::string FolderOf(const std::string& name)
{
    const std::size_t slash = name.rfind('/');
    return slash == std::string::npos ? "" : name.substr(0, slash + 1);
}

std::uint64_t RecordsIn(FileLayer& files, const std::string& name)
{
    ScopedFile file(files, files.OpenSource(name));
    const std::uint64_t records = WholeRecords(files, *file, kCardSize);
    file.Close();
    return records;
}

// Keeps the last status text; the counter goes by unseen.
class LastStatus : public ToolDisplay {
public:
    void Status(const std::string& text) override { status = text; }
    void Counter(const std::string&) override {}
    std::string status;
};

} // namespace

int Wenden(FileLayer& files, const Call& call)
{
    Outcome outcome("wenden");
    for (const std::string& name : call.files) {
        try {
            const std::string source = fs::absolute(name).string();
            const InFolderOf folder(source);
            CardMover cards;
            CardTurner turner(cards, files, ExistingOf(call));
            turner.Umdrehen(source);
            outcome.Wrote(name, FolderOf(name) + turner.OutputName(), RecordsIn(files, turner.OutputName()));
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
        const std::string source = fs::absolute(name).string();
        const InFolderOf folder(source);
        LastStatus display;
        CardMover cards;
        CardDivider divider(cards, files, display, ExistingOf(call));
        divider.SetSource(source);
        // Both outputs are looked at first, so that an existing second one
        // does not leave the first one written alone.
        if (!call.replace)
            for (const std::string& output : {divider.FirstOutput(), divider.SecondOutput()})
                if (files.IdentityOf(output))
                    throw EInOutError(EEXIST, output);
        divider.Teilen(number);
        outcome.Wrote(name, FolderOf(name) + divider.FirstOutput(), RecordsIn(files, divider.FirstOutput()));
        if (display.status == "...abgewürgt!") {
            outcome.Failed("...abgewürgt! Die Nummer " + std::to_string(number) + " teilt die Datei "
                           + Quoted(name) + " mit " + CardCount(RecordsIn(files, source))
                           + " nicht: sie muss mindestens 1 und kleiner als die Zahl der Karten sein. "
                             "Die erste Datei hat nur die Kopfkarte, die zweite wurde nicht geschrieben");
        } else {
            outcome.Wrote(name, FolderOf(name) + divider.SecondOutput(),
                          RecordsIn(files, divider.SecondOutput()));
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
    const std::string output = joiner.OutputPath();
    const std::string shown = FolderOf(call.files.front()) + joiner.OutputName();
    joiner.Reset(); // writes the new file out and closes it
    outcome.Wrote(joined, shown, RecordsIn(files, output));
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
            upgrader.Upgrade(name);
            outcome.Wrote(name, UpgradeName(name), RecordsIn(files, UpgradeName(name)));
        } catch (const EAbort&) {
            outcome.Failed(WhyNotOpened(files, name));
        } catch (const std::exception& failure) {
            outcome.Failed(failure);
        }
    }
    return outcome.Status();
}
