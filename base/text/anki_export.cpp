#include "text/anki_export.h"

namespace {

// Anki's text import reads fields by the rules of CSV: a field that starts
// with a quote is quoted. The deck is no HTML field, so a deck name with a
// quote in it is quoted; Anki's deck names hold no control characters.
std::string DeckField(const std::string& name)
{
    if (name.find('"') == std::string::npos)
        return name;
    std::string quoted = "\"";
    for (const char c : name)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

} // namespace

AnkiTextWriter::AnkiTextWriter(AnkiSink sink, std::size_t fileCount, AnkiDirections directions)
    : sink_(std::move(sink)), fileCount_(fileCount), maker_(directions, fileCount)
{
    sink_("#separator:tab\n"
          "#html:true\n"
          "#if matches:update current\n"
          "#deck column:3\n"
          "#guid column:4\n"
          "#tags column:5\n");
}

std::vector<Finding> AnkiTextWriter::Add(const CardStream& cards, const std::string& sourceName)
{
    std::vector<Finding> skipped;
    std::string tail, tags, line;
    AnkiNote note;
    cards([&](std::uint64_t position, const TKarte& card) {
        if (position == 0) {
            const AnkiDeck deck = MakeAnkiDeck(sourceName, card, fileCount_);
            maker_.Begin(deck, card);
            tail = "\t" + DeckField(deck.name) + "\t";
            tags = "\tkartei " + deck.tag + "\n";
            return;
        }
        if (!maker_.Note(card, position, note, skipped))
            return;
        line = note.front;
        line += '\t';
        line += note.back;
        line += tail;
        line += note.guid;
        line += tags;
        sink_(line);
        ++notes_;
    });
    maker_.End();
    return skipped;
}

std::string ExportAnki(const CardFile& file, const std::string& cardFileName, AnkiDirections directions)
{
    std::string text;
    AnkiTextWriter writer([&](std::string_view piece) { text += piece; }, 1, directions);
    writer.Add(CardsOf(file), cardFileName);
    return text;
}
