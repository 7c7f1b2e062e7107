#pragma once

#include "text/anki_note.h"

#include <cstdint>
#include <string>
#include <vector>

// The Anki package's writer stands in a library of its own, which the
// programs load only when they write a package (anki_package_loader.cpp):
// it alone needs SQLite and libzip, and a program that is linked against
// them binds all their symbols at every start, whatever it does then.
//
// The library's one entry, AnkiPackage's work under a C name that dlsym finds.
// Both sides are built together, by the same compiler, so the C++ types
// cross as they are, and an exception passes through as from any call.
extern "C" void KtWriteAnkiPackage(const std::vector<AnkiDeck>& decks, std::int64_t nowMs,
                                   std::string& package);
using AnkiPackageWriter = decltype(&KtWriteAnkiPackage);

// The library's file name and its folder beside the programs' folder, the
// same in the build folder (build/lib/kartei-tools) and in an installed tree
// (/usr/lib/kartei-tools).
inline constexpr const char* kAnkiPackageLibrary = "../lib/kartei-tools/kartei-anki.so";
