#include "watched_files.h"

OpenFile WatchedFiles::CreateOutput(const std::string& name, ExistingOutput existing, unsigned permissions)
{
    wrote_ = true;
    return system_.CreateOutput(name, existing, permissions);
}

void WatchedFiles::Publish(OpenFile& file)
{
    wrote_ = true;
    system_.Publish(file);
}

void WatchedFiles::WriteAt(OpenFile& file, std::uint64_t offset, std::span<const std::byte> bytes)
{
    wrote_ = true;
    system_.WriteAt(file, offset, bytes);
}

void WatchedFiles::Copy(OpenFile& from, OpenFile& to, std::uint64_t size)
{
    wrote_ = true;
    system_.Copy(from, to, size);
}
