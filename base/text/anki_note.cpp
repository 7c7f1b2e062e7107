#include "text/anki_note.h"

#include "charset/readable_name.h"
#include "rtl/quoted.h"
#include "text/card_text.h"
#include "text/sha1.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <string_view>

namespace {

// Anki's GUID characters: letters, digits and the printable ASCII signs but
// quotes, backslash and blank.
constexpr std::string_view kGuidDigits
    = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!#$%&()*+,-./:;<=>?@[]^_`{|}~";

// Blanks in Windows-1252: tab to carriage return, space and no-break space.
bool IsBlank(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return (byte >= 0x09 && byte <= 0x0D) || byte == 0x20 || byte == 0xA0;
}

bool FrontIsEmpty(const TKarte& card)
{
    return std::all_of(card.Vorn.Zeile.begin(), card.Vorn.Zeile.end(), [](const CardLine& line) {
        const std::string text = line.Text();
        return std::all_of(text.begin(), text.end(), IsBlank);
    });
}

// Deck names are compared as Anki does, without regard to letter case; the
// names here come from Windows-1252, so ASCII and Latin-1 letters are enough.
std::string Folded(const std::string& name)
{
    std::string folded = name;
    for (std::size_t k = 0; k < folded.size(); ++k) {
        auto& c = reinterpret_cast<unsigned char&>(folded[k]);
        if (c >= 'A' && c <= 'Z')
            c = static_cast<unsigned char>(c + 0x20);
        // U+00C0 to U+00DE but U+00D7 (×), as C3 80 to C3 9E in UTF-8.
        if (c == 0xC3 && k + 1 < folded.size()) {
            auto& next = reinterpret_cast<unsigned char&>(folded[k + 1]);
            if (next >= 0x80 && next <= 0x9E && next != 0x97)
                next = static_cast<unsigned char>(next + 0x20);
            ++k;
        }
    }
    return folded;
}

// Anki's text import reads a deck column that parses as a number as a deck's
// id, and creates no deck for an id it does not know.
bool ReadAsNumber(const std::string& name)
{
    const std::size_t digits = name.find_first_not_of("+-") == 1 ? 1 : 0;
    return name.size() > digits && name.find_first_not_of("0123456789", digits) == std::string::npos;
}

} // namespace

std::string DeckName(const std::string& cardFileName)
{
    return ReadableName(std::filesystem::path(cardFileName).stem().string());
}

std::vector<AnkiDeck> AnkiDecks(const std::vector<std::string>& names,
                                const std::vector<const CardFile*>& files)
{
    std::vector<AnkiDeck> decks;
    for (std::size_t k = 0; k < names.size(); ++k) {
        AnkiDeck deck{files[k], names[k], {}, DeckName(names[k])};
        deck.name
            = names.size() > 1 || ReadAsNumber(deck.identity) ? "Kartei::" + deck.identity : deck.identity;
        for (const AnkiDeck& earlier : decks)
            if (Folded(earlier.identity) == Folded(deck.identity))
                throw AnkiDeckClash(Quoted(earlier.source) + " und " + Quoted(deck.source)
                                    + " kämen in Anki in denselben Stapel " + Quoted(deck.identity)
                                    + ", und ihre Karten wären nicht mehr zu unterscheiden. Bitte eine "
                                      "der Karteien umbenennen");
        decks.push_back(std::move(deck));
    }
    return decks;
}

std::vector<AnkiNote> AnkiNotes(const AnkiDeck& deck)
{
    std::vector<AnkiNote> notes;
    const std::vector<TKarte>& records = deck.file->records;
    for (std::size_t k = 1; k < records.size(); ++k) {
        if (FrontIsEmpty(records[k]))
            continue;
        notes.push_back({&records[k], k, AnkiGuid(deck.identity, k), AnkiSide(records[k].Vorn),
                         AnkiSide(records[k].Hinten)});
    }
    return notes;
}

std::vector<Finding> AnkiSkipped(const CardFile& file)
{
    std::vector<Finding> skipped;
    for (std::size_t k = 1; k < file.records.size(); ++k)
        if (FrontIsEmpty(file.records[k]))
            skipped.push_back(
                {k, "Die Vorderseite ist leer; Anki nähme die Karte nicht auf, sie fehlt im Export"});
    return skipped;
}

std::uint64_t AnkiNoteCount(const std::vector<AnkiDeck>& decks)
{
    std::uint64_t count = 0;
    for (const AnkiDeck& deck : decks)
        count += deck.file->records.empty() ? 0
                                            : deck.file->records.size() - 1 - AnkiSkipped(*deck.file).size();
    return count;
}

std::string AnkiHtml(const std::string& text)
{
    std::string html;
    for (const char c : text) {
        switch (c) {
        case '&':
            html += "&amp;";
            break;
        case '<':
            html += "&lt;";
            break;
        case '>':
            html += "&gt;";
            break;
        case '"':
            html += "&quot;";
            break;
        case '#':
            html += "&#35;";
            break;
        case '\t':
            html += "&#9;";
            break;
        case '\n':
            html += "&#10;";
            break;
        case '\r':
            html += "&#13;";
            break;
        default:
            html += c;
        }
    }
    return html;
}

std::string AnkiSide(const TSeite& side)
{
    std::string html;
    const std::vector<std::string> lines = SideLines(side);
    for (std::size_t k = 0; k < lines.size(); ++k)
        html += (k > 0 ? "<br>" : "") + AnkiHtml(lines[k]);
    return html;
}

std::string AnkiGuid(const std::string& identity, std::uint64_t position)
{
    const auto digest = Sha1("kartei\x1f" + identity + "\x1f" + std::to_string(position));
    std::uint64_t number = 0;
    for (std::size_t k = 0; k < 8; ++k)
        number = number << 8 | digest[k];
    std::string guid;
    do {
        guid.insert(guid.begin(), kGuidDigits[number % kGuidDigits.size()]);
        number /= kGuidDigits.size();
    } while (number > 0);
    return guid;
}

std::string AnkiSortField(const TSeite& front)
{
    std::string text;
    for (const std::string& line : SideLines(front))
        text += line;
    // Only a field with a character reference in it is decoded; ours has one
    // wherever AnkiHtml escaped a character.
    if (text.find_first_of("&<>\"#\t\n\r") == std::string::npos)
        return text;
    std::string blanked;
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (text.compare(k, 2, "\xC2\xA0") == 0) {
            blanked += ' ';
            ++k;
        } else {
            blanked += text[k];
        }
    }
    return blanked;
}

std::uint32_t AnkiChecksum(const std::string& sortField)
{
    const auto digest = Sha1(sortField);
    return static_cast<std::uint32_t>(digest[0]) << 24 | static_cast<std::uint32_t>(digest[1]) << 16
           | static_cast<std::uint32_t>(digest[2]) << 8 | digest[3];
}
