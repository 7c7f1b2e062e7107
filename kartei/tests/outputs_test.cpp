// What kartei's outputs are when the system gets in the way: a file-size
// limit, a private source, another run at the same time, a working folder
// that is gone, a lease that another program holds.
#include "card/karte.h"
#include "kartei_run.h"
#include "old_records.h"
#include "rtl/file_layer.h"
#include "testing/card_files.h"
#include "testing/file_traces.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct ShellRun {
    int status = -1; // the exit status, -1 when a signal ended the run
    std::string out;
    std::string err;
};

// Runs a shell script in which "$K" is the real kartei program; standard
// output and error go to files beside the folder "k" that the tests work in.
ShellRun Sh(const std::string& script)
{
    const std::string command = "K='" KARTEI_BINARY "'; { " + script + "; } >out.txt 2>err.txt";
    const int status = std::system(command.c_str());
    ShellRun run;
    if (WIFEXITED(status))
        run.status = WEXITSTATUS(status);
    run.out = ReadBytes("out.txt");
    run.err = ReadBytes("err.txt");
    return run;
}

std::string OldFile(int records)
{
    std::string bytes;
    for (int k = 0; k < records; ++k)
        bytes += OldRecord({"Wort " + std::to_string(k)}, {"word"});
    return bytes;
}

// The folder "k" with the sources every command below reads.
void WriteSources(int cards)
{
    fs::create_directory("k");
    WriteCards("k/A.vk", NumberedCards(static_cast<std::uint16_t>(cards)));
    WriteCards("k/B.vk", NumberedCards(static_cast<std::uint16_t>(cards)));
    WriteBytes("k/x.v0", OldFile(cards + 1));
}

const std::vector<std::string> kCommands = {
    "\"$K\" wenden k/A.vk",
    "\"$K\" teilen k/A.vk 7",
    "\"$K\" ketten k/A.vk k/B.vk",
    "\"$K\" wandeln k/x.v0",
};

unsigned ModeOf(const std::string& name)
{
    struct stat info {};
    EXPECT_EQ(::stat(name.c_str(), &info), 0) << name;
    return info.st_mode & 0777;
}

} // namespace

TEST(Outputs, AFileSizeLimitFailsTheWriteWithTheToolsTextAndLeavesNoOutput)
{
    TempDir dir;
    WriteSources(400); // outputs of about 300 kB
    const FolderSnapshot before = SnapshotOf("k");
    for (const std::string& command : kCommands) {
        const ShellRun run = Sh("ulimit -f 100; " + command);
        EXPECT_EQ(run.status, 1) << command << "\n" << run.err; // not killed by SIGXFSZ
        EXPECT_NE(run.err.find("würde zu groß"), std::string::npos) << command << "\n" << run.err;
        EXPECT_EQ(run.out, "") << command;
        EXPECT_EQ(SnapshotOf("k"), before) << command << ": nothing written, nothing hidden left";
    }
}

TEST(Outputs, APrivateSourceGivesPrivateOutputsAndTheUmaskIsKept)
{
    TempDir dir;
    WriteSources(20);
    WriteBytes("k/A.csv", "Nummer,Vorderseite,Rückseite\r\n1,a,b\r\n");
    for (const char* source : {"k/A.vk", "k/x.v0", "k/A.csv"})
        fs::permissions(source, fs::perms::owner_read | fs::perms::owner_write);
    const struct {
        std::string command;
        std::vector<std::string> outputs;
    } cases[] = {
        {"\"$K\" wenden k/A.vk", {"k/A.vkx"}},
        {"\"$K\" teilen k/A.vk 7", {"k/A.vs1", "k/A.vs2"}},
        {"\"$K\" ketten k/A.vk k/B.vk", {"k/A.vkc"}}, // the first file's bits
        {"\"$K\" wandeln k/x.v0", {"k/X.vk"}},
        {"\"$K\" export k/A.vk -o k/A.txt", {"k/A.txt"}},
        {"\"$K\" import k/B.csv --kopfkarte k/A.vk -o k/neu.vk", {"k/neu.vk"}}, // the template's
    };
    WriteBytes("k/B.csv", "Nummer,Vorderseite,Rückseite\r\n1,a,b\r\n");
    for (const auto& c : cases) {
        const ShellRun run = Sh("umask 022; " + c.command);
        ASSERT_EQ(run.status, 0) << c.command << "\n" << run.err;
        for (const std::string& output : c.outputs) {
            EXPECT_EQ(ModeOf(output), 0600u) << c.command;
            fs::remove(output);
        }
    }
    // Never wider than the umask allows, whatever the source.
    fs::permissions("k/B.vk", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read
                                  | fs::perms::others_read);
    ASSERT_EQ(Sh("umask 077; \"$K\" wenden k/B.vk").status, 0);
    EXPECT_EQ(ModeOf("k/B.vkx"), 0600u);
}

