// export and import: card files to CSV or Anki text, and CSV back to a card file.
#include "card/source_checks.h"
#include "commands.h"
#include "outcome.h"
#include "text/anki_export.h"
#include "text/card_file.h"
#include "text/csv_export.h"
#include "text/csv_import.h"
#include "text/text_file.h"

#include <cstring>
#include <iostream>
#include <iterator>

int Export(FileLayer& files, const Call& call)
{
    Outcome outcome("export");
    const std::string& name = call.files.front();
    try {
        const CardFile file = ReadCardFile(files, name);
        const std::string text = call.format == "anki" ? ExportAnki(file, DeckName(name)) : ExportCsv(file);
        if (call.output.empty()) {
            std::cout << text << std::flush;
        } else {
            WriteWholeFile(files, call.output, text, ExistingOf(call), file.permissions);
            outcome.Wrote(name, call.output, file.records.empty() ? 0 : file.records.size() - 1);
        }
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
        // The new card file is as private as the one it takes its header card from.
        WriteWholeFile(files, call.output, bytes, ExistingOf(call), pattern.permissions);
        outcome.Wrote(table, call.output, cards.size() + 1);
    } catch (const std::exception& failure) {
        outcome.Failed(failure.what());
    }
    return outcome.Status();
}
