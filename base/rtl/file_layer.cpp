#include "rtl/file_layer.h"

#include "rtl/in_out_error.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void Fail(const std::string& name)
{
    throw EInOutError(errno, name);
}

class PosixFiles final : public FileLayer {
public:
    OpenFile Open(const std::string& name, Access access) override
    {
        const int flags = (access == Access::Read ? O_RDONLY : O_RDWR) | O_CLOEXEC;
        return Opened(::open(name.c_str(), flags), name);
    }

    OpenFile Create(const std::string& name) override
    {
        return Opened(::open(name.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666), name);
    }

    std::uint64_t Size(OpenFile& file) override
    {
        struct stat info {};
        if (::fstat(file.fd, &info) != 0)
            Fail(file.name);
        return static_cast<std::uint64_t>(info.st_size);
    }

    void Seek(OpenFile& file, std::uint64_t offset) override
    {
        if (::lseek(file.fd, static_cast<off_t>(offset), SEEK_SET) < 0)
            Fail(file.name);
    }

    void Read(OpenFile& file, std::span<std::byte> bytes) override
    {
        while (!bytes.empty()) {
            const ssize_t got = ::read(file.fd, bytes.data(), bytes.size());
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                Fail(file.name);
            if (got == 0)
                throw EInOutError(EInOutError::kReadPastEnd, file.name);
            bytes = bytes.subspan(static_cast<std::size_t>(got));
        }
    }

    void Write(OpenFile& file, std::span<const std::byte> bytes) override
    {
        while (!bytes.empty()) {
            const ssize_t put = ::write(file.fd, bytes.data(), bytes.size());
            if (put < 0 && errno == EINTR)
                continue;
            if (put < 0)
                Fail(file.name);
            bytes = bytes.subspan(static_cast<std::size_t>(put));
        }
    }

    void Close(OpenFile& file) override
    {
        const int fd = file.fd;
        file.fd = -1;
        if (::close(fd) != 0)
            Fail(file.name);
    }

private:
    static OpenFile Opened(int fd, const std::string& name)
    {
        if (fd < 0)
            Fail(name);
        // A folder opens without complaint for reading; it is no file of ours.
        struct stat info {};
        if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
            ::close(fd);
            throw EInOutError(EISDIR, name);
        }
        return OpenFile{fd, name};
    }
};

} // namespace

FileLayer& SystemFiles()
{
    static PosixFiles files;
    return files;
}

ScopedFile::~ScopedFile()
{
    if (file_.fd >= 0)
        ::close(file_.fd);
}
