#include "text/anki_note.h"

#include "rtl/quoted.h"
#include "text/card_text.h"
#include "text/composed.h"
#include "text/readable_name.h"
#include "text/sha1.h"
#include "text/utf8.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <string_view>
#include <unordered_map>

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

constexpr const char* kEmptyFront
    = "Die Vorderseite ist leer; Anki nähme die Karte nicht auf, sie fehlt im Export";

// Anki's text import reads a deck column that parses as a number as a deck's
// id, and creates no deck for an id it does not know.
bool ReadAsNumber(const std::string& name)
{
    const std::size_t digits = name.find_first_not_of("+-") == 1 ? 1 : 0;
    return name.size() > digits && name.find_first_not_of("0123456789", digits) == std::string::npos;
}

// Unicode's White_Space, as Rust's char::is_whitespace, which Anki trims.
bool IsUnicodeBlank(char32_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680
           || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F
           || c == 0x3000;
}

// One part of a deck name as Anki's decks/name.rs makes it.
std::string DeckNamePart(const std::string& part)
{
    const std::string composed = ComposedUnicode(part);
    const auto characters = DecodeUtf8(composed);
    if (!characters)
        return composed;
    std::u32string kept;
    for (const char32_t c : *characters)
        if (c >= 0x20 && c != 0x7F)
            kept += c;
    const auto trimmed = [](char32_t c) { return IsUnicodeBlank(c) || c == U':'; };
    std::size_t begin = 0, end = kept.size();
    while (begin < end && trimmed(kept[begin]))
        ++begin;
    while (end > begin && trimmed(kept[end - 1]))
        --end;
    if (begin == end)
        return "blank";
    std::string out;
    for (std::size_t k = begin; k < end; ++k)
        AppendUtf8(out, kept[k]);
    return out;
}

// A label of the header card: the first line of a side, without blanks around it.
std::string Label(const TSeite& side)
{
    std::string text = LineText(side.Zeile[0]);
    const auto first = text.find_first_not_of(" \t");
    const auto last = text.find_last_not_of(" \t");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

std::uint64_t GuidNumber(const std::string& key)
{
    const auto digest = Sha1(key);
    std::uint64_t number = 0;
    for (std::size_t k = 0; k < 8; ++k)
        number = number << 8 | digest[k];
    return number;
}

std::string GuidText(std::uint64_t number)
{
    std::string guid;
    do {
        guid.insert(guid.begin(), kGuidDigits[number % kGuidDigits.size()]);
        number /= kGuidDigits.size();
    } while (number > 0);
    return guid;
}

std::string Lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 0x20);
    return text;
}

} // namespace

std::string AnkiDeckName(const std::string& name)
{
    std::string normalized;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = name.find("::", start);
        normalized += DeckNamePart(name.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos)
            return normalized;
        normalized += "::";
        start = end + 2;
    }
}

std::string DeckName(const std::string& cardFileName)
{
    return AnkiDeckName(ReadableName(std::filesystem::path(cardFileName).stem().string()));
}

AnkiDeck MakeAnkiDeck(const std::string& sourceName, const CardFile& file, std::size_t fileCount)
{
    AnkiDeck deck;
    deck.source = sourceName;
    const std::string own = DeckName(sourceName);
    deck.name = fileCount > 1 || ReadAsNumber(own) ? "Kartei::" + own : own;
    const std::string fileName
        = ComposedUnicode(ReadableName(std::filesystem::path(sourceName).filename().string()));
    if (!file.records.empty()) {
        const TKarte& header = file.records.front();
        deck.description = AnkiHtml(Label(header.Vorn)) + " – " + AnkiHtml(Label(header.Hinten)) + ", ";
    }
    deck.description += "aus " + AnkiHtml(fileName);
    for (const char32_t c : DecodeUtf8(fileName).value_or(std::u32string())) {
        if (IsUnicodeBlank(c) || c < 0x20 || c == 0x7F)
            deck.tag += '_';
        else
            AppendUtf8(deck.tag, c);
    }
    return deck;
}

std::vector<AnkiNote> AnkiNoteMaker::Notes(const AnkiDeck& deck, const CardFile& file,
                                           std::vector<Finding>& skipped)
{
    std::vector<AnkiNote> notes;
    const std::vector<TKarte>& records = file.records;
    if (records.empty())
        return notes;
    const auto fileIndex = static_cast<std::uint32_t>(sources_.size());
    sources_.push_back(deck.source);
    const TKarte& header = records.front();
    const std::string labels[2] = {Label(header.Vorn), Label(header.Hinten)};
    const std::string salt = directions_ == AnkiDirections::Both ? "kartei-beide" : "kartei";
    std::unordered_map<std::string, std::uint32_t> seen; // cards of equal identity so far
    std::vector<Given> given;
    for (std::size_t k = 1; k < records.size(); ++k) {
        const TKarte& card = records[k];
        if (FrontIsEmpty(card)) {
            skipped.push_back({k, kEmptyFront});
            continue;
        }
        // The card shows the header card's back language first when one of
        // the two is turned.
        const bool turned = (card.Gedreht != 0) != (header.Gedreht != 0);
        std::string key = salt + '\x1f' + labels[turned ? 1 : 0] + '\x1f' + labels[turned ? 0 : 1] + '\x1f'
                          + (turned ? "1" : "0") + '\x1f' + JoinedSide(card.Vorn, "\n");
        key += '\x1f' + std::to_string(seen[key]++);
        const std::uint64_t number = GuidNumber(key);
        const auto earlier = std::lower_bound(given_.begin(), given_.end(), Given{number, 0, 0});
        if (earlier != given_.end() && earlier->guid == number) {
            skipped.push_back({k, "Dieselbe Karte steht schon in " + Quoted(sources_[earlier->file])
                                      + ", Stelle " + std::to_string(earlier->position)
                                      + "; Anki führt sie als eine Notiz, sie ist dort exportiert"});
            continue;
        }
        given.push_back({number, fileIndex, static_cast<std::uint32_t>(k)});
        notes.push_back({&card, k, GuidText(number), AnkiSide(card.Vorn), AnkiSide(card.Hinten)});
    }
    std::sort(given.begin(), given.end());
    const auto middle = given_.insert(given_.end(), given.begin(), given.end());
    std::inplace_merge(given_.begin(), middle, given_.end());
    return notes;
}

