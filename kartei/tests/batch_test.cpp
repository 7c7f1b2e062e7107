// kartei wenden, teilen, ketten and wandeln against the windows' card logic
// on the same files: the same files come out, byte for byte.
#include "card_divider.h"
#include "card_joiner.h"
#include "card_turner.h"
#include "kartei_run.h"
#include "old_file_upgrader.h"
#include "old_records.h"
#include "testing/card_files.h"
#include "testing/file_traces.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

namespace fs = std::filesystem;

namespace {

using Files = std::map<std::string, std::string>;

// Records with every byte set, numbered in another order than their places.
std::string ShuffledCards()
{
    return CardFileBytes({MakeCard(0, 1), MakeCard(3, 2), MakeCard(1, 3), MakeCard(2, 4)});
}

std::string OldFile(int cards)
{
    std::string bytes = OldRecord({"Deutsch"}, {"Englisch"});
    for (int k = 1; k <= cards; ++k)
        bytes += OldRecord({"K\x84se " + std::to_string(k), "der"}, {"cheese"});
    return bytes;
}

// What a window does with the files in its folder: its file dialog leaves
// the working directory there and hands over absolute names.
using WindowRun = std::function<void(const std::string& folder)>;

void Quietly(const std::function<void()>& step)
{
    try {
        step();
    } catch (const std::exception&) {
        // The window shows the message; the files are what counts here.
    }
}

WindowRun Turn(std::vector<std::string> names)
{
    return [names](const std::string& folder) {
        for (const std::string& name : names) {
            CardTurner turner(SystemFiles());
            const std::string path = folder + "/" + name;
            Quietly([&] { turner.Turn(path, OutputFolder::Of(path)); });
        }
    };
}

WindowRun Divide(std::string name, std::string number)
{
    return [name, number](const std::string& folder) {
        CardDivider divider(SystemFiles());
        Quietly([&] {
            const std::string path = folder + "/" + name;
            divider.SetSource(path, OutputFolder::Of(path));
            divider.Divide(DivisionNumber(number));
        });
    };
}

WindowRun Join(std::vector<std::string> names)
{
    return [names](const std::string& folder) {
        CardJoiner joiner(SystemFiles());
        for (const std::string& name : names) {
            const std::string path = folder + "/" + name;
            Quietly([&] { joiner.Join(path, OutputFolder::Of(path)); });
        }
    };
}

WindowRun Upgrade(std::vector<std::string> names)
{
    return [names](const std::string& folder) {
        for (const std::string& name : names) {
            OldFileUpgrader upgrader(SystemFiles());
            const std::string path = folder + "/" + name;
            Quietly([&] { upgrader.Upgrade(path, OutputFolder::Of(path)); });
        }
    };
}

// The working directory in a folder for a while, as the file dialog leaves it.
class InFolder {
public:
    explicit InFolder(const std::string& folder) : previous_(fs::current_path()) { fs::current_path(folder); }
    ~InFolder() { fs::current_path(previous_); }

private:
    fs::path previous_;
};

void WriteAll(const std::string& folder, const Files& files)
{
    fs::create_directory(folder);
    for (const auto& [name, bytes] : files)
        WriteBytes(folder + "/" + name, bytes);
}

} // namespace

