#pragma once

#include "text/anki_export.h"
#include "text/card_file.h"

#include <cstdint>
#include <string>

// The Anki package of one card file (AnkiPackage, which the viewer exports)
// stands in a library of its own, which the viewer loads only when it writes
// a package (anki_package_loader.cpp): it alone needs SQLite and libzip, and
// a program that is linked against them binds all their symbols at every
// start, whatever it does then.
//
// The library's one entry, AnkiPackage's work under a C name that dlsym finds.
// Both sides are built together, by the same compiler, so the C++ types
// cross as they are, and an exception passes through as from any call.
extern "C" void KtWriteAnkiPackage(const CardFile& file, const std::string& cardFileName, std::int64_t nowMs,
                                   AnkiDirections directions, std::string& package);
using AnkiPackageEntry = decltype(&KtWriteAnkiPackage);

// The library's file name and its folder beside the programs' folder, the
// same in the build folder (build/lib/kartei-tools) and in an installed tree
// (/usr/lib/kartei-tools).
inline constexpr const char* kAnkiPackageLibrary = "../lib/kartei-tools/kartei-anki.so";
