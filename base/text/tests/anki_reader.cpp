/*
 * Unpacks Anki packages and text exports for tests and models in memory what importing them does
 * to a collection. ZipEntries turns an archive into name and content pairs, SqliteFile queries the
 * database found among them, and ReadAnkiText splits a text file into headers, decks and notes.
 * AnkiCollectionModel takes both kinds of import, files notes through DeckFor and matches them by
 * GUID. Its notes, decks, descriptions, id counter and clock carry over from one import to the
 * next, so the order of imports matters. Archive, SQL and Unicode errors are reported as
 * GoogleTest failures that do not stop the run.
 */
#include "anki_reader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>
#include <websocketpp/sha1/sha1.hpp>
#include <zip.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <set>

// Reads the whole archive into memory, keyed by entry name. If the archive does not open, the test
// fails and the map comes back empty, so a caller that uses at() on it then gets
// std::out_of_range.
std::map<std::string, std::string> ZipEntries(const std::string& zipBytes)
{
    std::map<std::string, std::string> entries;
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer, which stays the caller's. The archive reads from
    // zipBytes in place, so it must be closed before this function returns.
    zip_source_t* source = zip_source_buffer_create(zipBytes.data(), zipBytes.size(), 0, &error);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
    if (!archive) {
        ADD_FAILURE() << "no zip: " << zip_error_strerror(&error);
        // A successful open hands the source to the archive, and zip_close releases it. After a
        // failed open it still belongs to this function and has to be freed here.
        zip_source_free(source);
        zip_error_fini(&error);
        return entries;
    }
    for (zip_int64_t k = 0; k < zip_get_num_entries(archive, 0); ++k) {
        zip_stat_t stat;
        zip_stat_index(archive, static_cast<zip_uint64_t>(k), 0, &stat);
        // The buffer takes its size from the directory entry, and the read below must deliver
        // exactly that many bytes.
        std::string bytes(stat.size, '\0');
        zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(k), 0);
        EXPECT_EQ(zip_fread(file, bytes.data(), bytes.size()), static_cast<zip_int64_t>(bytes.size()));
        zip_fclose(file);
        entries[stat.name] = bytes;
    }
    zip_close(archive);
    zip_error_fini(&error);
    return entries;
}

// Opens the database straight from memory. SQLite works on the buffer of bytes_ without copying it
// and, as no free-on-close flag is passed, does not own it, so bytes_ must stay unchanged in place
// for as long as db_ is open.
SqliteFile::SqliteFile(std::string bytes) : bytes_(std::move(bytes))
{
    sqlite3_open(":memory:", &db_);
    const int result
        = sqlite3_deserialize(db_, "main", reinterpret_cast<unsigned char*>(bytes_.data()),
                              static_cast<sqlite3_int64>(bytes_.size()),
                              static_cast<sqlite3_int64>(bytes_.size()), SQLITE_DESERIALIZE_READONLY);
    EXPECT_EQ(result, SQLITE_OK) << sqlite3_errmsg(db_);
    // A sound database answers with the single row "ok". Several problem rows turn into Value's
    // placeholder text, which fails the comparison as well.
    EXPECT_EQ(Value("pragma integrity_check"), "ok");
}

SqliteFile::~SqliteFile()
{
    // The destructor's body runs before the members are destroyed, so the connection is closed
    // while its buffer still exists.
    sqlite3_close(db_);
}

// Runs one statement and returns its result as text, whatever the column types. A statement that
// does not compile fails the test and gives no rows, which looks to the caller like an empty
// result.
std::vector<std::vector<std::string>> SqliteFile::Rows(const std::string& sql) const
{
    std::vector<std::vector<std::string>> rows;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
        return rows;
    }
    while (sqlite3_step(statement) == SQLITE_ROW) {
        std::vector<std::string>& row = rows.emplace_back();
        for (int k = 0; k < sqlite3_column_count(statement); ++k) {
            // The text is fetched before its length because sqlite3_column_bytes then counts the
            // bytes of that converted text. Using the length keeps embedded zero bytes. An SQL
            // NULL becomes the word "NULL", the same as a stored string of that spelling.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, k));
            row.push_back(
                text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, k)))
                     : "NULL");
        }
    }
    sqlite3_finalize(statement);
    return rows;
}

