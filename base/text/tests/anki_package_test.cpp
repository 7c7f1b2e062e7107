// The Anki package, read back as Anki's importer reads it: the zip's entries,
// the SQLite collection in it with the tables and columns of schema 11, the
// note type, deck and option JSON that Anki's importer parses, and the notes
// and cards, with checksums and sort fields computed the way Anki computes
// them.
#include "anki_reader.h"
#include "testing/card_files.h"
#include "text/anki_collection.h"
#include "text/anki_package.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>

namespace {

using nlohmann::json;

constexpr std::int64_t kNow = 1767225600123; // 2026-01-01, in milliseconds

struct TextCase {
    std::vector<std::string> front, back; // Windows-1252 lines
    std::string frontHtml, backHtml;      // the fields Anki gets; none for an empty front
};

const std::vector<TextCase>& TextCases()
{
    static const std::vector<TextCase> cases = {
        {{"K\xE4se", "der Gru\xDF"}, {"cheese"}, "Käse<br>der Gruß", "cheese"},
        {{"Salz & Pfeffer"}, {"salt & pepper"}, "Salz &amp; Pfeffer", "salt &amp; pepper"},
        {{"a < b", "c > d"}, {"<b>"}, "a &lt; b<br>c &gt; d", "&lt;b&gt;"},
        {{"er sagt \"ja\""}, {"\""}, "er sagt &quot;ja&quot;", "&quot;"},
        {{"#1", "# zwei"}, {"#"}, "&#35;1<br>&#35; zwei", "&#35;"},
        {{"a\tb"},
         {"\t"},
         "a\xE2\x90\x89"
         "b",
         "\xE2\x90\x89"},
        {{"eins", "", "drei", "", ""}, {"", "zwei"}, "eins<br><br>drei", "<br>zwei"},
        {{std::string(60, 'x'), std::string(60, '\xFC')},
         {std::string(60, 'y')},
         std::string(60, 'x') + "<br>" +
             [] {
                 std::string u;
                 for (int k = 0; k < 60; ++k)
                     u += "ü";
                 return u;
             }(),
         std::string(60, 'y')},
        {{"no\xA0"
          "break & co"},
         {"x"},
         "no\u00A0break &amp; co",
         "x"},
        {{}, {"nur hinten"}, "", ""},
        {{"", "  "}, {"leer vorn"}, "", ""},
    };
    return cases;
}

// A card file of the text cases behind a header card; card k carries the
// turn flag k % 2 and the marks k and 200 + k.
CardFile CaseFile()
{
    CardFile file;
    file.records.push_back(TextCard(0, {"Deutsch"}, {"Englisch"}));
    for (std::size_t k = 0; k < TextCases().size(); ++k) {
        TKarte card = TextCard(static_cast<std::uint16_t>(k + 1), TextCases()[k].front, TextCases()[k].back);
        card.Gedreht = static_cast<std::uint8_t>(k % 2);
        card.Vorn.Marke = static_cast<std::uint8_t>(k);
        card.Hinten.Marke = static_cast<std::uint8_t>(200 + k);
        file.records.push_back(card);
    }
    return file;
}

std::string Package(const std::vector<std::string>& names, const std::vector<const CardFile*>& files,
                    std::int64_t now = kNow, AnkiDirections directions = AnkiDirections::One)
{
    std::uint64_t records = 0;
    for (const CardFile* file : files)
        records += file->records.size();
    AnkiPackageWriter writer(now, records, names.size(), directions);
    for (std::size_t k = 0; k < names.size(); ++k)
        writer.Add(CardsOf(*files[k]), names[k]);
    std::string bytes;
    writer.Finish([&](std::string_view piece) { bytes += piece; });
    return bytes;
}

// The collection in a package, after checking the zip around it.
std::string CollectionOf(const std::string& package)
{
    const auto entries = ZipEntries(package);
    // No "meta" and no "collection.anki21": every Anki takes the package for
    // one of the oldest form and reads "collection.anki2".
    std::set<std::string> names;
    for (const auto& entry : entries)
        names.insert(entry.first);
    EXPECT_EQ(names, (std::set<std::string>{"collection.anki2", "media"}));
    EXPECT_EQ(json::parse(entries.at("media")), json::object()); // no media files
    return entries.at("collection.anki2");
}

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts(1);
    for (const char c : text) {
        if (c == separator)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

// The keys that Anki's schema-11 types require, each with the JSON type it
// must have.
void ExpectKeys(const json& object, const std::vector<std::pair<std::string, json::value_t>>& keys,
                const std::string& what)
{
    for (const auto& [key, type] : keys) {
        ASSERT_TRUE(object.contains(key)) << what << " lacks " << key;
        const json::value_t got = object.at(key).type();
        const bool number = type == json::value_t::number_integer || type == json::value_t::number_unsigned;
        EXPECT_TRUE(got == type || (number && object.at(key).is_number_integer()))
            << what << "." << key << " is " << object.at(key).dump();
    }
}

using T = json::value_t;

} // namespace

TEST(AnkiPackage, HoldsTheTablesAndColumnsOfSchema11)
{
    const CardFile file = CaseFile();
    const SqliteFile db(CollectionOf(Package({"ENGLISCH.vk"}, {&file})));
    // Every column is an integer but those named as text.
    const auto columns = [](std::initializer_list<const char*> names, std::set<std::string> textColumns) {
        std::vector<std::pair<std::string, std::string>> result;
        for (const char* name : names)
            result.emplace_back(name, textColumns.contains(name) ? "TEXT" : "INTEGER");
        return result;
    };
    EXPECT_EQ(db.Columns("col"), columns({"id", "crt", "mod", "scm", "ver", "dty", "usn", "ls", "conf",
                                          "models", "decks", "dconf", "tags"},
                                         {"conf", "models", "decks", "dconf", "tags"}));
    EXPECT_EQ(db.Columns("notes"),
              columns({"id", "guid", "mid", "mod", "usn", "tags", "flds", "sfld", "csum", "flags", "data"},
                      {"guid", "tags", "flds", "data"}));
    EXPECT_EQ(db.Columns("cards"),
              columns({"id", "nid", "did", "ord", "mod", "usn", "type", "queue", "due", "ivl", "factor",
                       "reps", "lapses", "left", "odue", "odid", "flags", "data"},
                      {"data"}));
    EXPECT_EQ(db.Columns("revlog"),
              columns({"id", "cid", "usn", "ease", "ivl", "lastIvl", "factor", "time", "type"}, {}));
    EXPECT_EQ(db.Columns("graves"), columns({"usn", "oid", "type"}, {}));
    EXPECT_EQ(db.Value("select count(*) from col"), "1");
    // Anki opens schemas 11 to 18 and upgrades 11.
    EXPECT_EQ(db.Value("select ver from col"), "11");
    EXPECT_EQ(db.Value("select count(*) from revlog"), "0");
    EXPECT_EQ(db.Value("select count(*) from graves"), "0");
    EXPECT_EQ(db.Value("select crt <= " + std::to_string(kNow / 1000) + " and mod = " + std::to_string(kNow)
                       + " from col"),
              "1");
}

TEST(AnkiPackage, NoteTypeDecksAndOptionsAreTheJsonAnkisImporterParses)
{
    const CardFile file = CaseFile();
    const SqliteFile db(CollectionOf(Package({"ENGLISCH.vk"}, {&file})));

    const json models = json::parse(db.Value("select models from col"));
    ASSERT_EQ(models.size(), 1u);
    const json& model = models.begin().value();
    EXPECT_EQ(models.begin().key(), std::to_string(kKarteiNotetypeId));
    ExpectKeys(model,
               {{"id", T::number_integer},
                {"name", T::string},
                {"type", T::number_integer},
                {"mod", T::number_integer},
                {"usn", T::number_integer},
                {"sortf", T::number_integer},
                {"tmpls", T::array},
                {"flds", T::array},
                {"css", T::string},
                {"latexPre", T::string},
                {"latexPost", T::string},
                {"req", T::array}},
               "note type");
    ASSERT_TRUE(model.contains("did")); // may be null, but must be there
    EXPECT_EQ(model["id"], kKarteiNotetypeId);
    EXPECT_EQ(model["name"], "Kartei");
    EXPECT_EQ(model["type"], 0); // standard, not cloze
    EXPECT_EQ(model["sortf"], 0);
    std::vector<std::string> fieldNames;
    for (std::size_t k = 0; k < model["flds"].size(); ++k) {
        const json& field = model["flds"][k];
        ExpectKeys(field,
                   {{"name", T::string},
                    {"ord", T::number_integer},
                    {"sticky", T::boolean},
                    {"rtl", T::boolean},
                    {"font", T::string},
                    {"size", T::number_integer}},
                   "field");
        EXPECT_EQ(field["ord"], k);
        fieldNames.push_back(field["name"].get<std::string>());
    }
    EXPECT_EQ(fieldNames, (std::vector<std::string>{"Vorderseite", "Rückseite", "Nummer", "Gedreht",
                                                    "Marke vorn", "Marke hinten"}));
    ASSERT_EQ(model["tmpls"].size(), 1u);
    const json& card = model["tmpls"][0];
    ExpectKeys(card,
               {{"name", T::string}, {"ord", T::number_integer}, {"qfmt", T::string}, {"afmt", T::string}},
               "template");
    EXPECT_EQ(card["ord"], 0);
    EXPECT_EQ(card["qfmt"], "{{Vorderseite}}");
    const std::string answer = card["afmt"];
    EXPECT_NE(answer.find("{{FrontSide}}"), std::string::npos);
    EXPECT_NE(answer.find("{{Rückseite}}"), std::string::npos);
    for (const std::string hidden : {"Nummer", "Gedreht", "Marke"})
        EXPECT_EQ(answer.find(hidden), std::string::npos) << hidden << " is shown";
    // The card needs the front: [template, "any", [fields]].
    EXPECT_EQ(model["req"], json::parse(R"([[0, "any", [0]]])"));

    const json options = json::parse(db.Value("select dconf from col"));
    ASSERT_TRUE(options.contains("1"));
    ExpectKeys(options["1"],
               {{"id", T::number_integer},
                {"mod", T::number_integer},
                {"name", T::string},
                {"usn", T::number_integer},
                {"maxTaken", T::number_integer},
                {"autoplay", T::boolean},
                {"timer", T::number_integer},
                {"new", T::object},
                {"rev", T::object},
                {"lapse", T::object}},
               "options");
    ExpectKeys(options["1"]["new"],
               {{"delays", T::array},
                {"initialFactor", T::number_integer},
                {"ints", T::array},
                {"order", T::number_integer},
                {"perDay", T::number_integer}},
               "options.new");
    EXPECT_GE(options["1"]["new"]["ints"].size(), 2u);
    ExpectKeys(options["1"]["rev"],
               {{"ease4", T::number_float},
                {"ivlFct", T::number_float},
                {"maxIvl", T::number_integer},
                {"perDay", T::number_integer}},
               "options.rev");
    ExpectKeys(options["1"]["lapse"],
               {{"delays", T::array},
                {"leechAction", T::number_integer},
                {"leechFails", T::number_integer},
                {"minInt", T::number_integer},
                {"mult", T::number_float}},
               "options.lapse");

    const json decks = json::parse(db.Value("select decks from col"));
    std::map<std::string, std::int64_t> deckIds;
    for (const auto& [key, deck] : decks.items()) {
        ExpectKeys(deck,
                   {{"id", T::number_integer},
                    {"name", T::string},
                    {"usn", T::number_integer},
                    {"lrnToday", T::array},
                    {"revToday", T::array},
                    {"newToday", T::array},
                    {"timeToday", T::array},
                    {"collapsed", T::boolean},
                    {"dyn", T::number_integer},
                    {"conf", T::number_integer}},
                   "deck " + key);
        EXPECT_EQ(key, std::to_string(deck["id"].get<std::int64_t>()));
        EXPECT_EQ(deck["dyn"], 0); // a normal deck, not a filtered one
        EXPECT_TRUE(options.contains(std::to_string(deck["conf"].get<std::int64_t>()))) << key;
        deckIds[deck["name"].get<std::string>()] = deck["id"].get<std::int64_t>();
    }
    EXPECT_EQ(deckIds,
              (std::map<std::string, std::int64_t>{{"Default", 1}, {"ENGLISCH", deckIds["ENGLISCH"]}}));
    EXPECT_NE(deckIds["ENGLISCH"], 1);
    // The deck says what it holds: the header card's labels and the file.
    EXPECT_EQ(decks[std::to_string(deckIds["ENGLISCH"])]["desc"], "Deutsch – Englisch, aus ENGLISCH.vk");

    EXPECT_TRUE(json::parse(db.Value("select conf from col")).is_object());
    EXPECT_EQ(json::parse(db.Value("select tags from col")), json::object());
}

TEST(AnkiPackage, EveryCardWithAFrontIsANoteWithItsFieldsAndANewCardInItsDeck)
{
    const CardFile file = CaseFile();
    const SqliteFile db(CollectionOf(Package({"ENGLISCH.vk"}, {&file})));
    const std::string deck = db.Value("select key from json_each((select decks from col)) "
                                      "where json_extract(value, '$.name') = 'ENGLISCH'");

    const auto notes
        = db.Rows("select id, guid, mid, mod, tags, flds, sfld, csum, flags, data from notes order by id");
    std::size_t expected = 0;
    for (std::size_t k = 0; k < TextCases().size(); ++k) {
        const TextCase& c = TextCases()[k];
        SCOPED_TRACE("case " + std::to_string(k));
        if (c.frontHtml.empty())
            continue; // an empty front is no note
        ASSERT_LT(expected, notes.size());
        const auto& note = notes[expected++];
        EXPECT_EQ(note[2], std::to_string(kKarteiNotetypeId));
        EXPECT_LE(std::stoll(note[0]), kNow); // Anki refuses ids after tomorrow
        EXPECT_EQ(note[3], std::to_string(kNow / 1000));
        EXPECT_EQ(note[4], " kartei ENGLISCH.vk ");
        EXPECT_EQ(
            Split(note[5], '\x1f'),
            (std::vector<std::string>{c.frontHtml, c.backHtml, std::to_string(k + 1), std::to_string(k % 2),
                                      std::to_string(k), std::to_string(200 + k)}));
        EXPECT_EQ(note[6], StrippedField(c.frontHtml));
        EXPECT_EQ(note[7], std::to_string(FirstFieldChecksum(c.frontHtml)));
        EXPECT_EQ(note[8], "0");
        EXPECT_EQ(note[9], "");

        const auto cards
            = db.Rows("select nid, did, ord, type, queue, due, ivl, factor, reps, lapses, left, odue, "
                      "odid, flags, data from cards where nid = "
                      + note[0]);
        ASSERT_EQ(cards.size(), 1u);
        EXPECT_EQ(cards[0], (std::vector<std::string>{note[0], deck, "0", "0", "0", std::to_string(expected),
                                                      "0", "0", "0", "0", "0", "0", "0", "0", ""}));
    }
    EXPECT_EQ(notes.size(), expected);
    EXPECT_EQ(db.Value("select count(*) from cards"), std::to_string(expected));
    // The sort field of a no-break space beside an escaped character.
    EXPECT_EQ(StrippedField("no\u00A0break &amp; co"), "no break & co");

    // Anki's GUIDs: the characters of its own, one per note.
    std::set<std::string> guids;
    for (const auto& note : notes) {
        EXPECT_EQ(note[1].find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
                                            "!#$%&()*+,-./:;<=>?@[]^_`{|}~"),
                  std::string::npos)
            << note[1];
        guids.insert(note[1]);
    }
    EXPECT_EQ(guids.size(), notes.size());
}

