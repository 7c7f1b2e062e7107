#include "testing/failing_files.h"

#include "rtl/in_out_error.h"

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

void FailingFiles::Step(const std::string& entry, const std::string& name)
{
    log_.push_back(entry);
    const bool byCount = failAt_ > 0 && static_cast<int>(log_.size()) == failAt_;
    bool byPrefix = !failPrefix_.empty() && entry.rfind(failPrefix_, 0) == 0;
    if (byPrefix && skip_ > 0) {
        --skip_;
        byPrefix = false;
    }
    if (byCount || byPrefix) {
        failAt_ = 0;
        failPrefix_.clear();
        throw EInOutError(errnum_, name);
    }
}

OpenFile FailingFiles::Open(const std::string& name, Access access)
{
    Step(std::string(access == Access::Read ? "open " : "open rw ") + name, name);
    return SystemFiles().Open(name, access);
}

OpenFile FailingFiles::Create(const std::string& name)
{
    Step("create " + name, name);
    return SystemFiles().Create(name);
}

std::uint64_t FailingFiles::Size(OpenFile& file)
{
    Step("size", file.name);
    return SystemFiles().Size(file);
}

void FailingFiles::Seek(OpenFile& file, std::uint64_t offset)
{
    Step("seek " + std::to_string(offset), file.name);
    SystemFiles().Seek(file, offset);
}

void FailingFiles::Read(OpenFile& file, std::span<std::byte> bytes)
{
    Step("read " + std::to_string(bytes.size()), file.name);
    SystemFiles().Read(file, bytes);
}

void FailingFiles::Write(OpenFile& file, std::span<const std::byte> bytes)
{
    Step("write " + std::to_string(bytes.size()), file.name);
    SystemFiles().Write(file, bytes);
}

void FailingFiles::Close(OpenFile& file)
{
    Step("close", file.name);
    SystemFiles().Close(file);
}
