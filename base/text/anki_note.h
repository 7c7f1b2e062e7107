#pragma once

#include "text/card_checks.h"
#include "text/card_file.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// What Anki gets of card files, in its text file and in its package alike:
// one deck per card file and one note per card.
//
// A card's identity in Anki, its note's GUID, follows the card, not its place
// or its file: it is made of the card's language pair (the first lines of the
// header card's two sides, in the order the card shows them), whether the
// card is turned, its front, and which of the cards with all of these equal
// it is in its file (the first, the second, ...). Exporting again gives the
// same GUIDs whatever was inserted, removed or moved around a card, however
// the file is named, divided or joined; a back edited keeps the GUID, so Anki
// updates the note. A front edited, or a card turned, is another note. The
// notes with both directions are notes of their own, with GUIDs of their own.

// Whether each note has one card (front to back) or a second one, back to
// front, as well.
enum class AnkiDirections { One, Both };

// A deck name in the form Anki gives it: each part between "::" in Unicode's
// composed form, without control characters, without blanks and colons at
// its ends, and "blank" for a part left empty.
std::string AnkiDeckName(const std::string& name);

// The deck for a card file's cards: the file's name without folder and
// extension, read as Windows-1252 where it is not UTF-8, as Anki names it.
std::string DeckName(const std::string& cardFileName);

// One card file on its way into Anki.
struct AnkiDeck {
    std::string source;      // the card file's name as given, for messages
    std::string name;        // the deck its cards land in: "ENGLISCH", among several "Kartei::ENGLISCH"
    std::string description; // "Deutsch – Englisch, aus ENGLISCH.vk"
    std::string tag;         // the file's own tag beside "kartei": its name, blanks as "_"
};

// The deck of the card file read from sourceName, with its header card, one
// of fileCount files exported together: one file's deck is named after the
// file, several go under the parent deck "Kartei" (as does a name that
// Anki's text import would take for a deck number).
AnkiDeck MakeAnkiDeck(const std::string& sourceName, const TKarte& header, std::size_t fileCount);

// One card as a note.
struct AnkiNote {
    const TKarte* card = nullptr;
    std::uint64_t position = 0; // the card's record in its file
    std::string guid;
    std::string front; // the fields shown, as HTML
    std::string back;
};

// The cards of one card file, handed to each in turn: the header card
// first, at position 0, then the cards.
using CardVisitor = std::function<void(std::uint64_t position, const TKarte& card)>;
using CardStream = std::function<void(const CardVisitor& each)>;

// The cards of a file read whole.
CardStream CardsOf(const CardFile& file);

// Makes the notes of the card files of one export, one file after the other
// and card by card. A card with an empty front is left out (Anki would not
// take it), and so is a card whose note an earlier file of the export
// already holds (the same card in two files), each with a German text saying
// why. It keeps a table of at most 32 bytes per card of the largest file
// read, and, while later files are to come, 16 bytes per note given, to
// know the GUIDs given.
class AnkiNoteMaker {
public:
    // fileCount: the card files of the export, which tells after which one
    // no later file needs to know the GUIDs given.
    AnkiNoteMaker(AnkiDirections directions, std::size_t fileCount);

    // Starts the file of deck with its header card.
    void Begin(const AnkiDeck& deck, const TKarte& header);
    // The note of the card at position; false, and the reason in skipped,
    // for a card left out.
    bool Note(const TKarte& card, std::uint64_t position, AnkiNote& note, std::vector<Finding>& skipped);
    // Ends the file.
    void End();

private:
    struct Given {
        std::uint64_t guid;
        std::uint32_t file;
        std::uint32_t position;
        bool operator<(const Given& other) const { return guid < other.guid; }
    };
    AnkiDirections directions_;
    std::size_t fileCount_;
    std::string labels_[2]; // of the header card
    bool header_ = false;   // whether the header card is turned
    std::vector<std::string> sources_;
    std::vector<Given> given_; // of earlier files, sorted by GUID
    // How often each identity came so far in the file: a table of its own,
    // as a hash map's node per card costs more than the rest of a note; the
    // few that come again are counted in a map.
    class Tally {
    public:
        Tally();
        // The identity's count so far, before this one.
        std::uint32_t Count(std::uint64_t identity);
        void Clear();

    private:
        void Grow();
        static constexpr std::size_t kFirstSlots = 1024;
        std::vector<std::uint64_t> slots_; // the identities, 0 in a free slot
        std::size_t used_ = 0;
        std::unordered_map<std::uint64_t, std::uint32_t> repeated_; // how often again
    };
    std::vector<Given> file_; // of this file
    Tally seen_;              // cards of equal identity so far
    std::string key_;
    std::string line_;
};

// The cards of a file that an export leaves out because of an empty front,
// each with a German text saying why.
std::vector<Finding> AnkiSkipped(const CardFile& file);

// Text as an HTML field that shows it as it is: &, <, >, " escaped, and "#"
// (which would start a comment at a line's start in the text file); "[" as a
// character reference, so that Anki takes no "[sound:...]" or "[latex]" for
// its own; blanks after a blank, at the start and at the end as no-break
// spaces, so that none collapses; control characters as their pictures
// (U+2400 ...), the undefined C1 characters as U+FFFD.
std::string AnkiHtml(const std::string& text);

// AnkiHtml's text, appended to html.
void AppendAnkiHtml(std::string& html, std::string_view text);

// A side's lines as HTML, joined by <br>; empty lines at the end left out.
std::string AnkiSide(const TSeite& side);
// The same, appended to html, with line as room for a line's text.
void AppendAnkiSide(std::string& html, const TSeite& side, std::string& line);

// A field as Anki sorts and searches it: its HTML tags removed and, where it
// has an "&", its character references decoded and no-break spaces made
// blanks.
std::string AnkiSortField(const std::string& html);

// Anki's duplicate check of a note's first field: the first 8 hex digits of
// the SHA-1 of the sort field, as a number.
std::uint32_t AnkiChecksum(const std::string& sortField);

// Whether Anki desktop or AnkiDroid takes a file of this name for a whole
// collection, which replaces the user's own: "collection.apkg",
// "backup-….apkg" and "….colpkg", in any letter case.
bool AnkiTakesForCollection(const std::string& fileName);

// The name of an Anki package for a card file of this stem: stem.apkg, or
// "Kartei-stem.apkg" where Anki would take stem.apkg for a collection.
std::string AnkiPackageName(const std::string& stem);

// The German refusal of a package name that Anki takes for a collection,
// naming one that it does not.
std::string AnkiCollectionNameRefusal(const std::string& fileName);
