#include "text/anki_note.h"

#include "charset/readable_name.h"
#include "charset/utf8.h"
#include "charset/windows_1252.h"
#include "rtl/quoted.h"
#include "text/card_text.h"
#include "text/composed.h"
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

// A line's text as LineText gives it, appended to out: its bytes up to its
// length, NULs left out, each decoded from Windows-1252 by a table made
// once, runs of ASCII as they are.
void AppendLineText(std::string& out, const CardLine& line)
{
    struct Utf8 {
        char bytes[3]; // at most U+FFFF
        std::uint8_t size;
    };
    static const auto kUtf8 = [] {
        std::array<Utf8, 256> table{};
        for (std::size_t byte = 1; byte < table.size(); ++byte) {
            const std::string text = DecodeWindows1252(std::string(1, static_cast<char>(byte)));
            table[byte].size = static_cast<std::uint8_t>(text.size());
            std::copy(text.begin(), text.end(), table[byte].bytes);
        }
        return table;
    }();
    const std::size_t length = std::min<std::size_t>(line.length, line.chars.size());
    const char* chars = line.chars.data();
    for (std::size_t k = 0; k < length;) {
        std::size_t end = k;
        while (end < length && static_cast<unsigned char>(chars[end]) - 1U < 0x7FU)
            ++end;
        out.append(chars + k, end - k);
        if (end == length)
            break;
        const Utf8& decoded = kUtf8[static_cast<unsigned char>(chars[end])];
        out.append(decoded.bytes, decoded.size);
        k = end + 1;
    }
}

// Whether a line has text: any byte but NUL up to its length.
bool HasText(const CardLine& line)
{
    const std::size_t length = std::min<std::size_t>(line.length, line.chars.size());
    return std::any_of(line.chars.begin(), line.chars.begin() + static_cast<std::ptrdiff_t>(length),
                       [](char c) { return c != '\0'; });
}

