#include "text/csv_import.h"

#include "charset/utf8.h"
#include "charset/windows_1252.h"
#include "rtl/quoted.h"
#include "text/card_text.h"
#include "text/csv_export.h"
#include "text/csv_library.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

namespace {

enum Column { kNummer, kVorn, kHinten, kGedreht, kMarkeVorn, kMarkeHinten, kColumns };

// libcsv is given the table in pieces of this size, so that what it holds
// of a field or a row is looked at every few KiB.
constexpr std::size_t kPiece = 4096;

// The bytes looked through for the separator: a header row that has none
// in them is refused in any case, as a field too long or one column.
constexpr std::size_t kHeadBytes = 4096;

int NoBlanks(unsigned char)
{
    return 0;
}

// A row as libcsv splits it: quoted fields may hold separators, quotes and
// line breaks; blanks around a field are kept. Fields past those the row
// may have are counted, not kept.
struct Row {
    std::vector<std::string> fields;
    std::size_t count = 0;              // fields, kept or not
    std::optional<std::size_t> tooLong; // the first field over kMaxFieldBytes
    bool unended = false;               // the table ended inside the row, without its line break
};

// A byte as a message names it: 0x81.
std::string ByteName(unsigned char byte)
{
    constexpr const char* kDigits = "0123456789ABCDEF";
    return std::string("0x") + kDigits[byte >> 4] + kDigits[byte & 15];
}

void Replace(std::string& text, std::string_view sign, char byte)
{
    for (std::size_t at = 0; (at = text.find(sign, at)) != std::string::npos; ++at)
        text.replace(at, sign.size(), 1, byte);
}

} // namespace

struct CsvImport::State {
    State(const std::string& name, std::function<void(const TKarte&)> card, CsvEncoding encoding)
        : name(name), card(std::move(card)), encoding(encoding)
    {
        if (Libcsv().init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0)
            throw std::bad_alloc();
        Libcsv().set_space_func(&parser, NoBlanks);
    }
    ~State() { Libcsv().free(&parser); }

    csv_parser parser;
    std::string name;
    std::function<void(const TKarte&)> card;
    CsvEncoding encoding; // as named, then as the start and the header row show
    bool bom = false;     // the table starts with UTF-8's byte order mark
    std::string head;     // the first bytes, until the separator is known
    bool started = false;

    std::vector<std::string> header; // empty until the header row is read
    std::array<std::optional<std::size_t>, kColumns> at;
    Row row;                    // the row being read
    std::vector<Row> rows;      // rows read by libcsv, not yet turned into cards
    std::uint64_t rowsDone = 0; // rows turned into cards, the header row included
    std::uint64_t cards = 0;

    // How many fields of a row are kept: one more than the header row has
    // tells a row with too many; the header row itself needs one more than
    // the known columns to show what is wrong with it.
    std::size_t Kept() const { return header.empty() ? kColumns + 1 : header.size() + 1; }

    static void Field(void* bytes, std::size_t size, void* self)
    {
        State& state = *static_cast<State*>(self);
        Row& row = state.row;
        if (size > kMaxFieldBytes && !row.tooLong)
            row.tooLong = row.count;
        if (row.fields.size() < state.Kept())
            row.fields.emplace_back(static_cast<const char*>(bytes), size > kMaxFieldBytes ? 0 : size);
        ++row.count;
    }
    static void End(int terminator, void* self)
    {
        State& state = *static_cast<State*>(self);
        state.row.unended = terminator == -1;
        state.rows.push_back(std::move(state.row));
        state.row = Row();
    }

    [[noreturn]] void Refuse(const std::string& why) const
    {
        throw CsvImportRefused("Die Tabelle " + Quoted(name) + " passt nicht in eine Kartei: " + why
                               + ". Es wurde nichts geschrieben");
    }
    [[noreturn]] void Refuse(std::uint64_t number, const std::string& column, const std::string& why) const
    {
        Refuse("Zeile " + std::to_string(number) + ", Spalte " + Quoted(column) + ": " + why);
    }

    std::string ColumnName(std::size_t k) const
    {
        return k < header.size() ? header[k] : std::to_string(k + 1);
    }

