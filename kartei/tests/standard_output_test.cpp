// Standard output is checked like any file: a full disk, a file-size limit
// or a reader that has gone is a failure naming it, with exit status 1 and
// no success line.
#include "kartei_run.h"
#include "testing/card_files.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>

namespace {

// Runs kartei with its standard output led to places that cannot take it, onto a file that is
// being read, or closed from the start. Each run must end with the right status or signal, and
// card files that are only read must keep their bytes. This text opens the message for a failed
// write; the reason that follows it depends on the sink.
const std::string kFailed = "Die Standardausgabe konnte nicht geschrieben werden: ";

} // namespace

TEST(StandardOutput, EveryCommandFailsWhereItCannotWrite)
{
    TempDir dir;
    WriteCards("A.vk", NumberedCards(200));
    // wenden gets a card file of its own, so that the A.vk the other commands read is the same for
    // every sink.
    WriteCards("W.vk", NumberedCards(2));
    WriteBytes("t.csv", "Vorderseite,Rückseite\r\na,b\r\n");
    const std::vector<std::vector<std::string>> commands = {
        {"zeigen", "A.vk"},
        {"zeigen", "--json", "A.vk"},
        {"pruefen", "A.vk"},
        {"export", "A.vk"},
        {"export", "A.vk", "--format", "anki"},
        {"import", "t.csv", "--kopfkarte", "A.vk", "-o", "neu.vk", "--ersetzen"}, // its success line
        {"wenden", "W.vk", "--ersetzen"},
        {"--help"},
        {"--version"},
    };
    // Three ways to fail: /dev/full refuses every write for lack of space, the limited file takes
    // part of one, and with SIGPIPE ignored a write to the closed pipe returns an error instead of
    // ending the process.
    const struct {
        const char* what;
        OutputTo to;
        std::string why;
    } sinks[] = {
        {"a full disk", ToFile("/dev/full"), "kein Platz mehr auf dem Datenträger"},
        // A file that can take 10 bytes more: the first write is cut short.
        {"a file-size limit", ToFile("aus.txt", true, 4096), "sie würde zu groß"},
        {"a reader gone, SIGPIPE ignored", ToClosedPipe(true),
         "das Programm, das sie lesen sollte, hat sie geschlossen"},
    };
    for (const auto& sink : sinks) {
        for (const auto& arguments : commands) {
            // Filled anew before each run, since the run before may have used up the room: 4096 -
            // 4086 leaves 10 bytes.
            WriteBytes("aus.txt", std::string(4086, '-'));
            const KarteiRun run = Kartei(arguments, sink.to);
            const std::string what = std::string(sink.what) + ": " + arguments[0];
            EXPECT_EQ(run.status, 1) << what;
            EXPECT_NE(run.err.find(kFailed + sink.why), std::string::npos) << what << "\n" << run.err;
            // The first and the last place of the message are the same only if it appears once.
            EXPECT_EQ(run.err.find(kFailed), run.err.rfind(kFailed)) << what << ": told once\n" << run.err;
            if (sink.to.fileLimit > 0) {
                // The 10 bytes that fitted were written, so the failure came from a write cut
                // short and not from one refused outright.
                EXPECT_EQ(ReadBytes("aus.txt").size(), 4096u) << what;
            }
        }
    }
}

TEST(StandardOutput, AReaderThatGoesAwayEndsTheRunQuietly)
{
    TempDir dir;
    WriteCards("A.vk", NumberedCards(200));
    // SIGPIPE keeps its default action here, so the run ends by the signal, with no chance to
    // print a message.
    const KarteiRun run = Kartei({"zeigen", "A.vk"}, ToClosedPipe(false));
    EXPECT_EQ(run.signal, SIGPIPE);
    EXPECT_EQ(run.err, "");
}

