#include "text/anki_collection.h"

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <map>
#include <stdexcept>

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

// The indexes that Anki keeps on them, made once the rows are in.
constexpr const char* kIndexes = R"(
create index ix_notes_usn on notes (usn);
create index ix_cards_usn on cards (usn);
create index ix_revlog_usn on revlog (usn);
create index ix_cards_nid on cards (nid);
create index ix_cards_sched on cards (did, queue, due);
create index ix_revlog_cid on revlog (cid);
create index ix_notes_csum on notes (csum);
)";

// Anki's default deck and deck options, which every collection has.
constexpr std::int64_t kDefaultDeckId = 1;
constexpr std::int64_t kDefaultOptionsId = 1;

[[noreturn]] void Fail(sqlite3* db)
{
    throw std::runtime_error(std::string("Die Anki-Sammlung lässt sich nicht bauen: ") + sqlite3_errmsg(db));
}

class Database {
public:
    Database()
    {
        if (sqlite3_open(":memory:", &db_) != SQLITE_OK)
            Fail(db_);
    }
    ~Database() { sqlite3_close(db_); }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    sqlite3* Handle() const { return db_; }

    void Execute(const char* sql)
    {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            Fail(db_);
    }

    // The database as the bytes of its file.
    std::string Bytes()
    {
        sqlite3_int64 size = 0;
        unsigned char* data = sqlite3_serialize(db_, "main", &size, 0);
        if (!data)
            Fail(db_);
        std::string bytes(reinterpret_cast<const char*>(data), static_cast<std::size_t>(size));
        sqlite3_free(data);
        return bytes;
    }

private:
    sqlite3* db_ = nullptr;
};

// An insert of one row, its values bound in column order.
class Insert {
public:
    Insert(Database& db, const char* sql) : db_(db.Handle())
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
    Insert& operator<<(const std::string& value)
    {
        Check(sqlite3_bind_text(statement_, ++column_, value.data(), static_cast<int>(value.size()),
                                SQLITE_TRANSIENT));
        return *this;
    }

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

json Deck(std::int64_t id, const std::string& name, std::int64_t modified)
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
            {"desc", ""},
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

// The note type "Kartei": one card, front to back, in Anki's plain style.
json KarteiNotetype()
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
    const json card = {{"name", "Karte 1"},
                       {"ord", 0},
                       {"qfmt", "{{Vorderseite}}"},
                       {"afmt", "{{FrontSide}}\n\n<hr id=answer>\n\n{{Rückseite}}"},
                       {"bqfmt", ""},
                       {"bafmt", ""},
                       {"did", nullptr},
                       {"bfont", ""},
                       {"bsize", 0}};
    return {{"id", kKarteiNotetypeId},
            {"name", "Kartei"},
            {"type", 0},
            {"mod", kKarteiNotetypeId / 1000},
            {"usn", 0},
            {"sortf", 0},
            {"did", kDefaultDeckId},
            {"tmpls", json::array({card})},
            {"flds", fields},
            {"css", ".card {\n  font-family: Arial;\n  font-size: 20px;\n  text-align: center;\n"
                    "  color: black;\n  background-color: white;\n}\n"},
            {"latexPre", "\\documentclass[12pt]{article}\n\\special{papersize=3in,5in}\n"
                         "\\usepackage[utf8]{inputenc}\n\\usepackage{amssymb,amsmath}\n\\pagestyle{empty}\n"
                         "\\setlength{\\parindent}{0in}\n\\begin{document}\n"},
            {"latexPost", "\\end{document}"},
            {"latexsvg", false},
            // The card needs the first field, Vorderseite.
            {"req", json::array({json::array({0, "any", json::array({0})})})},
            {"tags", json::array()},
            {"vers", json::array()}};
}

// The settings of a new collection, from Anki's schema 11.
json Settings(std::int64_t nextPosition)
{
    return {{"activeDecks", {kDefaultDeckId}},
            {"curDeck", kDefaultDeckId},
            {"newSpread", 0},
            {"collapseTime", 1200},
            {"timeLim", 0},
            {"estTimes", true},
            {"dueCounts", true},
            {"curModel", kKarteiNotetypeId},
            {"nextPos", nextPosition},
            {"sortType", "noteFld"},
            {"sortBackwards", false},
            {"addToCur", true},
            {"dayLearnFirst", false},
            {"schedVer", 1}};
}

std::string Fields(const AnkiNote& note)
{
    const char separator = '\x1f';
    return note.front + separator + note.back + separator + std::to_string(note.card->Nummer()) + separator
           + std::to_string(note.card->Gedreht) + separator + std::to_string(note.card->Vorn.Marke)
           + separator + std::to_string(note.card->Hinten.Marke);
}

} // namespace

std::string AnkiCollection(const std::vector<AnkiDeck>& decks, std::int64_t nowMs)
{
    const std::int64_t now = nowMs / 1000;

    // Decks by name, parents before their children, each once.
    std::map<std::string, std::int64_t> deckIds;
    json deckTable = {{std::to_string(kDefaultDeckId), Deck(kDefaultDeckId, "Default", now)}};
    const auto addDeck = [&](const std::string& name) {
        if (deckIds.contains(name))
            return;
        const std::int64_t id = kKarteiNotetypeId + 1 + static_cast<std::int64_t>(deckIds.size());
        deckIds[name] = id;
        deckTable[std::to_string(id)] = Deck(id, name, now);
    };
    for (const AnkiDeck& deck : decks) {
        for (std::size_t end = deck.name.find("::"); end != std::string::npos;
             end = deck.name.find("::", end + 2))
            addDeck(deck.name.substr(0, end));
        addDeck(deck.name);
    }

    std::vector<std::vector<AnkiNote>> notes;
    std::int64_t count = 0;
    for (const AnkiDeck& deck : decks) {
        notes.push_back(AnkiNotes(deck));
        count += static_cast<std::int64_t>(notes.back().size());
    }

    Database db;
    db.Execute(kTables);
    db.Execute("begin");
    Insert col(db, "insert into col values (1, ?, ?, ?, 11, 0, 0, 0, ?, ?, ?, ?, '{}')");
    col << now - now % 86400 << nowMs << nowMs << Settings(count + 1).dump()
        << json{{std::to_string(kKarteiNotetypeId), KarteiNotetype()}}.dump() << deckTable.dump()
        << json{{std::to_string(kDefaultOptionsId), DefaultOptions()}}.dump();
    col.Run();

    Insert note(db, "insert into notes values (?, ?, ?, ?, 0, ' kartei ', ?, ?, ?, 0, '')");
    Insert card(db, "insert into cards values (?, ?, ?, 0, ?, 0, 0, 0, ?, 0, 0, 0, 0, 0, 0, 0, 0, '')");
    // Ids count up to just before now; new cards are due in the order of the files.
    std::int64_t id = nowMs - count;
    std::int64_t due = 1;
    for (std::size_t k = 0; k < decks.size(); ++k) {
        for (const AnkiNote& each : notes[k]) {
            const std::string sortField = AnkiSortField(each.card->Vorn);
            note << id << each.guid << kKarteiNotetypeId << now << Fields(each) << sortField
                 << static_cast<std::int64_t>(AnkiChecksum(sortField));
            note.Run();
            card << id << id << deckIds.at(decks[k].name) << now << due++;
            card.Run();
            ++id;
        }
    }
    db.Execute(kIndexes);
    db.Execute("commit");
    return db.Bytes();
}