    [[noreturn]] void RefuseTooLong(std::uint64_t number, std::size_t field) const
    {
        Refuse(number, ColumnName(field),
               "das Feld hat mehr als " + std::to_string(kMaxFieldBytes)
                   + " Bytes, eine Seite hat höchstens 6 Zeilen zu 60 Zeichen");
    }

    // The separator and the byte order mark, from the table's first bytes;
    // then those bytes are read.
    void Start()
    {
        started = true;
        std::string_view text = head;
        if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF"))
            Refuse("sie ist in UTF-16 geschrieben; gelesen werden UTF-8 und Windows-1252");
        bom = text.starts_with(kUtf8Bom);
        if (bom) {
            text.remove_prefix(3);
            if (encoding == CsvEncoding::Windows1252)
                Refuse("sie beginnt mit dem Byte Order Mark von UTF-8, soll aber als Windows-1252 gelesen "
                       "werden");
            encoding = CsvEncoding::Utf8;
        }
        const std::size_t at = text.find_first_of(",;\r\n");
        Libcsv().set_delim(&parser, at != std::string_view::npos && text[at] == ';' ? ';' : ',');
        const std::string bytes(text);
        head.clear();
        head.shrink_to_fit();
        ParseAll(bytes);
    }

    void ParseAll(std::string_view bytes)
    {
        for (std::size_t at = 0; at < bytes.size(); at += kPiece)
            Parse(bytes.substr(at, kPiece));
    }

    // Gives libcsv the next piece and turns the rows it completes into cards.
    void Parse(std::string_view piece)
    {
        const std::size_t parsed = Libcsv().parse(&parser, piece.data(), piece.size(), Field, End, this);
        TakeRows();
        CheckRowBeingRead();
        if (parsed != piece.size())
            RefuseUnparsed();
    }

    // The row being read, before it grows further: what Take would refuse
    // once it is whole, refused alike, wherever the pieces end.
    void CheckRowBeingRead() const
    {
        if (!header.empty() && row.count == 0 && parser.pstate == 0) // no row begun
            return;
        const std::uint64_t number = rowsDone + 1;
        if (!header.empty() && cards == kMaxRecords - 1)
            RefuseTooManyRows();
        if (row.tooLong)
            RefuseTooLong(number, *row.tooLong);
        if (parser.entry_pos > kMaxFieldBytes)
            RefuseTooLong(number, row.count);
        if (header.empty() && row.count > kColumns)
            Columns(HeaderNames(row.fields).second); // the header row names a column twice or one unknown
    }

    [[noreturn]] void RefuseTooManyRows() const
    {
        Refuse(
            "sie hat mehr als 65534 Zeilen mit Karten, eine Kartei hat neben der Kopfkarte höchstens 65534");
    }

    [[noreturn]] void RefuseUnparsed()
    {
        if (Libcsv().error(&parser) == CSV_ENOMEM || Libcsv().error(&parser) == CSV_ETOOBIG)
            throw std::bad_alloc();
        Refuse("Zeile " + std::to_string(rowsDone + 1)
               + " ist kein gültiges CSV (ein Anführungszeichen steht mitten in einem Feld ohne "
                 "Anführungszeichen, oder ein Feld in Anführungszeichen endet nicht)");
    }

    void TakeRows()
    {
        for (Row& done : rows)
            Take(done);
        rows.clear();
    }

