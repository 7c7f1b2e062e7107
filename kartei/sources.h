#pragma once

#include "command_line.h"
#include "outcome.h"
#include "rtl/file_layer.h"

#include <string>
#include <vector>

// The files that a command works on. An argument that names a folder,
// where the command takes folders, stands for the files in it that match
// the command's patterns in any letter case, hidden files left out, sorted
// by name and each named by the folder as typed and its name; every other
// argument stands for itself. A folder that cannot be read or holds no such
// file is told as a failure.
std::vector<std::string> SourcesOf(FileLayer& files, const Call& call, Outcome& outcome);
