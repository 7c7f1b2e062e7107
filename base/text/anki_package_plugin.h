#pragma once

#include "text/anki_export.h"
#include "text/anki_note.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The Anki package's writer (AnkiPackageWriter), the composition of deck
// names (ComposedUnicode) and SHA-1 (Sha1) stand in a library of their own,
// which the programs load only for their Anki work
// (anki_package_loader.cpp): it alone needs SQLite, ISA-L, ICU and nettle,
// and a program that is linked against them loads them and binds all their
// symbols at every start, whatever it does then.
//
// The writer as the programs hold it: the library makes it, and it is
// deleted through its own destructor, in the library.
class AnkiPackageBuild {
public:
    virtual ~AnkiPackageBuild() = default;
    // As AnkiPackageWriter's.
    virtual std::vector<Finding> Add(const CardStream& cards, const std::string& sourceName) = 0;
    virtual void Finish(const AnkiSink& sink) = 0;
    virtual std::uint64_t Notes() const = 0;
};

// A writer from the library, loaded on the first call (as AnkiPackageWriter's
// constructor).
std::unique_ptr<AnkiPackageBuild> StartAnkiPackage(std::int64_t nowMs, std::uint64_t records,
                                                   std::size_t fileCount, AnkiDirections directions);

// The library's entry for the writer, under a C name that dlsym finds. Both
// sides are built together, by the same compiler, so the C++ types cross as
// they are, and an exception passes through as from any call.
extern "C" AnkiPackageBuild* KtStartAnkiPackage(std::int64_t nowMs, std::uint64_t records,
                                                std::size_t fileCount, AnkiDirections directions);
using AnkiPackageEntry = decltype(&KtStartAnkiPackage);

// The library's ComposedUnicode and Sha1, under C names as well.
extern "C" void KtComposeUnicode(std::string_view utf8, std::string& composed);
using ComposeEntry = decltype(&KtComposeUnicode);
extern "C" void KtSha1(std::string_view bytes, std::array<std::uint8_t, 20>& digest);
using Sha1Entry = decltype(&KtSha1);

// The library's file name and its folder beside the programs' folder, the
// same in the build folder (build/lib/kartei-tools) and in an installed tree
// (/usr/lib/kartei-tools).
inline constexpr const char* kAnkiPackageLibrary = "../lib/kartei-tools/kartei-anki.so";
