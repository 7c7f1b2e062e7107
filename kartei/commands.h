#pragma once

#include "card/output_folder.h"
#include "command_line.h"
#include "rtl/file_layer.h"

// What the subcommands run (see the table in command_table.h); each
// returns the exit status.
int ShowCommand(FileLayer& files, const Call& call);   // zeigen
int CheckCommand(FileLayer& files, const Call& call);  // pruefen
int ExportCommand(FileLayer& files, const Call& call); // export
int ImportCommand(FileLayer& files, const Call& call); // import
int NewCommand(FileLayer& files, const Call& call);    // neu
// The four tools' operations, on their card logic.
int TurnCommand(FileLayer& files, const Call& call);    // wenden
int DivideCommand(FileLayer& files, const Call& call);  // teilen
int JoinCommand(FileLayer& files, const Call& call);    // ketten
int UpgradeCommand(FileLayer& files, const Call& call); // wandeln

// ExistingOutput::Replace with --ersetzen, else Keep.
inline ExistingOutput ExistingOf(const Call& call)
{
    return call.replace ? ExistingOutput::Replace : ExistingOutput::Keep;
}

// Where a source's outputs go: the folder given with --ziel, else the
// source's own folder as its path names it.
inline OutputFolder OutputFolderFor(const Call& call, const std::string& source)
{
    return call.folder.empty() ? OutputFolder::Of(source) : OutputFolder(call.folder);
}
