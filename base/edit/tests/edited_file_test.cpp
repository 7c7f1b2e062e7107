/*
 * Tests a card file opened, edited and saved on a real disk, in a temporary folder for each case.
 * Open reads the records and remembers what it saw on disk, OnDisk compares the file with that,
 * and Save writes anew and remembers the result. To test failures, a clean save is first run
 * through FailingFiles, whose log lists the file operations. The same save is then repeated with
 * each operation failing in turn, or with the process killed right before it. After each round the
 * name must hold the whole old file or the whole new one.
 */
#include "edit/edited_file.h"

#include "card/card_file_refused.h"
#include "rtl/in_out_error.h"
#include "testing/card_files.h"
#include "testing/failing_files.h"
#include "testing/temp_dir.h"
#include "text/card_text.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>

namespace {

// Masks off the file type and the special bits, which st_mode also holds, so that the result
// compares with plain octal values such as 0640.
unsigned Permissions(const std::string& path)
{
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0);
    return info.st_mode & 0777;
}

TEST(EditedFile, SavesEveryByteItDidNotChangeWithThePermissionBits)
{
    TempDir dir;
    const std::string name = dir / "ENGLISCH.vk";
    // The five bytes of "piece" are too few for a record. They stay out of Cards(), which counts
    // the header card and three cards, but have to be written back behind them.
    const std::string original = CardFileBytes(NumberedCards(3)) + "piece";
    WriteBytes(name, original);
    ::chmod(name.c_str(), 0640);

    EditedFile file = EditedFile::Open(SystemFiles(), name);
    EXPECT_EQ(file.Cards().Size(), 4u);
    // A save without an edit still goes through the whole save, so this checks that writing anew
    // loses neither bytes nor permission bits.
    file.Save(SystemFiles());
    EXPECT_EQ(ReadBytes(name), original);
    EXPECT_EQ(Permissions(name), 0640u);

    file.Cards().SetSide(2, Side::Hinten, "cheese");
    file.Save(SystemFiles());
    EXPECT_EQ(ReadBytes(name), CardFileBytes(file.Cards().Records()) + "piece");
    EXPECT_EQ(Permissions(name), 0640u);
    EXPECT_FALSE(file.Cards().Modified());
    EXPECT_EQ(file.OnDisk(SystemFiles()), DiskState::AsStamped);
    EXPECT_EQ(std::filesystem::directory_iterator(dir.Path())->path().filename(), "ENGLISCH.vk");
}

