#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// What a new output does to a file that already stands at its name.
enum class ExistingOutput {
    Replace, // the new file takes the name; the old file is left to its other names, if any
    Keep,    // the old file stays, and the new output is refused naming it
};

// An open file and the name it was opened by, for the error texts. A new
// output that is not yet published also holds the folder it is created in,
// and the hidden name it has there while it has one (see CreateOutput).
struct OpenFile {
    int fd = -1;
    std::string name;
    int folder = -1;
    std::string temporaryName;
    ExistingOutput existing = ExistingOutput::Replace;
    // A source's permission bits, which its outputs take.
    unsigned permissions = 0;
    // An output that has its name: from here on nothing undoes it, and what
    // fails later only leaves it unconfirmed (see TakeUnconfirmed).
    bool named = false;
    // Nothing written since the last Sync: Publish syncs only what is not.
    bool synced = false;

    bool Unpublished() const { return folder >= 0; }
};

// The permission bits of a new file when nothing else is asked for; the
// umask takes away from them, as from every mode asked for.
constexpr unsigned kNewFilePermissions = 0666;

// Which file a name or an open file is: two are one file when device and
// inode agree, whatever names or links lead to them.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// Every file operation of the suite goes through here. Each operation either
// succeeds in full or raises EInOutError naming the file, so that the code
// above it never checks a result. Tests put a layer in front of the system's
// that fails a chosen operation.
//
// Only regular files are read or written. A source is opened without
// blocking and refused at once when it is anything else (a FIFO, a device, a
// socket, a folder); a link chosen as a source is followed. An output is
// always a new file in the folder of its name, given the name by Publish
// only once it is complete and on the disk, so that whatever stood there
// before (a file, a link, another name of a hard-linked file) is replaced as
// a whole and never written into, a kill or a power cut at any instant
// leaves either the old file or the whole new one under the name, and
// nothing is ever created outside that folder.
class FileLayer {
public:
    virtual ~FileLayer() = default;

    // Opens an existing regular file for reading.
    virtual OpenFile OpenSource(const std::string& name) = 0;
    // Creates a new, empty file for the output name, with the permission
    // bits asked for as OutputPermissions gives them, as far as the umask
    // allows. Refuses at once what stands
    // at the name if it is neither a regular file nor a link, and with
    // ExistingOutput::Keep anything that stands there. The file has no name
    // until Publish where the file system allows it (O_TMPFILE), else a
    // hidden one of this suite's that a kill may leave behind; the first
    // output that a later run creates in the folder removes such leftovers
    // (see IsTemporaryName).
    virtual OpenFile CreateOutput(const std::string& name, ExistingOutput existing,
                                  unsigned permissions = kNewFilePermissions)
        = 0;
    // Flushes what was written to the file onto the disk.
    virtual void Sync(OpenFile& file) = 0;
    // Gives a new output its name once it is on the disk (Sync is the step
    // that a failure is expected at; this syncs again, cheaply) and makes the
    // name last (the folder is synced); from here on it is visible there.
    // With ExistingOutput::Keep on a file system that can neither rename
    // without replacing nor link (FAT, exFAT, many network shares), the name
    // is checked and taken while the folder is locked (LockFolderOf), so
    // that no other writer of this suite takes it in between. A failure once
    // the name is given (the folder's sync) does not raise: it is noted for
    // TakeUnconfirmed, since the file stands.
    virtual void Publish(OpenFile& file) = 0;
    // Takes the name away from an output published by this run, if the name
    // still leads to it: for a run of two outputs whose second failed.
    virtual void Unpublish(OpenFile& file) = 0;

    // Holds every other writer of this suite off the folder of the name
    // until as many UnlockFolderOf calls as LockFolderOf calls were made;
    // within one process the lock can be taken again. Where the file system
    // has no locks, nothing is held, and the folder is written as without.
    virtual void LockFolderOf(const std::string& name) = 0;
    virtual void UnlockFolderOf(const std::string& name) noexcept = 0;

    virtual std::uint64_t Size(OpenFile& file) = 0;
    // Reads bytes from offset on; returns fewer than asked for only where the
    // file ends.
    virtual std::size_t ReadAt(OpenFile& file, std::uint64_t offset, std::span<std::byte> bytes) = 0;
    virtual void WriteAt(OpenFile& file, std::uint64_t offset, std::span<const std::byte> bytes) = 0;
    // Copies the first size bytes of one file to the start of another, inside
    // the kernel where it can.
    virtual void Copy(OpenFile& from, OpenFile& to, std::uint64_t size) = 0;

    virtual FileIdentity Identity(OpenFile& file) = 0;
    // The file that the name leads to, links followed; none when it leads to
    // no file.
    virtual std::optional<FileIdentity> IdentityOf(const std::string& name) = 0;
    // The names in the folder that the name leads to, links followed, "."
    // and ".." left out, in no order; none when it leads to anything else
    // or to nothing.
    virtual std::optional<std::vector<std::string>> FolderNames(const std::string& name) = 0;

    // Closes the file; it counts as closed even when this fails. An output
    // never published is removed. A published output that fails to close is
    // noted for TakeUnconfirmed and does not raise.
    virtual void Close(OpenFile& file) = 0;
    // Closes the file quietly, for a routine that a failure ends early; an
    // output never published is removed.
    virtual void Release(OpenFile& file) noexcept = 0;
};

// The layer over the operating system's files. From its first use on, a
// file-size limit makes a write fail with EFBIG instead of killing the
// program (SIGXFSZ is ignored), standard output's writes included.
FileLayer& SystemFiles();
// The same, creating every output under a hidden name as on a file system
// without O_TMPFILE, for the tests of what a kill leaves there.
FileLayer& SystemFilesWithHiddenTemporaries();

// Whether a name is one that this suite gives a new output until it is
// published: ".kartei-", the number of the process that made it, "-",
// twelve random letters or digits and two that check them
// (".kartei-4711-k3x9q0a8b2m1t7"). The cleaner removes a file of such a name
// only once that process has ended, nothing holds a lock on the file, and
// the run does not read it.
bool IsTemporaryName(const std::string& name);
// A new hidden name as the process of that number makes it.
std::string TemporaryNameOf(long process);

// What a run wrote that stands under its name, but whose name or closing
// could not be confirmed on the disk, one German sentence each; taken once.
std::vector<std::string> TakeUnconfirmed();
// Notes an output whose name stands but could not be confirmed.
void NoteUnconfirmed(const std::string& name, int code);

// Holds the folder of a name locked (FileLayer::LockFolderOf) for a scope.
class FolderLock {
public:
    FolderLock(FileLayer& layer, std::string name) : layer_(layer), name_(std::move(name))
    {
        layer_.LockFolderOf(name_);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock() { layer_.UnlockFolderOf(name_); }

private:
    FileLayer& layer_;
    std::string name_;
};

// Holds a file for one routine and closes it with layer.Close() on the normal
// path. When a failure leaves the routine early, the layer releases the file
// quietly, so that no failure leaves a file open behind it.
class ScopedFile {
public:
    ScopedFile(FileLayer& layer, OpenFile file) : layer_(layer), file_(std::move(file)) {}
    ScopedFile(const ScopedFile&) = delete;
    ScopedFile& operator=(const ScopedFile&) = delete;
    ~ScopedFile() { layer_.Release(file_); }

    OpenFile& operator*() { return file_; }
    OpenFile* operator->() { return &file_; }
    const OpenFile* operator->() const { return &file_; }
    void Close() { layer_.Close(file_); }

private:
    FileLayer& layer_;
    OpenFile file_;
};
