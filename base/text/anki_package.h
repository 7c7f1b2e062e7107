#pragma once

#include "text/anki_export.h"
#include "text/anki_note.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Card files as an Anki package (.apkg): a zip file of the collection
// database (see AnkiCollection) under the name "collection.anki2", which
// every Anki and the mobile apps import, and an empty list of media files.
// The collection is built in a folder of its own among the temporary files,
// one card file after the other, and the zip goes to the sink a block at a
// time, so that memory holds one card file at most. The folder goes with the
// writer.
class AnkiPackageWriter {
public:
    // records: the records of all card files to come, header cards
    // included, which bounds the notes; nowMs: the time of the export.
    AnkiPackageWriter(std::int64_t nowMs, std::uint64_t records, std::size_t fileCount,
                      AnkiDirections directions);
    ~AnkiPackageWriter();
    AnkiPackageWriter(const AnkiPackageWriter&) = delete;
    AnkiPackageWriter& operator=(const AnkiPackageWriter&) = delete;

    // Adds the notes of the cards of the card file read from sourceName, as
    // they come; returns the cards left out.
    std::vector<Finding> Add(const CardStream& cards, const std::string& sourceName);

    // Hands the package's bytes to sink.
    void Finish(const AnkiSink& sink);

    std::uint64_t Notes() const { return notes_; }

private:
    std::string folder_;
    std::int64_t nowMs_;
    std::size_t fileCount_;
    AnkiNoteMaker maker_;
    std::unique_ptr<class AnkiCollection> collection_;
    std::uint64_t notes_ = 0;
};

// Zips the finished collection in folder ("collection.anki2") with an empty
// list of media files, dated nowMs, and hands the zip's bytes to sink: by
// ISA-L in kartei, by the page's fflate in the browser.
void ZipAnkiPackage(const std::string& folder, std::int64_t nowMs, const AnkiSink& sink);

// The package of one card file, read from cardFileName, as bytes.
std::string AnkiPackage(const CardFile& file, const std::string& cardFileName, std::int64_t nowMs,
                        AnkiDirections directions = AnkiDirections::One);
