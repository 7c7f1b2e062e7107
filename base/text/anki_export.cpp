#include "text/anki_export.h"

namespace {

// Anki's text import reads fields by the rules of CSV: a field that starts
// with a quote is quoted. The deck is no HTML field, so a deck name with a
// quote in it is quoted, and control characters become blanks.
std::string DeckField(std::string name)
{
    for (char& c : name)
        if (static_cast<unsigned char>(c) < 0x20)
            c = ' ';
    if (name.find('"') == std::string::npos)
        return name;
    std::string quoted = "\"";
    for (const char c : name)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

} // namespace

std::string ExportAnki(const std::vector<AnkiDeck>& decks)
{
    std::string text = "#separator:tab\n"
                       "#html:true\n"
                       "#deck column:3\n"
                       "#guid column:4\n"
                       "#tags column:5\n";
    for (const AnkiDeck& deck : decks) {
        const std::string deckField = DeckField(deck.name);
        for (const AnkiNote& note : AnkiNotes(deck))
            text += note.front + "\t" + note.back + "\t" + deckField + "\t" + note.guid + "\tkartei\n";
    }
    return text;
}

std::string ExportAnki(const CardFile& file, const std::string& cardFileName)
{
    return ExportAnki(AnkiDecks({cardFileName}, {&file}));
}
