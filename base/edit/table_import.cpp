/*
 * Builds a card file from a header card and a table. HeaderForNewFile makes the header card or
 * copies it from a template, and the caller hands it on to ImportTableFile. That opens the table,
 * creates the output and lets WriteTableCards pull bytes through CsvImport, which hands back one
 * card at a time. Publish comes last, after the cards are written and synced, so a refused table
 * throws before it is reached.
 */
#include "edit/table_import.h"

#include "card/source_checks.h"
#include "edit/card_file_on_disk.h"

#include <string_view>

namespace {

constexpr std::size_t kBlock = 256 * 1024;

} // namespace

NewFileHeader HeaderForNewFile(FileLayer& files, const std::string& pattern, std::string_view vorn,
                               std::string_view hinten, const std::string& output)
{
    // An empty pattern means no template: no file is opened, so output has nothing to be checked
    // against here.
    if (pattern.empty())
        return {NewHeaderCard(vorn, hinten), kNewFilePermissions};
    ScopedFile opened(files, files.OpenSource(pattern));
    NewFileHeader header{{}, opened->permissions};
    if (files.ReadAt(*opened, 0, std::as_writable_bytes(std::span(&header.card, 1))) < sizeof header.card)
        RefuseWithoutRecords(0, pattern);
    header.card.SetNummer(0);
    RefuseOutputOverSource(files, *opened, output);
    opened.Close();
    return header;
}

std::uint64_t WriteTableCards(FileLayer& files, OpenFile& output, const TKarte& header,
                              const std::string& tableName, CsvEncoding encoding,
                              const std::function<std::size_t(std::span<char>)>& read)
{
    std::string block(reinterpret_cast<const char*>(&header), sizeof header);
    std::uint64_t written = 0;
    const auto flush = [&] {
        files.WriteAt(output, written, std::as_bytes(std::span(block.data(), block.size())));
        written += block.size();
        block.clear();
    };
    CsvImport import(
        tableName,
        [&](const TKarte& karte) {
            block.append(reinterpret_cast<const char*>(&karte), sizeof karte);
            // The header card counts towards the first block. With records of 738 bytes a block
            // goes out at 356 records, 262728 bytes, the first size at or above 262144.
            if (block.size() >= kBlock)
                flush();
        },
        encoding);
    std::string buffer(64 * 1024, '\0');
    while (const std::size_t got = read(buffer))
        import.Read(std::string_view(buffer).substr(0, got));
    const std::uint64_t cards = import.Finish();
    // Writes what stayed below kBlock; for a table without cards that is the header card alone.
    flush();
    return cards;
}

std::uint64_t ImportTableFile(FileLayer& files, const std::string& table, const std::string& output,
                              const TKarte& header, unsigned permissions)
{
    ScopedFile source(files, files.OpenSource(table));
    RefuseOutputOverSource(files, *source, output);
    ScopedFile target(files, files.CreateOutput(output, ExistingOutput::Replace, permissions));
    std::uint64_t offset = 0;
    const std::uint64_t cards
        = WriteTableCards(files, *target, header, table, CsvEncoding::Detect, [&](std::span<char> buffer) {
              const std::size_t got = files.ReadAt(*source, offset, std::as_writable_bytes(buffer));
              offset += got;
              return got;
          });
    source.Close();
    files.Sync(*target);
    files.Publish(*target);
    target.Close();
    return cards;
}
