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
    : sink_(std::move(sink)), fileCount_(fileCount), maker_(directions)
{
    sink_("#separator:tab\n"
          "#html:true\n"
          "#if matches:update current\n"
          "#deck column:3\n"
          "#guid column:4\n"
          "#tags column:5\n");
}

std::vector<Finding> AnkiTextWriter::Add(const CardFile& file, const std::string& sourceName)
{
    const AnkiDeck deck = MakeAnkiDeck(sourceName, file, fileCount_);
    const std::string tail = "\t" + DeckField(deck.name) + "\t";
    const std::string tags = "\tkartei " + deck.tag + "\n";
    std::vector<Finding> skipped;
    std::string line;
    for (const AnkiNote& note : maker_.Notes(deck, file, skipped)) {
        line = note.front + "\t" + note.back + tail + note.guid + tags;
        sink_(line);
        ++notes_;
    }
    return skipped;
}

std::string ExportAnki(const CardFile& file, const std::string& cardFileName, AnkiDirections directions)
{
    std::string text;
    AnkiTextWriter writer([&](std::string_view piece) { text += piece; }, 1, directions);
    writer.Add(file, cardFileName);
    return text;
}