TEST(AnkiPackage, ASecondExportGivesTheSameGuidsAloneOrBesideOtherFiles)
{
    const CardFile english = CaseFile();
    CardFile french;
    french.records = {TextCard(0, {"Deutsch"}, {"Franz\xF6sisch"}), TextCard(1, {"K\xE4se"}, {"fromage"})};
    const auto guidsByDeck = [](const std::string& package) {
        const SqliteFile db(CollectionOf(package));
        std::map<std::string, std::vector<std::string>> guids;
        for (const auto& row :
             db.Rows("select json_extract(d.value, '$.name'), n.guid from notes n "
                     "join cards c on c.nid = n.id "
                     "join json_each((select decks from col)) d on d.key = c.did order by n.id"))
            guids[row[0]].push_back(row[1]);
        return guids;
    };
    const auto alone = guidsByDeck(Package({"ENGLISCH.vk"}, {&english}));
    EXPECT_EQ(guidsByDeck(Package({"ENGLISCH.vk"}, {&english}, kNow + 86'400'000)), alone);
    ASSERT_EQ(alone.size(), 1u);

    const auto together = guidsByDeck(Package({"karten/ENGLISCH.vk", "FRANZ.vk"}, {&english, &french}));
    EXPECT_EQ(together.at("Kartei::ENGLISCH"), alone.at("ENGLISCH"));
    ASSERT_EQ(together.at("Kartei::FRANZ").size(), 1u);
    // The same front in a file of another language pair is another card.
    EXPECT_NE(together.at("Kartei::FRANZ")[0], alone.at("ENGLISCH")[0]);
    // A renamed file's cards are the same.
    EXPECT_EQ(guidsByDeck(Package({"Englisch2.vk"}, {&english})).begin()->second, alone.at("ENGLISCH"));
}

