// export and import: card files to CSV, Anki text or an Anki package, and
// CSV back to a card file. CSV goes both ways a block at a time, so that
// memory stays a few blocks whatever the size of the file; the Anki formats
// read a block at a time too and keep a few bytes per card, which the
// refusal of more records than a card file holds bounds.
#include "card/card_count.h"
#include "card/source_checks.h"
#include "charset/printable.h"
#include "commands.h"
#include "edit/table_import.h"
#include "outcome.h"
#include "rtl/in_out_error.h"
#include "sources.h"
#include "standard_output.h"
#include "text/anki_clock.h"
#include "text/anki_export.h"
#include "text/anki_package.h"
#include "text/anki_package_plugin.h"
#include "text/card_checks.h"
#include "text/card_file.h"
#include "text/csv_export.h"
#include "text/csv_import.h"

#include <cerrno>
#include <list>
#include <optional>
#include <span>
#include <unistd.h>

namespace {

constexpr std::size_t kBlock = 256 * 1024;

// "A.vk + B.vk", as kartei ketten names its sources.
std::string Joined(const std::vector<std::string>& names)
{
    std::string joined;
    for (const std::string& name : names)
        joined += (joined.empty() ? "" : " + ") + name;
    return joined;
}

// Where the text goes: a new file that takes its name once it is whole, or
// standard output, where a terminal sees control characters in the cards
// as \xNN (tabs and line breaks are the format's own).
class TextTarget {
public:
    TextTarget(FileLayer& files, const std::string& name, ExistingOutput existing, unsigned permissions)
        : files_(files)
    {
        if (!name.empty())
            file_.emplace(files, files.CreateOutput(name, existing, permissions));
        terminal_ = !file_ && Out().Terminal();
    }
    // Bytes that are no text (a package) go out as they are.
    void Binary() { terminal_ = false; }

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
        files_.Sync(**file_);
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

// Names a card whose line the export shows cut to 60 characters, as
// pruefen names it.
void TellDamagedLines(const std::string& name, std::uint64_t position, const TKarte& karte)
{
    std::vector<Finding> damaged;
    CheckLineLengths(position, karte, damaged);
    for (const Finding& finding : damaged)
        TellError("export", name + ", Stelle " + std::to_string(position) + ": " + finding.text);
}

void ExportCsvCards(FileLayer& files, const std::string& name, OpenFile& source, std::uint64_t records,
                    CsvKind kind, Blocks& out)
{
    out.Add(CsvHeaderRow(kind));
    ForEachRecord(files, source, records, [&](std::uint64_t position, const TKarte& karte) {
        if (position == 0)
            return;
        TellDamagedLines(name, position, karte);
        AppendCsvRow(out.Block(), karte, kind);
        out.Add("");
    });
}

// The Anki text or package of the card files, one after the other and card
// by card as they are read; returns the number of notes. What Anki would not
// take is named; the export stands without it.
std::uint64_t ExportAnkiDecks(FileLayer& files, const std::vector<std::string>& names,
                              std::list<ScopedFile>& sources, const std::vector<std::uint64_t>& records,
                              const Call& call, TextTarget& target)
{
    const AnkiDirections directions = call.beideRichtungen ? AnkiDirections::Both : AnkiDirections::One;
    const auto each = [&](auto& writer) {
        auto source = sources.begin();
        auto count = records.begin();
        for (const std::string& name : names) {
            OpenFile& file = **source++;
            const std::uint64_t limit = *count++;
            const CardStream cards = [&](const CardVisitor& visit) {
                ForEachRecord(files, file, limit, [&](std::uint64_t position, const TKarte& karte) {
                    if (position != 0)
                        TellDamagedLines(name, position, karte);
                    visit(position, karte);
                });
            };
            for (const Finding& skipped : writer.Add(cards, name))
                TellError("export",
                          name + ", Stelle " + std::to_string(skipped.position) + ": " + skipped.text);
        }
    };
    if (call.format == "apkg") {
        target.Binary();
        std::uint64_t bound = 0;
        for (const std::uint64_t count : records)
            bound += count;
        const auto writer = StartAnkiPackage(AnkiExportMilliseconds(), bound, names.size(), directions);
        each(*writer);
        writer->Finish([&](std::string_view piece) { target.Write(piece); });
        // The next export, of whichever program, gets a later note time.
        WaitPastLastExport();
        return writer->Notes();
    }
    Blocks out(target);
    AnkiTextWriter writer([&](std::string_view piece) { out.Add(piece); }, names.size(), directions);
    each(writer);
    out.Flush();
    return writer.Notes();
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

int ExportCommand(FileLayer& files, const Call& call)
{
    Outcome outcome("export");
    // One text of all sources: a folder that fails leaves it unwritten.
    const std::vector<std::string> names = SourcesOf(files, call, outcome);
    if (outcome.Status() != 0)
        return outcome.Status();
    if (call.format == "csv" && names.size() > 1) {
        outcome.Failed("Mehrere Karteien nimmt export nur für Anki (--format anki oder apkg)");
        return outcome.Status();
    }
    if (call.format == "apkg" && AnkiTakesForCollection(call.output)) {
        outcome.Failed(AnkiCollectionNameRefusal(call.output));
        return outcome.Status();
    }
    try {
        // Every source is measured before anything is written, and none is
        // written onto.
        std::list<ScopedFile> sources;
        std::vector<std::uint64_t> records;
        for (const std::string& name : names) {
            ScopedFile& source = sources.emplace_back(files, files.OpenSource(name));
            records.push_back(CountedRecords(files, *source));
            if (call.output.empty())
                Out().RefuseOnto(files.Identity(*source), name);
            else
                RefuseOutputOverSource(files, *source, call.output);
        }
        // The text is as private as the card file it comes from.
        TextTarget target(files, call.output, ExistingOf(call), sources.front()->permissions);
        std::uint64_t count = 0;
        if (call.format == "csv") {
            Blocks out(target);
            ExportCsvCards(files, names.front(), *sources.front(), records.front(),
                           call.tabelle ? CsvKind::Spreadsheet : CsvKind::Rfc4180, out);
            out.Flush();
            count = CardsIn(records.front());
        } else {
            count = ExportAnkiDecks(files, names, sources, records, call, target);
        }
        for (ScopedFile& source : sources)
            source.Close();
        target.Finish();
        if (!call.output.empty())
            outcome.Wrote(Joined(names), call.output, count);
    } catch (const std::exception& failure) {
        outcome.Failed(failure);
    }
    return outcome.Status();
}

int ImportCommand(FileLayer& files, const Call& call)
{
    Outcome outcome("import");
    const std::string& table = call.files.front();
    try {
        const NewFileHeader header
            = HeaderForNewFile(files, call.kopfkarte, call.vorn, call.hinten, call.output);

        const bool standardInput = table == "-";
        std::optional<ScopedFile> source;
        if (!standardInput) {
            source.emplace(files, files.OpenSource(table));
            RefuseOutputOverSource(files, **source, call.output);
        }
        ScopedFile output(files, files.CreateOutput(call.output, ExistingOf(call), header.permissions));
        const CsvEncoding encoding = call.zeichensatz == "utf-8"          ? CsvEncoding::Utf8
                                     : call.zeichensatz == "windows-1252" ? CsvEncoding::Windows1252
                                                                          : CsvEncoding::Detect;
        std::uint64_t offset = 0;
        const std::uint64_t cards
            = WriteTableCards(files, *output, header.card, standardInput ? "Standardeingabe" : table,
                              encoding, [&](std::span<char> buffer) {
                                  const std::size_t got
                                      = ReadTable(files, source ? &**source : nullptr, offset, buffer);
                                  offset += got;
                                  return got;
                              });
        if (source)
            source->Close();
        files.Sync(*output);
        files.Publish(*output);
        output.Close();
        outcome.Wrote(table, call.output, cards);
    } catch (const std::exception& failure) {
        outcome.Failed(failure);
    }
    return outcome.Status();
}
