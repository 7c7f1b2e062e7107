#pragma once

#include "rtl/file_layer.h"

// The system's files, noting whether a run has created, written, copied to or
// named an output, so that a refusal can be checked to come before all of it.
class WatchedFiles final : public FileLayer {
public:
    bool Wrote() const { return wrote_; }
    void ForgetWrites() { wrote_ = false; }

    OpenFile OpenSource(const std::string& name) override { return system_.OpenSource(name); }
    OpenFile CreateOutput(const std::string& name, ExistingOutput existing, unsigned permissions) override;
    void Sync(OpenFile& file) override { system_.Sync(file); }
    void Publish(OpenFile& file) override;
    void Unpublish(OpenFile& file) override { system_.Unpublish(file); }
    void LockFolderOf(const std::string& name) override { system_.LockFolderOf(name); }
    void UnlockFolderOf(const std::string& name) noexcept override { system_.UnlockFolderOf(name); }
    std::uint64_t Size(OpenFile& file) override { return system_.Size(file); }
    std::size_t ReadAt(OpenFile& file, std::uint64_t offset, std::span<std::byte> bytes) override
    {
        return system_.ReadAt(file, offset, bytes);
    }
    void WriteAt(OpenFile& file, std::uint64_t offset, std::span<const std::byte> bytes) override;
    void Copy(OpenFile& from, OpenFile& to, std::uint64_t size) override;
    FileIdentity Identity(OpenFile& file) override { return system_.Identity(file); }
    std::optional<FileIdentity> IdentityOf(const std::string& name) override
    {
        return system_.IdentityOf(name);
    }
    std::optional<std::vector<std::string>> FolderNames(const std::string& name) override
    {
        return system_.FolderNames(name);
    }
    void Close(OpenFile& file) override { system_.Close(file); }
    void Release(OpenFile& file) noexcept override { system_.Release(file); }

private:
    FileLayer& system_ = SystemFiles();
    bool wrote_ = false;
};