    void Take(const Row& done)
    {
        const std::uint64_t number = ++rowsDone;
        if (done.tooLong)
            RefuseTooLong(number, *done.tooLong);
        if (header.empty()) {
            auto [found, names] = HeaderNames(done.fields);
            at = Columns(names);
            encoding = found;
            header = std::move(names);
            return;
        }
        if (cards == kMaxRecords - 1)
            RefuseTooManyRows();
        const std::vector<std::string>& fields = done.fields;
        if (done.count > header.size())
            Refuse("Zeile " + std::to_string(number) + " hat " + std::to_string(done.count)
                   + " Felder, die Kopfzeile nur " + std::to_string(header.size()));
        if (done.unended && done.count < header.size())
            Refuse("Zeile " + std::to_string(number) + " endet ohne Zeilenumbruch nach "
                   + std::to_string(done.count) + " von " + std::to_string(header.size())
                   + " Feldern: die Tabelle ist wohl abgeschnitten");
        const auto field = [&](Column column) -> std::string {
            return at[column] && *at[column] < fields.size() ? fields[*at[column]] : std::string();
        };
        TKarte karte;
        std::memset(&karte, 0, sizeof karte);
        // A side written as a formula that gives its text is that text.
        const auto side = [&](Column column) {
            std::string text = field(column);
            return TextOfTextFormula(text).value_or(std::move(text));
        };
        SetSide(karte.Vorn, side(kVorn), number, kCsvColumns[kVorn]);
        SetSide(karte.Hinten, side(kHinten), number, kCsvColumns[kHinten]);
        karte.Gedreht = Byte(field(kGedreht), number, kCsvColumns[kGedreht]);
        karte.Vorn.Marke = Byte(field(kMarkeVorn), number, kCsvColumns[kMarkeVorn]);
        karte.Hinten.Marke = Byte(field(kMarkeHinten), number, kCsvColumns[kMarkeHinten]);
        karte.SetNummer(static_cast<std::uint16_t>(++cards));
        card(karte);
    }

    // The header row's character set, and its fields as UTF-8.
    std::pair<CsvEncoding, std::vector<std::string>> HeaderNames(const std::vector<std::string>& fields) const
    {
        const auto utf8 = [](const std::string& field) { return DecodeUtf8(field).has_value(); };
        CsvEncoding found = encoding;
        if (found == CsvEncoding::Detect)
            found = std::all_of(fields.begin(), fields.end(), utf8) ? CsvEncoding::Utf8
                                                                    : CsvEncoding::Windows1252;
        if (found == CsvEncoding::Utf8) {
            if (!std::all_of(fields.begin(), fields.end(), utf8))
                Refuse(std::string("sie ist nicht in UTF-8 geschrieben")
                       + (bom ? ", obwohl sie mit dem Byte Order Mark von UTF-8 beginnt" : "")
                       + ": ihre Kopfzeile ist kein gültiges UTF-8");
            return {found, fields};
        }
        std::vector<std::string> names;
        for (const std::string& field : fields) {
            // Found, not named: a byte that no text in Windows-1252 holds
            // shows another character set.
            const auto strange = std::find_if(field.begin(), field.end(), [](char c) {
                const auto byte = static_cast<unsigned char>(c);
                return (byte < 0x20 && byte != '\t') || byte == 0x81 || byte == 0x8D || byte == 0x8F
                       || byte == 0x90 || byte == 0x9D;
            });
            if (encoding == CsvEncoding::Detect && strange != field.end())
                Refuse("sie ist weder in UTF-8 noch in Windows-1252 geschrieben: in ihrer Kopfzeile steht "
                       "das Byte "
                       + ByteName(static_cast<unsigned char>(*strange))
                       + ", das kein Text in Windows-1252 hat");
            names.push_back(DecodeWindows1252(field));
        }
        return {found, names};
    }

    // Where each column stands in a row, from the header row.
    std::array<std::optional<std::size_t>, kColumns> Columns(const std::vector<std::string>& names) const
    {
        std::array<std::optional<std::size_t>, kColumns> found;
        for (std::size_t k = 0; k < names.size(); ++k) {
            const auto known = std::find(std::begin(kCsvColumns), std::end(kCsvColumns), names[k]);
            if (known == std::end(kCsvColumns))
                Refuse("die Kopfzeile nennt die unbekannte Spalte " + Quoted(names[k])
                       + "; bekannt sind Nummer, Vorderseite, Rückseite, Gedreht, Marke vorn, Marke hinten");
            auto& column = found[static_cast<std::size_t>(known - std::begin(kCsvColumns))];
            if (column)
                Refuse("die Kopfzeile nennt die Spalte " + Quoted(names[k]) + " zweimal");
            column = k;
        }
        for (const Column needed : {kVorn, kHinten})
            if (!found[needed])
                Refuse(std::string("die Kopfzeile nennt keine Spalte ") + Quoted(kCsvColumns[needed]));
        return found;
    }

