#include "text/anki_collection.h"

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// The tables of schema 11.
constexpr const char* kTables = R"(
create table col (id integer primary key, crt integer not null, mod integer not null,
  scm integer not null, ver integer not null, dty integer not null, usn integer not null,
  ls integer not null, conf text not null, models text not null, decks text not null,
  dconf text not null, tags text not null);
create table notes (id integer primary key, guid text not null, mid integer not null,
  mod integer not null, usn integer not null, tags text not null, flds text not null,
  sfld integer not null, csum integer not null, flags integer not null, data text not null);
create table cards (id integer primary key, nid integer not null, did integer not null,
  ord integer not null, mod integer not null, usn integer not null, type integer not null,
  queue integer not null, due integer not null, ivl integer not null, factor integer not null,
  reps integer not null, lapses integer not null, left integer not null, odue integer not null,
  odid integer not null, flags integer not null, data text not null);
create table revlog (id integer primary key, cid integer not null, usn integer not null,
  ease integer not null, ivl integer not null, lastIvl integer not null, factor integer not null,
  time integer not null, type integer not null);
create table graves (usn integer not null, oid integer not null, type integer not null);
)";

// The indexes that Anki keeps on them, made with the tables: a file's rows
// come in the order of these indexes' keys (usn 0, ids and dues counting
// up, a deck's cards together), so SQLite appends to each as it goes, for
// about 30% less work than sorting them at the end took, in pages a sixth
// emptier.
constexpr const char* kIndexes = R"(
create index ix_notes_usn on notes (usn);
create index ix_cards_usn on cards (usn);
create index ix_revlog_usn on revlog (usn);
create index ix_cards_nid on cards (nid);
create index ix_cards_sched on cards (did, queue, due);
create index ix_revlog_cid on revlog (cid);
)";
// The checksums come in no order: their index is sorted once the rows are in.
constexpr const char* kChecksumIndex = "create index ix_notes_csum on notes (csum)";

// Anki's default deck and deck options, which every collection has.
constexpr std::int64_t kDefaultDeckId = 1;
constexpr std::int64_t kDefaultOptionsId = 1;

[[noreturn]] void Fail(sqlite3* db)
{
    throw std::runtime_error(std::string("Die Anki-Sammlung lässt sich nicht bauen: ") + sqlite3_errmsg(db));
}

