// The programs' Anki work: the package's writer, the deck names'
// composition and SHA-1 are loaded from their own library on the first use
// (see anki_package_plugin.h).
#include "text/anki_package.h"
#include "text/anki_package_plugin.h"
#include "text/composed.h"
#include "text/loaded_library.h"
#include "text/sha1.h"

#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

// The library lies beside the program's folder: the program's own path, with
// links resolved, tells where that is wherever the tree was installed.
std::filesystem::path LibraryPath(const std::string& failing)
{
    std::error_code failure;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failure);
    if (failure)
        throw std::runtime_error(failing + ": der Ort des Programms ist unbekannt (" + failure.message()
                                 + ")");
    return (program.parent_path() / kAnkiPackageLibrary).lexically_normal();
}

// The entry of that name, the library loaded on the first call.
template <typename Entry>
Entry LoadEntry(const char* name, const std::string& failing)
{
    return LoadedCall<Entry>(LoadLibrary(LibraryPath(failing), failing), name, failing);
}

} // namespace

std::unique_ptr<AnkiPackageBuild> StartAnkiPackage(std::int64_t nowMs, std::uint64_t records,
                                                   std::size_t fileCount, AnkiDirections directions)
{
    static const auto start
        = LoadEntry<AnkiPackageEntry>("KtStartAnkiPackage", "Das Anki-Paket lässt sich nicht bauen");
    return std::unique_ptr<AnkiPackageBuild>(start(nowMs, records, fileCount, directions));
}

std::string ComposedUnicode(std::string_view utf8)
{
    static const auto compose
        = LoadEntry<ComposeEntry>("KtComposeUnicode", "Der Name für Anki lässt sich nicht bilden");
    std::string composed;
    compose(utf8, composed);
    return composed;
}

std::array<std::uint8_t, 20> Sha1(std::string_view bytes)
{
    static const auto sha1 = LoadEntry<Sha1Entry>("KtSha1", "Die Anki-Kennung lässt sich nicht bilden");
    std::array<std::uint8_t, 20> digest;
    sha1(bytes, digest);
    return digest;
}

std::string AnkiPackage(const CardFile& file, const std::string& cardFileName, std::int64_t nowMs,
                        AnkiDirections directions)
{
    const auto writer = StartAnkiPackage(nowMs, file.records.size(), 1, directions);
    writer->Add(CardsOf(file), cardFileName);
    std::string bytes;
    writer->Finish([&](std::string_view piece) { bytes += piece; });
    return bytes;
}