TEST(Batch, GivesTheWindowsBytesForEveryTool)
{
    const std::string cards = ShuffledCards();
    const std::string latin1 = "\xFC"
                               "bung.v0";
    const struct {
        const char* what;
        Files files;
        std::vector<std::string> arguments; // the files named as in the folder
        WindowRun window;
        int status;
        std::string stdoutHas; // with the folder "k/" in front of the names
        std::string stderrHas;
    } cases[] = {
        {"wenden places by number",
         {{"A.vk", cards}, {"B.vk", cards + "rest"}},
         {"wenden", "A.vk", "B.vk"},
         Turn({"A.vk", "B.vk"}),
         0,
         "k/A.vk → k/A.vkx: 3 Karten\nk/B.vk → k/B.vkx: 3 Karten\n",
         ""},
        {"wenden refuses a file without a card and goes on",
         {{"leer.vk", "kurz"}, {"A.vk", cards}},
         {"wenden", "leer.vk", "A.vk"},
         Turn({"leer.vk", "A.vk"}),
         1,
         "k/A.vk → k/A.vkx: 3 Karten\n",
         "leer.vk“ enthält keine vollständige Karte"},
        {"teilen",
         {{"A.vk", CardFileBytes(NumberedCards(5)) + "r"}},
         {"teilen", "A.vk", "3"},
         Divide("A.vk", "3"),
         0,
         "k/A.vk → k/A.vs1: 2 Karten\nk/A.vk → k/A.vs2: 3 Karten\n",
         ""},
        // The window keeps the low 16 bits of what is typed; kartei refuses
        // 65538 (Outputs.TeilenRefusesANumberNoCardCanHaveAsTyped).
        {"the window divides 65538 as kartei divides 2",
         {{"A.vk", CardFileBytes(NumberedCards(5))}},
         {"teilen", "A.vk", "2"},
         Divide("A.vk", "65538"),
         0,
         "k/A.vs2: 4 Karten\n",
         ""},
        {"teilen refuses the number 0",
         {{"A.vk", cards}},
         {"teilen", "A.vk", "0"},
         Divide("A.vk", "0"),
         1,
         "",
         "...abgewürgt! Die Nummer 0 teilt die Datei „k/A.vk“ mit 3 Karten nicht: sie muss zwischen 1 und 3 "
         "liegen. Es wurde nichts geschrieben"},
        {"teilen a file shorter than a card",
         {{"A.vk", "abc"}},
         {"teilen", "A.vk", "1"},
         Divide("A.vk", "1"),
         1,
         "",
         "abgewürgt"},
        {"teilen refuses its own output",
         {{"A.vs1", cards}},
         {"teilen", "A.vs1", "2"},
         Divide("A.vs1", "2"),
         1,
         "",
         "wäre die gewählte Datei"},
        {"ketten renumbers, leaves a refused file out",
         {{"A.vk", cards}, {"B.vkx", "kurz"}, {"C.vk", CardFileBytes(NumberedCards(2))}},
         {"ketten", "A.vk", "B.vkx", "C.vk"},
         Join({"A.vk", "B.vkx", "C.vk"}),
         1,
         "k/A.vk + k/C.vk → k/A.vkc: 5 Karten\n",
         "B.vkx“ enthält keine vollständige Karte"},
        {"wandeln several old files, one with a trailing piece",
         {{"englisch.v0", OldFile(3)}, {"V-LISTE", OldFile(1) + "xy"}, {latin1, OldFile(2)}},
         {"wandeln", "englisch.v0", "V-LISTE", latin1},
         Upgrade({"englisch.v0", "V-LISTE", latin1}),
         0,
         // A byte that is no UTF-8 is shown by its code.
         "k/englisch.v0 → k/ENGLISCH.vk: 3 Karten\nk/V-LISTE → k/V-LISTE.vl: 1 Karte\n"
         "k/\\xfcbung.v0 → k/\\xdcBUNG.vk: 2 Karten\n",
         "kartei wandeln: Hinweis: Hinter dem letzten Eintrag von „k/V-LISTE“ liegt ein Reststück von 2 "
         "Bytes, "
         "kürzer als ein Eintrag (324 Bytes); es wurde nicht umgewandelt\n"},
        {"wandeln names a file that is not there",
         {},
         {"wandeln", "fehlt.v0"},
         Upgrade({"fehlt.v0"}),
         1,
         "",
         "„k/fehlt.v0“ wurde nicht gefunden"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        WriteAll("w", c.files);
        WriteAll("k", c.files);
        {
            const InFolder window(dir / "w");
            c.window(dir / "w");
        }
        std::vector<std::string> arguments = {c.arguments.front()};
        for (std::size_t k = 1; k < c.arguments.size(); ++k)
            arguments.push_back(arguments[0] == "teilen" && k == 2 ? c.arguments[k] : "k/" + c.arguments[k]);
        const KarteiRun run = Kartei(arguments);
        EXPECT_EQ(SnapshotOf("k"), SnapshotOf("w")) << c.what;
        EXPECT_EQ(run.status, c.status) << c.what << "\n" << run.err;
        EXPECT_NE(run.out.find(c.stdoutHas), std::string::npos) << c.what << "\n" << run.out;
        EXPECT_NE(run.err.find(c.stderrHas), std::string::npos) << c.what << "\n" << run.err;
        EXPECT_EQ(run.err.empty(), c.stderrHas.empty()) << c.what << "\n" << run.err;
    }
}

TEST(Batch, TeilenRefusesANumberOutsideTheFileNamingTheNumbersItTakes)
{
    TempDir dir;
    WriteBytes("A.vk", CardFileBytes(NumberedCards(4)));
    const struct {
        const char* number;
        int status;
        std::string err;
    } cases[] = {
        {"0", 1, "Die Nummer 0 teilt die Datei „A.vk“ mit 4 Karten nicht: sie muss zwischen 1 und 4 liegen"},
        {"5", 1, "Die Nummer 5 teilt die Datei „A.vk“ mit 4 Karten nicht: sie muss zwischen 1 und 4 liegen"},
        // Taken whole, not by its low 16 bits as the window's field takes it.
        {"65538", 1, "Die Nummer 65538 teilt die Datei „A.vk“ mit 4 Karten nicht: sie muss zwischen 1 und 4"},
        {"-1", 1,
         "Die Nummer -1 teilt die Datei „A.vk“ mit 4 Karten nicht: sie muss zwischen 1 und 4 liegen"},
        {"zwei", 2, "kartei teilen: „zwei“ ist keine Nummer\nAufruf: kartei teilen"},
        // What a terminal would take for a command is shown by its code.
        {"\x1B[2J", 2, "kartei teilen: „\\x1b[2J“ ist keine Nummer\n"},
    };
    for (const auto& c : cases) {
        const KarteiRun run = Kartei({"teilen", "A.vk", c.number});
        EXPECT_EQ(run.status, c.status) << c.number;
        EXPECT_NE(run.err.find(c.err), std::string::npos) << c.number << "\n" << run.err;
        EXPECT_EQ(run.err.find('\x1B'), std::string::npos) << c.number;
        EXPECT_FALSE(fs::exists("A.vs1") || fs::exists("A.vs2")) << c.number;
    }
}

TEST(Batch, ExistingOutputsStayWithoutErsetzen)
{
    const std::string cards = CardFileBytes(NumberedCards(3));
    const struct {
        std::vector<std::string> arguments;
        Files files;
        std::vector<std::string> outputs;
    } cases[] = {
        {{"wenden", "A.vk", "B.vk"}, {{"A.vk", cards}, {"B.vk", cards}}, {"A.vkx"}},
        {{"teilen", "A.vk", "2"}, {{"A.vk", cards}}, {"A.vs2"}},
        {{"ketten", "A.vk", "B.vk"}, {{"A.vk", cards}, {"B.vk", cards}}, {"A.vkc"}},
        {{"wandeln", "x.v0", "y.v0"}, {{"x.v0", OldFile(1)}, {"y.v0", OldFile(1)}}, {"X.vk"}},
    };
    for (const auto& c : cases) {
        TempDir dir;
        WriteAll(".", c.files);
        for (const std::string& output : c.outputs)
            WriteBytes(output, "alt");
        const FolderSnapshot before = SnapshotOf(".");
        const KarteiRun kept = Kartei(c.arguments);
        EXPECT_EQ(kept.status, 1) << c.arguments[0];
        for (const std::string& output : c.outputs) {
            EXPECT_EQ(ReadBytes(output), "alt") << c.arguments[0];
            EXPECT_NE(kept.err.find(output + "“ gibt es schon; sie wird nicht ersetzt"), std::string::npos)
                << kept.err;
        }
        // Only the other files' outputs are new.
        for (const std::string& changed : ChangedPaths(before, SnapshotOf(".")))
            EXPECT_NE(kept.out.find(changed), std::string::npos) << c.arguments[0] << ": " << changed;

        std::vector<std::string> replacing = c.arguments;
        replacing.push_back("--ersetzen");
        const KarteiRun replaced = Kartei(replacing);
        EXPECT_EQ(replaced.status, 0) << replaced.err;
        for (const std::string& output : c.outputs)
            EXPECT_NE(ReadBytes(output), "alt") << c.arguments[0];
    }
}

TEST(Batch, AFolderStandsForItsMatchingFilesInAnyLetterCaseSorted)
{
    TempDir dir;
    WriteAll("alt", {{"b.v0", OldFile(1)},
                     {"A.V0", OldFile(2)},
                     {"v-liste", OldFile(3)},
                     {"notizen.txt", "x"},
                     {".versteckt.v0", OldFile(1)},
                     {"c.vk", CardFileBytes(NumberedCards(1))}});
    const KarteiRun upgraded = Kartei({"wandeln", "alt"});
    EXPECT_EQ(upgraded.status, 0) << upgraded.err;
    EXPECT_EQ(upgraded.out, "alt/A.V0 → alt/A.vk: 2 Karten\nalt/b.v0 → alt/B.vk: 1 Karte\n"
                            "alt/v-liste → alt/V-LISTE.vl: 3 Karten\n");

    // Each command takes the files its window offers; a folder as typed,
    // with its slash, names them.
    const KarteiRun checked = Kartei({"pruefen", "alt/"});
    EXPECT_EQ(checked.out, "alt/A.vk: in Ordnung, 2 Karten\nalt/B.vk: in Ordnung, 1 Karte\n"
                           "alt/V-LISTE.vl: in Ordnung, 3 Karten\nalt/c.vk: in Ordnung, 1 Karte\n");
    const KarteiRun turned = Kartei({"wenden", "alt", "-C", "neu"});
    EXPECT_EQ(turned.status, 1);
    EXPECT_NE(turned.err.find("„neu/A.vkx“"), std::string::npos) << turned.err; // no folder neu
    fs::create_directory("neu");
    EXPECT_EQ(
        Kartei({"wenden", "alt", "-C", "neu"}).out,
        "alt/A.vk → neu/A.vkx: 2 Karten\nalt/B.vk → neu/B.vkx: 1 Karte\nalt/c.vk → neu/c.vkx: 1 Karte\n");

    // A folder with nothing to do is named; the other files are worked on.
    const KarteiRun empty = Kartei({"wandeln", "neu", "alt/b.v0", "--ersetzen"});
    EXPECT_EQ(empty.status, 1);
    EXPECT_EQ(empty.err, "kartei wandeln: Im Ordner „neu“ liegt keine Datei *.v0 oder V-LISTE\n");
    EXPECT_EQ(empty.out, "alt/b.v0 → alt/B.vk: 1 Karte\n");
    // One CSV of one file: a folder of several is refused, nothing written.
    const KarteiRun csv = Kartei({"export", "neu", "-o", "neu.csv"});
    EXPECT_EQ(csv.status, 1);
    EXPECT_NE(csv.err.find("Mehrere Karteien nimmt export nur für Anki"), std::string::npos) << csv.err;
    EXPECT_FALSE(fs::exists("neu.csv"));
}

TEST(Batch, SourcesWhoseOutputsShareANameAreRefusedBeforeAnythingIsWritten)
{
    TempDir dir;
    WriteAll("k",
             {{"x.v0", OldFile(1)}, {"X.V0", OldFile(2)}, {"x.neu.v0", OldFile(3)}, {"y.v0", OldFile(1)}});
    WriteAll("l", {{"A.vk", CardFileBytes(NumberedCards(1))}});
    WriteAll("m", {{"A.vk", CardFileBytes(NumberedCards(2))}});
    const FolderSnapshot before = SnapshotOf("k");

    const KarteiRun upgraded = Kartei({"wandeln", "k", "--ersetzen"});
    EXPECT_EQ(upgraded.status, 1);
    EXPECT_EQ(upgraded.err,
              "kartei wandeln: Die Dateien „k/X.V0“, „k/x.neu.v0“ und „k/x.v0“ ergäben alle die "
              "neue Datei „k/X.vk“; keine von ihnen wird bearbeitet\n");
    EXPECT_EQ(upgraded.out, "k/y.v0 → k/Y.vk: 1 Karte\n");
    EXPECT_EQ(ChangedPaths(before, SnapshotOf("k")), std::vector<std::string>{"Y.vk"});

    fs::create_directory("ziel");
    const KarteiRun turned = Kartei({"wenden", "l/A.vk", "m/A.vk", "-C", "ziel"});
    EXPECT_EQ(turned.status, 1);
    EXPECT_NE(turned.err.find("„l/A.vk“ und „m/A.vk“ ergäben beide die neue Datei „ziel/A.vkx“"),
              std::string::npos)
        << turned.err;
    EXPECT_TRUE(fs::is_empty("ziel"));
    // The same file named twice is one source, turned once.
    EXPECT_EQ(Kartei({"wenden", "l/A.vk", "l/./A.vk"}).out, "l/A.vk → l/A.vkx: 1 Karte\n");
}

TEST(Batch, Utf8NamenNamesTheOutputOfADosNameInUtf8)
{
    TempDir dir;
    const std::string dosName = "\x81"
                                "bung.v0"; // ü in code page 437
    WriteAll("alt", {{dosName, OldFile(2)}, {"Käse.v0", OldFile(1)}});
    const KarteiRun run = Kartei({"wandeln", "--utf8-namen", "alt/" + dosName, "alt/Käse.v0"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "alt/\\x81bung.v0 → alt/ÜBUNG.vk: 2 Karten\nalt/Käse.v0 → alt/KÄSE.vk: 1 Karte\n");
    // Without it the name keeps its bytes, as the window does; the cards are the same.
    EXPECT_EQ(Kartei({"wandeln", "alt/" + dosName}).out, "alt/\\x81bung.v0 → alt/\\x81BUNG.vk: 2 Karten\n");
    EXPECT_EQ(ReadBytes("alt/ÜBUNG.vk"), ReadBytes("alt/\x81"
                                                   "BUNG.vk"));
}
