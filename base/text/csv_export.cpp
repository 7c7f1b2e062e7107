#include "text/csv_export.h"

#include "text/card_text.h"

namespace {

std::string CsvField(const std::string& text, CsvKind kind)
{
    const char* special = kind == CsvKind::Spreadsheet ? "\",;\t\r\n" : "\",\r\n";
    const bool quoted = text.find_first_of(special) != std::string::npos
                        || (!text.empty() && (text.front() == ' ' || text.back() == ' '));
    if (!quoted)
        return text;
    std::string field = "\"";
    for (const char c : text) {
        if (c == '"')
            field += '"';
        field += c;
    }
    return field + '"';
}

void AppendRow(std::string& csv, CsvKind kind, std::initializer_list<std::string> fields)
{
    bool first = true;
    for (const std::string& field : fields) {
        if (!first)
            csv += kind == CsvKind::Spreadsheet ? ';' : ',';
        csv += CsvField(field, kind);
        first = false;
    }
    csv += "\r\n";
}

// The side's lines joined by LF, a CR or LF inside a line shown by its sign.
std::string SideField(const TSeite& side)
{
    std::string field;
    const std::vector<std::string> lines = SideLines(side);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (k > 0)
            field += '\n';
        if (lines[k].find_first_of("\r\n") == std::string::npos) {
            field += lines[k];
            continue;
        }
        for (const char c : lines[k]) {
            if (c == '\r')
                field += kCsvLineCr;
            else if (c == '\n')
                field += kCsvLineLf;
            else
                field += c;
        }
    }
    return field;
}

} // namespace

std::string CsvHeaderRow(CsvKind kind)
{
    std::string csv = kind == CsvKind::Spreadsheet ? kUtf8Bom : "";
    AppendRow(
        csv, kind,
        {kCsvColumns[0], kCsvColumns[1], kCsvColumns[2], kCsvColumns[3], kCsvColumns[4], kCsvColumns[5]});
    return csv;
}

void AppendCsvRow(std::string& csv, const TKarte& karte, CsvKind kind)
{
    AppendRow(csv, kind,
              {std::to_string(karte.Nummer()), SideField(karte.Vorn), SideField(karte.Hinten),
               std::to_string(karte.Gedreht), std::to_string(karte.Vorn.Marke),
               std::to_string(karte.Hinten.Marke)});
}

std::string ExportCsv(const CardFile& file, CsvKind kind)
{
    std::string csv = CsvHeaderRow(kind);
    for (std::size_t k = 1; k < file.records.size(); ++k)
        AppendCsvRow(csv, file.records[k], kind);
    return csv;
}
