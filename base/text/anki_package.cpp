#include "text/anki_package.h"

#include "text/anki_collection.h"

#include <zip.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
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

std::string TemporaryFolder()
{
    std::error_code error;
    std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error)
        base = "/tmp";
    std::string pattern = (base / "kartei-anki-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        Fail("kein Ordner für Zwischendateien in " + base.string() + " (" + std::strerror(errno) + ")");
    return pattern;
}

} // namespace

AnkiPackageWriter::AnkiPackageWriter(std::int64_t nowMs, std::uint64_t records, std::size_t fileCount,
                                     AnkiDirections directions)
    : folder_(TemporaryFolder()), nowMs_(nowMs), fileCount_(fileCount), maker_(directions)
{
    try {
        collection_
            = std::make_unique<AnkiCollection>(folder_ + "/collection.anki2", nowMs, records, directions);
    } catch (...) {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
        throw;
    }
}

AnkiPackageWriter::~AnkiPackageWriter()
{
    collection_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

std::vector<Finding> AnkiPackageWriter::Add(const CardStream& cards, const std::string& sourceName)
{
    std::vector<Finding> skipped;
    std::int64_t deck = 0;
    std::string tags;
    AnkiNote note;
    cards([&](std::uint64_t position, const TKarte& card) {
        if (position == 0) {
            const AnkiDeck made = MakeAnkiDeck(sourceName, card, fileCount_);
            maker_.Begin(made, card);
            deck = collection_->AddDeck(made);
            tags = " kartei " + made.tag + " ";
            return;
        }
        if (maker_.Note(card, position, note, skipped)) {
            collection_->AddNote(deck, note, tags);
            ++notes_;
        }
    });
    maker_.End();
    return skipped;
}

void AnkiPackageWriter::Finish(const AnkiSink& sink)
{
    collection_->Finish();
    const std::string media = folder_ + "/media";
    if (std::FILE* file = std::fopen(media.c_str(), "wb")) {
        const bool written = std::fputs("{}", file) >= 0; // no media files
        if (std::fclose(file) != 0 || !written)
            Fail(media);
    } else {
        Fail(media + ": " + std::strerror(errno));
    }

    const std::string zipPath = folder_ + "/package.apkg";
    int error = 0;
    Archive archive(zip_open(zipPath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error));
    if (!archive) {
        zip_error_t zipError;
        zip_error_init_with_code(&zipError, error);
        const std::string what = zip_error_strerror(&zipError);
        zip_error_fini(&zipError);
        Fail(what);
    }
    AddFile(archive.get(), "collection.anki2", folder_ + "/collection.anki2", nowMs_ / 1000);
    AddFile(archive.get(), "media", media, nowMs_ / 1000);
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

std::string AnkiPackage(const CardFile& file, const std::string& cardFileName, std::int64_t nowMs,
                        AnkiDirections directions)
{
    AnkiPackageWriter writer(nowMs, file.records.size(), 1, directions);
    writer.Add(CardsOf(file), cardFileName);
    std::string bytes;
    writer.Finish([&](std::string_view piece) { bytes += piece; });
    return bytes;
}