TEST(Outputs, TwoRunsAtOnceEachReportWhatItWrote)
{
    TempDir dir;
    fs::create_directory("k");
    WriteCards("k/base.vk", NumberedCards(2751));
    ASSERT_EQ(Sh("\"$K\" wenden k/base.vk").status, 0);
    const std::string turned = ReadBytes("k/base.vkx");
    const std::string line = "k/base.vk → k/base.vkx: 2751 Karten\n";
    for (int round = 0; round < 10; ++round) {
        const ShellRun run
            = Sh("\"$K\" wenden --ersetzen k/base.vk & \"$K\" wenden --ersetzen k/base.vk; wait");
        EXPECT_EQ(run.out, line + line) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_TRUE(ReadBytes("k/base.vkx") == turned);
    }
    EXPECT_EQ(SnapshotOf("k").size(), 2u) << "no hidden file left";
}

TEST(Outputs, AWorkingFolderThatIsGoneLeavesTheOutputsBesideTheirSources)
{
    TempDir dir;
    WriteSources(3);
    const std::string k = (dir.Path() / "k").string();
    const ShellRun run = Sh("mkdir weg && cd weg && rmdir ../weg && \"$K\" wenden '" + k
                            + "/A.vk' && \"$K\" teilen '" + k + "/A.vk' 2 && \"$K\" ketten '" + k + "/A.vk' '"
                            + k + "/B.vk' && \"$K\" wandeln '" + k + "/x.v0'");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, k + "/A.vk → " + k + "/A.vkx: 3 Karten\n" + k + "/A.vk → " + k + "/A.vs1: 1 Karte\n"
                           + k + "/A.vk → " + k + "/A.vs2: 2 Karten\n" + k + "/A.vk + " + k + "/B.vk → " + k
                           + "/A.vkc: 6 Karten\n" + k + "/x.v0 → " + k + "/X.vk: 3 Karten\n");
}

TEST(Outputs, ZielPutsEveryToolsOutputsIntoTheFolderGiven)
{
    TempDir dir;
    WriteSources(3);
    fs::create_directory("neu");
    const FolderSnapshot sources = SnapshotOf("k");
    const ShellRun run = Sh("\"$K\" wenden -C neu k/A.vk && \"$K\" teilen --ziel neu/ k/A.vk 2 && "
                            "\"$K\" ketten -C neu k/A.vk k/B.vk && \"$K\" wandeln --ziel=neu k/x.v0");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "k/A.vk → neu/A.vkx: 3 Karten\nk/A.vk → neu/A.vs1: 1 Karte\n"
                       "k/A.vk → neu/A.vs2: 2 Karten\nk/A.vk + k/B.vk → neu/A.vkc: 6 Karten\n"
                       "k/x.v0 → neu/X.vk: 3 Karten\n");
    EXPECT_EQ(SnapshotOf("k"), sources);
    EXPECT_EQ(SnapshotOf("neu").size(), 5u);
    // B.vk holds the same cards as A.vk: its output beside it is the same file.
    ASSERT_EQ(Sh("\"$K\" wenden k/B.vk").status, 0);
    EXPECT_EQ(ReadBytes("neu/A.vkx"), ReadBytes("k/B.vkx"));

    const ShellRun missing = Sh("\"$K\" wenden -C fehlt k/A.vk");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("„fehlt/A.vkx“"), std::string::npos) << missing.err;
}

