#include "rtl/file_layer.h"
#include "rtl/in_out_error.h"
#include "testing/file_traces.h"
#include "testing/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr int kNone = 0;

// The error number that op fails with; kNone when it succeeds. A failure's
// text must name the file.
int FailureOf(const std::function<void()>& op, const std::string& name)
{
    try {
        op();
        return kNone;
    } catch (const EInOutError& failure) {
        EXPECT_NE(std::string(failure.what()).find("\u201E" + name + "\u201C"), std::string::npos)
            << failure.what();
        return failure.Code();
    }
}

std::span<const std::byte> Bytes(const std::string& text)
{
    return std::as_bytes(std::span(text.data(), text.size()));
}

std::string EntryOf(const FolderSnapshot& snapshot, const std::string& path)
{
    const auto found = snapshot.find(path);
    return found == snapshot.end() ? "nothing" : found->second;
}

void MakeSocket(const std::string& name)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, name.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
}

} // namespace

TEST(FileLayer, ASourceIsARegularFileAndAnythingElseIsRefusedAtOnce)
{
    TempDir dir;
    WriteBytes("karte.vk", "Karte");
    fs::create_symlink("karte.vk", "verweis.vk");
    fs::create_directory("ordner.vk");
    ASSERT_EQ(::mkfifo("pipe.vk", 0600), 0); // opening it for reading would wait for a writer
    MakeSocket("socket.vk");
    fs::create_symlink("schleife.vk", "schleife.vk");
    const std::pair<std::string, int> cases[] = {
        {"karte.vk", kNone},
        {"verweis.vk", kNone}, // a link chosen as the source is the user's choice
        {"ordner.vk", EISDIR},
        {"pipe.vk", EInOutError::kNotRegular},
        {"socket.vk", EInOutError::kNotRegular},
        {"/dev/null", EInOutError::kNotRegular},
        {"fehlt.vk", ENOENT},
        {"schleife.vk", ELOOP},
    };
    FileLayer& files = SystemFiles();
    const std::size_t openBefore = OpenDescriptors();
    for (const auto& [name, code] : cases) {
        const int failure = FailureOf(
            [&] {
                ScopedFile file(files, files.OpenSource(name));
                std::array<std::byte, 10> buffer{};
                EXPECT_EQ(files.ReadAt(*file, 1, buffer), 4u) << "only what the file holds";
                file.Close();
            },
            name);
        EXPECT_EQ(failure, code) << name;
    }
    EXPECT_EQ(OpenDescriptors(), openBefore);
}

