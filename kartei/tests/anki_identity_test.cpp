// A card keeps its note in Anki: exports of a card file, changed between
// them as a user changes it (a back edited, cards inserted and removed, the
// file turned, divided, joined, renamed), imported one after the other into
// a collection by Anki's matching rules (GUID, note type, note time), in the
// text form and the package alike.
#include "anki_reader.h"
#include "kartei_run.h"
#include "testing/card_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace {

using Sides = std::pair<std::vector<std::string>, std::vector<std::string>>;

void WriteVocabulary(const std::string& path, const std::vector<Sides>& cards,
                     const std::string& language = "Englisch")
{
    std::vector<TKarte> records = {TextCard(0, {"Deutsch"}, {language})};
    for (const auto& [front, back] : cards)
        records.push_back(TextCard(static_cast<std::uint16_t>(records.size()), front, back));
    WriteCards(path, records);
}

const std::vector<Sides>& Vocabulary()
{
    static const std::vector<Sides> cards = {
        {{"K\xE4se", "der"}, {"cheese"}}, {{"Bank"}, {"bench"}}, {{"Bank"}, {"bank"}},
        {{"T\xFCr"}, {"door"}},           {{"\xD6l"}, {"oil"}},  {{"s\xFC\xDF"}, {"sweet"}},
    };
    return cards;
}

// The Anki forms, each with its own way into the collection.
struct Form {
    std::string format;
    // The text goes into the note type Basic (id 1, two fields), chosen in
    // Anki's import dialog; the package brings its own.
    ImportLog Import(AnkiCollectionModel& anki, const std::vector<std::string>& files) const
    {
        const std::string output = "out." + format;
        std::vector<std::string> arguments = {"export", "--format", format, "-o", output, "--ersetzen"};
        arguments.insert(arguments.end(), files.begin(), files.end());
        const KarteiRun run = Kartei(arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        return format == "apkg" ? anki.ImportPackage(ReadBytes(output))
                                : anki.ImportText(ReadBytes(output), 1, 2);
    }
};

// Every note's id by its two sides, to see that none moved to another word.
std::map<std::pair<std::string, std::string>, std::int64_t> IdsBySides(const AnkiCollectionModel& anki)
{
    std::map<std::pair<std::string, std::string>, std::int64_t> ids;
    for (const CollectionNote& note : anki.Notes())
        EXPECT_TRUE(ids.emplace(std::make_pair(note.fields[0], note.fields[1]), note.id).second)
            << "twice: " << note.fields[0] << " / " << note.fields[1];
    return ids;
}

class AnkiIdentity : public ::testing::TestWithParam<std::string> {
protected:
    Form form{GetParam()};
    TempDir dir;
    AnkiCollectionModel anki;
};

} // namespace