TEST(AnkiPackage, SeveralFilesGoIntoOneDeckEachUnderKartei)
{
    CardFile a, b, c;
    a.records = {TextCard(0, {}, {}), TextCard(1, {"eins"}, {"one"}), TextCard(2, {"zwei"}, {"two"})};
    b.records = {TextCard(0, {}, {})};
    c.records = {TextCard(0, {}, {}), TextCard(1, {"drei"}, {"three"})};
    const SqliteFile db(CollectionOf(Package({"A.vk", "B.vk", "dir/C.vkx"}, {&a, &b, &c})));
    EXPECT_EQ(
        db.Rows("select json_extract(value, '$.name') from json_each((select decks from col)) order by 1"),
        (std::vector<std::vector<std::string>>{
            {"Default"}, {"Kartei"}, {"Kartei::A"}, {"Kartei::B"}, {"Kartei::C"}}));
    EXPECT_EQ(
        db.Rows(
            "select json_extract(d.value, '$.name'), substr(n.flds, 1, instr(n.flds, char(31)) - 1), c.due "
            "from cards c join notes n on n.id = c.nid "
            "join json_each((select decks from col)) d on d.key = c.did order by c.due"),
        (std::vector<std::vector<std::string>>{
            {"Kartei::A", "eins", "1"}, {"Kartei::A", "zwei", "2"}, {"Kartei::C", "drei", "3"}}));

    // Two files of one name, in any letter case, share their deck, as in Anki.
    const SqliteFile shared(CollectionOf(Package({"a/Englisch.vk", "b/ENGLISCH.vkx"}, {&a, &c})));
    EXPECT_EQ(shared.Value("select count(distinct did) from cards"), "1");
    EXPECT_EQ(shared.Value("select count(*) from notes"), "3");
}

