// The text layer on card text made of the input bytes: every byte sequence
// decodes to UTF-8 and encodes back to itself; shown for a terminal it holds
// no control character; and a card file of such lines, written as the
// import writes cards, comes back byte for byte through the CSV export and
// the import.

#include "charset/printable.h"
#include "charset/utf8.h"
#include "charset/windows_1252.h"
#include "check.h"
#include "text/csv_export.h"
#include "text/csv_import.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

// The input, byte by byte; 0 once it is used up.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool Left() const { return at_ < size_; }
    std::uint8_t Next() { return at_ < size_ ? data_[at_++] : 0; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

void CheckText(const std::string& bytes)
{
    const std::string text = DecodeWindows1252(bytes);
    Require(DecodeUtf8(text).has_value(), "decoded text is UTF-8");
    Require(EncodeWindows1252(text) == bytes, "every byte encodes back to itself");
    const std::string shown = Printable(text);
    const auto characters = DecodeUtf8(shown);
    Require(characters.has_value(), "printable text is UTF-8");
    for (const char32_t c : *characters)
        Require(c >= 0x20 && (c < 0x7F || c > 0x9F), "printable text holds no control character");
    Require(DecodeUtf8(Printable(bytes)).has_value(), "any bytes are shown as UTF-8");
}

// A card as the import writes it: lines of up to 60 bytes without a NUL
// byte (text exports leave those out), every byte behind them 0, numbered
// by position.
TKarte CardOf(Bytes& input, std::uint16_t nummer)
{
    TKarte karte;
    std::memset(&karte, 0, sizeof karte);
    for (TSeite* side : {&karte.Vorn, &karte.Hinten}) {
        for (CardLine& line : side->Zeile) {
            std::string text(input.Next() % 61, '\0');
            for (char& c : text)
                c = static_cast<char>(1 + input.Next() % 255);
            CheckText(text);
            line.SetText(text);
        }
        side->Marke = input.Next();
    }
    karte.Gedreht = input.Next();
    karte.SetNummer(nummer);
    return karte;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Bytes input(data, size);
    CardFile file;
    file.records.push_back(TKarte{});
    std::vector<TKarte> cards;
    while (input.Left() && cards.size() < 64)
        cards.push_back(
            file.records.emplace_back(CardOf(input, static_cast<std::uint16_t>(cards.size() + 1))));
    const std::string csv = ExportCsv(file);
    std::vector<TKarte> back;
    try {
        back = ImportCsv(csv, "t.csv");
    } catch (const CsvImportRefused& refused) {
        Require(false, std::string("the export is imported: ") + refused.what());
    }
    Require(
        back.size() == cards.size()
            && (cards.empty() || std::memcmp(back.data(), cards.data(), cards.size() * sizeof(TKarte)) == 0),
        "export then import gives every card back byte for byte");
    return 0;
}
