#pragma once

// Anki's side of the exports, for the tests: a package opened the way Anki's
// importer opens it (the zip's entries, the SQLite file among them queried
// with SQL, its JSON parsed), Anki's text file read by the rules of Anki's
// manual ("File Headers") and of its text import, and the checksum Anki
// computes of a note's first field. Written from those descriptions, with
// nothing of the exporter's code.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;

// The entries of a zip file, by name; fails the test on a broken zip.
std::map<std::string, std::string> ZipEntries(const std::string& zipBytes);

// An SQLite database read from the bytes of its file.
class SqliteFile {
public:
    explicit SqliteFile(std::string bytes);
    ~SqliteFile();
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;

    // The rows of a query, each column as text ("NULL" for NULL).
    std::vector<std::vector<std::string>> Rows(const std::string& sql) const;
    // The one value of a query.
    std::string Value(const std::string& sql) const;
    // A table's columns: name and declared type, in order.
    std::vector<std::pair<std::string, std::string>> Columns(const std::string& table) const;

private:
    std::string bytes_;
    sqlite3* db_ = nullptr;
};

// What Anki sorts and searches of a field: the field with its HTML tags
// removed and its character references decoded (a no-break space among
// decoded text becomes a blank).
std::string StrippedField(const std::string& html);

// Anki's checksum of a note's first field: the first 8 hex digits of the
// SHA-1 of the stripped field, read as a number.
std::uint32_t FirstFieldChecksum(const std::string& html);

// A note as Anki's text import takes it from a row.
struct TextNote {
    std::vector<std::string> fields; // the note type's fields, by position
    std::string deck;
    std::string guid;
    std::vector<std::string> tags;
};

// Anki's text file as an import into a collection whose note type has
// fieldCount fields would see it.
struct TextImport {
    std::map<std::string, std::string> headers; // by key, lower case
    char separator = 0;
    bool html = false;
    bool fieldsByName = false;        // a #columns header names columns: Anki maps fields by name
    std::vector<std::string> decks;   // the decks the deck column creates, in order
    std::vector<TextNote> notes;      // the notes added
    std::vector<std::size_t> dropped; // rows (from 1) whose first field is empty
};

TextImport ReadAnkiText(const std::string& text, std::size_t fieldCount);

// A deck name as Anki's decks/name.rs normalizes it when it creates a deck:
// each part between "::" composed (NFC), without ASCII control characters,
// trimmed of white space and colons, "blank" where nothing is left.
std::string AnkiNormalizedDeckName(const std::string& name);

// A note in a collection. Its id stays for its life: the learning progress
// of its cards hangs on it.
struct CollectionNote {
    std::int64_t id = 0;
    std::string guid;
    std::int64_t notetype = 0;
    std::int64_t mtime = 0; // seconds
    std::vector<std::string> fields;
    std::vector<std::string> tags;
    std::string deck;
    std::size_t cards = 0;
};

// What an import did, as Anki's import log counts it.
struct ImportLog {
    std::size_t added = 0, updated = 0, unchanged = 0, conflicting = 0;
};

// A collection into which packages and text files are imported one after the
// other by the matching rules of Anki's importers (rslib's
// import_export/package/apkg/import/notes.rs and import_export/text/import.rs):
// - a package's note whose GUID the collection has updates that note when
//   the note types' ids are equal and the package's note time is later;
//   with another note type it is a conflict and stays out; else it is new,
//   in the deck its card names (decks matched by name);
// - a text file's note whose GUID the collection has is, as its "if matches"
//   header (else the dialog's choice) says: "update current" updates the
//   note unless nothing changed (a conflict with another note type), "keep
//   current" and "keep both" leave it; a row's deck is found by its name
//   in any letter case, else created under Anki's normalized name (with "+"
//   where that name is taken).
class AnkiCollectionModel {
public:
    ImportLog ImportPackage(const std::string& package);
    ImportLog ImportText(const std::string& text, std::int64_t notetype, std::size_t fieldCount,
                         const std::string& dialogChoice = "keep current");

    const std::vector<CollectionNote>& Notes() const { return notes_; }
    const CollectionNote* ByGuid(const std::string& guid) const;
    // The notes whose first field is front.
    std::vector<const CollectionNote*> ByFront(const std::string& front) const;
    const std::vector<std::string>& Decks() const { return decks_; }
    // The description of a deck a package brought.
    std::string Description(const std::string& deck) const;

private:
    std::string DeckFor(const std::string& name);
    std::vector<CollectionNote> notes_;
    std::vector<std::string> decks_;
    std::map<std::string, std::string> descriptions_;
    std::int64_t nextId_ = 1;
    std::int64_t clock_ = 2'000'000'000; // the seconds of edits in the collection
};