TEST(Outputs, AFileUnderAnotherProgramsLeaseIsNamedAsHeld)
{
    TempDir dir;
    WriteSources(3);
    // The kernel tells the lease holder with SIGIO when kartei opens the file.
    const auto previous = std::signal(SIGIO, SIG_IGN);
    const int held = ::open("k/A.vk", O_RDWR | O_CLOEXEC);
    ASSERT_EQ(::fcntl(held, F_SETLEASE, F_WRLCK), 0) << std::strerror(errno);
    const KarteiRun run = Kartei({"wenden", "k/A.vk"});
    ::close(held);
    std::signal(SIGIO, previous);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("„k/A.vk“ wird gerade von einem anderen Programm gehalten"), std::string::npos)
        << run.err;
    EXPECT_FALSE(fs::exists("k/A.vkx"));
}

namespace {

// Runs the command on the seam that fails the first operation whose log
// entry starts with prefix, with errnum.
ShellRun ShFailing(const std::string& command, int errnum, const std::string& prefix)
{
    return Sh("KK='" KARTEI_KILLED "'; KARTEI_FAILS='" + std::to_string(errnum) + " " + prefix
              + "' \"$KK\" 0 " + command);
}

std::uint64_t CardsOf(const std::string& name)
{
    return fs::file_size(name) / kCardSize - 1;
}

} // namespace

TEST(Outputs, AFailureAfterTheNameIsAWarningAndEveryCountAndFileIsTrue)
{
    TempDir dir;
    WriteSources(20);
    WriteBytes("k/A.csv", "Nummer,Vorderseite,Rückseite\r\n1,a,b\r\n");
    const struct {
        std::string command;
        std::string output;
    } cases[] = {
        {"wenden k/A.vk", "k/A.vkx"},
        {"teilen k/A.vk 7", "k/A.vs1"},
        {"teilen k/A.vk 7", "k/A.vs2"},
        {"ketten k/A.vk k/B.vk", "k/A.vkc"},
        {"wandeln k/x.v0", "k/X.vk"},
        {"export k/A.vk -o k/A.txt", "k/A.txt"},
        {"import k/A.csv --kopfkarte k/A.vk -o k/neu.vk", "k/neu.vk"},
    };
    const FolderSnapshot sources = SnapshotOf("k");
    const auto clear = [&] {
        for (const auto& [path, entry] : SnapshotOf("k"))
            if (!sources.contains(path))
                fs::remove("k/" + path);
    };
    for (const auto& c : cases) {
        const ShellRun whole = ShFailing(c.command, 0, "nichts");
        ASSERT_EQ(whole.status, 0) << c.command << "\n" << whole.err;
        const FolderSnapshot written = SnapshotOf("k");
        for (const std::string step : {"confirm ", "close "}) {
            clear();
            const ShellRun run = ShFailing(c.command, EIO, step + c.output);
            EXPECT_EQ(run.status, 0) << c.command << " " << step << "\n" << run.err;
            EXPECT_EQ(run.out, whole.out) << c.command << " " << step;
            EXPECT_NE(
                run.err.find(": Warnung: Die Datei „" + c.output
                             + "“ ist geschrieben und trägt ihren Namen; dass der Name auf dem "
                               "Datenträger bleibt, ließ sich aber nicht bestätigen (Ein-/Ausgabefehler"),
                std::string::npos)
                << c.command << " " << step << "\n"
                << run.err;
            EXPECT_EQ(SnapshotOf("k"), written) << c.command << " " << step;
        }
        clear();
    }
}

TEST(Outputs, ADivisionWhoseSecondNameFailsPutsTheFirstOutputBack)
{
    TempDir dir;
    WriteSources(20);
    for (const bool earlierPair : {true, false}) {
        if (earlierPair) {
            ASSERT_EQ(Sh("\"$K\" teilen k/A.vk 3").status, 0);
        }
        const FolderSnapshot before = SnapshotOf("k");
        for (const std::string replace : {" --ersetzen", ""}) {
            if (earlierPair && replace.empty())
                continue; // refused before anything is written
            for (const int errnum : {ENOSPC, EEXIST}) {
                const ShellRun run = ShFailing("teilen" + replace + " k/A.vk 7", errnum, "publish k/A.vs2");
                EXPECT_EQ(run.status, 1) << replace << "\n" << run.err;
                EXPECT_EQ(run.out, "") << replace;
                EXPECT_EQ(SnapshotOf("k"), before) << replace << " " << errnum;
            }
        }
    }
}

