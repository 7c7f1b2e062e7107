#pragma once

#include "card/output_folder.h"
#include "command_line.h"
#include "rtl/file_layer.h"

// The subcommands; each returns the exit status.
int Zeigen(FileLayer& files, const Call& call);
int Pruefen(FileLayer& files, const Call& call);
int Export(FileLayer& files, const Call& call);
int Import(FileLayer& files, const Call& call);
// The four tools' operations, on their card logic.
int Wenden(FileLayer& files, const Call& call);
int Teilen(FileLayer& files, const Call& call);
int Ketten(FileLayer& files, const Call& call);
int Wandeln(FileLayer& files, const Call& call);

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
