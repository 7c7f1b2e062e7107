#include "standard_output.h"

#include "rtl/quoted.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Held until this much has gathered, then written in one call.
constexpr std::size_t kBlock = 64 * 1024;

std::string Why(int error)
{
    switch (error) {
    case ENOSPC:
        return "kein Platz mehr auf dem Datenträger";
    case EDQUOT:
        return "der zugeteilte Speicherplatz (Quota) ist erschöpft";
    case EFBIG:
        return "sie würde zu groß";
    case EPIPE:
        return "das Programm, das sie lesen sollte, hat sie geschlossen";
    case EBADF:
        return "sie ist geschlossen (das Programm wurde ohne Standardausgabe gestartet)";
    case EIO:
        return "Ein-/Ausgabefehler";
    default:
        return "Fehler " + std::to_string(error) + " (" + std::strerror(error) + ")";
    }
}

} // namespace

StandardOutput& StandardOutput::operator<<(std::string_view text)
{
    if (failed_)
        return *this;
    held_.append(text);
    if (held_.size() >= kBlock)
        Flush();
    return *this;
}

void StandardOutput::GuardClosed()
{
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF)
            continue;
        // The lowest free number is the one closed.
        const int placeholder = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (placeholder >= 0 && placeholder != fd)
            ::close(placeholder);
        if (fd == STDOUT_FILENO)
            closed_ = true;
    }
}

void StandardOutput::Flush()
{
    if (closed_ && !held_.empty())
        Fail(EBADF);
    std::string_view rest = held_;
    while (!rest.empty() && !failed_) {
        const ssize_t put = ::write(STDOUT_FILENO, rest.data(), rest.size());
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            Fail(put < 0 ? errno : EIO);
        written_ = true;
        rest.remove_prefix(static_cast<std::size_t>(put));
    }
    held_.clear();
}

void StandardOutput::Close()
{
    Flush();
    if (closed_)
        return;
    // A file system may tell of a failed write only when the file is closed.
    if (::close(STDOUT_FILENO) != 0 && errno != EINTR && !(errno == EBADF && !written_) && !failed_)
        Fail(errno);
}

bool StandardOutput::Terminal() const
{
    return ::isatty(STDOUT_FILENO) == 1;
}

void StandardOutput::RefuseOnto(const FileIdentity& source, const std::string& sourceName) const
{
    struct stat info {};
    if (::fstat(STDOUT_FILENO, &info) == 0 && S_ISREG(info.st_mode)
        && FileIdentity{info.st_dev, info.st_ino} == source)
        throw StandardOutputFailed("Die Standardausgabe ist die Datei " + Quoted(sourceName)
                                   + " selbst, die gelesen wird; es wurde nichts geschrieben");
}

void StandardOutput::Fail(int error)
{
    failed_ = true;
    held_.clear();
    throw StandardOutputFailed("Die Standardausgabe konnte nicht geschrieben werden: " + Why(error)
                               + ". Was dort steht, ist unvollständig");
}

StandardOutput& Out()
{
    static StandardOutput out;
    return out;
}
