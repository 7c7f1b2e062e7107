#include "text/anki_package.h"

#include "text/anki_collection.h"

#include <zip.h>

#include <memory>
#include <stdexcept>

namespace {

struct SourceFree {
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};
struct ArchiveDiscard {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Source = std::unique_ptr<zip_source_t, SourceFree>;
using Archive = std::unique_ptr<zip_t, ArchiveDiscard>;

// An error of libzip's own, freed at the end of its scope.
struct Error {
    zip_error_t error;
    Error() { zip_error_init(&error); }
    ~Error() { zip_error_fini(&error); }
    Error(const Error&) = delete;
    Error& operator=(const Error&) = delete;
};

[[noreturn]] void Fail(zip_error_t* error)
{
    throw std::runtime_error(std::string("Das Anki-Paket lässt sich nicht bauen: ")
                             + zip_error_strerror(error));
}

// A file in the archive, deflated; the archive reads bytes when it closes.
void Add(zip_t* archive, const char* name, const std::string& bytes, std::int64_t now)
{
    Source source(zip_source_buffer(archive, bytes.data(), bytes.size(), 0));
    if (!source)
        Fail(zip_get_error(archive));
    const zip_int64_t index = zip_file_add(archive, name, source.get(), ZIP_FL_ENC_UTF_8);
    if (index < 0)
        Fail(zip_get_error(archive));
    source.release(); // the archive's now
    const auto entry = static_cast<zip_uint64_t>(index);
    if (zip_set_file_compression(archive, entry, ZIP_CM_DEFLATE, 1) != 0
        || zip_file_set_mtime(archive, entry, static_cast<time_t>(now), 0) != 0)
        Fail(zip_get_error(archive));
}

// What the buffer holds, from its start.
std::string Contents(zip_source_t* buffer)
{
    if (zip_source_open(buffer) != 0)
        Fail(zip_source_error(buffer));
    zip_stat_t stat;
    zip_stat_init(&stat);
    std::string bytes;
    if (zip_source_stat(buffer, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE)) {
        bytes.resize(stat.size);
        if (zip_source_read(buffer, bytes.data(), stat.size) != static_cast<zip_int64_t>(stat.size)) {
            zip_source_close(buffer);
            Fail(zip_source_error(buffer));
        }
    }
    zip_source_close(buffer);
    return bytes;
}

} // namespace

std::string AnkiPackage(const std::vector<AnkiDeck>& decks, std::int64_t nowMs)
{
    const std::string collection = AnkiCollection(decks, nowMs);
    const std::string media = "{}"; // no media files

    Error error;
    Source buffer(zip_source_buffer_create(nullptr, 0, 0, &error.error));
    if (!buffer)
        Fail(&error.error);
    Archive archive(zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &error.error));
    if (!archive)
        Fail(&error.error);
    // The archive frees the buffer as it closes; the buffer holds the zip then.
    zip_source_keep(buffer.get());
    Add(archive.get(), "collection.anki2", collection, nowMs / 1000);
    Add(archive.get(), "media", media, nowMs / 1000);
    if (zip_close(archive.get()) != 0)
        Fail(zip_get_error(archive.get()));
    archive.release();
    return Contents(buffer.get());
}
