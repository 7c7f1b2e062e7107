#pragma once

#include "text/anki_note.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Where an Anki form's bytes go, piece by piece.
using AnkiSink = std::function<void(std::string_view)>;

// The notes of card files in Anki's text file format (Anki 2.1.55 and
// later), one file after the other, each held only while it is written:
// file headers for the tab as separator, HTML in the fields, the deck, GUID
// and tags columns and "update current" for notes Anki has, so that Anki
// creates a deck that is missing and updates a note it has, whatever was
// chosen in its import dialog before; then one line per note with the front
// and the back, the deck, the GUID and the tags "kartei" and the file's own.
// No column is named, so that Anki maps the front and the back by position to
// the first two fields of any note type, whatever its field names and
// language.
class AnkiTextWriter {
public:
    AnkiTextWriter(AnkiSink sink, std::size_t fileCount, AnkiDirections directions);

    // Writes the notes of the cards of the card file read from sourceName,
    // as they come; returns the cards left out.
    std::vector<Finding> Add(const CardStream& cards, const std::string& sourceName);

    std::uint64_t Notes() const { return notes_; }

private:
    AnkiSink sink_;
    std::size_t fileCount_;
    AnkiNoteMaker maker_;
    std::uint64_t notes_ = 0;
};

// The text of one card file, read from cardFileName.
std::string ExportAnki(const CardFile& file, const std::string& cardFileName,
                       AnkiDirections directions = AnkiDirections::One);
