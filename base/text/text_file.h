#pragma once

#include "rtl/file_layer.h"

#include <string>
#include <string_view>

// Reads a regular file whole, as text, through the file layer; raises
// EInOutError naming the file when it cannot be read.
std::string ReadWholeFile(FileLayer& files, const std::string& name);

// Writes bytes as a new file that takes the name once it is whole and on the
// disk, with the permission bits asked for (a source's) as far as the umask
// allows; with ExistingOutput::Keep a file standing at the name stays and
// the write is refused (EInOutError naming it).
void WriteWholeFile(FileLayer& files, const std::string& name, std::string_view bytes,
                    ExistingOutput existing, unsigned permissions = kNewFilePermissions);
