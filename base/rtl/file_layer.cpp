#include "rtl/file_layer.h"

#include "rtl/in_out_error.h"
#include "rtl/output_permissions.h"
#include "rtl/quoted.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

[[noreturn]] void Fail(const std::string& name, int code = errno)
{
    throw EInOutError(code, name);
}

// Runs a system call again for as long as a signal interrupts it.
template <typename Call>
auto Retried(Call call)
{
    for (;;) {
        const auto result = call();
        if (result >= 0 || errno != EINTR)
            return result;
    }
}

// "a/b/X.vkx" gives "a/b" and "X.vkx"; a bare name lies in ".".
std::pair<std::string, std::string> FolderAndBase(const std::string& name)
{
    const std::size_t slash = name.rfind('/');
    if (slash == std::string::npos)
        return {".", name};
    return {slash == 0 ? "/" : name.substr(0, slash), name.substr(slash + 1)};
}

// Refuses at once what is no regular file. A folder gets a text of its own.
void RefuseIrregular(mode_t mode, const std::string& name)
{
    if (S_ISDIR(mode))
        Fail(name, EISDIR);
    if (!S_ISREG(mode))
        Fail(name, EInOutError::kNotRegular);
}

// What stands at an output's name may be replaced when it is nothing, a
// regular file or a link; with ExistingOutput::Keep only when it is nothing.
void CheckOutputName(int folder, const std::string& base, const std::string& name, ExistingOutput existing)
{
    struct stat info {};
    if (::fstatat(folder, base.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT)
            return;
        Fail(name);
    }
    if (existing == ExistingOutput::Keep)
        Fail(name, EEXIST);
    if (!S_ISLNK(info.st_mode))
        RefuseIrregular(info.st_mode, name);
}

constexpr char kTemporaryPrefix[] = ".kartei-";
constexpr std::size_t kTemporaryLetters = 12;
constexpr std::size_t kCheckLetters = 2;
constexpr char kTemporaryDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";

// Two letters or digits that check the process number and the random part,
// so that a name a person gives a file hardly ever passes for one of ours.
std::string CheckOf(std::string_view text)
{
    std::uint32_t hash = 2166136261u;
    for (const char c : text)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    hash %= 36 * 36;
    return {kTemporaryDigits[hash / 36], kTemporaryDigits[hash % 36]};
}

// A hidden name for a new file, unlikely to be taken in any folder; it
// carries the number of the process that makes it.
std::string TemporaryName()
{
    return TemporaryNameOf(::getpid());
}

// The process that made a hidden name of this suite.
pid_t ProcessOf(const std::string& name)
{
    return static_cast<pid_t>(std::stol(name.substr(std::string_view(kTemporaryPrefix).size())));
}

// A process that is gone, as far as this machine can tell; one that runs, or
// that cannot be asked, is taken to be there.
bool ProcessEnded(pid_t process)
{
    return ::kill(process, 0) != 0 && errno == ESRCH;
}

// When a file came to be, in nanoseconds, where the file system keeps it;
// std::nullopt where it does not. It tells a file from a later one that got
// the number of a removed one.
std::optional<std::int64_t> BirthOf(int fd)
{
#ifdef STATX_BTIME
    struct statx info {};
    if (::statx(fd, "", AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW, STATX_BTIME, &info) == 0
        && (info.stx_mask & STATX_BTIME) != 0)
        return static_cast<std::int64_t>(info.stx_btime.tv_sec) * 1'000'000'000 + info.stx_btime.tv_nsec;
#else
    (void)fd;
#endif
    return std::nullopt;
}

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

FileIdentity IdentityOfStat(const struct stat& info)
{
    return {info.st_dev, info.st_ino};
}

// An unnamed file gets its name through its entry in /proc; without /proc
// it could never be published, so outputs then get hidden names.
bool CanNameUnnamedFiles()
{
    static const bool can = ::access("/proc/self/fd", X_OK) == 0;
    return can;
}