TEST_P(AnkiIdentity, ACardKeepsItsNoteThroughEveryChangeOfItsFile)
{
    WriteVocabulary("ENGLISCH.vk", Vocabulary());
    // The homonyms are two notes.
    EXPECT_EQ(form.Import(anki, {"ENGLISCH.vk"}).added, 6u);
    EXPECT_EQ(anki.ByFront("Bank").size(), 2u);
    const auto first = IdsBySides(anki);

    // Nothing changed: nothing new.
    ImportLog log = form.Import(anki, {"ENGLISCH.vk"});
    EXPECT_EQ(log.added, 0u);
    EXPECT_EQ(log.conflicting, 0u);
    EXPECT_EQ(IdsBySides(anki), first);

    // A back edited: that note is updated, and keeps its id and progress.
    std::vector<Sides> edited = Vocabulary();
    edited[3].second = {"door", "gate"};
    WriteVocabulary("ENGLISCH.vk", edited);
    log = form.Import(anki, {"ENGLISCH.vk"});
    EXPECT_EQ(log.added, 0u);
    EXPECT_EQ(log.updated, form.format == "apkg" ? 6u : 1u); // the text form leaves equal notes alone
    ASSERT_EQ(anki.ByFront("Tür").size(), 1u);
    EXPECT_EQ(anki.ByFront("Tür")[0]->fields[1], "door<br>gate");
    EXPECT_EQ(anki.ByFront("Tür")[0]->id, first.at({"Tür", "door"}));

    // A card inserted at the front, one removed, two swapped: every other
    // card keeps its note; the inserted one is new.
    std::vector<Sides> shuffled = {{{"Haus"}, {"house"}}};
    shuffled.insert(shuffled.end(), edited.begin(), edited.end());
    shuffled.erase(shuffled.begin() + 5); // Öl
    std::swap(shuffled[1], shuffled[4]);  // Käse and Tür
    WriteVocabulary("ENGLISCH.vk", shuffled);
    log = form.Import(anki, {"ENGLISCH.vk"});
    EXPECT_EQ(log.added, 1u);
    const auto moved = IdsBySides(anki);
    for (const auto& [sides, id] : first)
        EXPECT_TRUE(sides.first == "Tür" || moved.at(sides) == id) << sides.first << " / " << sides.second;
    EXPECT_EQ(moved.at({"Tür", "door<br>gate"}), first.at({"Tür", "door"}));
    const std::size_t known = anki.Notes().size();

    // Renamed: the same notes.
    std::filesystem::copy_file("ENGLISCH.vk", "Vokabeln Englisch.vk");
    EXPECT_EQ(form.Import(anki, {"Vokabeln Englisch.vk"}).added, 0u);
    EXPECT_EQ(anki.Notes().size(), known);

    // Divided and joined: the same notes, none lost, none twice.
    ASSERT_EQ(Kartei({"teilen", "ENGLISCH.vk", "5"}).status, 0); // Haus, Tür, Bank, Bank | Käse, süß
    EXPECT_EQ(form.Import(anki, {"ENGLISCH.vs1"}).added, 0u);
    EXPECT_EQ(form.Import(anki, {"ENGLISCH.vs2"}).added, 0u);
    ASSERT_EQ(Kartei({"ketten", "ENGLISCH.vs1", "ENGLISCH.vs2"}).status, 0);
    EXPECT_EQ(form.Import(anki, {"ENGLISCH.vkc"}).added, 0u);
    EXPECT_EQ(IdsBySides(anki), moved);

    // Turned: new notes for the other direction, the others untouched; and
    // the turned file joined to the file holds both, as before.
    ASSERT_EQ(Kartei({"wenden", "ENGLISCH.vk"}).status, 0);
    EXPECT_EQ(form.Import(anki, {"ENGLISCH.vkx"}).added, shuffled.size());
    EXPECT_EQ(anki.ByFront("cheese").size(), 1u);
    std::filesystem::remove("ENGLISCH.vkc");
    ASSERT_EQ(Kartei({"ketten", "ENGLISCH.vk", "ENGLISCH.vkx"}).status, 0);
    log = form.Import(anki, {"ENGLISCH.vkc"});
    EXPECT_EQ(log.added, 0u);
    EXPECT_EQ(log.conflicting, 0u);
    EXPECT_EQ(anki.Notes().size(), known + shuffled.size());
    const auto both = IdsBySides(anki);
    for (const auto& [sides, id] : moved)
        EXPECT_EQ(both.at(sides), id);

    // The same front in a file of another language pair: a note of its own.
    WriteVocabulary("FRANZ.vk", {{{"K\xE4se", "der"}, {"fromage"}}}, "Franz\xF6sisch");
    EXPECT_EQ(form.Import(anki, {"FRANZ.vk"}).added, 1u);
    EXPECT_EQ(anki.ByFront("Käse<br>der").size(), 2u);

    // A front edited is a new note; the old one stays, with the file's tag,
    // for the user to delete.
    shuffled[4].first = {"K\xE4se", "der (m)"};
    WriteVocabulary("ENGLISCH.vk", shuffled);
    EXPECT_EQ(form.Import(anki, {"ENGLISCH.vk"}).added, 1u);
    ASSERT_EQ(anki.ByFront("Käse<br>der").size(), 2u);
    for (const CollectionNote* old : anki.ByFront("Käse<br>der"))
        EXPECT_TRUE(old->fields[1] != "cheese" || old->id == first.at({"Käse<br>der", "cheese"}));
}

INSTANTIATE_TEST_SUITE_P(BothForms, AnkiIdentity, ::testing::Values("anki", "apkg"));

// A note time repeats never: two package exports in one second, in two
// programs, and the second still updates what the first brought.
TEST(AnkiNoteTime, ALaterExportIsAlwaysNewer)
{
    TempDir dir;
    WriteVocabulary("ENGLISCH.vk", Vocabulary());
    AnkiCollectionModel anki;
    std::int64_t last = 0;
    for (int k = 0; k < 3; ++k) {
        std::vector<Sides> cards = Vocabulary();
        cards[0].second = {"cheese " + std::to_string(k)};
        WriteVocabulary("ENGLISCH.vk", cards);
        ASSERT_EQ(Kartei({"export", "--format", "apkg", "-o", "E.apkg", "--ersetzen", "ENGLISCH.vk"}).status,
                  0);
        anki.ImportPackage(ReadBytes("E.apkg"));
        const CollectionNote* cheese = anki.ByFront("Käse<br>der").at(0);
        EXPECT_EQ(cheese->fields[1], "cheese " + std::to_string(k));
        EXPECT_GT(cheese->mtime, last);
        last = cheese->mtime;
    }
}
