// The page's way into the card logic: the viewer's table, the check, the
// export and the four tools, on files in the in-memory file system. Every
// call answers with a plain object; a failure is a text in it, never an
// exception into the page.
#include "card/card_count.h"
#include "card_export.h"
#include "text/card_checks.h"
#include "text/card_text.h"
#include "tool_runs.h"
#include "viewed_cards.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <filesystem>

using emscripten::val;

namespace {

ViewedCards& Viewed()
{
    return ShownCards();
}

val Failure(const std::exception& failure)
{
    val answer = val::object();
    answer.set("ok", false);
    answer.set("message", std::string(failure.what()));
    return answer;
}

template <typename Item, typename Make>
val Array(const std::vector<Item>& items, Make make)
{
    val array = val::array();
    for (const Item& item : items)
        array.call<void>("push", make(item));
    return array;
}

val Strings(const std::vector<std::string>& items)
{
    return Array(items, [](const std::string& text) { return val(text); });
}

val OpenCards(const std::string& name)
{
    try {
        Viewed().Open(name);
    } catch (const std::exception& failure) {
        Viewed().Close();
        return Failure(failure);
    }
    val answer = val::object();
    answer.set("ok", true);
    answer.set("records", static_cast<double>(Viewed().Table().File().records.size()));
    answer.set("rest", static_cast<double>(Viewed().Table().File().rest));
    return answer;
}

void CloseCards()
{
    Viewed().Close();
}

std::size_t SearchCards(const std::string& text)
{
    Viewed().Table().SetSearchText(text);
    return Viewed().Table().RowCount();
}

std::size_t SortCards(int column, bool ascending)
{
    Viewed().Table().Sort(column, ascending);
    return Viewed().Table().RowCount();
}

// The rows shown from first on, at most count of them.
val ShownRows(std::size_t first, std::size_t count)
{
    const auto& shown = Viewed().Table().Rows();
    val rows = val::array();
    for (std::size_t k = first; k < shown.size() && k < first + count; ++k) {
        val row = val::object();
        row.set("position", shown[k]);
        row.set("cells", Strings(Viewed().Cells(shown[k])));
        rows.call<void>("push", row);
    }
    return rows;
}

double ShownIndexOf(double position)
{
    return static_cast<double>(Viewed().Table().RowOf(static_cast<std::size_t>(position)));
}

val SideOf(const TSeite& side)
{
    val answer = val::object();
    answer.set("lines", Strings(SideLines(side)));
    answer.set("marke", side.Marke);
    return answer;
}

val CardDetails(std::uint32_t position)
{
    const TKarte& karte = Viewed().Table().File().records.at(position);
    val card = val::object();
    card.set("position", position);
    card.set("nummer", karte.Nummer());
    card.set("gedreht", TurnFlagText(karte.Gedreht));
    card.set("vorn", SideOf(karte.Vorn));
    card.set("hinten", SideOf(karte.Hinten));
    return card;
}

val Findings(const std::vector<Finding>& findings)
{
    return Array(findings, [](const Finding& finding) {
        val item = val::object();
        item.set("position", static_cast<double>(finding.position));
        item.set("text", finding.text);
        return item;
    });
}

val CheckCards()
{
    return Findings(CheckCardFile(Viewed().Table().File()));
}

// Writes the export of the card file shown into target, under the name that
// the viewer's export dialog suggests: the file's name with .csv, .txt or
// .apkg (for a package one that Anki does not take for a whole collection).
// Names the cards that Anki would not take.
val ExportCards(const std::string& format, const std::string& target, bool bothDirections)
{
    try {
        const ExportFormat kind = format == "apkg"      ? ExportFormat::AnkiPackage
                                  : format == "anki"    ? ExportFormat::Anki
                                  : format == "tabelle" ? ExportFormat::Spreadsheet
                                                        : ExportFormat::Csv;
        const std::string name = ExportName(std::filesystem::path(Viewed().Name()).stem().string(), kind);
        const std::vector<Finding> skipped
            = ExportCardFile(SystemFiles(), Viewed().Table().File(), Viewed().Name(), target + "/" + name,
                             kind, bothDirections ? AnkiDirections::Both : AnkiDirections::One);
        val answer = val::object();
        answer.set("ok", true);
        answer.set("name", name);
        answer.set("skipped", Findings(skipped));
        return answer;
    } catch (const std::exception& failure) {
        return Failure(failure);
    }
}

val RunOf(const ToolRun& run)
{
    val answer = val::object();
    answer.set("outputs", Array(run.outputs, [](const ToolRun::Output& output) {
                   val item = val::object();
                   item.set("name", output.name);
                   item.set("records", static_cast<double>(output.records));
                   item.set("count", CardCount(CardsIn(output.records)));
                   return item;
               }));
    answer.set("failures", Strings(run.failures));
    answer.set("notes", Strings(run.notes));
    answer.set("status", run.status);
    return answer;
}

val TurnFile(const std::string& name)
{
    return RunOf(Turn(name));
}

val DivideFile(const std::string& name, const std::string& number)
{
    return RunOf(Divide(name, number));
}

val JoinFiles(val names)
{
    return RunOf(Join(emscripten::vecFromJSArray<std::string>(names)));
}

val UpgradeFile(const std::string& name)
{
    return RunOf(Upgrade(name));
}

val ImportTableRun(const std::string& table, const std::string& vorn, const std::string& hinten,
                   const std::string& pattern)
{
    return RunOf(ImportTable(table, vorn, hinten, pattern));
}

// "karte" for a card file's name, "alt" for an old file the upgrader takes,
// "andere" for anything else.
std::string FileKind(const std::string& name)
{
    if (IsOldFileName(name))
        return "alt";
    return IsCardFileName(name) ? "karte" : "andere";
}

std::string CountText(double cards)
{
    return CardCount(static_cast<std::uint64_t>(cards));
}

// The count of the table's status line, as the viewer words it: the cards of
// the file shown, and how many of them the rows shown hold.
std::string ShownCount(double shownRows)
{
    return ShownCardCount(Viewed().Table().File().records.size(), static_cast<std::uint64_t>(shownRows),
                          Viewed().Table().RowOf(0) >= 0);
}

} // namespace

EMSCRIPTEN_BINDINGS(kartei)
{
    emscripten::function("openCards", &OpenCards);
    emscripten::function("closeCards", &CloseCards);
    emscripten::function("searchCards", &SearchCards);
    emscripten::function("sortCards", &SortCards);
    emscripten::function("shownRows", &ShownRows);
    emscripten::function("shownIndexOf", &ShownIndexOf);
    emscripten::function("cardDetails", &CardDetails);
    emscripten::function("checkCards", &CheckCards);
    emscripten::function("exportCards", &ExportCards);
    emscripten::function("turnFile", &TurnFile);
    emscripten::function("divideFile", &DivideFile);
    emscripten::function("joinFiles", &JoinFiles);
    emscripten::function("upgradeFile", &UpgradeFile);
    emscripten::function("importTable", &ImportTableRun);
    emscripten::function("fileKind", &FileKind);
    emscripten::function("countText", &CountText);
    emscripten::function("shownCount", &ShownCount);
}