int LinkUnnamed(const OpenFile& file, const std::string& base)
{
    const std::string path = "/proc/self/fd/" + std::to_string(file.fd);
    return ::linkat(AT_FDCWD, path.c_str(), file.folder, base.c_str(), AT_SYMLINK_FOLLOW);
}

std::vector<std::string>& Unconfirmed()
{
    static std::vector<std::string> notes;
    return notes;
}

class PosixFiles final : public FileLayer {
public:
    explicit PosixFiles(bool unnamed) : unnamed_(unnamed)
    {
        // A file-size limit (ulimit -f) would kill the program at the write
        // that passes it; ignored, the write fails with EFBIG and says so.
        ::signal(SIGXFSZ, SIG_IGN);
    }

    OpenFile OpenSource(const std::string& name) override
    {
        // Without O_NONBLOCK a FIFO would wait here for a writer.
        const int fd
            = Retried([&] { return ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC); });
        if (fd < 0) {
            const int error = errno;
            struct stat info {};
            if (error == ENXIO && ::stat(name.c_str(), &info) == 0) // a socket
                RefuseIrregular(info.st_mode, name);
            Fail(name, error);
        }
        OpenFile file;
        file.fd = fd;
        file.name = name;
        try {
            struct stat info {};
            if (::fstat(fd, &info) != 0)
                Fail(name);
            RefuseIrregular(info.st_mode, name);
            file.permissions = info.st_mode & 0777;
            // The cleaner of hidden outputs never takes a file that this run
            // reads, whatever its name; a shared lock, where one can be had,
            // keeps other runs' cleaners from it too.
            sources_.insert({KeyOf(IdentityOfStat(info)), BirthOf(fd)});
            ::flock(fd, LOCK_SH | LOCK_NB);
            const int flags = ::fcntl(fd, F_GETFL);
            if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
                Fail(name);
        } catch (...) {
            Release(file);
            throw;
        }
        return file;
    }

    OpenFile CreateOutput(const std::string& name, ExistingOutput existing, unsigned permissions) override
    {
        const auto [folderName, base] = FolderAndBase(name);
        if (base.empty() || base == "." || base == "..")
            Fail(name, EISDIR);
        // Named in the capture: clang before 16 takes no structured binding into a lambda.
        const int folder = Retried(
            [&, path = folderName.c_str()] { return ::open(path, O_PATH | O_DIRECTORY | O_CLOEXEC); });
        if (folder < 0)
            Fail(name);
        OpenFile file{-1, name, folder, {}, existing};
        try {
            CheckOutputName(folder, base, name, existing);
            RemoveStaleTemporaries(folder);
            const mode_t mode = OutputPermissions(permissions);
            if (unnamed_ && CanNameUnnamedFiles())
                CreateUnnamed(file, mode);
            if (file.fd < 0)
                CreateHidden(file, mode);
        } catch (...) {
            Release(file);
            throw;
        }
        return file;
    }

    void Sync(OpenFile& file) override
    {
        if (Retried([&] { return ::fsync(file.fd); }) != 0)
            Fail(file.name);
        file.synced = true;
    }

    void Publish(OpenFile& file) override
    {
        if (!file.Unpublished())
            return;
        // Synced here, should a caller have left Sync out or written after
        // it: a name must never lead to a file that a power cut can still cut
        // short. A file synced since its last write is not synced twice.
        if (!file.synced)
            Sync(file);
        const std::string base = FolderAndBase(file.name).second;
        CheckOutputName(file.folder, base, file.name, file.existing);
        if (file.temporaryName.empty() && file.existing == ExistingOutput::Keep) {
            // Linking refuses a name that is taken, as Keep asks.
            if (LinkUnnamed(file, base) != 0)
                Fail(file.name);
        } else {
            // A link cannot replace a name, a rename can; the unnamed file
            // first gets a hidden one to rename.
            if (file.temporaryName.empty())
                LinkHidden(file);
            if (Rename(file, base) != 0)
                Fail(file.name);
        }
        file.temporaryName.clear();
        file.named = true;
        const int folder = std::exchange(file.folder, -1);
        const int synced = SyncFolder(folder);
        const int error = errno;
        ::close(folder);
        if (synced != 0)
            NoteUnconfirmed(file.name, error);
    }

    void Unpublish(OpenFile& file) override
    {
        struct stat held {};
        struct stat named {};
        // Where the open file cannot be told (the browser's files find it by
        // the name it was opened with), its name is left alone.
        if (!file.named || ::fstat(file.fd, &held) != 0)
            return;
        if (::lstat(file.name.c_str(), &named) != 0) {
            if (errno == ENOENT)
                return;
            Fail(file.name);
        }
        if (SameFile(held, named) && ::unlink(file.name.c_str()) != 0 && errno != ENOENT)
            Fail(file.name);
        file.named = false;
    }

    void LockFolderOf(const std::string& name) override
    {
        const std::string folderName = FolderAndBase(name).first;
        const int fd
            = Retried([&] { return ::open(folderName.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
        if (fd < 0)
            Fail(name);
        LockFolder(fd);
        ::close(fd);
    }

    void UnlockFolderOf(const std::string& name) noexcept override
    {
        struct stat info {};
        if (::stat(FolderAndBase(name).first.c_str(), &info) == 0)
            UnlockFolder(KeyOf(IdentityOfStat(info)));
    }

    std::uint64_t Size(OpenFile& file) override
    {
        struct stat info {};
        if (::fstat(file.fd, &info) != 0)
            Fail(file.name);
        return static_cast<std::uint64_t>(info.st_size);
    }

    std::size_t ReadAt(OpenFile& file, std::uint64_t offset, std::span<std::byte> bytes) override
    {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t got = Retried([&] {
                return ::pread(file.fd, bytes.data() + done, bytes.size() - done,
                               static_cast<off_t>(offset + done));
            });
            if (got < 0)
                Fail(file.name);
            if (got == 0)
                break;
            done += static_cast<std::size_t>(got);
        }
        return done;
    }

    void WriteAt(OpenFile& file, std::uint64_t offset, std::span<const std::byte> bytes) override
    {
        file.synced = false;
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t put = Retried([&] {
                return ::pwrite(file.fd, bytes.data() + done, bytes.size() - done,
                                static_cast<off_t>(offset + done));
            });
            if (put < 0)
                Fail(file.name);
            if (put == 0)
                Fail(file.name, EIO);
            done += static_cast<std::size_t>(put);
        }
    }

    void Copy(OpenFile& from, OpenFile& to, std::uint64_t size) override
    {
        to.synced = false;
        loff_t in = 0;
        loff_t out = 0;
        while (static_cast<std::uint64_t>(in) < size) {
            const ssize_t copied = Retried([&] {
                return ::copy_file_range(from.fd, &in, to.fd, &out, static_cast<std::size_t>(size - in), 0);
            });
            if (copied < 0 && (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)) {
                CopyThroughMemory(from, to, static_cast<std::uint64_t>(in), size);
                return;
            }
            if (copied < 0)
                Fail(to.name);
            if (copied == 0)
                Fail(from.name, EInOutError::kReadPastEnd);
        }
    }

    FileIdentity Identity(OpenFile& file) override
    {
        struct stat info {};
        if (::fstat(file.fd, &info) != 0)
            Fail(file.name);
        return {info.st_dev, info.st_ino};
    }

    std::optional<FileIdentity> IdentityOf(const std::string& name) override
    {
        struct stat info {};
        if (::stat(name.c_str(), &info) == 0)
            return FileIdentity{info.st_dev, info.st_ino};
        if (errno == ENOENT || errno == ENOTDIR || errno == ELOOP)
            return std::nullopt;
        Fail(name);
    }

    std::optional<std::vector<std::string>> FolderNames(const std::string& name) override
    {
        const int fd = Retried([&] { return ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
        if (fd < 0) {
            if (errno == ENOTDIR || errno == ENOENT)
                return std::nullopt;
            Fail(name);
        }
        DIR* entries = ::fdopendir(fd);
        if (entries == nullptr) {
            const int error = errno;
            ::close(fd);
            Fail(name, error);
        }
        std::vector<std::string> names;
        errno = 0;
        while (const dirent* entry = ::readdir(entries)) {
            const std::string_view entryName = entry->d_name;
            if (entryName != "." && entryName != "..")
                names.emplace_back(entryName);
        }
        const int error = errno;
        ::closedir(entries);
        if (error != 0)
            Fail(name, error);
        return names;
    }

    void Close(OpenFile& file) override
    {
        // A hidden name goes while its file is still locked.
        Forget(file);
        const int fd = std::exchange(file.fd, -1);
        const int closed = fd >= 0 ? ::close(fd) : 0;
        const int error = errno;
        // Linux closes the file even when a signal interrupts close.
        if (closed != 0 && error != EINTR) {
            if (file.named)
                NoteUnconfirmed(file.name, error);
            else
                Fail(file.name, error);
        }
    }

    void Release(OpenFile& file) noexcept override
    {
        Forget(file);
        if (file.fd >= 0)
            ::close(std::exchange(file.fd, -1));
    }

private:
    using Key = std::pair<std::uint64_t, std::uint64_t>;
    static Key KeyOf(const FileIdentity& identity) { return {identity.device, identity.inode}; }

    struct HeldFolder {
        int fd = -1;
        int count = 0;
    };

    // Locks a new output for as long as it is open, so that no cleaner takes
    // it. Where the file system has no locks, nobody can take one, and the
    // cleaner, which removes only what it can lock, leaves every file alone;
    // the process number in the name keeps it from the file all the same.
    static void Hold(int fd) noexcept
    {
        Retried([&] { return ::flock(fd, LOCK_EX); });
    }

    // Locks the folder open as fd, once per process: a second lock of the
    // same folder only counts. A file system without locks holds none.
    void LockFolder(int fd)
    {
        struct stat info {};
        if (::fstat(fd, &info) != 0)
            Fail(".", errno);
        HeldFolder& held = folderLocks_[KeyOf(IdentityOfStat(info))];
        if (held.count++ > 0)
            return;
        held.fd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
        if (held.fd >= 0 && Retried([&] { return ::flock(held.fd, LOCK_EX); }) != 0) {
            // Not held, and never taken for held: the name is checked and
            // taken all the same, as on a medium without locks.
            ::close(std::exchange(held.fd, -1));
        }
    }

    void UnlockFolder(const Key& key) noexcept
    {
        const auto found = folderLocks_.find(key);
        if (found == folderLocks_.end() || --found->second.count > 0)
            return;
        if (found->second.fd >= 0)
            ::close(found->second.fd);
        folderLocks_.erase(found);
    }

    // Gives the new file the name; with Keep, an existing file stays and the
    // name is refused. Where the file system can neither rename without
    // replacing nor link (FAT, exFAT), the name is checked and the file
    // renamed while the folder is locked against the other writers.
    int Rename(OpenFile& file, const std::string& to)
    {
        const char* from = file.temporaryName.c_str();
        if (file.existing == ExistingOutput::Replace)
            return ::renameat(file.folder, from, file.folder, to.c_str());
#ifdef RENAME_NOREPLACE
        const int renamed = ::renameat2(file.folder, from, file.folder, to.c_str(), RENAME_NOREPLACE);
        if (renamed == 0 || (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP))
            return renamed;
#endif
        // A second name, refused where one stands, then the hidden name goes.
        if (::linkat(file.folder, from, file.folder, to.c_str(), 0) == 0) {
            ::unlinkat(file.folder, from, 0);
            return 0;
        }
        if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS)
            return -1;
        const int listing = ::openat(file.folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (listing < 0)
            return -1;
        struct stat info {};
        ::fstat(listing, &info);
        LockFolder(listing);
        ::close(listing);
        struct stat standing {};
        int result = -1;
        if (::fstatat(file.folder, to.c_str(), &standing, AT_SYMLINK_NOFOLLOW) == 0)
            errno = EEXIST;
        else if (errno == ENOENT)
            result = ::renameat(file.folder, from, file.folder, to.c_str());
        const int error = errno;
        UnlockFolder(KeyOf(IdentityOfStat(info)));
        errno = error;
        return result;
    }

    // Removes the hidden outputs that runs ended by a kill left in the
    // folder, once per folder and run: only names of this suite's pattern
    // made by a process that has ended, only regular files that no process
    // holds (every writer holds a lock on its own file for as long as it
    // has it open) and that this run does not read.
    void RemoveStaleTemporaries(int folder) noexcept
    {
        const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (listing < 0)
            return;
        // A folder is known by its path as well, since a folder removed
        // during the run may pass its number on to a new one.
        struct stat folderInfo {};
        char path[4096] = {};
        const std::string entry = "/proc/self/fd/" + std::to_string(listing);
        const ssize_t length = ::readlink(entry.c_str(), path, sizeof path - 1);
        if (::fstat(listing, &folderInfo) != 0
            || !cleanedFolders_
                    .emplace(KeyOf(IdentityOfStat(folderInfo)), std::string(path, length > 0 ? length : 0))
                    .second) {
            ::close(listing);
            return;
        }
        DIR* entries = ::fdopendir(listing);
        if (entries == nullptr) {
            ::close(listing);
            return;
        }
        std::vector<std::string> found;
        while (const dirent* entry = ::readdir(entries))
            if (IsTemporaryName(entry->d_name))
                found.emplace_back(entry->d_name);
        ::closedir(entries);
        for (const std::string& name : found) {
            if (!ProcessEnded(ProcessOf(name)))
                continue;
            const int fd
                = ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
            if (fd < 0)
                continue;
            struct stat held {};
            struct stat named {};
            // Removed only while this run holds the lock; the name must still
            // lead to the file locked, as it may have been published meanwhile.
            if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && !IsSource(held, BirthOf(fd))
                && ::flock(fd, LOCK_EX | LOCK_NB) == 0
                && ::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(held, named))
                ::unlinkat(folder, name.c_str(), 0);
            ::close(fd);
        }
    }

    // A file without a name, locked before anyone can see it; none where the
    // file system has no such files.
    static void CreateUnnamed(OpenFile& file, mode_t mode)
    {
        const int fd
            = Retried([&] { return ::openat(file.folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, mode); });
        if (fd < 0) {
            if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)
                return;
            Fail(file.name);
        }
        file.fd = fd;
        Hold(fd);
    }

    // A file under a new hidden name, locked; a name that a cleaner took away
    // between the creation and the lock is given up for another.
    static void CreateHidden(OpenFile& file, mode_t mode)
    {
        for (int attempt = 0;; ++attempt) {
            std::string temporary = TemporaryName();
            const int fd = Retried([&] {
                return ::openat(file.folder, temporary.c_str(),
                                O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
            });
            if (fd < 0) {
                if (errno == EEXIST && attempt < 100)
                    continue;
                Fail(file.name);
            }
            file.fd = fd;
            file.temporaryName = std::move(temporary);
            struct stat held {};
            struct stat named {};
            Hold(fd);
            if (::fstat(fd, &held) != 0)
                Fail(file.name);
            if (::fstatat(file.folder, file.temporaryName.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0
                && SameFile(held, named))
                return;
            file.temporaryName.clear();
            ::close(std::exchange(file.fd, -1));
            if (attempt == 100)
                Fail(file.name, EEXIST);
        }
    }

    static void LinkHidden(OpenFile& file)
    {
        for (int attempt = 0;; ++attempt) {
            std::string temporary = TemporaryName();
            if (LinkUnnamed(file, temporary) == 0) {
                file.temporaryName = std::move(temporary);
                return;
            }
            if (errno != EEXIST || attempt == 100)
                Fail(file.name);
        }
    }

    // Makes a new name in the folder last. A folder that cannot be opened for
    // it, or a file system that syncs no folders, leaves it to the system.
    static int SyncFolder(int folder)
    {
        const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return errno == EACCES ? 0 : -1;
        const int synced = Retried([&] { return ::fsync(fd); });
        const int error = errno;
        ::close(fd);
        errno = error;
        return synced != 0 && error == EINVAL ? 0 : synced;
    }

    void CopyThroughMemory(OpenFile& from, OpenFile& to, std::uint64_t offset, std::uint64_t size)
    {
        std::vector<std::byte> block(std::min<std::uint64_t>(size - offset, std::uint64_t{1} << 20));
        while (offset < size) {
            const auto part = std::span(block).first(std::min<std::uint64_t>(block.size(), size - offset));
            if (ReadAt(from, offset, part) != part.size())
                Fail(from.name, EInOutError::kReadPastEnd);
            WriteAt(to, offset, part);
            offset += part.size();
        }
    }

    // Removes a new file that never got its name.
    static void Forget(OpenFile& file) noexcept
    {
        if (!file.Unpublished())
            return;
        if (!file.temporaryName.empty())
            ::unlinkat(file.folder, file.temporaryName.c_str(), 0);
        ::close(std::exchange(file.folder, -1));
        file.temporaryName.clear();
    }

    bool unnamed_;
    // Whether this run has read the file: one of its number, unless both
    // were born at times known and different (the number of a file read and
    // removed since goes to the next new file on many file systems, and a
    // leftover of a killed run must not pass for the file read).
    bool IsSource(const struct stat& info, std::optional<std::int64_t> birth) const
    {
        const Key key = KeyOf(IdentityOfStat(info));
        for (auto it = sources_.lower_bound({key, std::nullopt}); it != sources_.end() && it->first == key;
             ++it)
            if (!it->second || !birth || *it->second == *birth)
                return true;
        return false;
    }

    std::set<std::pair<Key, std::optional<std::int64_t>>>
        sources_;                                          // the files this run has read, with their birth
    std::set<std::pair<Key, std::string>> cleanedFolders_; // the folders cleaned of leftovers in this run
    std::map<Key, HeldFolder> folderLocks_;
};

} // namespace

FileLayer& SystemFiles()
{
    static PosixFiles files(true);
    return files;
}

FileLayer& SystemFilesWithHiddenTemporaries()
{
    static PosixFiles files(false);
    return files;
}

std::string TemporaryNameOf(long process)
{
    static std::mt19937_64 random{std::random_device{}()};
    std::string body = std::to_string(process) + "-";
    for (std::size_t i = 0; i < kTemporaryLetters; ++i)
        body += kTemporaryDigits[random() % 36];
    return kTemporaryPrefix + body + CheckOf(body);
}

bool IsTemporaryName(const std::string& name)
{
    const std::string_view prefix = kTemporaryPrefix;
    if (!name.starts_with(prefix))
        return false;
    const std::string_view rest = std::string_view(name).substr(prefix.size());
    const std::size_t dash = rest.find('-');
    if (dash == 0 || dash > 9 || rest.size() != dash + 1 + kTemporaryLetters + kCheckLetters
        || rest.front() == '0')
        return false;
    const std::string_view digits = rest.substr(0, dash);
    const std::string_view random = rest.substr(dash + 1, kTemporaryLetters + kCheckLetters);
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const auto isLetter
        = [](char c) { return std::string_view(kTemporaryDigits).find(c) != std::string_view::npos; };
    return std::all_of(digits.begin(), digits.end(), isDigit)
           && std::all_of(random.begin(), random.end(), isLetter)
           && CheckOf(rest.substr(0, rest.size() - kCheckLetters))
                  == rest.substr(rest.size() - kCheckLetters);
}

std::vector<std::string> TakeUnconfirmed()
{
    return std::exchange(Unconfirmed(), {});
}

void NoteUnconfirmed(const std::string& name, int code)
{
    Unconfirmed().push_back("Die Datei " + Quoted(name)
                            + " ist geschrieben und trägt ihren Namen; dass der Name auf dem Datenträger "
                              "bleibt, ließ sich aber nicht bestätigen ("
                            + EInOutError(code, name).what() + ")");
}
