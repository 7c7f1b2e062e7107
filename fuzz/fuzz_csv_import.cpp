// The CSV import on a table made of the input bytes, its character set found
// or named: it either gives cards that a card file can hold or refuses the
// table with its own failure, never another; read in pieces of any size it
// does the same, the separator and the character set found from whichever
// piece holds them; and the cards it gives come back unchanged through
// either kind of export and the import again.

#include "check.h"
#include "text/csv_export.h"
#include "text/csv_import.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

namespace {

struct Result {
    std::vector<TKarte> cards;
    std::optional<std::string> refusal;
};

// The table read in pieces of piece bytes; 0 reads it whole.
Result Import(std::string_view csv, std::size_t piece, CsvEncoding encoding)
{
    Result result;
    try {
        if (piece == 0) {
            result.cards = ImportCsv(csv, "t.csv", encoding);
        } else {
            CsvImport import(
                "t.csv", [&](const TKarte& karte) { result.cards.push_back(karte); }, encoding);
            for (std::size_t at = 0; at < csv.size(); at += piece)
                import.Read(csv.substr(at, piece));
            import.Finish();
        }
    } catch (const CsvImportRefused& refused) {
        result.refusal = refused.what();
    }
    return result;
}

bool Same(const std::vector<TKarte>& a, const std::vector<TKarte>& b)
{
    return a.size() == b.size()
           && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(TKarte)) == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte: the size of the pieces, and the character set.
    const std::size_t piece = 1 + data[0] % 64;
    constexpr CsvEncoding kEncodings[]
        = {CsvEncoding::Detect, CsvEncoding::Utf8, CsvEncoding::Windows1252, CsvEncoding::Detect};
    const CsvEncoding encoding = kEncodings[data[0] / 64];
    const std::string_view csv(reinterpret_cast<const char*>(data) + 1, size - 1);
    const Result whole = Import(csv, 0, encoding);
    const Result pieces = Import(csv, piece, encoding);
    Require(whole.refusal == pieces.refusal, "read in pieces, the table is refused alike");
    if (whole.refusal) {
        Require(whole.refusal->find("„t.csv“") != std::string::npos, "a refusal names the table");
        return 0;
    }
    // Cards the import gives before a refusal are no concern: they are
    // never published. Those of a table taken must be whole.
    Require(Same(whole.cards, pieces.cards), "read in pieces, the table gives the same cards");
    Require(whole.cards.size() <= kMaxRecords - 1, "a card file holds the cards");
    CardFile file;
    file.records.push_back(TKarte{});
    for (std::size_t k = 0; k < whole.cards.size(); ++k) {
        const TKarte& karte = whole.cards[k];
        Require(karte.Nummer() == k + 1, "cards are numbered by position");
        for (const TSeite* side : {&karte.Vorn, &karte.Hinten})
            for (const CardLine& line : side->Zeile)
                Require(line.length <= 60, "a line holds at most 60 characters");
        file.records.push_back(karte);
    }
    Require(Same(ImportCsv(ExportCsv(file), "t.csv"), whole.cards), "the cards come back through CSV");
    Require(Same(ImportCsv(ExportCsv(file, CsvKind::Spreadsheet), "t.csv"), whole.cards),
            "the cards come back through CSV for spreadsheets");
    return 0;
}