bool FrontIsEmpty(const TKarte& card)
{
    return std::all_of(card.Vorn.Zeile.begin(), card.Vorn.Zeile.end(), [](const CardLine& line) {
        const std::string_view text(line.chars.data(), std::min<std::size_t>(line.length, line.chars.size()));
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

AnkiDeck MakeAnkiDeck(const std::string& sourceName, const TKarte& header, std::size_t fileCount)
{
    AnkiDeck deck;
    deck.source = sourceName;
    const std::string own = DeckName(sourceName);
    deck.name = fileCount > 1 || ReadAsNumber(own) ? "Kartei::" + own : own;
    const std::string fileName
        = ComposedUnicode(ReadableName(std::filesystem::path(sourceName).filename().string()));
    deck.description = AnkiHtml(Label(header.Vorn)) + " – " + AnkiHtml(Label(header.Hinten)) + ", aus "
                       + AnkiHtml(fileName);
    for (const char32_t c : DecodeUtf8(fileName).value_or(std::u32string())) {
        if (IsUnicodeBlank(c) || c < 0x20 || c == 0x7F)
            deck.tag += '_';
        else
            AppendUtf8(deck.tag, c);
    }
    return deck;
}

CardStream CardsOf(const CardFile& file)
{
    return [&file](const CardVisitor& each) {
        for (std::size_t k = 0; k < file.records.size(); ++k)
            each(k, file.records[k]);
    };
}

AnkiNoteMaker::AnkiNoteMaker(AnkiDirections directions, std::size_t fileCount)
    : directions_(directions), fileCount_(fileCount)
{
}

// Room for twice as many identities as have come, so that a probe ends soon;
// it grows with the file, as a small file's cards need a small table, and
// keeps its size for the next file.
AnkiNoteMaker::Tally::Tally() : slots_(kFirstSlots) {}

std::uint32_t AnkiNoteMaker::Tally::Count(std::uint64_t identity)
{
    // 0 marks a free slot, so an identity of 0 counts as 1: two fronts would
    // have to be those two of the 2^64 numbers to be taken for one.
    identity = std::max<std::uint64_t>(identity, 1);
    if (2 * (used_ + 1) > slots_.size())
        Grow();
    std::size_t k = static_cast<std::size_t>(identity) & (slots_.size() - 1);
    while (slots_[k] != 0 && slots_[k] != identity)
        k = (k + 1) & (slots_.size() - 1);
    if (slots_[k] == 0) {
        slots_[k] = identity;
        ++used_;
        return 0;
    }
    return ++repeated_[identity];
}

void AnkiNoteMaker::Tally::Clear()
{
    if (used_ == 0)
        return;
    std::fill(slots_.begin(), slots_.end(), 0);
    repeated_.clear();
    used_ = 0;
}

void AnkiNoteMaker::Tally::Grow()
{
    std::vector<std::uint64_t> old(slots_.size() * 2);
    old.swap(slots_);
    for (const std::uint64_t identity : old) {
        if (identity == 0)
            continue;
        std::size_t k = static_cast<std::size_t>(identity) & (slots_.size() - 1);
        while (slots_[k] != 0)
            k = (k + 1) & (slots_.size() - 1);
        slots_[k] = identity;
    }
}

void AnkiNoteMaker::Begin(const AnkiDeck& deck, const TKarte& header)
{
    sources_.push_back(deck.source);
    labels_[0] = Label(header.Vorn);
    labels_[1] = Label(header.Hinten);
    header_ = header.Gedreht != 0;
    seen_.Clear();
    file_.clear();
}

bool AnkiNoteMaker::Note(const TKarte& card, std::uint64_t position, AnkiNote& note,
                         std::vector<Finding>& skipped)
{
    if (FrontIsEmpty(card)) {
        skipped.push_back({position, kEmptyFront});
        return false;
    }
    // The card shows the header card's back language first when one of the
    // two is turned.
    const bool turned = (card.Gedreht != 0) != header_;
    key_ = directions_ == AnkiDirections::Both ? "kartei-beide" : "kartei";
    key_ += '\x1f';
    key_ += labels_[turned ? 1 : 0];
    key_ += '\x1f';
    key_ += labels_[turned ? 0 : 1];
    key_ += turned ? "\x1f"
                     "1\x1f"
                   : "\x1f"
                     "0\x1f";
    // The front's lines joined by line breaks, empty lines at the end left out.
    std::size_t lines = card.Vorn.Zeile.size();
    while (lines > 0 && card.Vorn.Zeile[lines - 1].length == 0)
        --lines;
    for (std::size_t k = 0; k < lines; ++k) {
        if (k > 0)
            key_ += '\n';
        AppendLineText(key_, card.Vorn.Zeile[k]);
    }
    // The first card of its kind, the usual one, takes the GUID that counts
    // it as the first; that number tells the kinds apart in the tally too.
    key_ += "\x1f"
            "0";
    std::uint64_t number = GuidNumber(key_);
    const std::uint32_t index = seen_.Count(number);
    if (index > 0) {
        key_.resize(key_.size() - 1);
        key_ += std::to_string(index);
        number = GuidNumber(key_);
    }
    const auto earlier = std::lower_bound(given_.begin(), given_.end(), Given{number, 0, 0});
    if (earlier != given_.end() && earlier->guid == number) {
        skipped.push_back({position, "Dieselbe Karte steht schon in " + Quoted(sources_[earlier->file])
                                         + ", Stelle " + std::to_string(earlier->position)
                                         + "; Anki führt sie als eine Notiz, sie ist dort exportiert"});
        return false;
    }
    if (sources_.size() < fileCount_)
        file_.push_back(
            {number, static_cast<std::uint32_t>(sources_.size() - 1), static_cast<std::uint32_t>(position)});
    note.card = &card;
    note.position = position;
    note.guid = GuidText(number);
    note.front.clear();
    AppendAnkiSide(note.front, card.Vorn, line_);
    note.back.clear();
    AppendAnkiSide(note.back, card.Hinten, line_);
    return true;
}

void AnkiNoteMaker::End()
{
    std::sort(file_.begin(), file_.end());
    const auto middle = given_.insert(given_.end(), file_.begin(), file_.end());
    std::inplace_merge(given_.begin(), middle, given_.end());
    file_.clear();
    seen_.Clear();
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
    html.reserve(text.size() + 8);
    AppendAnkiHtml(html, text);
    return html;
}

void AppendAnkiHtml(std::string& html, std::string_view text)
{
    // Byte by byte: every character replaced is ASCII, or a C1 character
    // (C2 80 to C2 9F in UTF-8); runs of the other bytes as they are.
    static const auto kPlain = [] {
        std::array<bool, 256> plain{};
        for (std::size_t c = 0x20; c < plain.size(); ++c)
            plain[c]
                = std::string_view("&<>\"#[ \x7F\xC2").find(static_cast<char>(c)) == std::string_view::npos;
        return plain;
    }();
    for (std::size_t k = 0; k < text.size(); ++k) {
        std::size_t end = k;
        while (end < text.size() && kPlain[static_cast<unsigned char>(text[end])])
            ++end;
        html.append(text.data() + k, end - k);
        if (end == text.size())
            return;
        k = end;
        const auto c = static_cast<unsigned char>(text[k]);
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
        case '[':
            html += "&#91;";
            break;
        case ' ':
            // HTML collapses a run of blanks and drops them at a line's ends.
            html += k == 0 || k + 1 == text.size() || text[k - 1] == ' ' ? "&nbsp;" : " ";
            break;
        case 0x7F:
            html += "\u2421"; // ␡
            break;
        default:
            if (c < 0x20) {
                AppendUtf8(html, 0x2400 + c);
            } else if (c == 0xC2 && k + 1 < text.size() && static_cast<unsigned char>(text[k + 1]) >= 0x80
                       && static_cast<unsigned char>(text[k + 1]) <= 0x9F) {
                html += "\uFFFD";
                ++k;
            } else {
                html += static_cast<char>(c);
            }
        }
    }
}

std::string AnkiSide(const TSeite& side)
{
    std::string html, line;
    AppendAnkiSide(html, side, line);
    return html;
}

void AppendAnkiSide(std::string& html, const TSeite& side, std::string& line)
{
    std::size_t lines = side.Zeile.size();
    while (lines > 0 && !HasText(side.Zeile[lines - 1]))
        --lines;
    for (std::size_t k = 0; k < lines; ++k) {
        if (k > 0)
            html += "<br>";
        line.clear();
        AppendLineText(line, side.Zeile[k]);
        AppendAnkiHtml(html, line);
    }
}

std::string AnkiSortField(const std::string& html)
{
    std::string text;
    for (std::size_t k = 0; k < html.size();) {
        const std::size_t tag = html.find('<', k);
        const std::size_t end = tag == std::string::npos ? tag : html.find('>', tag);
        if (end == std::string::npos) {
            text.append(html, k);
            break;
        }
        text.append(html, k, tag - k);
        k = end + 1;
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