std::vector<Finding> AnkiSkipped(const CardFile& file)
{
    std::vector<Finding> skipped;
    for (std::size_t k = 1; k < file.records.size(); ++k)
        if (FrontIsEmpty(file.records[k]))
            skipped.push_back({k, kEmptyFront});
    return skipped;
}

std::string AnkiHtml(const std::string& text)
{
    std::string html;
    const auto characters = DecodeUtf8(text).value_or(std::u32string());
    for (std::size_t k = 0; k < characters.size(); ++k) {
        const char32_t c = characters[k];
        switch (c) {
        case U'&':
            html += "&amp;";
            break;
        case U'<':
            html += "&lt;";
            break;
        case U'>':
            html += "&gt;";
            break;
        case U'"':
            html += "&quot;";
            break;
        case U'#':
            html += "&#35;";
            break;
        case U'[':
            html += "&#91;";
            break;
        case U' ':
            // HTML collapses a run of blanks and drops them at a line's ends.
            html += k == 0 || k + 1 == characters.size() || characters[k - 1] == U' ' ? "&nbsp;" : " ";
            break;
        default:
            if (c < 0x20)
                AppendUtf8(html, 0x2400 + c);
            else if (c == 0x7F)
                AppendUtf8(html, 0x2421);
            else if (c >= 0x80 && c <= 0x9F)
                AppendUtf8(html, 0xFFFD);
            else
                AppendUtf8(html, c);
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

std::string AnkiGuid(const std::string& key)
{
    return GuidText(GuidNumber(key));
}

std::string AnkiSortField(const std::string& html)
{
    std::string text;
    for (std::size_t k = 0; k < html.size(); ++k) {
        if (html[k] == '<') {
            const std::size_t end = html.find('>', k);
            if (end != std::string::npos) {
                k = end;
                continue;
            }
        }
        text += html[k];
    }
    if (text.find('&') == std::string::npos)
        return text;
    // The references that AnkiHtml writes.
    static const std::pair<std::string_view, std::string_view> kReferences[]
        = {{"&amp;", "&"}, {"&lt;", "<"},  {"&gt;", ">"},  {"&quot;", "\""},
           {"&#35;", "#"}, {"&#91;", "["}, {"&nbsp;", " "}};
    std::string decoded;
    for (std::size_t k = 0; k < text.size(); ++k) {
        bool replaced = false;
        if (text[k] == '&')
            for (const auto& [reference, character] : kReferences)
                if (text.compare(k, reference.size(), reference) == 0) {
                    decoded += character;
                    k += reference.size() - 1;
                    replaced = true;
                    break;
                }
        if (!replaced && text.compare(k, 2, "\xC2\xA0") == 0) {
            decoded += ' ';
            ++k;
        } else if (!replaced) {
            decoded += text[k];
        }
    }
    return decoded;
}

std::uint32_t AnkiChecksum(const std::string& sortField)
{
    const auto digest = Sha1(sortField);
    return static_cast<std::uint32_t>(digest[0]) << 24 | static_cast<std::uint32_t>(digest[1]) << 16
           | static_cast<std::uint32_t>(digest[2]) << 8 | digest[3];
}

bool AnkiTakesForCollection(const std::string& fileName)
{
    const std::string name = Lower(std::filesystem::path(fileName).filename().string());
    const auto endsWith = [&](std::string_view end) {
        return name.size() >= end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0;
    };
    return name == "collection.apkg" || (name.starts_with("backup-") && endsWith(".apkg"))
           || endsWith(".colpkg");
}

std::string AnkiPackageName(const std::string& stem)
{
    return AnkiTakesForCollection(stem + ".apkg") ? "Kartei-" + stem + ".apkg" : stem + ".apkg";
}

std::string AnkiCollectionNameRefusal(const std::string& fileName)
{
    const std::filesystem::path path(fileName);
    return Quoted(fileName)
           + ": Eine Datei dieses Namens nimmt Anki als ganze Sammlung und ersetzt damit die eigene. Bitte "
             "einen anderen Namen wählen, etwa "
           + Quoted(AnkiPackageName(path.stem().string()));
}