TEST(Outputs, TwoDivisionsIntoOnePairAtOnceLeaveBothOutputsOfOneDivision)
{
    TempDir dir;
    WriteSources(20);
    for (int round = 0; round < 20; ++round) {
        const ShellRun run
            = Sh("\"$K\" teilen --ersetzen k/A.vk 3 & \"$K\" teilen --ersetzen k/A.vk 15; wait $! && wait");
        EXPECT_EQ(run.err, "") << round;
        const std::uint64_t first = CardsOf("k/A.vs1");
        EXPECT_TRUE(first == 2 || first == 14) << round << ": " << first;
        EXPECT_EQ(first + CardsOf("k/A.vs2"), 20u) << round;
    }
    EXPECT_EQ(SnapshotOf("k").size(), 5u) << "no hidden file left";
}

TEST(Outputs, TheCleanerTakesOnlyLeftoversOfEndedRunsOfThisSuite)
{
    TempDir dir;
    WriteSources(5);
    WriteBytes("k/A.csv", "Nummer,Vorderseite,Rückseite\r\n1,a,b\r\n");
    const pid_t ended = ::fork();
    if (ended == 0)
        ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    // Another writer, slowed between creating its hidden file and locking it.
    const pid_t running = ::fork();
    if (running == 0) {
        ::pause();
        ::_exit(0);
    }
    const std::string writing = "k/" + TemporaryNameOf(running);
    WriteBytes(writing, "halb");
    WriteBytes("k/.kartei-backup202412", "Sicherung");
    // A file of the command that bears a leftover's name: a source, a template.
    const std::string own = "k/" + TemporaryNameOf(ended);
    for (const std::string& command :
         {"\"$K\" ketten '" + own + "' k/B.vk", "\"$K\" import k/A.csv --kopfkarte '" + own + "' -o k/neu.vk",
          std::string("\"$K\" wenden k/A.vk")}) {
        const std::string leftover = "k/" + TemporaryNameOf(ended);
        WriteBytes(leftover, "Reste");
        fs::copy_file("k/A.vk", own, fs::copy_options::overwrite_existing);
        const ShellRun run = Sh(command);
        EXPECT_EQ(run.status, 0) << command << "\n" << run.err;
        EXPECT_FALSE(fs::exists(leftover)) << command;
        EXPECT_EQ(fs::exists(own), command.find(own) != std::string::npos) << command;
        EXPECT_EQ(ReadBytes(writing), "halb") << command;
        EXPECT_EQ(ReadBytes("k/.kartei-backup202412"), "Sicherung") << command;
    }
    ::kill(running, SIGKILL);
    ::waitpid(running, nullptr, 0);
}

TEST(Outputs, KettenJoinsOnlyFilesThereAtTheStartAndNeverItsOwnOutput)
{
    TempDir dir;
    WriteSources(4);
    const std::string a = ReadBytes("k/A.vk");
    // No output yet: the second source names what the run is to make.
    ShellRun run = Sh("\"$K\" ketten k/A.vk k/A.vkc");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("„k/A.vkc“ wurde nicht gefunden"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "k/A.vk → k/A.vkc: 4 Karten\n");
    EXPECT_EQ(ReadBytes("k/A.vkc"), a);
    // The output of an earlier run, to be replaced: it is never read.
    ASSERT_EQ(Sh("\"$K\" ketten --ersetzen k/A.vk k/B.vk").status, 0);
    run = Sh("\"$K\" ketten --ersetzen k/A.vk k/A.vkc");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("Die neue Datei „k/A.vkc“ wäre die gewählte Datei „k/A.vkc“ selbst"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.out, "k/A.vk → k/A.vkc: 4 Karten\n");
    EXPECT_EQ(ReadBytes("k/A.vkc"), a);
}

TEST(Outputs, TeilenRefusesANumberNoCardCanHaveAsTyped)
{
    TempDir dir;
    WriteSources(20);
    for (const std::string number : {"65537", "-1", "65536", "2147483647"}) {
        const ShellRun run = Sh("\"$K\" teilen k/A.vk " + number);
        EXPECT_EQ(run.status, 1) << number;
        EXPECT_NE(run.err.find("Die Nummer " + number
                               + " teilt die Datei „k/A.vk“ mit 20 Karten nicht: sie muss zwischen 1 und 20"),
                  std::string::npos)
            << run.err;
        EXPECT_FALSE(fs::exists("k/A.vs1")) << number;
    }
    EXPECT_EQ(Sh("\"$K\" teilen k/A.vk 19").status, 0);
}