TEST(FileLayer, AnOutputIsANewFileThatTakesTheNameAsAWhole)
{
    TempDir dir;
    fs::create_directories("a");
    fs::create_directories("anderswo");
    fs::create_directories("sicherung");
    WriteBytes("anderswo/tagebuch.txt", "Liebes Tagebuch");
    WriteBytes("a/alt.vkx", "altes Ergebnis");
    fs::create_hard_link("a/alt.vkx", "sicherung/alt.vkx"); // as cp -al keeps a backup
    fs::create_symlink("../anderswo/tagebuch.txt", "a/verweis.vkx");
    fs::create_symlink("../anderswo/neu.txt", "a/ins-leere.vkx");
    fs::create_directory("a/ordner.vkx");
    ASSERT_EQ(::mkfifo("a/pipe.vkx", 0600), 0);
    struct Case {
        const char* name;
        ExistingOutput existing;
        int code;
    };
    const Case cases[] = {
        {"a/neu.vkx", ExistingOutput::Replace, kNone},
        {"a/alt.vkx", ExistingOutput::Replace, kNone},
        {"a/verweis.vkx", ExistingOutput::Replace, kNone},
        {"a/ins-leere.vkx", ExistingOutput::Replace, kNone},
        {"a/ordner.vkx", ExistingOutput::Replace, EISDIR},
        {"a/pipe.vkx", ExistingOutput::Replace, EInOutError::kNotRegular},
        {"a/kein-ordner/x.vkx", ExistingOutput::Replace, ENOENT},
        {"a/neu-behalten.vkx", ExistingOutput::Keep, kNone},
        {"a/alt.vkx", ExistingOutput::Keep, EEXIST},
        {"a/ins-leere.vkx", ExistingOutput::Keep, EEXIST},
    };
    FileLayer& files = SystemFiles();
    for (const Case& c : cases) {
        const FolderSnapshot before = SnapshotOf(dir.Path());
        const int failure = FailureOf(
            [&] {
                ScopedFile file(files, files.CreateOutput(c.name, c.existing));
                files.WriteAt(*file, 0, Bytes("neue Karten"));
                EXPECT_EQ(EntryOf(SnapshotOf(dir.Path()), c.name), EntryOf(before, c.name))
                    << "not yet visible";
                files.Publish(*file);
                files.WriteAt(*file, 11, Bytes("!"));
                file.Close();
            },
            c.name);
        ASSERT_EQ(failure, c.code) << c.name;
        const FolderSnapshot after = SnapshotOf(dir.Path());
        if (failure == kNone) {
            EXPECT_EQ(ChangedPaths(before, after), std::vector<std::string>{c.name});
            EXPECT_EQ(after.at(c.name), "file neue Karten!");
        } else {
            EXPECT_TRUE(ChangedPaths(before, after).empty()) << c.name;
        }
    }
    EXPECT_EQ(ReadBytes("anderswo/tagebuch.txt"), "Liebes Tagebuch");
    EXPECT_FALSE(fs::exists("anderswo/neu.txt"));
    EXPECT_EQ(ReadBytes("sicherung/alt.vkx"), "altes Ergebnis");
}

TEST(FileLayer, AnOutputNeverPublishedLeavesNoTrace)
{
    TempDir dir;
    WriteBytes("alt.vkx", "alt");
    const FolderSnapshot before = SnapshotOf(dir.Path());
    FileLayer& files = SystemFiles();
    const std::size_t openBefore = OpenDescriptors();

    OpenFile closed = files.CreateOutput("alt.vkx", ExistingOutput::Replace);
    files.WriteAt(closed, 0, Bytes("neu"));
    files.Close(closed);
    {
        ScopedFile released(files, files.CreateOutput("alt.vkx", ExistingOutput::Replace));
        files.WriteAt(*released, 0, Bytes("neu"));
    }
    // What appears at the name meanwhile is kept when the output must not replace it.
    ScopedFile kept(files, files.CreateOutput("spaet.vkx", ExistingOutput::Keep));
    WriteBytes("spaet.vkx", "schneller");
    EXPECT_EQ(FailureOf([&] { files.Publish(*kept); }, "spaet.vkx"), EEXIST);
    kept.Close();

    EXPECT_EQ(ChangedPaths(before, SnapshotOf(dir.Path())), std::vector<std::string>{"spaet.vkx"});
    EXPECT_EQ(ReadBytes("spaet.vkx"), "schneller");
    EXPECT_EQ(OpenDescriptors(), openBefore);
}

TEST(FileLayer, AnOutputHasNoNameUntilPublishedOrAHiddenOneWithoutUnnamedFiles)
{
    TempDir dir;
    for (FileLayer* files : {&SystemFiles(), &SystemFilesWithHiddenTemporaries()}) {
        const bool hidden = files == &SystemFilesWithHiddenTemporaries();
        const FolderSnapshot before = SnapshotOf(dir.Path());
        ScopedFile file(*files, files->CreateOutput("neu.vk", ExistingOutput::Replace));
        files->WriteAt(*file, 0, Bytes("Karten"));
        const std::vector<std::string> meanwhile = ChangedPaths(before, SnapshotOf(dir.Path()));
        if (hidden) {
            ASSERT_EQ(meanwhile.size(), 1u);
            EXPECT_TRUE(IsTemporaryName(meanwhile.front())) << meanwhile.front();
        } else {
            EXPECT_TRUE(meanwhile.empty()) << "no name at all";
        }
        files->Sync(*file);
        files->Publish(*file);
        file.Close();
        EXPECT_EQ(ChangedPaths(before, SnapshotOf(dir.Path())), std::vector<std::string>{"neu.vk"});
        std::filesystem::remove("neu.vk");
    }
}

