#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

// An open file and the name it was opened by, for the error texts.
struct OpenFile {
    int fd = -1;
    std::string name;
};

enum class Access { Read, ReadWrite };

// Every file operation of the suite goes through here. Each operation either
// succeeds in full or raises EInOutError naming the file, so that the code
// above it never checks a result. Tests put a layer in front of the system's
// that fails a chosen operation.
class FileLayer {
public:
    virtual ~FileLayer() = default;

    // Opens an existing file.
    virtual OpenFile Open(const std::string& name, Access access) = 0;
    // Creates a file for reading and writing; an existing one is cut to length zero.
    virtual OpenFile Create(const std::string& name) = 0;
    virtual std::uint64_t Size(OpenFile& file) = 0;
    virtual void Seek(OpenFile& file, std::uint64_t offset) = 0;
    // Reads exactly bytes.size() bytes; fewer left in the file is a failure.
    virtual void Read(OpenFile& file, std::span<std::byte> bytes) = 0;
    virtual void Write(OpenFile& file, std::span<const std::byte> bytes) = 0;
    // Closes the file; it counts as closed even when this fails.
    virtual void Close(OpenFile& file) = 0;
};

// The layer over the operating system's files.
FileLayer& SystemFiles();

// Holds a file for one routine and closes it with layer.Close() on the normal
// path. When a failure leaves the routine early, the file is released quietly,
// so that no failure leaves a file open behind it.
class ScopedFile {
public:
    ScopedFile(FileLayer& layer, OpenFile file) : layer_(layer), file_(std::move(file)) {}
    ScopedFile(const ScopedFile&) = delete;
    ScopedFile& operator=(const ScopedFile&) = delete;
    ~ScopedFile();

    OpenFile& operator*() { return file_; }
    void Close() { layer_.Close(file_); }

private:
    FileLayer& layer_;
    OpenFile file_;
};
