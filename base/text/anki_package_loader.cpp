// The Anki package for the programs: the writer is loaded from its own
// library on the first package written (see anki_package_plugin.h).
#include "text/anki_package.h"
#include "text/anki_package_plugin.h"

#include <dlfcn.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

// The library lies beside the program's folder: the program's own path, with
// links resolved, tells where that is wherever the tree was installed.
std::filesystem::path LibraryPath()
{
    std::error_code failure;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failure);
    if (failure)
        throw std::runtime_error(
            "Das Anki-Paket lässt sich nicht bauen: der Ort des Programms ist unbekannt (" + failure.message()
            + ")");
    return (program.parent_path() / kAnkiPackageLibrary).lexically_normal();
}

AnkiPackageEntry LoadWriter()
{
    const std::string path = LibraryPath();
    // Every symbol bound now, as in the programs themselves; kept local, so
    // that the library's copies of the card routines stay its own.
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        throw std::runtime_error(std::string("Das Anki-Paket lässt sich nicht bauen: ") + dlerror());
    auto* writer = reinterpret_cast<AnkiPackageEntry>(dlsym(library, "KtStartAnkiPackage"));
    if (!writer)
        throw std::runtime_error(std::string("Das Anki-Paket lässt sich nicht bauen: ") + dlerror());
    return writer;
}

} // namespace

std::unique_ptr<AnkiPackageBuild> StartAnkiPackage(std::int64_t nowMs, std::uint64_t records,
                                                   std::size_t fileCount, AnkiDirections directions)
{
    // Loaded once and kept for the process's life, as dlclose would gain
    // nothing for a program that ends soon after.
    static const AnkiPackageEntry start = LoadWriter();
    return std::unique_ptr<AnkiPackageBuild>(start(nowMs, records, fileCount, directions));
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