// A process that has ended, whose number no process has now.
long EndedProcess()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST(FileLayer, TheFirstOutputInAFolderRemovesOnlyLeftoversOfEndedRuns)
{
    TempDir dir;
    fs::create_directory("anderswo");
    const long ended = EndedProcess();
    const std::string stale = TemporaryNameOf(ended);
    // A run that is still on its way: not yet locked (it may be slowed
    // between creating its file and locking it), or locked.
    const std::string running = TemporaryNameOf(::getppid());
    const std::string held = TemporaryNameOf(ended);
    // A source of such a name, being read or read before, is no leftover
    // either.
    const std::string read = TemporaryNameOf(ended);
    const std::string readBefore = TemporaryNameOf(ended);
    for (const std::string& name : {stale, running, held, read, readBefore, std::string("anderswo/") + stale,
                                    std::string(".kartei-backup202412"), std::string(".kartei-0123456789az"),
                                    stale + ".vk", stale.substr(1)})
        WriteBytes(name, "Reste");
    const std::string folderNamed = TemporaryNameOf(ended);
    fs::create_directory(folderNamed);
    const std::string linkNamed = TemporaryNameOf(ended);
    fs::create_symlink("anderswo/" + stale, linkNamed);
    const int holder = ::open(held.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    FileLayer& files = SystemFiles();
    ScopedFile source(files, files.OpenSource(read));
    ScopedFile(files, files.OpenSource(readBefore)).Close();
    for (const std::string& name : {stale, running, held, read, readBefore})
        EXPECT_TRUE(IsTemporaryName(name)) << name;
    for (const char* name : {".kartei-backup202412", ".kartei-0123456789az", ".kartei-1-0123456789az"})
        EXPECT_FALSE(IsTemporaryName(name)) << name;

    FolderSnapshot expected = SnapshotOf(dir.Path());
    expected.erase(stale);
    expected["neu.vk"] = "file neu";
    expected["zweit.vk"] = "file neu";
    for (const char* output : {"neu.vk", "zweit.vk"}) {
        if (std::string(output) == "zweit.vk")
            WriteBytes(stale, "wieder Reste"); // a folder is looked at once per run
        ScopedFile file(files, files.CreateOutput(output, ExistingOutput::Replace));
        files.WriteAt(*file, 0, Bytes("neu"));
        files.Publish(*file);
        file.Close();
    }
    expected[stale] = "file wieder Reste";
    EXPECT_EQ(SnapshotOf(dir.Path()), expected);
    ::close(holder);
}

// A failure after the name is given (kartei's tests make one through the
// seam) is noted in these words, once.
TEST(FileLayer, ANameThatCannotBeConfirmedIsNotedAndNotRaised)
{
    TempDir dir;
    FileLayer& files = SystemFiles();
    TakeUnconfirmed();
    ScopedFile file(files, files.CreateOutput("neu.vk", ExistingOutput::Keep));
    files.WriteAt(*file, 0, Bytes("neu"));
    files.Publish(*file);
    EXPECT_TRUE(file->named);
    file.Close();
    EXPECT_TRUE(TakeUnconfirmed().empty());
    NoteUnconfirmed("neu.vk", EIO);
    const std::vector<std::string> notes = TakeUnconfirmed();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes.front().find("\u201Eneu.vk\u201C ist geschrieben und trägt ihren Namen"),
              std::string::npos)
        << notes.front();
    EXPECT_TRUE(TakeUnconfirmed().empty()) << "taken once";
}

