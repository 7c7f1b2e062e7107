// kartei's command line: help, version, and wrong calls.
#include "kartei_run.h"
#include "testing/temp_dir.h"

#include <gtest/gtest.h>

// Calls kartei with arguments alone and checks how it answers on the command line, without any
// card file in place. Requests for help and the version must succeed and write to standard output.
// Wrong calls must exit with 2, write only to standard error and leave the directory empty. The
// expected texts are mostly fragments searched for in the output, so the wording around them may
// change without breaking a test.
TEST(CommandLine, HelpAndVersionAnswerInGerman)
{
    const KarteiRun help = Kartei({"--help"});
    EXPECT_EQ(help.status, 0);
    // The two spaces before and the one behind match the name as an entry of the command list, not
    // as part of a longer word in running text.
    for (const char* command :
         {"zeigen", "pruefen", "export", "import", "wenden", "teilen", "ketten", "wandeln"})
        EXPECT_NE(help.out.find(std::string("  ") + command + " "), std::string::npos) << command;
    EXPECT_NE(help.out.find("Aufruf: kartei"), std::string::npos) << help.out;

    const KarteiRun exportHelp = Kartei({"export", "--help"});
    EXPECT_EQ(exportHelp.status, 0);
    EXPECT_NE(exportHelp.out.find("Aufruf: kartei export"), std::string::npos) << exportHelp.out;
    EXPECT_NE(exportHelp.out.find("--format FORMAT"), std::string::npos) << exportHelp.out;

    // A command's help shows its arguments as its usage line does: one file
    // as DATEI, many as DATEI...
    const struct {
        const char* command;
        const char* usage;
        const char* arguments;
    } commands[] = {
        {"zeigen", "Aufruf: kartei zeigen [--json] DATEI\n", "\n  DATEI  "},
        {"import", "Aufruf: kartei import TEXT (--kopfkarte VORLAGE | --vorn SPRACHE --hinten SPRACHE)",
         "\n  TEXT  "},
        {"teilen", "Aufruf: kartei teilen DATEI NUMMER [", "\n  DATEI NUMMER  "},
        {"wandeln", "Aufruf: kartei wandeln ALT... [", "\n  ALT...  "},
    };
    // Usage texts ending in an open bracket or parenthesis pin only the start of the line, so
    // options can be added behind it. The last check rejects a bracket directly before DATEI,
    // which would show the required file as optional.
    for (const auto& c : commands) {
        const KarteiRun commandHelp = Kartei({c.command, "--help"});
        EXPECT_NE(commandHelp.out.find(c.usage), std::string::npos) << commandHelp.out;
        EXPECT_NE(commandHelp.out.find(c.arguments), std::string::npos) << commandHelp.out;
        EXPECT_EQ(commandHelp.out.find("[DATEI"), std::string::npos) << commandHelp.out;
    }

    const KarteiRun version = Kartei({"--version"});
    EXPECT_EQ(version.status, 0);
    // Adjacent literals are joined here, so KARTEI_VERSION must be defined as a quoted string, not
    // as bare digits.
    EXPECT_EQ(version.out, "kartei " KARTEI_VERSION "\n");
}

TEST(CommandLine, WrongCallsExitWith2AndAUsageLine)
{
    TempDir dir;
    // Each case pairs the arguments with a piece of the expected error. Where the piece runs on
    // past a line break into "Aufruf:", it also pins which usage line follows: the general one for
    // an unknown command, the command's own once that is known.
    const struct {
        std::vector<std::string> arguments;
        std::string says;
    } cases[] = {
        {{}, "kartei: Es fehlt der Befehl\nAufruf: kartei BEFEHL"},
        {{"zeige", "a.vk"}, "kartei: Unbekannter Befehl „zeige“\nAufruf: kartei BEFEHL"},
        {{"zeigen"}, "kartei zeigen: Es fehlt die Datei\nAufruf: kartei zeigen [--json] DATEI\n"},
        {{"zeigen", "a", "b"}, "kartei zeigen: Der Befehl zeigen nimmt genau eine Datei\n"},
        {{"zeigen", "--xml", "a"}, "kartei: Unerwartete Angabe: --xml\nAufruf: kartei zeigen"},
        {{"export", "a.vk", "--format", "xls"},
         "Das Format „xls“ gibt es nicht; es gibt csv, anki und apkg\n"},
        {{"export", "a.vk", "b.vk"},
         "Mehrere Karteien nimmt export nur für Anki (--format anki oder apkg)\n"},
        {{"export", "a.vk", "--format", "apkg"}, "Es fehlt -o AUSGABE: ein Anki-Paket wird in eine Datei"},
        {{"export", "a.vk", "--format"}, "kartei: Die Option --format braucht einen Wert\n"},
        {{"export", "a.vk", "--format", "anki", "--tabelle"},
         "kartei export: --tabelle gibt es nur für CSV (--format csv)\nAufruf: kartei export"},
        {{"import", "a.csv", "-o", "n.vk"}, "Es fehlt --kopfkarte VORLAGE"},
        {{"import", "a.csv", "--kopfkarte", "v.vk"}, "Es fehlt -o NEU"},
        {{"import", "a.csv", "--vorn", "Deutsch", "-o", "n.vk"}, "Es fehlt --hinten SPRACHE"},
        {{"import", "a.csv", "--hinten", "Englisch", "-o", "n.vk"}, "Es fehlt --vorn SPRACHE"},
        {{"import", "a.csv", "--kopfkarte", "v.vk", "--vorn", "Deutsch", "--hinten", "Englisch", "-o",
          "n.vk"},
         "nicht aus beiden"},
        {{"import", "a.csv", "--kopfkarte", "v.vk", "-o", "n.vk", "--zeichensatz", "latin1"},
         "kartei import: Den Zeichensatz „latin1“ gibt es nicht; es gibt utf-8 und windows-1252\nAufruf: "
         "kartei import"},
        {{"neu", "a.vk", "--vorn", "Deutsch"},
         "kartei neu: Es fehlen --vorn SPRACHE und --hinten SPRACHE: die Sprachen der beiden Seiten\nAufruf: "
         "kartei neu DATEI"},
        {{"neu", "a.vk", "b.vk", "--vorn", "Deutsch", "--hinten", "Englisch"},
         "Der Befehl neu nimmt genau eine Datei"},
        {{"teilen", "a.vk"}, "kartei teilen: Der Befehl teilen nimmt eine Datei und eine Nummer\n"},
        {{"teilen", "a.vk", "drei"},
         "kartei teilen: „drei“ ist keine Nummer\nAufruf: kartei teilen DATEI NUMMER"},
        {{"ketten", "a.vk"}, "Der Befehl ketten nimmt die erste Datei und mindestens eine weitere\n"},
    };
    for (const auto& c : cases) {
        // None of the named files exist. A call that got as far as opening one would report a
        // missing file instead, so the expected text also shows that arguments are checked first.
        const KarteiRun run = Kartei(c.arguments);
        EXPECT_EQ(run.status, 2) << c.says;
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    }
    // Checked once after all cases: even the calls that name an output with -o must not have
    // created it.
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}