// For queries that should give one row with one column. Any other shape, including the empty
// result of a failed statement, gives the placeholder, so a comparison in a test shows what went
// wrong.
std::string SqliteFile::Value(const std::string& sql) const
{
    const auto rows = Rows(sql);
    return rows.size() == 1 && rows[0].size() == 1 ? rows[0][0] : "(not one value)";
}

std::vector<std::pair<std::string, std::string>> SqliteFile::Columns(const std::string& table) const
{
    std::vector<std::pair<std::string, std::string>> columns;
    // A table_info row starts with the column's position, name and declared type, hence the
    // indexes 1 and 2.
    for (const auto& row : Rows("pragma table_info(" + table + ")"))
        columns.emplace_back(row[1], row[2]);
    return columns;
}

namespace {

// Chooses the sequence length by the size of the code point, then puts six bits into each
// continuation byte. For example 0xA0 is below 0x800 and gives 0xC0 | 2 and 0x80 | 0x20, the bytes
// C2 A0.
void AppendUtf8(std::string& out, std::uint32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

// Works in three passes: drop tags, decode entities, turn no-break spaces into blanks. Tags must
// go first, since "&lt;b&gt;" decodes to the text "<b>", which would otherwise be removed as a
// tag.
std::string StrippedField(const std::string& html)
{
    std::string text;
    for (std::size_t k = 0; k < html.size(); ++k) {
        if (html[k] == '<') {
            const std::size_t end = html.find('>', k);
            // A "<" with no ">" after it is no tag and stays in the text.
            if (end != std::string::npos) {
                k = end;
                continue;
            }
        }
        text += html[k];
    }
    // Text without an ampersand leaves here, so a literal U+00A0 in it is kept. The blanking
    // further down applies just to text that went through decoding.
    if (text.find('&') == std::string::npos)
        return text;
    static const std::map<std::string, std::uint32_t> kNamed
        = {{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}, {"nbsp", 0xA0}};
    std::string decoded;
    for (std::size_t k = 0; k < text.size(); ++k) {
        // The name runs to the next semicolon, however far away. If it is unknown, the ampersand
        // is kept and the scan moves on by one character, so an entity inside that stretch is
        // still found: "&x&amp;" gives "&x&".
        const std::size_t end = text.find(';', k);
        if (text[k] == '&' && end != std::string::npos) {
            const std::string name = text.substr(k + 1, end - k - 1);
            std::uint32_t c = 0;
            bool known = false;
            if (name.size() > 1 && name[0] == '#') {
                const bool hex = name[1] == 'x' || name[1] == 'X';
                const char* first = name.data() + (hex ? 2 : 1);
                // The number counts if parsing stops exactly at the name's end, so "#12z" is not
                // an entity and stays as written.
                known = std::from_chars(first, name.data() + name.size(), c, hex ? 16 : 10).ptr
                        == name.data() + name.size();
            } else if (kNamed.contains(name)) {
                c = kNamed.at(name);
                known = true;
            }
            if (known) {
                AppendUtf8(decoded, c);
                k = end;
                continue;
            }
        }
        decoded += text[k];
    }
    std::string blanked;
    for (std::size_t k = 0; k < decoded.size(); ++k) {
        // The no-break space is two bytes in UTF-8, so the extra increment skips the second one
        // and a single blank replaces both.
        if (decoded.compare(k, 2, "\xC2\xA0") == 0) {
            blanked += ' ';
            ++k;
        } else {
            blanked += decoded[k];
        }
    }
    return blanked;
}

// The first four bytes of the SHA-1 of the stripped text, read as a big-endian number. Digest
// bytes 00 00 01 02 become "00000102" and so 258. The hex buffer holds eight digits and the
// terminator.
std::uint32_t FirstFieldChecksum(const std::string& html)
{
    const std::string stripped = StrippedField(html);
    std::uint8_t digest[20];
    websocketpp::sha1::calc(stripped.data(), stripped.size(), digest);
    char hex[9];
    std::snprintf(hex, sizeof hex, "%02x%02x%02x%02x", digest[0], digest[1], digest[2], digest[3]);
    return static_cast<std::uint32_t>(std::stoul(hex, nullptr, 16));
}

namespace {

// The rows of a CSV text as Anki's text import reads them: fields split at
// the separator, a field that starts with a quote runs to its closing quote
// (doubled quotes inside), and a line starting with "#" is a comment.
std::vector<std::vector<std::string>> CsvRows(const std::string& text, char separator)
{
    std::vector<std::vector<std::string>> rows;
    std::size_t k = 0;
    while (k < text.size()) {
        // Tested just at the start of a row, so a "#" inside a later field or on a continued line
        // of a quoted field is ordinary text.
        if (text[k] == '#') {
            const std::size_t end = text.find('\n', k);
            k = end == std::string::npos ? text.size() : end + 1;
            continue;
        }
        std::vector<std::string>& row = rows.emplace_back();
        for (;;) {
            std::string field;
            if (k < text.size() && text[k] == '"') {
                // Separators and line breaks inside the quotes belong to the field. At a doubled
                // quote one is added and both are passed: "a""b" in the file reads as a"b.
                for (++k; k < text.size(); ++k) {
                    if (text[k] == '"' && k + 1 < text.size() && text[k + 1] == '"')
                        field += text[k++];
                    else if (text[k] == '"')
                        break;
                    else
                        field += text[k];
                }
                ++k;
            }
            // Takes an unquoted field whole, and after a closing quote whatever stands before the
            // next separator, which is joined to the quoted part.
            while (k < text.size() && text[k] != separator && text[k] != '\n')
                field += text[k++];
            // Drops the carriage return of a CRLF line end. One in front of a separator is part of
            // the field and stays.
            if (!field.empty() && field.back() == '\r' && (k == text.size() || text[k] == '\n'))
                field.pop_back();
            row.push_back(field);
            if (k < text.size() && text[k] == separator) {
                // Going round again after a separator means that a line ending in one still gets
                // its last, empty field.
                ++k;
                continue;
            }
            ++k; // the line's end
            break;
        }
    }
    return rows;
}

// Column numbers in the headers count from 1, so 0 can stand for a missing header. A value that
// does not start with a number makes std::stoul throw.
std::size_t Column(const std::map<std::string, std::string>& headers, const std::string& key)
{
    const auto header = headers.find(key);
    return header == headers.end() ? 0 : std::stoul(header->second);
}

// True if the whole text is an integer with an optional sign. std::from_chars takes no leading
// plus, so it is skipped first. Just the stopping point is checked, so a run of digits too long
// for long long still counts as a number.
bool IsNumber(const std::string& text)
{
    long long number = 0;
    const char* first = text.data() + (!text.empty() && text[0] == '+' ? 1 : 0);
    return !text.empty()
           && std::from_chars(first, text.data() + text.size(), number).ptr == text.data() + text.size();
}

} // namespace

// Reads the headers first, because they decide the separator and the meaning of the columns, then
// splits the rows and builds a note from each. fieldCount must be at least 1, as the first field
// decides whether a row is kept.
TextImport ReadAnkiText(const std::string& text, std::size_t fieldCount)
{
    TextImport import;
    // The headers: "#key:value" lines at the top of the file.
    for (std::size_t start = 0; start < text.size() && text[start] == '#';) {
        std::size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end;
        const std::string line = text.substr(start + 1, end - start - 1);
        const std::size_t colon = line.find(':');
        // A "#" line without a colon is a plain comment: it adds no header but does not end the
        // header block either.
        if (colon != std::string::npos) {
            std::string key = line.substr(0, colon);
            // A key of nothing but blanks ends up empty: the first erase then removes everything,
            // and the second gets npos + 1, which is 0. Values are kept untrimmed.
            key.erase(0, key.find_first_not_of(' '));
            key.erase(key.find_last_not_of(' ') + 1);
            std::transform(key.begin(), key.end(), key.begin(),
                           [](unsigned char c) { return std::tolower(c); });
            import.headers[key] = line.substr(colon + 1);
        }
        start = end + 1;
    }
    // A tab may be given by name or as the character itself. Without this header, or with a value
    // not listed below, the separator is a semicolon.
    const std::string separator = import.headers["separator"];
    import.separator = separator == "tab" || separator == "\t" ? '\t' : separator == "comma" ? ',' : ';';
    import.html = import.headers["html"] == "true";
    const std::size_t deckColumn = Column(import.headers, "deck column");
    const std::size_t guidColumn = Column(import.headers, "guid column");
    const std::size_t tagsColumn = Column(import.headers, "tags column");
    // A missing header puts 0 in the set, which excludes nothing because columns are counted from
    // 1.
    const std::set<std::size_t> meta = {deckColumn, guidColumn, tagsColumn};

    const auto rows = CsvRows(text, import.separator);
    if (import.headers.contains("columns")) {
        // The label list is split like a data row. One label with text is enough to set the flag;
        // a list of empty labels leaves it false.
        const auto labels = CsvRows(import.headers["columns"], import.separator);
        import.fieldsByName = !labels.empty()
                              && std::any_of(labels[0].begin(), labels[0].end(),
                                             [](const std::string& label) { return !label.empty();
    });
}
// Without column names the note type's fields take the columns that are
// no deck, GUID or tags, in order; the first row says how many there are.
std::vector<std::size_t> fieldColumns;
// With the deck in column 1, two fields and a first row of four cells, the fields take columns 2
// and 3, and column 4 is left over.
for (std::size_t column = 1; !rows.empty() && column <= rows[0].size(); ++column)
    if (!meta.contains(column) && fieldColumns.size() < fieldCount)
        fieldColumns.push_back(column);

// Gives an empty string for column 0, a missing header, and for a row too short to have the
// column.
const auto cell = [](const std::vector<std::string>& row, std::size_t column) {
    return column > 0 && column <= row.size() ? row[column - 1] : std::string();
};
for (std::size_t k = 0; k < rows.size(); ++k) {
    TextNote note;
    for (const std::size_t column : fieldColumns)
        note.fields.push_back(cell(rows[k], column));
    // Pads with empty fields when the first row had too few columns, so a kept note has exactly
    // fieldCount fields.
    note.fields.resize(fieldCount);
    // A row without a first field makes no note, and its deck is not listed. The recorded number
    // counts rows from 1, not lines: comment lines are left out, and a quoted field with line
    // breaks is part of one row.
    if (note.fields[0].empty()) {
        import.dropped.push_back(k + 1);
        continue;
    }
    note.deck = cell(rows[k], deckColumn);
    note.guid = cell(rows[k], guidColumn);
    std::string tags = cell(rows[k], tagsColumn);
    for (std::size_t start = tags.find_first_not_of(' '); start != std::string::npos;) {
        const std::size_t end = tags.find(' ', start);
        note.tags.push_back(tags.substr(start, end - start));
        start = end == std::string::npos ? end : tags.find_first_not_of(' ', end);
    }
    // A deck column that reads as a number names a deck by its id, and
    // Anki creates no deck for an id.
    if (!note.deck.empty() && !IsNumber(note.deck)
        && std::find(import.decks.begin(), import.decks.end(), note.deck) == import.decks.end())
        import.decks.push_back(note.deck);
    import.notes.push_back(note);
}
return import;
}

// Normalizes each part between "::" on its own and joins them again. "A:::B" splits into "A" and
// ":B" and gives "A::B", while "A::::B" has an empty middle part and gives "A::blank::B".
std::string AnkiNormalizedDeckName(const std::string& name)
{
    const auto part = [](const std::string& text) {
        UErrorCode status = U_ZERO_ERROR;
        const UNormalizer2* nfc = unorm2_getNFCInstance(&status);
        // UTF-16 never needs more units than UTF-8 has bytes. Below, composing can grow the text
        // at most threefold, and one UTF-16 unit takes at most three bytes in UTF-8, so the
        // buffers fit without a sizing call.
        std::u16string wide(text.size() + 1, u'\0');
        int32_t length = 0;
        u_strFromUTF8(reinterpret_cast<UChar*>(wide.data()), static_cast<int32_t>(wide.size()), &length,
                      text.data(), static_cast<int32_t>(text.size()), &status);
        std::u16string composed(wide.size() * 3 + 1, u'\0');
        const int32_t composedLength = unorm2_normalize(nfc, reinterpret_cast<const UChar*>(wide.data()),
                                                        length, reinterpret_cast<UChar*>(composed.data()),
                                                        static_cast<int32_t>(composed.size()), &status);
        std::string out(static_cast<std::size_t>(composedLength) * 3 + 1, '\0');
        u_strToUTF8(out.data(), static_cast<int32_t>(out.size()), &length,
                    reinterpret_cast<const UChar*>(composed.data()), composedLength, &status);
        // ICU functions do nothing once status holds an error, so this one check covers the whole
        // chain of calls.
        EXPECT_TRUE(U_SUCCESS(status)) << text;
        out.resize(static_cast<std::size_t>(length));
        // The cast keeps bytes from 0x80 up, the parts of multi-byte characters, from comparing as
        // negative and being erased.
        std::erase_if(out, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
        // White space as Rust's char::is_whitespace, in UTF-8, and colons.
        static const char* const kBlanks[] = {" ",
                                              "\t",
                                              "\n",
                                              "\v",
                                              "\f",
                                              "\r",
                                              ":",
                                              "\xC2\x85",
                                              "\xC2\xA0",
                                              "\xE1\x9A\x80",
                                              "\xE2\x80\xA8",
                                              "\xE2\x80\xA9",
                                              "\xE2\x80\xAF",
                                              "\xE2\x81\x9F",
                                              "\xE3\x80\x80"};
        // Repeats until a pass removes nothing, because blanks and colons can alternate. For " :
        // a" the first pass takes the blank and the colon, the second the remaining blank, and the
        // third ends the loop.
        for (bool trimmed = true; trimmed;) {
            trimmed = false;
            for (std::string blank : kBlanks) {
                if (out.starts_with(blank)) {
                    out.erase(0, blank.size());
                    trimmed = true;
                }
                if (out.ends_with(blank)) {
                    out.erase(out.size() - blank.size());
                    trimmed = true;
                }
            }
            for (char c = '\x80'; c <= '\x8A' && out.size() >= 3; ++c) { // U+2000 to U+200A
                if (out.compare(0, 2, "\xE2\x80") == 0 && out[2] == c) {
                    out.erase(0, 3);
                    trimmed = true;
                }
                // The size is tested again since the front may just have been cut.
                if (out.size() >= 3 && out.compare(out.size() - 3, 2, "\xE2\x80") == 0 && out.back() == c) {
                    out.erase(out.size() - 3);
                    trimmed = true;
                }
            }
        }
        return out.empty() ? std::string("blank") : out;
    };
    std::string normalized;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = name.find("::", start);
        normalized += part(name.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos)
            return normalized;
        normalized += "::";
        start = end + 2;
    }
}

namespace {

// Anki compares deck names as UniCase does: here, folding ASCII and the
// Latin-1 letters that card files have.
std::string FoldedName(const std::string& name)
{
    std::string folded;
    for (std::size_t k = 0; k < name.size(); ++k) {
        const auto c = static_cast<unsigned char>(name[k]);
        if (c >= 'A' && c <= 'Z') {
            // In UTF-8 these capitals are C3 80 to C3 9E, and their small letters lie 0x20 higher:
            // C3 89 becomes C3 A9. C3 97 is the multiplication sign, which has no case.
            folded += static_cast<char>(c + 0x20);
        } else if (c == 0xC3 && k + 1 < name.size()) {
            const auto next = static_cast<unsigned char>(name[k + 1]);
            folded += name[k];
            folded += static_cast<char>(next >= 0x80 && next <= 0x9E && next != 0x97 ? next + 0x20 : next);
            ++k;
        } else {
            folded += name[k];
        }
    }
    return folded;
}

// Splits at blanks, and a run of blanks counts as one, so no empty words arise.
std::vector<std::string> Words(const std::string& text)
{
    std::vector<std::string> words;
    for (std::size_t start = text.find_first_not_of(' '); start != std::string::npos;) {
        const std::size_t end = text.find(' ', start);
        words.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? end : text.find_first_not_of(' ', end);
    }
    return words;
}

} // namespace

// Returns the stored spelling of a deck that matches apart from case, or else creates one. The
// lookup takes the name as given and normalizes afterwards, so the result can clash with an
// existing deck and gets "+" until it is free: with "Verbs" present, " verbs" becomes "verbs+".
std::string AnkiCollectionModel::DeckFor(const std::string& name)
{
    for (const std::string& deck : decks_)
        if (FoldedName(deck) == FoldedName(name))
            return deck;
    std::string created = AnkiNormalizedDeckName(name);
    const auto taken = [&] {
        return std::any_of(decks_.begin(), decks_.end(),
                           [&](const std::string& deck) { return FoldedName(deck) == FoldedName(created); });
    };
    while (taken())
        created += "+";
    decks_.push_back(created);
    return created;
}

// The pointer leads into notes_, so do not keep it across an import, which rewrites notes in place
// and appends new ones.
const CollectionNote* AnkiCollectionModel::ByGuid(const std::string& guid) const
{
    for (const CollectionNote& note : notes_)
        if (note.guid == guid)
            return &note;
    return nullptr;
}

// Compares the first field exactly as stored, markup and case included. The pointers are subject
// to the same limit as ByGuid's.
std::vector<const CollectionNote*> AnkiCollectionModel::ByFront(const std::string& front) const
{
    std::vector<const CollectionNote*> found;
    for (const CollectionNote& note : notes_)
        if (!note.fields.empty() && note.fields[0] == front)
            found.push_back(&note);
    return found;
}

std::string AnkiCollectionModel::Description(const std::string& deck) const
{
    const auto found = descriptions_.find(deck);
    return found == descriptions_.end() ? std::string() : found->second;
}

// Brings in the decks first, then the notes in id order. Each note raises exactly one counter of
// the log.
ImportLog AnkiCollectionModel::ImportPackage(const std::string& package)
{
    ImportLog log;
    const SqliteFile db(ZipEntries(package).at("collection.anki2"));
    const nlohmann::json decks = nlohmann::json::parse(db.Value("select decks from col"));
    const nlohmann::json models = nlohmann::json::parse(db.Value("select models from col"));
    std::map<std::string, std::string> deckNames; // by id
    for (const auto& [id, deck] : decks.items()) {
        const std::string name = deck.at("name");
        // Recorded before "Default" is skipped, since notes may lie in that deck. It is then
        // created by the first such note and not by the deck list.
        deckNames[id] = name;
        if (name == "Default")
            continue;
        // Decks are matched by name; a new one is added as it is named.
        const std::string target = DeckFor(name);
        // An empty description leaves one from an earlier import in place.
        if (!deck.at("desc").get<std::string>().empty())
            descriptions_[target] = deck.at("desc");
    }
    // A note's deck is that of its card with the lowest ord. A note without cards would give
    // "NULL" there, for which the deckNames lookup throws, so the package must have a card for
    // each note.
    for (const auto& row :
         db.Rows("select n.guid, n.mid, n.mod, n.flds, n.tags, "
                 "(select did from cards c where c.nid = n.id order by ord limit 1), "
                 "(select count(*) from cards c where c.nid = n.id) from notes n order by n.id")) {
        EXPECT_TRUE(models.contains(row[1])) << "a note of an unknown note type";
        CollectionNote incoming;
        incoming.guid = row[0];
        incoming.notetype = std::stoll(row[1]);
        incoming.mtime = std::stoll(row[2]);
        // Starting with one empty field makes n separators give n + 1 fields, with empty ones in
        // the middle or at the end kept.
        incoming.fields.emplace_back();
        for (const char c : row[3]) {
            if (c == '\x1f')
                incoming.fields.emplace_back();
            else
                incoming.fields.back() += c;
        }
        incoming.tags = Words(row[4]);
        incoming.deck = DeckFor(deckNames.at(row[5]));
        incoming.cards = std::stoul(row[6]);
        auto existing = std::find_if(notes_.begin(), notes_.end(),
                                     [&](const CollectionNote& note) { return note.guid == incoming.guid; });
        if (existing == notes_.end()) {
            incoming.id = nextId_++;
            notes_.push_back(incoming);
            ++log.added;
        } else if (existing->notetype != incoming.notetype) {
            ++log.conflicting;
        } else if (existing->mtime < incoming.mtime) {
            // The note's cards stay where they are, with their progress.
            existing->fields = incoming.fields;
            existing->tags = incoming.tags;
            existing->mtime = incoming.mtime;
            ++log.updated;
        } else {
            ++log.unchanged;
        }
    }
    return log;
}

// Each row that ReadAnkiText kept raises exactly one counter; the rows it dropped do not appear in
// the log.
ImportLog AnkiCollectionModel::ImportText(const std::string& text, std::int64_t notetype,
                                          std::size_t fieldCount, const std::string& dialogChoice)
{
    ImportLog log;
    TextImport import = ReadAnkiText(text, fieldCount);
    const auto header = import.headers.find("if matches");
    // The file's own header wins over the choice made in the dialog, which applies just when the
    // header is absent.
    const std::string choice = header == import.headers.end() ? dialogChoice : header->second;
    for (const TextNote& row : import.notes) {
        // Runs before the GUID is looked up, so a row can create a deck even if its note exists
        // already. The existing note stays in its old deck.
        const std::string deck = DeckFor(row.deck);
        auto existing = std::find_if(notes_.begin(), notes_.end(),
                                     [&](const CollectionNote& note) { return note.guid == row.guid; });
        if (existing == notes_.end()) {
            // The values are given by position and must follow the member order of CollectionNote.
            // The modification time comes from the model's own counter, and a package later
            // replaces this note's content just if its time is higher.
            notes_.push_back({nextId_++, row.guid, notetype, ++clock_, row.fields, row.tags, deck, 1});
            ++log.added;
        } else if (choice != "update current") {
            // This test comes before the note type is compared, so conflicts are counted just when
            // updating was chosen.
            ++log.unchanged;
        } else if (existing->notetype != notetype) {
            ++log.conflicting;
        } else if (existing->fields == row.fields && existing->tags == row.tags) {
            // Equal content leaves the clock and the note's time untouched, so importing the same
            // text again does not make the note look newer.
            ++log.unchanged;
        } else {
            existing->fields = row.fields;
            existing->tags = row.tags;
            existing->mtime = ++clock_;
            ++log.updated;
        }
    }
    return log;
}
