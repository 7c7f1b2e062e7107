#pragma once

#include "card/karte.h"
#include "rtl/file_layer.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// A new card file that a run writes, open from its creation until the run
// ends, so that every card reaches the very file created. It is created in
// the folder of its name and takes the name only when published, whole and
// on the disk (see FileLayer); an output never published leaves nothing.
// Cards that follow one another collect in a block of about 64 KiB
// (kBlockBytes) that goes out in one write; a card that its number sends
// elsewhere starts a new block.
class CardOutput {
public:
    // The file gets the permission bits asked for (a source's), as far as
    // the umask allows.
    CardOutput(FileLayer& files, const std::string& name, ExistingOutput existing,
               unsigned permissions = kNewFilePermissions);
    CardOutput(const CardOutput&) = delete;
    CardOutput& operator=(const CardOutput&) = delete;

    const std::string& Name() const { return file_->name; }
    OpenFile& File() { return *file_; }

    // Writes karte as record n. A record past the last one that card numbers
    // can count (65534) is refused, naming the card and the file.
    void Put(std::uint32_t n, const TKarte& karte);
    // Writes cards as the records from n on, in one write of their own after
    // the collected cards; refused as Put refuses the first that does not fit.
    void PutAll(std::uint32_t n, std::span<const TKarte> cards);
    // Records in the file, the collected ones included.
    std::uint32_t Records() const;

    // Begins the file with the first records of another card file.
    void CopyFrom(OpenFile& file, std::uint32_t records);

    // Writes the collected cards out. They leave the block even when the
    // write fails, so that no card is written twice.
    void Flush();
    // Writes the collected cards out and the whole file onto the disk; it
    // still has no name. A run of two outputs completes both before it
    // publishes either.
    void Complete();
    // Completes the file and gives it its name, unless it has it already.
    void Publish();
    bool Published() const { return !file_->Unpublished(); }
    // Takes the name away again, if it still leads to this file: for the
    // first of two outputs when the second cannot be named.
    void Unpublish() { files_.Unpublish(*file_); }
    // Closes the file; one never published is removed.
    void Close();

private:
    // Refuses record n when card numbers cannot count it.
    void RefuseBeyond(std::uint64_t n) const;

    FileLayer& files_;
    ScopedFile file_;
    std::vector<std::byte> block_; // the collected cards' bytes
    std::uint32_t blockFirst_ = 0;
    std::uint32_t blockCount_ = 0;
    std::uint32_t written_ = 0; // records that the file holds from earlier writes
    bool complete_ = false;
};