TEST(StandardOutput, FileBeingReadIsNeverWrittenOnto)
{
    TempDir dir;
    WriteCards("A.vk", NumberedCards(3));
    const std::string cards = ReadBytes("A.vk");
    // With the two links one file has three names, so comparing paths would not find the clash;
    // the cases below mix the names on purpose.
    std::filesystem::create_symlink("A.vk", "link.vk");
    std::filesystem::create_hard_link("A.vk", "hart.vk");
    WriteBytes("t.csv", "Vorderseite,Rückseite\r\na,b\r\n");
    const std::string t = ReadBytes("t.csv");
    const struct {
        std::vector<std::string> arguments;
        std::string says;
    } cases[] = {
        {{"export", "A.vk", "-o", "A.vk", "--ersetzen"},
         "Die neue Datei „A.vk“ wäre die gewählte Datei „A.vk“"},
        {{"export", "link.vk", "-o", "hart.vk", "--ersetzen"}, "„hart.vk“ wäre die gewählte Datei „link.vk“"},
        {{"export", "A.vk", "--format", "anki", "-o", "./link.vk", "--ersetzen"}, "„./link.vk“ wäre"},
        {{"import", "t.csv", "--kopfkarte", "A.vk", "-o", "hart.vk", "--ersetzen"},
         "„hart.vk“ wäre die "
         "gewählte Datei „A.vk“"},
        {{"import", "t.csv", "--kopfkarte", "A.vk", "-o", "t.csv", "--ersetzen"},
         "„t.csv“ wäre die gewählte "
         "Datei „t.csv“"},
    };
    for (const auto& c : cases) {
        const KarteiRun run = Kartei(c.arguments);
        EXPECT_EQ(run.status, 1) << c.arguments[0];
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_EQ(ReadBytes("A.vk"), cards);
        EXPECT_EQ(ReadBytes("t.csv"), t);
        // A new file moved to this name would have taken the link's place even with A.vk
        // untouched.
        EXPECT_TRUE(std::filesystem::is_symlink("link.vk"));
    }
    // Standard output opened onto the file: kartei export A.vk >> A.vk.
    for (const std::string command : {"export", "zeigen", "pruefen"}) {
        // Opened for appending, because opening with truncation would empty A.vk before the
        // program could check anything. The file is read as hart.vk, so only its identity shows
        // that it is also the output.
        const KarteiRun run = Kartei({command, "hart.vk"}, ToFile("A.vk", true));
        EXPECT_EQ(run.status, 1) << command;
        EXPECT_EQ(run.err, "kartei " + command
                               + ": Die Standardausgabe ist die Datei „hart.vk“ selbst, die gelesen wird; es "
                                 "wurde nichts geschrieben\n");
        EXPECT_EQ(ReadBytes("A.vk"), cards);
    }
}

TEST(StandardOutput, AClosedStandardOutputIsNamedAsClosedAndNoFileTakesItsPlace)
{
    TempDir dir;
    WriteCards("A.vk", NumberedCards(3));
    const std::string cards = ReadBytes("A.vk");
    for (const char* command : {"zeigen A.vk", "export A.vk", "wenden A.vk"}) {
        // The shell closes descriptor 1 before the program starts. The next file opened would get
        // that lowest free number, and output meant for the reader could then land in it.
        const std::string script = std::string("'" KARTEI_BINARY "' ") + command + " >&- 2>err.txt";
        const int status = std::system(script.c_str());
        // std::system returns a wait status, from which the exit code has to be taken out.
        EXPECT_EQ(WEXITSTATUS(status), 1) << command;
        EXPECT_NE(
            ReadBytes("err.txt").find("Die Standardausgabe konnte nicht geschrieben werden: sie ist "
                                      "geschlossen (das Programm wurde ohne Standardausgabe gestartet)"),
            std::string::npos)
            << command << "\n"
            << ReadBytes("err.txt");
        // Would differ if the card file had taken the place of the closed output and been written
        // to.
        EXPECT_EQ(ReadBytes("A.vk"), cards) << command;
    }
}
