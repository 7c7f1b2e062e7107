/*
 * Converts between the text a user edits, UTF-8 with one line of text for each card line, and the
 * Windows-1252 bytes of a card's side. Both the check alone and the actual change go through
 * SideBytes, so they refuse the same texts with the same words. The helpers report a refusal
 * through a string, and the functions that must deliver bytes throw it as EditRefused.
 */
#include "edit/side_text.h"

#include "charset/utf8.h"
#include "charset/windows_1252.h"
#include "text/card_text.h"

#include <algorithm>
#include <vector>

namespace {

// A CR or LF inside a card line is shown as a visible sign, since a real one would look like the
// end of the line; Encoded turns the signs back.
constexpr std::string_view kShownCr = "\u240D";
constexpr std::string_view kShownLf = "\u240A";

void ReplaceAll(std::string& text, std::string_view from, std::string_view to)
{
    // The search goes on behind what was put in, so a replacement that contains the searched text
    // is not replaced again.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

std::string Quoted(std::string_view text)
{
    return "„" + std::string(text) + "“";
}

// The line's bytes, or why it has none.
std::string Encoded(std::string line, std::size_t number, std::string* refusal)
{
    ReplaceAll(line, kShownCr, "\r");
    ReplaceAll(line, kShownLf, "\n");
    auto bytes = EncodeWindows1252(line);
    if (!bytes) {
        const auto characters = DecodeUtf8(line);
        if (!characters) {
            *refusal = "Der Text ist kein gültiges UTF-8";
        } else {
            // The text is valid UTF-8 and still could not be encoded, so at least one character
            // has no byte and the search finds it.
            const auto lacking = std::find_if(characters->begin(), characters->end(),
                                              [](char32_t c) { return !Windows1252Byte(c); });
            std::string shown;
            AppendUtf8(shown, *lacking);
            *refusal
                = "Das Zeichen " + Quoted(shown)
                  + " gibt es in Windows-1252 nicht, dem Zeichensatz der Kartei; sie kann es nicht speichern";
        }
        return {};
    }
    // Counted after encoding, where a character is one byte: an ä counts 1 here, though it takes 2
    // in UTF-8. Number 0 stands for a line on its own, named without a number.
    if (bytes->size() > 60) {
        *refusal = (number > 0 ? "Die " + std::to_string(number) + ". Zeile" : std::string("Die Zeile"))
                   + " hätte " + std::to_string(bytes->size()) + " Zeichen; eine Zeile hat höchstens 60";
        return {};
    }
    return std::move(*bytes);
}

// The sides's lines as bytes; refusal names why there are none.
std::vector<std::string> SideBytes(std::string_view text, std::string* refusal)
{
    const std::vector<std::string> lines = TextLines(text);
    if (lines.size() > 6) {
        *refusal = "Eine Seite hat höchstens 6 Zeilen";
        return {};
    }
    std::vector<std::string> bytes;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        // An empty line also gives empty bytes, so only the refusal tells a failure.
        bytes.push_back(Encoded(lines[k], k + 1, refusal));
        if (!refusal->empty())
            return {};
    }
    return bytes;
}

} // namespace

TSeite& SideOf(TKarte& karte, Side side)
{
    return side == Side::Vorn ? karte.Vorn : karte.Hinten;
}

const TSeite& SideOf(const TKarte& karte, Side side)
{
    return side == Side::Vorn ? karte.Vorn : karte.Hinten;
}

std::string EditableSideText(const TSeite& side)
{
    std::string text;
    const std::vector<std::string> lines = SideLines(side);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        std::string line = lines[k];
        ReplaceAll(line, "\r", kShownCr);
        ReplaceAll(line, "\n", kShownLf);
        text += (k > 0 ? "\n" : "") + line;
    }
    return text;
}

TSeite SideFromText(const TSeite& before, std::string_view utf8Text)
{
    std::string refusal;
    const std::vector<std::string> bytes = SideBytes(utf8Text, &refusal);
    if (!refusal.empty())
        throw EditRefused(refusal);
    // Starts from the old side, so that lines whose text stays the same keep all their bytes.
    TSeite side = before;
    for (std::size_t k = 0; k < side.Zeile.size(); ++k) {
        CardLine& line = side.Zeile[k];
        if (k >= bytes.size()) {
            if (!LineText(line).empty())
                line.length = 0;
        } else if (EncodeWindows1252(LineText(line)) != bytes[k]) {
            line.SetText(bytes[k]);
        }
    }
    return side;
}

std::optional<std::string> SideTextRefusal(std::string_view utf8Text)
{
    std::string refusal;
    SideBytes(utf8Text, &refusal);
    if (refusal.empty())
        return std::nullopt;
    return refusal;
}

std::string LineBytes(std::string_view utf8Line)
{
    std::string refusal;
    std::string bytes = Encoded(std::string(utf8Line), 0, &refusal);
    if (!refusal.empty())
        throw EditRefused(refusal);
    return bytes;
}