    void SetSide(TSeite& side, const std::string& text, std::uint64_t number, const std::string& column) const
    {
        std::vector<std::string> lines = TextLines(text);
        if (lines.size() > side.Zeile.size())
            Refuse(number, column,
                   "der Text hat " + std::to_string(lines.size()) + " Zeilen, eine Seite hat höchstens 6");
        for (std::size_t k = 0; k < lines.size(); ++k) {
            std::string bytes = lines[k];
            if (encoding == CsvEncoding::Utf8) {
                Replace(lines[k], kCsvLineCr, '\r');
                Replace(lines[k], kCsvLineLf, '\n');
                bytes = Encoded(lines[k], number, column);
            }
            // Text exports leave NUL bytes out, so a table that holds one
            // could not come back as it went in.
            if (bytes.find('\0') != std::string::npos)
                Refuse(number, column, "die " + std::to_string(k + 1) + ". Zeile enthält ein NUL-Zeichen");
            if (bytes.size() > side.Zeile[k].chars.size())
                Refuse(number, column,
                       "die " + std::to_string(k + 1) + ". Zeile hat " + std::to_string(bytes.size())
                           + " Zeichen, eine Zeile hat höchstens 60");
            side.Zeile[k].SetText(bytes);
        }
    }

    std::uint8_t Byte(const std::string& text, std::uint64_t number, const std::string& column) const
    {
        if (text.empty())
            return 0;
        if (text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos
            || std::stoi(text) > 255)
            Refuse(number, column,
                   Quoted(encoding == CsvEncoding::Utf8 ? text : DecodeWindows1252(text))
                       + " ist keine Zahl von 0 bis 255");
        return static_cast<std::uint8_t>(std::stoi(text));
    }

    std::string Encoded(const std::string& line, std::uint64_t number, const std::string& column) const
    {
        if (auto bytes = EncodeWindows1252(line))
            return std::move(*bytes);
        // Not encoded: say why.
        const auto characters = DecodeUtf8(line);
        if (!characters)
            Refuse(number, column, "der Text ist kein gültiges UTF-8");
        const auto lacking = std::find_if(characters->begin(), characters->end(),
                                          [](char32_t c) { return !Windows1252Byte(c); });
        std::string shown;
        AppendUtf8(shown, *lacking);
        Refuse(number, column, "das Zeichen " + Quoted(shown) + " gibt es in Windows-1252 nicht");
    }
};

CsvImport::CsvImport(const std::string& tableName, std::function<void(const TKarte&)> card,
                     CsvEncoding encoding)
    : state_(std::make_unique<State>(tableName, std::move(card), encoding))
{
}

CsvImport::~CsvImport() = default;

void CsvImport::Read(std::string_view bytes)
{
    State& state = *state_;
    if (!state.started) {
        // The first comma or semicolon, which may come in a later piece:
        // until then the bytes wait, at most kHeadBytes of them.
        const std::size_t taken = std::min(bytes.size(), kHeadBytes - state.head.size());
        state.head.append(bytes.substr(0, taken));
        bytes.remove_prefix(taken);
        if (state.head.size() < kHeadBytes && state.head.find_first_of(",;\r\n") == std::string::npos)
            return;
        state.Start();
    }
    state.ParseAll(bytes);
}

std::uint64_t CsvImport::Finish()
{
    State& state = *state_;
    if (!state.started)
        state.Start();
    if (Libcsv().fini(&state.parser, State::Field, State::End, &state) != 0) {
        state.TakeRows();
        state.RefuseUnparsed();
    }
    state.TakeRows();
    if (state.header.empty())
        state.Refuse("sie hat keine Kopfzeile mit den Spaltennamen");
    return state.cards;
}

std::vector<TKarte> ImportCsv(std::string_view csv, const std::string& tableName, CsvEncoding encoding)
{
    std::vector<TKarte> cards;
    CsvImport import(
        tableName, [&](const TKarte& karte) { cards.push_back(karte); }, encoding);
    import.Read(csv);
    import.Finish();
    return cards;
}