TEST(EditedFile, TellsWhatAnotherProgramDidToTheFileSinceItWasOpenedOrSaved)
{
    struct Case {
        const char* name;
        std::function<void(const std::string&)> other;
        DiskState state;
    };
    const Case cases[] = {
        {"nothing", [](const std::string&) {}, DiskState::AsStamped},
        {"touched, the bytes the same",
         [](const std::string& name) {
             // Sets the file's times to another moment while its bytes stay the same; a new time
             // alone must not count as a change.
             const utimbuf times{1000000000, 1000000000};
             ::utime(name.c_str(), &times);
         },
         DiskState::AsStamped},
        {"one byte changed in place, size and time kept",
         [](const std::string& name) {
             struct stat info {};
             ::stat(name.c_str(), &info);
             std::string bytes = ReadBytes(name);
             // Flips one bit in the second record, the first card behind the header card. Run a
             // second time, after the save, it again makes one byte differ from what was saved.
             bytes[738 + 5] ^= 1;
             std::FILE* out = std::fopen(name.c_str(), "r+b");
             std::fwrite(bytes.data(), 1, bytes.size(), out);
             std::fclose(out);
             // Puts the old times back, so that neither size nor modification time gives the
             // change away and just the contents can tell.
             const timespec times[2] = {info.st_atim, info.st_mtim};
             ::utimensat(AT_FDCWD, name.c_str(), times, 0);
         },
         DiskState::Changed},
        {"a card added",
         [](const std::string& name) { WriteBytes(name, ReadBytes(name) + CardFileBytes({MakeCard(4, 4)})); },
         DiskState::Changed},
        {"replaced by a file of the same bytes",
         [](const std::string& name) {
             // The rename puts a different file under the name, so equal bytes still give Replaced
             // and not AsStamped.
             WriteBytes(name + ".neu", ReadBytes(name));
             std::filesystem::rename(name + ".neu", name);
         },
         DiskState::Replaced},
        {"removed", [](const std::string& name) { std::filesystem::remove(name); }, DiskState::Missing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string name = dir / "ENGLISCH.vk";
        WriteCards(name, NumberedCards(3));
        EditedFile file = EditedFile::Open(SystemFiles(), name);
        // The other program acts twice, first against the state remembered by Open, then against
        // the one remembered by Save. The save between them goes through in every case, even when
        // the file was changed or is missing; asking OnDisk first is up to the caller.
        c.other(name);
        EXPECT_EQ(file.OnDisk(SystemFiles()), c.state);
        // A save makes what it wrote the state to compare with.
        file.Save(SystemFiles());
        EXPECT_EQ(file.OnDisk(SystemFiles()), DiskState::AsStamped);
        c.other(name);
        EXPECT_EQ(file.OnDisk(SystemFiles()), c.state);
    }
}

TEST(EditedFile, ASaveThatFailsAnywhereLeavesTheOldFileAndTheEditsUnsaved)
{
    TempDir dir;
    const std::string name = dir / "ENGLISCH.vk";
    WriteCards(name, NumberedCards(1500)); // more than one piece to write
    const std::string before = ReadBytes(name);
    // Gives each round a fresh file with the same unsaved edit. It is opened through SystemFiles,
    // so the operations of opening are not in the log of the layer that fails.
    const auto edited = [&] {
        EditedFile file = EditedFile::Open(SystemFiles(), name);
        file.Cards().Insert(1);
        return file;
    };
    FailingFiles files;
    // A save without a failure, to learn which operations there are and what the finished file
    // looks like.
    edited().Save(files);
    const std::vector<std::string> operations = files.Log();
    ASSERT_GE(operations.size(), 4u);
    const std::string after = ReadBytes(name);
    // n counts from 1, as FailAt does, so the operation that fails is operations[n - 1].
    for (std::size_t n = 1; n <= operations.size(); ++n) {
        SCOPED_TRACE(operations[n - 1]);
        // The round before ended with the new file under the name, so the old bytes have to be put
        // back before the file is opened.
        WriteBytes(name, before);
        EditedFile file = edited();
        files.ClearLog();
        files.FailAt(static_cast<int>(n), EIO);
        if (operations[n - 1].starts_with("confirm ")) {
            // Once the new file has its name, a failure to confirm it on the
            // disk is noted, and the save stands.
            EXPECT_NO_THROW(file.Save(files));
            EXPECT_EQ(ReadBytes(name), after);
            EXPECT_FALSE(TakeUnconfirmed().empty());
            continue;
        }
        EXPECT_THROW(file.Save(files), EInOutError);
        EXPECT_EQ(ReadBytes(name), before);
        EXPECT_TRUE(file.Cards().Modified());
        // The card file is the one entry in the folder, so the failed save left no temporary file
        // behind.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
        // Saved again, once the failure is gone.
        file.Save(files);
        EXPECT_EQ(ReadBytes(name), after);
    }
}

TEST(EditedFile, ANewFileHoldsOnlyItsHeaderCardNamedByTheLanguages)
{
    TempDir dir;
    EditedFile file = EditedFile::New("Deutsch", "Französisch");
    EXPECT_FALSE(file.HasName());
    // Without a name there is no file on disk to differ from, and the state is AsStamped.
    EXPECT_EQ(file.OnDisk(SystemFiles()), DiskState::AsStamped);
    file.SaveAs(SystemFiles(), dir / "FRANZ.vk");
    EXPECT_EQ(file.Name(), dir / "FRANZ.vk");
    // The names are stored in Windows-1252, where ö is the single byte F6; Greek letters have no
    // byte there, so the last name below is refused.
    EXPECT_EQ(ReadBytes(dir / "FRANZ.vk"), CardFileBytes({TextCard(0, {"Deutsch"}, {"Franz\xF6sisch"})}));
    EXPECT_THROW(EditedFile::New("", "Englisch"), EditRefused);
    EXPECT_THROW(EditedFile::New("Deutsch", "Ελληνικά"), EditRefused);
}

TEST(EditedFile, RefusesWhatItCannotEdit)
{
    TempDir dir;
    // One byte short of a record, so there is not even a header card.
    WriteBytes(dir / "kurz.vk", std::string(737, 'x'));
    EXPECT_THROW(EditedFile::Open(SystemFiles(), dir / "kurz.vk"), CardFileRefused);
    // Far too large: refused before a byte of it is read.
    std::filesystem::resize_file(dir / "kurz.vk", kCardSize * 65536);
    // The log of this layer shows whether anything was read before the refusal; the loop looks for
    // entries that begin with "read".
    FailingFiles files;
    EXPECT_THROW(EditedFile::Open(files, dir / "kurz.vk"), CardFileRefused);
    for (const std::string& entry : files.Log())
        EXPECT_NE(entry.rfind("read", 0), 0u) << entry;
}

TEST(EditedFile, AFileThatCannotBeReadRaisesTheFailureNamingIt)
{
    TempDir dir;
    WriteCards(dir / "Englisch.vk", NumberedCards(2));
    FailingFiles files;
    // The next read fails with EIO, and that same code must reach the caller, together with the
    // file's name in German quotation marks.
    files.FailNext("read", EIO);
    try {
        EditedFile::Open(files, "Englisch.vk");
        ADD_FAILURE() << "no failure";
    } catch (const EInOutError& failure) {
        EXPECT_EQ(failure.Code(), EIO);
        EXPECT_NE(std::string(failure.what()).find("„Englisch.vk“"), std::string::npos) << failure.what();
    }
}

} // namespace