// An SQLite connection to a new file, written for speed: no journal and no
// syncs, since the file is thrown away unless it is complete; no locks
// around the connection, which one thread uses, nor around SQLite's memory,
// whose statistics nothing reads; pages of 32 KiB, which take a sixth less
// time than the default 4 KiB here and make the package about 5% larger;
// a page cache of 2 MiB, as the rows are written in order and each page
// once: a larger one only costs the time of fetching its fresh memory (8
// MiB took a tenth longer). Index sorts that outgrow SQLite's sort memory
// (250 pages) go to its temporary files, not to memory, which would grow
// with the notes of all files.
class Connection {
public:
    explicit Connection(const std::string& path)
    {
        // Refused, harmlessly, once SQLite has started.
        static const int memoryUncounted = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        (void)memoryUncounted;
        if (sqlite3_open_v2(path.c_str(), &db_,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr)
            != SQLITE_OK)
            Fail(db_);
        Execute("pragma page_size = 32768; pragma journal_mode = off; pragma synchronous = off; "
                "pragma locking_mode = exclusive; pragma cache_size = -2048");
    }
    ~Connection() { sqlite3_close(db_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* Handle() const { return db_; }

    void Execute(const char* sql)
    {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            Fail(db_);
    }

private:
    sqlite3* db_ = nullptr;
};

// An insert of one row, its values bound in column order.
class Insert {
public:
    Insert(Connection& db, const char* sql) : db_(db.Handle())
    {
        if (sqlite3_prepare_v2(db_, sql, -1, &statement_, nullptr) != SQLITE_OK)
            Fail(db_);
    }
    ~Insert() { sqlite3_finalize(statement_); }
    Insert(const Insert&) = delete;
    Insert& operator=(const Insert&) = delete;

    Insert& operator<<(std::int64_t value)
    {
        Check(sqlite3_bind_int64(statement_, ++column_, value));
        return *this;
    }
    // The text is bound, not copied: it must live until Run, so a temporary
    // is refused.
    Insert& operator<<(const std::string& value)
    {
        Check(sqlite3_bind_text(statement_, ++column_, value.data(), static_cast<int>(value.size()),
                                SQLITE_STATIC));
        return *this;
    }
    Insert& operator<<(std::string&&) = delete;

    void Run()
    {
        if (sqlite3_step(statement_) != SQLITE_DONE)
            Fail(db_);
        Check(sqlite3_reset(statement_));
        column_ = 0;
    }

private:
    void Check(int result)
    {
        if (result != SQLITE_OK)
            Fail(db_);
    }

    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
    int column_ = 0;
};

json Deck(std::int64_t id, const std::string& name, std::int64_t modified,
          const std::string& description = "")
{
    return {{"id", id},
            {"mod", modified},
            {"name", name},
            {"usn", 0},
            {"lrnToday", {0, 0}},
            {"revToday", {0, 0}},
            {"newToday", {0, 0}},
            {"timeToday", {0, 0}},
            {"collapsed", false},
            {"browserCollapsed", false},
            {"desc", description},
            {"dyn", 0},
            {"conf", kDefaultOptionsId},
            {"extendNew", 0},
            {"extendRev", 0}};
}

// Anki's default deck options, in the form of schema 11, with the keys that
// clients from before the Rust importer read too (separate, fuzz, minSpace).
json DefaultOptions()
{
    return {
        {"id", kDefaultOptionsId},
        {"mod", 0},
        {"name", "Default"},
        {"usn", 0},
        {"maxTaken", 60},
        {"autoplay", true},
        {"timer", 0},
        {"replayq", true},
        {"dyn", false},
        {"new",
         {{"bury", false},
          {"delays", {1.0, 10.0}},
          {"initialFactor", 2500},
          {"ints", {1, 4, 0}},
          {"order", 1},
          {"perDay", 20},
          {"separate", true}}},
        {"rev",
         {{"bury", false},
          {"ease4", 1.3},
          {"ivlFct", 1.0},
          {"maxIvl", 36500},
          {"perDay", 200},
          {"hardFactor", 1.2},
          {"fuzz", 0.05},
          {"minSpace", 1}}},
        {"lapse", {{"delays", {10.0}}, {"leechAction", 1}, {"leechFails", 8}, {"minInt", 1}, {"mult", 0.0}}}};
}

// The note type "Kartei": one card, front to back, in Anki's plain style;
// for both directions a second card, back to front.
json KarteiNotetype(AnkiDirections directions)
{
    json fields = json::array();
    for (std::size_t k = 0; k < std::size(kKarteiFields); ++k)
        fields.push_back({{"name", kKarteiFields[k]},
                          {"ord", k},
                          {"sticky", false},
                          {"rtl", false},
                          {"font", "Arial"},
                          {"size", 20},
                          {"media", json::array()}});
    const auto card = [](int ord, const std::string& question, const std::string& answer) {
        return json{{"name", "Karte " + std::to_string(ord + 1)},
                    {"ord", ord},
                    {"qfmt", "{{" + question + "}}"},
                    {"afmt", "{{FrontSide}}\n\n<hr id=answer>\n\n{{" + answer + "}}"},
                    {"bqfmt", ""},
                    {"bafmt", ""},
                    {"did", nullptr},
                    {"bfont", ""},
                    {"bsize", 0}};
    };
    const bool both = directions == AnkiDirections::Both;
    json cards = json::array({card(0, "Vorderseite", "Rückseite")});
    // Each card needs the field it asks: Vorderseite, or Rückseite.
    json required = json::array({json::array({0, "any", json::array({0})})});
    if (both) {
        cards.push_back(card(1, "Rückseite", "Vorderseite"));
        required.push_back(json::array({1, "any", json::array({1})}));
    }
    const std::int64_t id = both ? kKarteiBothNotetypeId : kKarteiNotetypeId;
    return {{"id", id},
            {"name", both ? "Kartei (beide Richtungen)" : "Kartei"},
            {"type", 0},
            {"mod", id / 1000},
            {"usn", 0},
            {"sortf", 0},
            {"did", kDefaultDeckId},
            {"tmpls", cards},
            {"flds", fields},
            {"css", ".card {\n  font-family: Arial;\n  font-size: 20px;\n  text-align: center;\n"
                    "  color: black;\n  background-color: white;\n}\n"},
            {"latexPre", "\\documentclass[12pt]{article}\n\\special{papersize=3in,5in}\n"
                         "\\usepackage[utf8]{inputenc}\n\\usepackage{amssymb,amsmath}\n\\pagestyle{empty}\n"
                         "\\setlength{\\parindent}{0in}\n\\begin{document}\n"},
            {"latexPost", "\\end{document}"},
            {"latexsvg", false},
            {"req", required},
            {"tags", json::array()},
            {"vers", json::array()}};
}

// The settings of a new collection, from Anki's schema 11.
json Settings(std::int64_t nextPosition, std::int64_t notetype)
{
    return {{"activeDecks", {kDefaultDeckId}},
            {"curDeck", kDefaultDeckId},
            {"newSpread", 0},
            {"collapseTime", 1200},
            {"timeLim", 0},
            {"estTimes", true},
            {"dueCounts", true},
            {"curModel", notetype},
            {"nextPos", nextPosition},
            {"sortType", "noteFld"},
            {"sortBackwards", false},
            {"addToCur", true},
            {"dayLearnFirst", false},
            {"schedVer", 1}};
}

// A note's fields as the notes table keeps them, in fields.
void Fields(const AnkiNote& note, std::string& fields)
{
    const char separator = '\x1f';
    fields = note.front;
    fields += separator;
    fields += note.back;
    for (const int number :
         {static_cast<int>(note.card->Nummer()), static_cast<int>(note.card->Gedreht),
          static_cast<int>(note.card->Vorn.Marke), static_cast<int>(note.card->Hinten.Marke)}) {
        fields += separator;
        fields += std::to_string(number);
    }
}

// The insert of a row into notes, rows times in one statement.
std::string NotesInsert(int rows)
{
    std::string sql = "insert into notes values ";
    for (int row = 0; row < rows; ++row)
        sql += row == 0 ? "(?, ?, ?, ?, 0, ?, ?, ?, ?, 0, '')" : ", (?, ?, ?, ?, 0, ?, ?, ?, ?, 0, '')";
    return sql;
}

// Notes go in by this many rows a statement: the statement's start and end
// are paid once for them, and SQLite's cursor stays at the table's end
// between them instead of seeking its place again. The notes' rows take a
// third less time so.
constexpr int kNoteBatch = 32;

} // namespace

namespace {

// The connection with the tables made and a transaction begun.
Connection& WithTables(Connection& connection)
{
    connection.Execute(kTables);
    connection.Execute(kIndexes);
    connection.Execute("begin");
    return connection;
}

} // namespace

struct AnkiCollection::Database {
    Connection connection;
    std::int64_t nowMs;
    std::int64_t records;
    AnkiDirections directions;
    json decks;
    std::map<std::string, std::int64_t> deckIds; // by name, folded as Anki compares them
    std::int64_t notes = 0;
    // A note's row, kept until its batch goes in.
    struct Row {
        std::int64_t id = 0;
        std::string guid, tags, fields, sortField;
        std::int64_t checksum = 0;
    };
    std::vector<Row> rows = std::vector<Row>(kNoteBatch);
    int waiting = 0;                           // rows not yet in
    Insert batch;                              // kNoteBatch notes
    Insert note;                               // one note
    Insert card;                               // a reverse card
    Insert cards;                              // the first cards of the notes from an id on
    std::int64_t cardsFrom = 0, cardsDeck = 0; // notes still without their first card

