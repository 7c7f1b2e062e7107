#include "testing/failing_files.h"

#include "rtl/in_out_error.h"

#include <utility>

namespace {

std::string Span(std::uint64_t offset, std::size_t length)
{
    return " " + std::to_string(offset) + " " + std::to_string(length);
}

} // namespace

void FailingFiles::FailAt(int n, int errnum)
{
    failAt_ = n;
    errnum_ = errnum;
}

void FailingFiles::FailNext(const std::string& prefix, int errnum, int skip)
{
    failPrefix_ = prefix;
    skip_ = skip;
    errnum_ = errnum;
}

void FailingFiles::RunBefore(const std::string& prefix, std::function<void()> action, int skip)
{
    actionPrefix_ = prefix;
    actionSkip_ = skip;
    action_ = std::move(action);
}

void FailingFiles::Step(const std::string& entry, const std::string& name)
{
    if (Due(entry))
        throw EInOutError(errnum_, name);
}

bool FailingFiles::Due(const std::string& entry)
{
    log_.push_back(entry);
    if (action_ && entry.starts_with(actionPrefix_) && actionSkip_-- == 0)
        std::exchange(action_, {})();
    const bool byCount = failAt_ > 0 && static_cast<int>(log_.size()) == failAt_;
    bool byPrefix = !failPrefix_.empty() && entry.starts_with(failPrefix_);
    if (byPrefix && skip_ > 0) {
        --skip_;
        byPrefix = false;
    }
    if (byCount || byPrefix) {
        failAt_ = 0;
        failPrefix_.clear();
        return true;
    }
    return false;
}

OpenFile FailingFiles::OpenSource(const std::string& name)
{
    Step("open " + name, name);
    return system_.OpenSource(name);
}

OpenFile FailingFiles::CreateOutput(const std::string& name, ExistingOutput existing, unsigned permissions)
{
    Step("create " + name, name);
    return system_.CreateOutput(name, existing, permissions);
}

void FailingFiles::Sync(OpenFile& file)
{
    Step("sync " + file.name, file.name);
    system_.Sync(file);
}

void FailingFiles::Publish(OpenFile& file)
{
    Step("publish " + file.name, file.name);
    system_.Publish(file);
    if (Due("confirm " + file.name))
        NoteUnconfirmed(file.name, errnum_);
}

void FailingFiles::Unpublish(OpenFile& file)
{
    Step("unpublish " + file.name, file.name);
    system_.Unpublish(file);
}

void FailingFiles::LockFolderOf(const std::string& name)
{
    Step("lock " + name, name);
    system_.LockFolderOf(name);
}

void FailingFiles::UnlockFolderOf(const std::string& name) noexcept
{
    system_.UnlockFolderOf(name);
}

std::uint64_t FailingFiles::Size(OpenFile& file)
{
    Step("size " + file.name, file.name);
    return system_.Size(file);
}

std::size_t FailingFiles::ReadAt(OpenFile& file, std::uint64_t offset, std::span<std::byte> bytes)
{
    Step("read " + file.name + Span(offset, bytes.size()), file.name);
    return system_.ReadAt(file, offset, bytes);
}

void FailingFiles::WriteAt(OpenFile& file, std::uint64_t offset, std::span<const std::byte> bytes)
{
    Step("write " + file.name + Span(offset, bytes.size()), file.name);
    system_.WriteAt(file, offset, bytes);
}

void FailingFiles::Copy(OpenFile& from, OpenFile& to, std::uint64_t size)
{
    Step("copy " + to.name + " " + std::to_string(size) + " from " + from.name, to.name);
    system_.Copy(from, to, size);
}

FileIdentity FailingFiles::Identity(OpenFile& file)
{
    Step("identity " + file.name, file.name);
    return system_.Identity(file);
}

std::optional<FileIdentity> FailingFiles::IdentityOf(const std::string& name)
{
    Step("identity of " + name, name);
    return system_.IdentityOf(name);
}

std::optional<std::vector<std::string>> FailingFiles::FolderNames(const std::string& name)
{
    Step("list " + name, name);
    return system_.FolderNames(name);
}

void FailingFiles::Close(OpenFile& file)
{
    if (file.named) {
        const bool failed = Due("close " + file.name);
        system_.Close(file);
        if (failed)
            NoteUnconfirmed(file.name, errnum_);
        return;
    }
    try {
        Step("close " + file.name, file.name);
    } catch (...) {
        // A failed close has closed the file all the same.
        system_.Release(file);
        throw;
    }
    system_.Close(file);
}

void FailingFiles::Release(OpenFile& file) noexcept
{
    system_.Release(file);
}
