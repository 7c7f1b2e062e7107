/*
 * Builds an Anki package by way of a temporary folder: the constructor creates the folder and the
 * collection in it, Add turns one card file into a deck and its notes, and Finish completes the
 * collection and zips the folder into the sink. The folder lives as long as the writer.
 */
#include "text/anki_package.h"

#include "text/anki_collection.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace {

[[noreturn]] void Fail(const std::string& what)
{
    throw std::runtime_error("Das Anki-Paket lässt sich nicht bauen: " + what);
}

std::string TemporaryFolder()
{
    std::error_code error;
    std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error)
        base = "/tmp";
    // mkdtemp replaces the six X in place, so pattern then holds the real path.
    std::string pattern = (base / "kartei-anki-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        Fail("kein Ordner für Zwischendateien in " + base.string() + " (" + std::strerror(errno) + ")");
    return pattern;
}

} // namespace

AnkiPackageWriter::AnkiPackageWriter(std::int64_t nowMs, std::uint64_t records, std::size_t fileCount,
                                     AnkiDirections directions)
    : folder_(TemporaryFolder()), nowMs_(nowMs), fileCount_(fileCount), maker_(directions, fileCount)
{
    try {
        collection_
            = std::make_unique<AnkiCollection>(folder_ + "/collection.anki2", nowMs, records, directions);
    } catch (...) {
        // A constructor that throws gets no destructor call, so the folder is removed here.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
        throw;
    }
}

AnkiPackageWriter::~AnkiPackageWriter()
{
    // The collection lies in the folder, so it is let go before the folder is deleted.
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
        // The header card must come first: it sets the deck and tags that the notes after it use.
        if (position == 0) {
            const AnkiDeck made = MakeAnkiDeck(sourceName, card, fileCount_);
            maker_.Begin(made, card);
            deck = collection_->AddDeck(made);
            // For ENGLISCH.vk this gives " kartei ENGLISCH.vk ".
            tags = " kartei " + made.tag + " ";
            return;
        }
        if (maker_.Note(card, position, note, skipped)) {
            collection_->AddNote(deck, note, tags);
            ++notes_;
        }
    });
    // Hands this file's GUIDs on, so that a later Add leaves out the same cards.
    maker_.End();
    return skipped;
}

void AnkiPackageWriter::Finish(const AnkiSink& sink)
{
    collection_->Finish();
    ZipAnkiPackage(folder_, nowMs_, sink);
}

std::string AnkiPackage(const CardFile& file, const std::string& cardFileName, std::int64_t nowMs,
                        AnkiDirections directions)
{
    AnkiPackageWriter writer(nowMs, file.records.size(), 1, directions);
    // With a single file only empty fronts are left out, and AnkiSkipped lists the same cards.
    writer.Add(CardsOf(file), cardFileName);
    std::string bytes;
    writer.Finish([&](std::string_view piece) { bytes += piece; });
    return bytes;
}
