#pragma once

#include "text/anki_note.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The collection database of an Anki package, an SQLite file at a path of
// its own, in the schema that every Anki version and the mobile apps open
// (schema 11: the tables col, notes, cards, revlog and graves, with the note
// types, decks and deck options as JSON in the one row of col). It is
// written one card file after the other, holding none of them, and holds:
// - the note type "Kartei": the fields Vorderseite and Rückseite, which its
//   one card shows, and Nummer, Gedreht, Marke vorn and Marke hinten, which
//   keep the rest of a card; or, for both directions, "Kartei (beide
//   Richtungen)" with the same fields and a second card, back to front;
// - one deck per card file, with its description, the parent deck "Kartei"
//   where the names have one, and Anki's default deck and options, which
//   every collection has;
// - one note per card with the note's GUID and the tags "kartei" and the
//   file's own, and a new card for each direction.
// Ids of notes and cards are times in milliseconds up to nowMs, as Anki's
// own; a note's modification time is the second of nowMs, so that Anki takes
// the package's text over a note imported before.
class AnkiCollection {
public:
    // records: at most as many notes as will be added.
    AnkiCollection(const std::string& path, std::int64_t nowMs, std::uint64_t records,
                   AnkiDirections directions);
    ~AnkiCollection();
    AnkiCollection(const AnkiCollection&) = delete;
    AnkiCollection& operator=(const AnkiCollection&) = delete;

    // Adds the deck, and its parents, where they are missing; returns its id.
    std::int64_t AddDeck(const AnkiDeck& deck);
    // Adds a note with its cards in the deck of that id, with the tags as
    // Anki's notes table keeps them (" kartei ENGLISCH.vk ").
    void AddNote(std::int64_t deck, const AnkiNote& note, const std::string& tags);
    // Writes the settings, note type and decks, and closes the file.
    void Finish();

private:
    struct Database;
    std::unique_ptr<Database> db_;
};

// The note types' ids, the same in every package, so that Anki recognizes the
// note type it has from an earlier package instead of adding another.
inline constexpr std::int64_t kKarteiNotetypeId = 1733011200000;
inline constexpr std::int64_t kKarteiBothNotetypeId = 1733011200001;

// The note types' fields, in order.
inline constexpr const char* kKarteiFields[]
    = {"Vorderseite", "Rückseite", "Nummer", "Gedreht", "Marke vorn", "Marke hinten"};
