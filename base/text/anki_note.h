#pragma once

#include "text/card_checks.h"
#include "text/card_file.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// What Anki gets of card files, in its text file and in its package alike:
// one deck per card file and one note per card.
//
// A card's identity in Anki, its note's GUID, is made of the file's own deck
// name (its name without folder and extension) and the card's position in the
// file. Exporting the same file again gives the same GUIDs, alone or beside
// other files, so that Anki updates the notes it has and keeps their learning
// progress. Renaming the file, or a card moving to another position (a card
// inserted or removed before it, the file divided or joined), makes a new note.

// The deck for a card file's cards: the file's name without folder and
// extension, read as Windows-1252 where it is not UTF-8.
std::string DeckName(const std::string& cardFileName);

// One card file on its way into Anki.
struct AnkiDeck {
    const CardFile* file = nullptr;
    std::string source;   // the card file's name as given, for messages
    std::string name;     // the deck its cards land in: "ENGLISCH", among several "Kartei::ENGLISCH"
    std::string identity; // the file's own deck name, part of every card's identity
};

// Two card files that would land in one deck, their cards sharing identities.
class AnkiDeckClash : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The decks of card files exported together, in their order: one file's deck
// is named after the file, several go under the parent deck "Kartei" (as does
// a name that Anki's text import would take for a deck number). Raises
// AnkiDeckClash when two files would share a deck (Anki compares deck names
// without regard to letter case).
std::vector<AnkiDeck> AnkiDecks(const std::vector<std::string>& names,
                                const std::vector<const CardFile*>& files);

// One card as a note.
struct AnkiNote {
    const TKarte* card = nullptr;
    std::uint64_t position = 0; // the card's record in its file
    std::string guid;
    std::string front; // the fields shown, as HTML
    std::string back;
};

// The notes of a deck: every card after the header card, but those whose
// front is empty, which Anki would not take.
std::vector<AnkiNote> AnkiNotes(const AnkiDeck& deck);

// The cards that AnkiNotes leaves out, each with a German text saying why.
std::vector<Finding> AnkiSkipped(const CardFile& file);

// The number of notes of all decks.
std::uint64_t AnkiNoteCount(const std::vector<AnkiDeck>& decks);

// Text as an HTML field: &, <, >, " escaped, and so are a tab, a line break
// and "#" (which would start a comment at a line's start in the text file),
// so that no field needs quoting.
std::string AnkiHtml(const std::string& text);

// A side's lines as HTML, joined by <br>; empty lines at the end left out.
std::string AnkiSide(const TSeite& side);

// The GUID of the note of the card at position in the file whose own deck
// name is identity: the first 64 bits of a SHA-1 of both, written in the
// 91 characters of Anki's own GUIDs.
std::string AnkiGuid(const std::string& identity, std::uint64_t position);

// The first field as Anki sorts and searches it: its HTML tags removed and
// its character references decoded; where references were decoded, a no-break
// space counts as a blank. For the fields we write: the front's lines
// run together.
std::string AnkiSortField(const TSeite& front);

// Anki's duplicate check of a note's first field: the first 8 hex digits of
// the SHA-1 of the sort field, as a number.
std::uint32_t AnkiChecksum(const std::string& sortField);
