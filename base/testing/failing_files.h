#pragma once

#include "rtl/file_layer.h"

#include <string>
#include <vector>

// The system's files, with a log of every operation ("open name", "create
// name", "size", "seek 738", "read 738", "write 738", "close"), and the
// chosen operation failing with a chosen error number.
class FailingFiles : public FileLayer {
public:
    // Operation number n (counted from 1) fails with errnum; 0 fails none.
    void FailAt(int n, int errnum);
    // The operation whose log entry starts with prefix fails with errnum,
    // after skip such operations have gone through.
    void FailNext(const std::string& prefix, int errnum, int skip = 0);

    const std::vector<std::string>& Log() const { return log_; }
    void ClearLog() { log_.clear(); }

    OpenFile Open(const std::string& name, Access access) override;
    OpenFile Create(const std::string& name) override;
    std::uint64_t Size(OpenFile& file) override;
    void Seek(OpenFile& file, std::uint64_t offset) override;
    void Read(OpenFile& file, std::span<std::byte> bytes) override;
    void Write(OpenFile& file, std::span<const std::byte> bytes) override;
    void Close(OpenFile& file) override;

private:
    void Step(const std::string& entry, const std::string& name);

    std::vector<std::string> log_;
    int failAt_ = 0;
    std::string failPrefix_;
    int skip_ = 0;
    int errnum_ = 0;
};