    // Puts the waiting notes into the table.
    void Flush()
    {
        const std::int64_t notetype
            = directions == AnkiDirections::Both ? kKarteiBothNotetypeId : kKarteiNotetypeId;
        const std::int64_t now = nowMs / 1000;
        Insert& insert = waiting == kNoteBatch ? batch : note;
        for (int k = 0; k < waiting; ++k) {
            const Row& row = rows[static_cast<std::size_t>(k)];
            insert << row.id << row.guid << notetype << now << row.tags << row.fields << row.sortField
                   << row.checksum;
            if (&insert == &note)
                note.Run();
        }
        if (&insert == &batch)
            batch.Run();
        waiting = 0;
    }

    // Gives the notes without their first card that card, in their deck, due
    // in the order of the notes.
    void FirstCards()
    {
        Flush();
        if (cardsFrom == 0)
            return;
        cards << cardsDeck << nowMs / 1000 << nowMs - records - 1 << cardsFrom;
        cards.Run();
        cardsFrom = 0;
    }

    Database(const std::string& path, std::int64_t now, std::int64_t bound, AnkiDirections sides)
        : connection(path),
          nowMs(now),
          records(bound),
          directions(sides),
          decks({{std::to_string(kDefaultDeckId), Deck(kDefaultDeckId, "Default", now / 1000)}}),
          batch(WithTables(connection), NotesInsert(kNoteBatch).c_str()),
          note(connection, NotesInsert(1).c_str()),
          card(connection,
               "insert into cards values (?, ?, ?, ?, ?, 0, 0, 0, ?, 0, 0, 0, 0, 0, 0, 0, 0, '')"),
          cards(connection,
                "insert into cards select id, id, ?, 0, ?, 0, 0, 0, id - ?, 0, 0, 0, 0, 0, 0, 0, 0, '' "
                "from notes where id >= ?")
    {
    }

