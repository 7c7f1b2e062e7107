#pragma once

#include "card/karte.h"
#include "rtl/file_layer.h"
#include "rtl/record_reader.h"

#include <cstdint>
#include <span>
#include <string>

// A card file that a run reads, open from the moment it is chosen until the
// run ends, so that every card comes from the very file chosen. The cards
// that follow the one asked for are read with it, about 64 KiB at a time.
class CardSource {
public:
    // Opens the file; anything but a regular file is refused at once.
    CardSource(FileLayer& files, const std::string& name);

    const std::string& Name() const { return file_->name; }
    OpenFile& File() { return *file_; }

    // The record count as the last read from the file found it (16-bit, as
    // every card count).
    std::uint16_t Anzahl = 0;

    // Copies record n into karte and refreshes Anzahl when the record is read
    // from the file. False, with karte as it was, when the file holds no
    // record n.
    bool Read(std::uint16_t n, TKarte& karte);
    // Copies the records from n on into cards, read in one go, past the
    // block. Fails when the file no longer holds them all (another program
    // cut it since it was counted).
    void ReadAll(std::uint16_t n, std::span<TKarte> cards);

    void Close() { file_.Close(); }

private:
    FileLayer& files_;
    ScopedFile file_;
    RecordReader reader_;
};
