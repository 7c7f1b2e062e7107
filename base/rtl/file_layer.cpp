#include "rtl/file_layer.h"

#include "rtl/in_out_error.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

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

// A hidden name for a new file, unlikely to be taken in any folder.
std::string TemporaryName()
{
    static std::mt19937_64 random{std::random_device{}()};
    static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string name = ".kartei-";
    for (int i = 0; i < 12; ++i)
        name += digits[random() % 36];
    return name;
}

// Gives the new file the name; with Keep, an existing file stays and the
// name is refused.
int Rename(int folder, const std::string& from, const std::string& to, ExistingOutput existing)
{
    if (existing == ExistingOutput::Replace)
        return ::renameat(folder, from.c_str(), folder, to.c_str());
#ifdef RENAME_NOREPLACE
    const int renamed = ::renameat2(folder, from.c_str(), folder, to.c_str(), RENAME_NOREPLACE);
    if (renamed == 0 || errno != EINVAL)
        return renamed;
#endif
    // A file system or a C library without RENAME_NOREPLACE (the browser's
    // in-memory files): a second name, refused where one stands, then the
    // hidden name goes.
    if (::linkat(folder, from.c_str(), folder, to.c_str(), 0) != 0)
        return -1;
    ::unlinkat(folder, from.c_str(), 0);
    return 0;
}

class PosixFiles final : public FileLayer {
public:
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
            const int flags = ::fcntl(fd, F_GETFL);
            if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
                Fail(name);
        } catch (...) {
            Release(file);
            throw;
        }
        return file;
    }

    OpenFile CreateOutput(const std::string& name, ExistingOutput existing) override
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
            for (int attempt = 0; file.fd < 0; ++attempt) {
                file.temporaryName = TemporaryName();
                file.fd = Retried([&] {
                    return ::openat(folder, file.temporaryName.c_str(),
                                    O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
                });
                if (file.fd < 0 && (errno != EEXIST || attempt == 100)) {
                    const int error = errno;
                    file.temporaryName.clear();
                    Fail(name, error);
                }
            }
        } catch (...) {
            Release(file);
            throw;
        }
        return file;
    }

    void Publish(OpenFile& file) override
    {
        if (!file.Unpublished())
            return;
        const std::string base = FolderAndBase(file.name).second;
        CheckOutputName(file.folder, base, file.name, file.existing);
        if (Rename(file.folder, file.temporaryName, base, file.existing) != 0)
            Fail(file.name);
        ::close(file.folder);
        file.folder = -1;
        file.temporaryName.clear();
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

    void Truncate(OpenFile& file, std::uint64_t size) override
    {
        if (Retried([&] { return ::ftruncate(file.fd, static_cast<off_t>(size)); }) != 0)
            Fail(file.name);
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

    void Close(OpenFile& file) override
    {
        const int fd = std::exchange(file.fd, -1);
        const int closed = fd >= 0 ? ::close(fd) : 0;
        const int error = errno;
        Forget(file);
        // Linux closes the file even when a signal interrupts close.
        if (closed != 0 && error != EINTR)
            Fail(file.name, error);
    }

    void Release(OpenFile& file) noexcept override
    {
        if (file.fd >= 0)
            ::close(std::exchange(file.fd, -1));
        Forget(file);
    }

private:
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
};

} // namespace

FileLayer& SystemFiles()
{
    static PosixFiles files;
    return files;
}