TEST(FileLayer, UnpublishTakesBackOnlyTheNameThatStillLeadsToTheOutput)
{
    TempDir dir;
    FileLayer& files = SystemFiles();
    for (const bool replacedMeanwhile : {false, true}) {
        ScopedFile file(files, files.CreateOutput("neu.vk", ExistingOutput::Replace));
        files.WriteAt(*file, 0, Bytes("neu"));
        files.Publish(*file);
        if (replacedMeanwhile) {
            fs::remove("neu.vk");
            WriteBytes("neu.vk", "fremd");
        }
        files.Unpublish(*file);
        file.Close();
        EXPECT_EQ(fs::exists("neu.vk"), replacedMeanwhile);
    }
    EXPECT_EQ(ReadBytes("neu.vk"), "fremd");
}

TEST(FileLayer, AFolderLockHoldsOtherProcessesOffAndCanBeTakenAgainWithin)
{
    TempDir dir;
    fs::create_directory("a");
    FileLayer& files = SystemFiles();
    files.LockFolderOf("a/X.vs1");
    files.LockFolderOf("a/X.vs2");
    const auto otherProcessLocks = [] {
        const pid_t child = ::fork();
        if (child == 0) {
            const int fd = ::open("a", O_RDONLY | O_DIRECTORY);
            ::_exit(::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WEXITSTATUS(status) == 0;
    };
    EXPECT_FALSE(otherProcessLocks());
    files.UnlockFolderOf("a/X.vs2");
    EXPECT_FALSE(otherProcessLocks()) << "held until the last unlock";
    files.UnlockFolderOf("a/X.vs1");
    EXPECT_TRUE(otherProcessLocks());
}

TEST(FileLayer, AnOutputTakesThePermissionBitsAskedForAsFarAsTheUmaskAllowsOwnerWritableNeverExecutable)
{
    TempDir dir;
    WriteBytes("privat.vk", "x");
    ASSERT_EQ(::chmod("privat.vk", 0640), 0);
    struct Case {
        unsigned asked;
        mode_t umask;
        unsigned expected;
    };
    const Case cases[] = {{0600, 022, 0600},
                          {0640, 022, 0640},
                          {0666, 022, 0644},
                          {0666, 077, 0600},
                          // Read-only or executable sources, as from a CD or a FAT stick.
                          {0444, 0, 0644},
                          {0555, 0, 0644},
                          {0755, 022, 0644},
                          {0400, 0, 0600},
                          {0777, 0, 0666},
                          {0070, 0, 0660},
                          {04755, 0, 0644}};
    FileLayer& files = SystemFiles();
    ScopedFile source(files, files.OpenSource("privat.vk"));
    EXPECT_EQ(source->permissions, 0640u);
    for (FileLayer* layer : {&SystemFiles(), &SystemFilesWithHiddenTemporaries()})
        for (const Case& c : cases) {
            const mode_t previous = ::umask(c.umask);
            ScopedFile file(*layer, layer->CreateOutput("neu.vk", ExistingOutput::Replace, c.asked));
            ::umask(previous);
            layer->Sync(*file);
            layer->Publish(*file);
            file.Close();
            struct stat info {};
            ASSERT_EQ(::stat("neu.vk", &info), 0);
            EXPECT_EQ(info.st_mode & 0777, c.expected) << std::oct << c.asked << " " << c.umask;
        }
}

TEST(FileLayer, ReadsWritesAndCopiesAtPositions)
{
    TempDir dir;
    WriteBytes("vorher.vk", "0123456789");
    FileLayer& files = SystemFiles();
    ScopedFile before(files, files.OpenSource("vorher.vk"));
    ScopedFile file(files, files.CreateOutput("karten.vk", ExistingOutput::Replace));
    files.Copy(*before, *file, 7);
    files.WriteAt(*file, 9, Bytes("abcdef"));
    EXPECT_EQ(files.Size(*file), 15u);
    std::array<std::byte, 8> buffer{};
    EXPECT_EQ(files.ReadAt(*file, 11, buffer), 4u);
    EXPECT_EQ(std::to_integer<char>(buffer[1]), 'd');
    EXPECT_EQ(files.ReadAt(*file, 15, buffer), 0u);
    ScopedFile longer(files, files.CreateOutput("länger.vk", ExistingOutput::Replace));
    EXPECT_EQ(FailureOf([&] { files.Copy(*before, *longer, 11); }, "vorher.vk"), EInOutError::kReadPastEnd);
    files.Sync(*file);
    files.Publish(*file);
    file.Close();
    EXPECT_EQ(ReadBytes("karten.vk"), std::string("0123456\0\0abcdef", 15));
}

TEST(FileLayer, IdentityTellsWhichFileANameLeadsTo)
{
    TempDir dir;
    WriteBytes("Englisch.vk", "x");
    WriteBytes("Anders.vk", "x");
    fs::create_symlink("Englisch.vk", "Verweis.vkx");
    fs::create_hard_link("Englisch.vk", "Zweitname.vkx");
    fs::create_symlink("fehlt.vk", "ins-leere.vkx");
    FileLayer& files = SystemFiles();
    ScopedFile source(files, files.OpenSource(dir / "Englisch.vk"));
    const FileIdentity identity = files.Identity(*source);

    EXPECT_EQ(files.IdentityOf("Englisch.vk"), identity);
    EXPECT_EQ(files.IdentityOf("Verweis.vkx"), identity);
    EXPECT_EQ(files.IdentityOf("Zweitname.vkx"), identity);
    EXPECT_NE(files.IdentityOf("Anders.vk"), identity);
    EXPECT_EQ(files.IdentityOf("fehlt.vk"), std::nullopt);
    EXPECT_EQ(files.IdentityOf("ins-leere.vkx"), std::nullopt);
}

TEST(FileLayer, FolderNamesListAFolderAndNothingElse)
{
    TempDir dir;
    fs::create_directories("alt/unten");
    WriteBytes("alt/ENGLISCH.V0", "x");
    WriteBytes("alt/.versteckt", "x");
    fs::create_symlink("alt", "verweis");
    FileLayer& files = SystemFiles();

    for (const char* folder : {"alt", "verweis", "alt/"}) {
        std::optional<std::vector<std::string>> names = files.FolderNames(folder);
        ASSERT_TRUE(names) << folder;
        std::sort(names->begin(), names->end());
        EXPECT_EQ(*names, (std::vector<std::string>{".versteckt", "ENGLISCH.V0", "unten"})) << folder;
    }
    EXPECT_EQ(files.FolderNames("alt/ENGLISCH.V0"), std::nullopt);
    EXPECT_EQ(files.FolderNames("fehlt"), std::nullopt);
    EXPECT_EQ(files.FolderNames("alt/ENGLISCH.V0/x"), std::nullopt);
}

TEST(InOutErrorText, IsGermanAndNamesTheFileForEveryKnownError)
{
    for (const int code : KnownInOutErrors()) {
        const std::string text = InOutErrorText(code, "A.vk");
        EXPECT_NE(text.find("\u201EA.vk\u201C"), std::string::npos) << code;
        EXPECT_FALSE(text.starts_with("Ein-/Ausgabefehler " + std::to_string(code))) << text;
    }
    const std::pair<int, std::string> cases[] = {
        {ENOENT, "Die Datei \u201EA.vk\u201C wurde nicht gefunden"},
        {EACCES, "Zugriff auf die Datei \u201EA.vk\u201C verweigert"},
        {ENOSPC, "Kein Platz mehr auf dem Datenträger für die Datei \u201EA.vk\u201C"},
        {EROFS, "Die Datei \u201EA.vk\u201C liegt auf einem schreibgeschützten Datenträger"},
        {ENAMETOOLONG, "Der Name \u201EA.vk\u201C ist zu lang"},
        {EInOutError::kReadPastEnd, "Lesen über das Ende der Datei \u201EA.vk\u201C hinaus"},
        {EPROTO,
         "Ein-/Ausgabefehler 71 (" + std::string(std::strerror(EPROTO)) + ") bei der Datei \u201EA.vk\u201C"},
    };
    for (const auto& [code, text] : cases)
        EXPECT_EQ(InOutErrorText(code, "A.vk"), text);
}
