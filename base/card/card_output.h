#pragma once

#include "card/karte.h"
#include "rtl/file_layer.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A new card file that a run writes, open from its creation until the run
// ends, so that every card reaches the very file created. It is created
// beside its name and takes the name when published (see FileLayer). Cards
// that follow one another collect in a block of about 1 MiB that goes out in
// one write; a card that its number sends elsewhere starts a new block.
//
// When a failure ends the run early, the cards collected so far are written
// out on the way (as far as the file takes them), so that a published output
// keeps every card before the failure; an output never published is removed.
class CardOutput {
public:
    CardOutput(FileLayer& files, const std::string& name, ExistingOutput existing);
    ~CardOutput();
    CardOutput(const CardOutput&) = delete;
    CardOutput& operator=(const CardOutput&) = delete;

    const std::string& Name() const { return file_->name; }

    // Writes karte as record n. A record past the last one that card numbers
    // can count (65534) is refused, naming the card and the file.
    void Put(std::uint32_t n, const TKarte& karte);
    // Records in the file, the collected ones included.
    std::uint32_t Records() const;

    // Writes the collected cards out. They leave the block even when the
    // write fails, so that no card is written twice.
    void Flush();
    // Writes the collected cards out and gives the file its name, unless it
    // has it already.
    void Publish();
    bool Published() const { return !file_->Unpublished(); }
    // Forgets the collected cards and cuts the file back to records.
    void CutBackTo(std::uint32_t records);
    // Writes the collected cards out and closes the file.
    void Close();

private:
    FileLayer& files_;
    ScopedFile file_;
    std::vector<std::byte> block_; // the collected cards' bytes
    std::uint32_t blockFirst_ = 0;
    std::uint32_t blockCount_ = 0;
    std::uint32_t written_ = 0; // records that the file holds from earlier writes
};