namespace {

// A save killed (SIGKILL, in a child process) right before each of its file
// operations in turn, with the new file unnamed and with a hidden name: the
// name holds the old file or the whole new one, and a hidden file left
// behind goes with the next save in that folder.
TEST(EditedFile, ASaveKilledAnywhereLeavesTheOldFileOrTheWholeNewOne)
{
    for (FileLayer* system : {&SystemFiles(), &SystemFilesWithHiddenTemporaries()}) {
        TempDir dir;
        const std::string name = dir / "ENGLISCH.vk";
        WriteCards(name, NumberedCards(1500));
        const std::string before = ReadBytes(name);
        FailingFiles counting(*system);
        // Opened through SystemFiles and saved through counting, so that the log holds the
        // operations of the save alone.
        EditedFile probe = EditedFile::Open(SystemFiles(), name);
        probe.Cards().Remove({1});
        probe.Save(counting);
        const std::string after = ReadBytes(name);
        const std::vector<std::string> operations = counting.Log();
        for (std::size_t n = 0; n < operations.size(); ++n) {
            SCOPED_TRACE(operations[n]);
            WriteBytes(name, before);
            // RunBefore finds an operation by its text, and the same text can occur several times.
            // skip is how often it came before n: if two equal entries precede it, skip is 2 and
            // the kill comes before the third.
            const int skip = static_cast<int>(std::count(
                operations.begin(), operations.begin() + static_cast<std::ptrdiff_t>(n), operations[n]));
            // The kill has to hit a process of its own, since SIGKILL cannot be caught and would
            // end the test run. If it never comes, the child leaves by _exit(0) without running
            // the destructors of the parent's copied objects, and the check for the signal fails.
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                FailingFiles killing(*system);
                killing.RunBefore(
                    operations[n], [] { ::raise(SIGKILL); }, skip);
                EditedFile file = EditedFile::Open(SystemFiles(), name);
                file.Cards().Remove({1});
                file.Save(killing);
                ::_exit(0);
            }
            int status = 0;
            ::waitpid(child, &status, 0);
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
            const std::string now = ReadBytes(name);
            EXPECT_TRUE(now == before || now == after);
            // Besides the card file, a killed save may leave files behind, but only under names
            // that IsTemporaryName knows.
            for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
                EXPECT_TRUE(entry.path().filename() == "ENGLISCH.vk"
                            || IsTemporaryName(entry.path().filename()))
                    << entry.path();
        }
        // The next run's save removes what the killed ones left (a run
        // looks at a folder once, so it is a run of its own). It has read
        // files, in this process before the fork, whose numbers the leftovers
        // may carry now.
        const pid_t next = ::fork();
        ASSERT_GE(next, 0);
        if (next == 0) {
            EditedFile file = EditedFile::Open(SystemFiles(), name);
            file.Save(SystemFiles());
            ::_exit(0);
        }
        // gtest failures inside the child do not reach this process, so its exit status is what
        // tells whether the save got through.
        int status = 0;
        ::waitpid(next, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
    }
}

} // namespace
