// The package's zip from the collection in its folder, by libzip.
#include "text/anki_package.h"

#include <zip.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace {

struct ArchiveDiscard {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveDiscard>;

[[noreturn]] void Fail(const std::string& what)
{
    throw std::runtime_error("Das Anki-Paket lässt sich nicht bauen: " + what);
}

[[noreturn]] void Fail(zip_t* archive)
{
    Fail(zip_error_strerror(zip_get_error(archive)));
}

// A file in the archive, deflated at the fastest level: libzip reads it from
// its path, a block at a time, when the archive closes.
void AddFile(zip_t* archive, const char* name, const std::string& path, std::int64_t now)
{
    zip_source_t* source = zip_source_file(archive, path.c_str(), 0, -1);
    if (!source)
        Fail(archive);
    const zip_int64_t index = zip_file_add(archive, name, source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(source);
        Fail(archive);
    }
    const auto entry = static_cast<zip_uint64_t>(index);
    if (zip_set_file_compression(archive, entry, ZIP_CM_DEFLATE, 1) != 0
        || zip_file_set_mtime(archive, entry, static_cast<time_t>(now), 0) != 0)
        Fail(archive);
}

} // namespace

void ZipAnkiPackage(const std::string& folder, std::int64_t nowMs, const AnkiSink& sink)
{
    const std::string media = folder + "/media";
    if (std::FILE* file = std::fopen(media.c_str(), "wb")) {
        const bool written = std::fputs("{}", file) >= 0; // no media files
        if (std::fclose(file) != 0 || !written)
            Fail(media);
    } else {
        Fail(media + ": " + std::strerror(errno));
    }

    const std::string zipPath = folder + "/package.apkg";
    int error = 0;
    Archive archive(zip_open(zipPath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error));
    if (!archive) {
        zip_error_t zipError;
        zip_error_init_with_code(&zipError, error);
        const std::string what = zip_error_strerror(&zipError);
        zip_error_fini(&zipError);
        Fail(what);
    }
    AddFile(archive.get(), "collection.anki2", folder + "/collection.anki2", nowMs / 1000);
    AddFile(archive.get(), "media", media, nowMs / 1000);
    if (zip_close(archive.get()) != 0)
        Fail(archive.get());
    archive.release();

    std::FILE* zip = std::fopen(zipPath.c_str(), "rb");
    if (!zip)
        Fail(zipPath + ": " + std::strerror(errno));
    std::string block(256 * 1024, '\0');
    try {
        while (const std::size_t got = std::fread(block.data(), 1, block.size(), zip))
            sink(std::string_view(block).substr(0, got));
    } catch (...) {
        std::fclose(zip);
        throw;
    }
    const bool failed = std::ferror(zip) != 0;
    std::fclose(zip);
    if (failed)
        Fail(zipPath);
}
