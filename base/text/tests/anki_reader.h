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