    std::int64_t DeckId(const std::string& name, const std::string& description)
    {
        std::string folded = name;
        for (char& c : folded)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c + 0x20);
        const auto known = deckIds.find(folded);
        if (known != deckIds.end())
            return known->second;
        const std::int64_t id = kKarteiNotetypeId + 10 + static_cast<std::int64_t>(deckIds.size());
        deckIds[folded] = id;
        decks[std::to_string(id)] = Deck(id, name, nowMs / 1000, description);
        return id;
    }
};

AnkiCollection::AnkiCollection(const std::string& path, std::int64_t nowMs, std::uint64_t records,
                               AnkiDirections directions)
    : db_(std::make_unique<Database>(path, nowMs, static_cast<std::int64_t>(records), directions))
{
}

AnkiCollection::~AnkiCollection() = default;

std::int64_t AnkiCollection::AddDeck(const AnkiDeck& deck)
{
    // Parents before their children, each once.
    for (std::size_t end = deck.name.find("::"); end != std::string::npos;
         end = deck.name.find("::", end + 2))
        db_->DeckId(deck.name.substr(0, end), "");
    return db_->DeckId(deck.name, deck.description);
}

void AnkiCollection::AddNote(std::int64_t deck, const AnkiNote& note, const std::string& tags)
{
    Database& db = *db_;
    // Ids count up to just before now; new cards are due in the order of the files.
    const std::int64_t id = db.nowMs - db.records + db.notes;
    // The first cards come in one statement per deck, once its notes are in.
    if (db.cardsFrom != 0 && db.cardsDeck != deck)
        db.FirstCards();
    if (db.cardsFrom == 0) {
        db.cardsFrom = id;
        db.cardsDeck = deck;
    }
    Database::Row& row = db.rows[static_cast<std::size_t>(db.waiting)];
    row.id = id;
    row.guid = note.guid;
    row.tags = tags;
    Fields(note, row.fields);
    row.sortField = AnkiSortField(note.front);
    row.checksum = AnkiChecksum(row.sortField);
    if (++db.waiting == kNoteBatch)
        db.Flush();
    ++db.notes;

    // The reverse card asks the back: none where the back is empty, as Anki makes none.
    if (db.directions == AnkiDirections::Both && !note.back.empty()) {
        db.card << id - db.records << id << deck << 1 << db.nowMs / 1000 << db.notes;
        db.card.Run();
    }
}

void AnkiCollection::Finish()
{
    Connection& connection = db_->connection;
    db_->FirstCards();
    const std::int64_t nowMs = db_->nowMs;
    const std::int64_t now = nowMs / 1000;
    const AnkiDirections directions = db_->directions;
    const std::int64_t notetype
        = directions == AnkiDirections::Both ? kKarteiBothNotetypeId : kKarteiNotetypeId;
    {
        Insert col(connection, "insert into col values (1, ?, ?, ?, 11, 0, 0, 0, ?, ?, ?, ?, '{}')");
        const std::string settings = Settings(db_->notes + 1, notetype).dump();
        const std::string notetypes = json{{std::to_string(notetype), KarteiNotetype(directions)}}.dump();
        const std::string decks = db_->decks.dump();
        const std::string options = json{{std::to_string(kDefaultOptionsId), DefaultOptions()}}.dump();
        col << now - now % 86400 << nowMs << nowMs << settings << notetypes << decks << options;
        col.Run();
    }
    connection.Execute(kChecksumIndex);
    connection.Execute("commit");
    db_.reset();
}
