#pragma once

#include "rtl/file_layer.h"

#include <functional>
#include <string>
#include <vector>

// The system's files, with a log of every operation that can fail ("open
// NAME", "create NAME", "sync NAME", "publish NAME", "size NAME", "read NAME
// OFFSET LENGTH", "write NAME OFFSET LENGTH", "copy NAME SIZE from NAME",
// "identity NAME", "identity of NAME", "list NAME", "close NAME",
// "unpublish NAME", "lock NAME"), the
// chosen operation failing with a chosen error number, and an action run
// before a chosen operation (a kill, say). A quiet release is neither logged nor failed: it
// cannot fail. After a publish, "confirm NAME" stands for the folder's sync
// that makes the name last; failed, it is noted as the system notes it
// (NoteUnconfirmed), as is a failed close of a published output.
class FailingFiles : public FileLayer {
public:
    explicit FailingFiles(FileLayer& system = SystemFiles()) : system_(system) {}

    // Operation number n (counted from 1) fails with errnum; 0 fails none.
    void FailAt(int n, int errnum);
    // The operation whose log entry starts with prefix fails with errnum,
    // after skip such operations have gone through.
    void FailNext(const std::string& prefix, int errnum, int skip = 0);
    // Runs action right before the operation whose log entry starts with
    // prefix, after skip such operations have gone through: what another
    // program does to the files between two operations of a run.
    void RunBefore(const std::string& prefix, std::function<void()> action, int skip = 0);

    // A failure chosen with FailAt or FailNext that no operation has met yet.
    bool FailurePending() const { return failAt_ > 0 || !failPrefix_.empty(); }

    const std::vector<std::string>& Log() const { return log_; }
    void ClearLog() { log_.clear(); }

    OpenFile OpenSource(const std::string& name) override;
    OpenFile CreateOutput(const std::string& name, ExistingOutput existing, unsigned permissions) override;
    void Sync(OpenFile& file) override;
    void Publish(OpenFile& file) override;
    void Unpublish(OpenFile& file) override;
    void LockFolderOf(const std::string& name) override;
    void UnlockFolderOf(const std::string& name) noexcept override;
    std::uint64_t Size(OpenFile& file) override;
    std::size_t ReadAt(OpenFile& file, std::uint64_t offset, std::span<std::byte> bytes) override;
    void WriteAt(OpenFile& file, std::uint64_t offset, std::span<const std::byte> bytes) override;
    void Copy(OpenFile& from, OpenFile& to, std::uint64_t size) override;
    FileIdentity Identity(OpenFile& file) override;
    std::optional<FileIdentity> IdentityOf(const std::string& name) override;
    std::optional<std::vector<std::string>> FolderNames(const std::string& name) override;
    void Close(OpenFile& file) override;
    void Release(OpenFile& file) noexcept override;

private:
    void Step(const std::string& entry, const std::string& name);
    // Logs the entry, runs the action due before it and tells whether the
    // failure chosen is due.
    bool Due(const std::string& entry);

    FileLayer& system_;
    std::vector<std::string> log_;
    int failAt_ = 0;
    std::string failPrefix_;
    int skip_ = 0;
    int errnum_ = 0;
    std::string actionPrefix_;
    int actionSkip_ = 0;
    std::function<void()> action_;
};
