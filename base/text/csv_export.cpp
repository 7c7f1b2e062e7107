#include "text/csv_export.h"

#include "text/card_text.h"

namespace {

bool NeedsTextFormula(const std::string& side, CsvKind kind)
{
    if (kind == CsvKind::Rfc4180)
        return TextOfTextFormula(side).has_value();
    return !side.empty()
           && (std::string_view("=+-@\t\r").find(side.front()) != std::string_view::npos
               || side.find_first_of("0123456789") != std::string::npos);
}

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

std::string SideCell(const TSeite& side, CsvKind kind)
{
    std::string field = SideField(side);
    return NeedsTextFormula(field, kind) ? TextFormula(field) : field;
}

} // namespace

std::string TextFormula(std::string_view text)
{
    std::string formula = "=";
    std::size_t characters = 0;
    formula += '"';
    for (const char c : text) {
        // A piece ends before a character's first byte, never inside it.
        const bool first = (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        if (first && characters == kTextFormulaPiece) {
            formula += "\"&\"";
            characters = 0;
        }
        if (first)
            ++characters;
        if (c == '"')
            formula += '"';
        formula += c;
    }
    return formula + '"';
}

std::optional<std::string> TextOfTextFormula(std::string_view field)
{
    if (field.size() < 3 || field.front() != '=' || field[1] != '"')
        return std::nullopt;
    std::string text;
    std::size_t at = 1;
    for (;;) {
        // A piece: "…" with its quotes doubled.
        if (at >= field.size() || field[at] != '"')
            return std::nullopt;
        for (++at;; ++at) {
            if (at >= field.size())
                return std::nullopt;
            if (field[at] == '"') {
                if (at + 1 < field.size() && field[at + 1] == '"') {
                    text += '"';
                    ++at;
                    continue;
                }
                break;
            }
            text += field[at];
        }
        ++at;
        if (at == field.size())
            return text;
        if (field[at] != '&')
            return std::nullopt;
        ++at;
    }
}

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
              {std::to_string(karte.Nummer()), SideCell(karte.Vorn, kind), SideCell(karte.Hinten, kind),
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
