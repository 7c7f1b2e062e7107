// export and import: card files to CSV, Anki text or an Anki package, and CSV
// back to a card file.
#include "card/source_checks.h"
#include "commands.h"
#include "outcome.h"
#include "text/anki_export.h"
#include "text/anki_package.h"
#include "text/card_file.h"
#include "text/csv_export.h"
#include "text/csv_import.h"
#include "text/text_file.h"

#include <chrono>
#include <cstring>
#include <iostream>
#include <iterator>

namespace {

// "A.vk + B.vk", as kartei ketten names its sources.
std::string Joined(const std::vector<std::string>& names)
{
    std::string joined;
    for (const std::string& name : names)
        joined += (joined.empty() ? "" : " + ") + name;
    return joined;
}

std::int64_t NowMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace

int Export(FileLayer& files, const Call& call)
{
    Outcome outcome("export");
    try {
        std::vector<CardFile> read;
        for (const std::string& name : call.files)
            read.push_back(ReadCardFile(files, name));
        std::string text;
        std::uint64_t count = 0;
        std::vector<AnkiDeck> decks;
        if (call.format == "csv") {
            text = ExportCsv(read.front());
            count = read.front().records.empty() ? 0 : read.front().records.size() - 1;
        } else {
            std::vector<const CardFile*> cardFiles;
            for (const CardFile& file : read)
                cardFiles.push_back(&file);
            decks = AnkiDecks(call.files, cardFiles);
            text = call.format == "apkg" ? AnkiPackage(decks, NowMilliseconds()) : ExportAnki(decks);
            count = AnkiNoteCount(decks);
        }
        if (call.output.empty()) {
            std::cout << text << std::flush;
        } else {
            WriteWholeFile(files, call.output, text, ExistingOf(call));
            outcome.Wrote(Joined(call.files), call.output, count);
        }
        // What Anki would not take is named; the export stands without it.
        for (const AnkiDeck& deck : decks)
            for (const Finding& skipped : AnkiSkipped(*deck.file))
                std::cerr << "kartei export: " << deck.source << ", Stelle " << skipped.position << ": "
                          << skipped.text << std::endl;
    } catch (const std::exception& failure) {
        outcome.Failed(failure.what());
    }
    return outcome.Status();
}

int Import(FileLayer& files, const Call& call)
{
    Outcome outcome("import");
    const std::string& table = call.files.front();
    try {
        const bool standardInput = table == "-";
        const std::string csv = standardInput ? std::string(std::istreambuf_iterator<char>(std::cin), {})
                                              : ReadWholeFile(files, table);
        // The header card is copied, never made up: it holds what only the
        // learning program reads.
        const CardFile pattern = ReadCardFile(files, call.kopfkarte);
        RefuseWithoutRecords(pattern.records.size(), call.kopfkarte);
        const std::vector<TKarte> cards = ImportCsv(csv, standardInput ? "Standardeingabe" : table);

        std::string bytes((cards.size() + 1) * sizeof(TKarte), '\0');
        TKarte header = pattern.records.front();
        header.SetNummer(0);
        std::memcpy(bytes.data(), &header, sizeof header);
        if (!cards.empty())
            std::memcpy(bytes.data() + sizeof header, cards.data(), cards.size() * sizeof(TKarte));
        WriteWholeFile(files, call.output, bytes, ExistingOf(call));
        outcome.Wrote(table, call.output, cards.size() + 1);
    } catch (const std::exception& failure) {
        outcome.Failed(failure.what());
    }
    return outcome.Status();
}