// Both directions: a note type of its own with a second card, back to front,
// and notes of their own, so that an import beside the one-direction notes
// is no conflict.
TEST(AnkiPackage, BothDirectionsAreANoteTypeOfTheirOwn)
{
    CardFile file;
    file.records = {TextCard(0, {"Deutsch"}, {"Englisch"}), TextCard(1, {"K\xE4se"}, {"cheese"}),
                    TextCard(2, {"Haus"}, {})};
    const SqliteFile db(CollectionOf(Package({"ENGLISCH.vk"}, {&file}, kNow, AnkiDirections::Both)));
    const json models = json::parse(db.Value("select models from col"));
    ASSERT_EQ(models.size(), 1u);
    const json& model = models.begin().value();
    EXPECT_EQ(model["id"], kKarteiBothNotetypeId);
    EXPECT_EQ(model["name"], "Kartei (beide Richtungen)");
    ASSERT_EQ(model["tmpls"].size(), 2u);
    EXPECT_EQ(model["tmpls"][1]["ord"], 1);
    EXPECT_EQ(model["tmpls"][1]["qfmt"], "{{Rückseite}}");
    EXPECT_NE(model["tmpls"][1]["afmt"].get<std::string>().find("{{Vorderseite}}"), std::string::npos);
    // A card is made only where its question field has text: Haus has no back.
    EXPECT_EQ(model["req"], json::parse(R"([[0, "any", [0]], [1, "any", [1]]])"));
    EXPECT_EQ(db.Rows("select n.sfld, c.ord from cards c join notes n on n.id = c.nid order by n.id, c.ord"),
              (std::vector<std::vector<std::string>>{{"Käse", "0"}, {"Käse", "1"}, {"Haus", "0"}}));
    EXPECT_EQ(db.Value("select count(distinct id) from cards"), "3");
    EXPECT_EQ(db.Value("select max(id) < " + std::to_string(kNow) + " from cards"), "1");

    AnkiCollectionModel anki;
    EXPECT_EQ(anki.ImportPackage(Package({"ENGLISCH.vk"}, {&file})).added, 2u);
    const ImportLog both
        = anki.ImportPackage(Package({"ENGLISCH.vk"}, {&file}, kNow + 1000, AnkiDirections::Both));
    EXPECT_EQ(both.added, 2u);
    EXPECT_EQ(both.conflicting, 0u);
}
