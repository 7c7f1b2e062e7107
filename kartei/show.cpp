// zeigen: the records as text a person reads, or as one JSON document,
// written card by card as the file is read.
#include "card/card_count.h"
#include "charset/printable.h"
#include "charset/readable_name.h"
#include "charset/windows_1252.h"
#include "commands.h"
#include "outcome.h"
#include "standard_output.h"
#include "text/card_file.h"
#include "text/card_text.h"

#include <nlohmann/json.hpp>

namespace {

void ShowSide(StandardOutput& out, const char* label, const TSeite& side)
{
    out << "  " << label;
    const std::vector<std::string> lines = SideLines(side);
    for (std::size_t k = 0; k < lines.size(); ++k)
        out << (k == 0 ? " " : "\n          ") << Printable(lines[k]);
    out << "\n";
}

void ShowCard(StandardOutput& out, std::uint64_t position, const TKarte& karte)
{
    out << "\nStelle " << position << (position == 0 ? " (Kopfkarte)" : "") << ", Nummer " << karte.Nummer()
        << "\n";
    ShowSide(out, "vorn:  ", karte.Vorn);
    ShowSide(out, "hinten:", karte.Hinten);
    std::string marks;
    if (karte.Gedreht != 0)
        marks += "  Gedreht " + std::to_string(karte.Gedreht);
    if (karte.Vorn.Marke != 0)
        marks += "  Marke vorn " + std::to_string(karte.Vorn.Marke);
    if (karte.Hinten.Marke != 0)
        marks += "  Marke hinten " + std::to_string(karte.Hinten.Marke);
    if (!marks.empty())
        out << marks << "\n";
}

nlohmann::ordered_json SideJson(const TSeite& side)
{
    nlohmann::ordered_json lines = nlohmann::ordered_json::array();
    // Every byte of a line, NUL bytes included: the document is for
    // programs, which take what the file holds.
    for (const CardLine& line : side.Zeile)
        lines.push_back(DecodeWindows1252(line.Text()));
    return {{"zeilen", std::move(lines)}, {"marke", side.Marke}};
}

// One element of the document's "karten".
std::string CardJson(std::uint64_t position, const TKarte& karte)
{
    const nlohmann::ordered_json card = {{"position", position},
                                         {"nummer", karte.Nummer()},
                                         {"gedreht", karte.Gedreht},
                                         {"vorn", SideJson(karte.Vorn)},
                                         {"hinten", SideJson(karte.Hinten)}};
    return card.dump();
}

} // namespace

int ShowCommand(FileLayer& files, const Call& call)
{
    Outcome outcome("zeigen");
    const std::string& name = call.files.front();
    try {
        ScopedFile file(files, files.OpenSource(name));
        const std::uint64_t size = files.Size(*file);
        const std::uint64_t records = CountedRecords(files, *file);
        Out().RefuseOnto(files.Identity(*file), name);
        if (call.json)
            Out() << R"({"datei":)" << nlohmann::json(ReadableName(name)).dump() << R"(,"karten":[)";
        else
            Out() << Printable(name) << ": " << CardCount(CardsIn(records)) << "\n";
        const std::uint64_t read
            = ForEachRecord(files, *file, records, [&](std::uint64_t position, const TKarte& karte) {
                  if (!call.json)
                      ShowCard(Out(), position, karte);
                  else
                      Out() << (position > 0 ? "," : "") << CardJson(position, karte);
              });
        file.Close();
        // The file may have changed since its size was taken; what was read counts.
        const std::uint64_t whole = read * kCardSize;
        const std::uint64_t rest = size > whole ? std::min(size - whole, kCardSize - 1) : 0;
        if (call.json)
            Out() << R"(],"rest":)" << rest << "}\n";
        else if (rest > 0)
            Out() << "\nReststück hinter der letzten Karte: " << rest << " Bytes\n";
    } catch (const std::exception& failure) {
        outcome.Failed(failure);
    }
    return outcome.Status();
}
