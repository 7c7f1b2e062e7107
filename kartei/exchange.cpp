// export and import: card files to CSV or Anki text, and CSV back to a card
// file; each reads and writes a block at a time, so that memory stays a
// few blocks whatever the size of the file.
#include "card/source_checks.h"
#include "commands.h"
#include "outcome.h"
#include "rtl/in_out_error.h"
#include "standard_output.h"
#include "text/anki_export.h"
#include "text/card_file.h"
#include "text/csv_export.h"
#include "text/csv_import.h"
#include "text/printable.h"

#include <cerrno>
#include <optional>
#include <span>
#include <unistd.h>

namespace {

constexpr std::size_t kBlock = 256 * 1024;

// Where the text goes: a new file that takes its name once it is whole, or
// standard output, where a terminal sees control characters in the cards
// as \xNN (tabs and line breaks are the format's own).
class TextTarget {
public:
    TextTarget(FileLayer& files, const std::string& name, ExistingOutput existing) : files_(files)
    {
        if (!name.empty())
            file_.emplace(files, files.CreateOutput(name, existing));
        terminal_ = !file_ && Out().Terminal();
    }

    void Write(std::string_view text)
    {
        if (terminal_)
            Out() << Printable(text, "\t\r\n");
        else if (!file_)
            Out() << text;
        else
            files_.WriteAt(**file_, written_, std::as_bytes(std::span(text.data(), text.size())));
        written_ += text.size();
    }

    void Finish()
    {
        if (!file_)
            return Out().Flush();
        files_.Publish(**file_);
        file_->Close();
    }

private:
    FileLayer& files_;
    std::optional<ScopedFile> file_;
    bool terminal_ = false;
    std::uint64_t written_ = 0;
};

// Gathers text and hands it on a block at a time.
class Blocks {
public:
    explicit Blocks(TextTarget& target) : target_(target) {}
    void Add(std::string_view text)
    {
        block_ += text;
        if (block_.size() >= kBlock)
            Flush();
    }
    std::string& Block() { return block_; }
    void Flush()
    {
        target_.Write(block_);
        block_.clear();
    }

private:
    TextTarget& target_;
    std::string block_;
};

void ExportCsvCards(FileLayer& files, OpenFile& source, std::uint64_t records, Blocks& out)
{
    out.Add(CsvHeaderRow());
    ForEachRecord(files, source, records, [&](std::uint64_t position, const TKarte& karte) {
        if (position == 0)
            return;
        AppendCsvRow(out.Block(), karte);
        out.Add("");
    });
}

// The Anki text is its header lines, then a line per card: made for a few
// cards at a time, each time without the header lines again.
void ExportAnkiCards(FileLayer& files, OpenFile& source, std::uint64_t records, const std::string& deck,
                     Blocks& out)
{
    const std::string head = ExportAnki(CardFile{}, deck);
    out.Add(head);
    CardFile some;
    const auto add = [&] {
        const std::string text = ExportAnki(some, deck);
        out.Add(std::string_view(text).substr(head.size()));
        some.records.resize(1);
    };
    ForEachRecord(files, source, records, [&](std::uint64_t, const TKarte& karte) {
        some.records.push_back(karte);
        if (some.records.size() > 256)
            add();
    });
    if (some.records.size() > 1)
        add();
}

// The next bytes of the table: from its file, or from standard input.
std::size_t ReadTable(FileLayer& files, OpenFile* table, std::uint64_t offset, std::span<char> buffer)
{
    if (table)
        return files.ReadAt(*table, offset, std::as_writable_bytes(buffer));
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, buffer.data(), buffer.size());
        if (got >= 0)
            return static_cast<std::size_t>(got);
        if (errno != EINTR)
            throw EInOutError(errno, "Standardeingabe");
    }
}

} // namespace

int Export(FileLayer& files, const Call& call)
{
    Outcome outcome("export");
    const std::string& name = call.files.front();
    try {
        ScopedFile source(files, files.OpenSource(name));
        const std::uint64_t records = CountedRecords(files, *source);
        if (call.output.empty())
            Out().RefuseOnto(files.Identity(*source), name);
        else
            RefuseOutputOverSource(files, *source, call.output);
        TextTarget target(files, call.output, ExistingOf(call));
        Blocks out(target);
        if (call.format == "anki")
            ExportAnkiCards(files, *source, records, DeckName(name), out);
        else
            ExportCsvCards(files, *source, records, out);
        out.Flush();
        source.Close();
        target.Finish();
        if (!call.output.empty())
            outcome.Wrote(name, call.output, records == 0 ? 0 : records - 1);
    } catch (const std::exception& failure) {
        outcome.Failed(failure);
    }
    return outcome.Status();
}

int Import(FileLayer& files, const Call& call)
{
    Outcome outcome("import");
    const std::string& table = call.files.front();
    try {
        // Only the header card is read: the new file takes it as it is, for
        // what only the learning program reads in it.
        ScopedFile pattern(files, files.OpenSource(call.kopfkarte));
        TKarte header;
        if (files.ReadAt(*pattern, 0, std::as_writable_bytes(std::span(&header, 1))) < sizeof header)
            RefuseWithoutRecords(0, call.kopfkarte);
        header.SetNummer(0);
        RefuseOutputOverSource(files, *pattern, call.output);
        pattern.Close();

        const bool standardInput = table == "-";
        std::optional<ScopedFile> source;
        if (!standardInput) {
            source.emplace(files, files.OpenSource(table));
            RefuseOutputOverSource(files, **source, call.output);
        }
        ScopedFile output(files, files.CreateOutput(call.output, ExistingOf(call)));
        std::string block(reinterpret_cast<const char*>(&header), sizeof header);
        std::uint64_t written = 0;
        const auto flush = [&] {
            files.WriteAt(*output, written, std::as_bytes(std::span(block.data(), block.size())));
            written += block.size();
            block.clear();
        };
        CsvImport import(standardInput ? "Standardeingabe" : table, [&](const TKarte& karte) {
            block.append(reinterpret_cast<const char*>(&karte), sizeof karte);
            if (block.size() >= kBlock)
                flush();
        });
        std::string buffer(64 * 1024, '\0');
        std::uint64_t offset = 0;
        while (const std::size_t got = ReadTable(files, source ? &**source : nullptr, offset, buffer)) {
            import.Read(std::string_view(buffer).substr(0, got));
            offset += got;
        }
        const std::uint64_t cards = import.Finish();
        flush();
        if (source)
            source->Close();
        files.Publish(*output);
        output.Close();
        outcome.Wrote(table, call.output, cards + 1);
    } catch (const std::exception& failure) {
        outcome.Failed(failure);
    }
    return outcome.Status();
}
