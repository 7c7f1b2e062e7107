#include "edit/card_file_on_disk.h"

#include "card/card_file_refused.h"
#include "card/source_checks.h"
#include "edit/content_hash.h"
#include "rtl/large_pages.h"
#include "rtl/quoted.h"

#include <algorithm>
#include <cstring>
#include <span>

namespace {

// Reads and writes go in pieces of this size: memory for a check stays one
// piece, and a write is never one call of 48 MB.
constexpr std::size_t kPiece = std::size_t{1} << 20;

} // namespace

OpenedCardFile ReadCardFileForEditing(FileLayer& files, const std::string& name, CannotEdit cannot)
{
    ScopedFile file(files, files.OpenSource(name));
    // Measured first, so that a file far too large is not read into memory.
    const std::uint64_t size = files.Size(*file);
    RefuseTooManyRecords(size / kCardSize, name, cannot.tooMany);
    OpenedCardFile opened;
    opened.permissions = file->permissions;
    ReserveInLargePages(opened.records, static_cast<std::size_t>(size / kCardSize));
    opened.records.resize(static_cast<std::size_t>(size / kCardSize));
    opened.rest.resize(static_cast<std::size_t>(size % kCardSize));
    const auto records = std::as_writable_bytes(std::span(opened.records));
    std::size_t got = files.ReadAt(*file, 0, records);
    if (got == records.size())
        got += files.ReadAt(*file, got, std::as_writable_bytes(std::span(opened.rest)));
    // The file may have shrunk while it was read; what was read counts.
    if (got < records.size()) {
        opened.records.resize(got / kCardSize);
        opened.rest.assign(reinterpret_cast<const char*>(records.data()) + opened.records.size() * kCardSize,
                           got % kCardSize);
    } else {
        opened.rest.resize(got - records.size());
    }
    if (opened.records.empty())
        throw CardFileRefused("Die Datei " + Quoted(name) + " enthält keine vollständige Karte und "
                              + std::string(cannot.none));
    ContentHash hash;
    hash.Add(std::as_bytes(std::span(opened.records)));
    hash.Add(std::as_bytes(std::span(opened.rest)));
    opened.stamp = {files.Identity(*file), got, hash.Value()};
    file.Close();
    return opened;
}

DiskState CompareWithDisk(FileLayer& files, const std::string& name, const FileStamp& stamp)
{
    const std::optional<FileIdentity> identity = files.IdentityOf(name);
    if (!identity)
        return DiskState::Missing;
    if (*identity != stamp.identity)
        return DiskState::Replaced;
    ScopedFile file(files, files.OpenSource(name));
    if (files.Identity(*file) != stamp.identity) // replaced between the two looks
        return DiskState::Replaced;
    if (files.Size(*file) != stamp.size)
        return DiskState::Changed;
    // The same size and maybe the same time: only the bytes tell.
    ContentHash hash;
    std::vector<std::byte> piece(static_cast<std::size_t>(std::min<std::uint64_t>(stamp.size, kPiece)) + 1);
    std::uint64_t offset = 0;
    while (const std::size_t got = files.ReadAt(*file, offset, piece)) {
        hash.Add(std::span(piece).first(got));
        offset += got;
        if (got < piece.size())
            break;
    }
    file.Close();
    return offset == stamp.size && hash.Value() == stamp.hash ? DiskState::AsStamped : DiskState::Changed;
}

FileStamp SaveCardFile(FileLayer& files, const std::string& name, const EditedCards& cards,
                       unsigned permissions)
{
    ScopedFile output(files, files.CreateOutput(name, ExistingOutput::Replace, permissions));
    ContentHash hash;
    std::uint64_t offset = 0;
    const auto write = [&](std::span<const std::byte> bytes) {
        for (std::size_t at = 0; at < bytes.size(); at += kPiece) {
            const auto piece = bytes.subspan(at, std::min(kPiece, bytes.size() - at));
            files.WriteAt(*output, offset, piece);
            offset += piece.size();
        }
        hash.Add(bytes);
    };
    write(std::as_bytes(std::span(cards.Records())));
    write(std::as_bytes(std::span(cards.Rest())));
    const FileStamp stamp{files.Identity(*output), offset, hash.Value()};
    files.Sync(*output);
    files.Publish(*output);
    // Named and on the disk, the file is saved: nothing after this may say
    // otherwise, so it is closed quietly.
    return stamp;
}

TKarte NewHeaderCard(std::string_view vorn, std::string_view hinten)
{
    TKarte header = BlankCard();
    for (const auto& [side, name] : {std::pair{&header.Vorn, vorn}, std::pair{&header.Hinten, hinten}}) {
        if (name.empty())
            throw EditRefused(std::string("Es fehlt der Name der Sprache ")
                              + (side == &header.Vorn ? "der Vorderseite" : "der Rückseite"));
        if (name.find_first_of("\r\n") != std::string_view::npos)
            throw EditRefused("Der Name einer Sprache steht in einer Zeile");
        side->Zeile[0].SetText(LineBytes(name));
    }
    return header;
}
