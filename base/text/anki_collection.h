#pragma once

#include "text/anki_note.h"

#include <cstdint>
#include <string>
#include <vector>

// The collection database of an Anki package, as the bytes of an SQLite file,
// in the schema that every Anki version and the mobile apps open (schema 11:
// the tables col, notes, cards, revlog and graves, with the note types, decks
// and deck options as JSON in the one row of col). It is built in memory and
// holds:
// - the note type "Kartei": the fields Vorderseite and Rückseite, which its
//   one card shows, and Nummer, Gedreht, Marke vorn and Marke hinten, which
//   keep the rest of a card;
// - one deck per card file, the parent deck "Kartei" where the names have one,
//   and Anki's default deck and options, which every collection has;
// - one note per card with the note's GUID, and one new card for it.
// Ids of notes and cards are times in milliseconds up to nowMs, as Anki's own;
// a note's modification time is nowMs too, so that Anki takes the package's
// text over a note imported before.
std::string AnkiCollection(const std::vector<AnkiDeck>& decks, std::int64_t nowMs);

// The note type's id, the same in every package, so that Anki recognizes the
// note type it has from an earlier package instead of adding another.
inline constexpr std::int64_t kKarteiNotetypeId = 1733011200000;

// The note type's fields, in order.
inline constexpr const char* kKarteiFields[]
    = {"Vorderseite", "Rückseite", "Nummer", "Gedreht", "Marke vorn", "Marke hinten"};
