// The page's way into editing the card file shown: the same edits, the
// same rules and the same history as the desktop viewer's (EditedCards),
// saved into the in-memory file system under the file's name before the
// page offers it as a download. Every edit answers with what it did, for
// the table and the pane below it; a refusal is its German text, never an
// exception into the page.
#include "card/card_count.h"
#include "edit/side_text.h"
#include "viewed_cards.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

using emscripten::val;

namespace {

val Numbers(const std::vector<std::size_t>& numbers)
{
    val array = val::array();
    for (const std::size_t number : numbers)
        array.call<void>("push", static_cast<double>(number));
    return array;
}

// Where the file stands: whether it has changes that are not saved, and what
// undo and redo would do.
val EditState()
{
    val state = val::object();
    ViewedCards& shown = ShownCards();
    if (!shown.IsOpen())
        return state;
    const EditedCards& cards = shown.Edited().Cards();
    state.set("modified", cards.Modified());
    state.set("undo", cards.UndoName());
    state.set("redo", cards.RedoName());
    return state;
}

// The edit's effect on the table: the rows searched and sorted again when
// records came, went or moved.
val Done(const EditEffect& effect)
{
    CardTable& table = ShownCards().Table();
    if (effect.reordered)
        table.Rearrange();
    val answer = val::object();
    answer.set("ok", true);
    answer.set("reordered", effect.reordered);
    answer.set("rows", static_cast<double>(table.RowCount()));
    answer.set("changed", Numbers(effect.changed));
    answer.set("selected", Numbers(effect.selected));
    answer.set("state", EditState());
    return answer;
}

val Refused(const std::exception& refusal)
{
    val answer = val::object();
    answer.set("ok", false);
    answer.set("message", std::string(refusal.what()));
    return answer;
}

template <class Edit>
val Run(Edit edit)
{
    ViewedCards& shown = ShownCards();
    if (!shown.IsOpen())
        return Done({});
    try {
        return Done(edit(shown.Edited().Cards()));
    } catch (const EditRefused& refusal) {
        return Refused(refusal);
    }
}

Side SideNamed(const std::string& side)
{
    return side == "hinten" ? Side::Hinten : Side::Vorn;
}

// A side's text as the pane edits it (see EditableSideText).
std::string SideText(double record, const std::string& side)
{
    const auto& records = ShownCards().Table().File().records;
    const auto place = static_cast<std::size_t>(record);
    return place < records.size() ? EditableSideText(SideOf(records[place], SideNamed(side))) : std::string();
}

val EditSide(double record, const std::string& side, const std::string& text)
{
    const auto place = static_cast<std::size_t>(record);
    return Run([&](EditedCards& cards) {
        return place < cards.Size() ? cards.SetSide(place, SideNamed(side), text) : EditEffect{};
    });
}

void EndTyping()
{
    if (ShownCards().IsOpen())
        ShownCards().Edited().Cards().EndTyping();
}

val InsertCard(double after)
{
    return Run([&](EditedCards& cards) { return cards.Insert(static_cast<std::size_t>(after) + 1); });
}

val RemoveCard(double record)
{
    return Run([&](EditedCards& cards) { return cards.Remove({static_cast<std::size_t>(record)}); });
}

val MoveCard(double record, int step)
{
    return Run([&](EditedCards& cards) { return cards.Move({static_cast<std::size_t>(record)}, step); });
}

val UndoEdit()
{
    return Run([](EditedCards& cards) { return cards.Undo(); });
}

val RedoEdit()
{
    return Run([](EditedCards& cards) { return cards.Redo(); });
}

// Replaces text in the cards' lines as one edit; says how often, in how many
// cards, as the viewer's status line does.
val ReplaceInCards(const std::string& find, const std::string& replace, bool matchCase,
                   const std::string& where)
{
    std::string said;
    val answer = Run([&](EditedCards& cards) {
        EditEffect effect;
        const ReplaceText* replaced
            = cards.Replace({find, replace, !matchCase, where != "hinten", where != "vorn"}, &effect);
        said = replaced == nullptr
                   ? std::string("Nichts gefunden")
                   : std::to_string(replaced->Hits()) + " Mal ersetzt, in " + CardCount(replaced->Cards());
        return effect;
    });
    if (answer["ok"].as<bool>())
        answer.set("message", said);
    return answer;
}

// What stands under the file's name in the in-memory folder against what
// was opened or last saved there: "same", "changed", "replaced" or
// "missing"; a tool's run or a file opened again may have written it.
std::string DiskStateOfShown()
{
    ViewedCards& shown = ShownCards();
    if (!shown.IsOpen() || !shown.Edited().HasName())
        return "same";
    switch (shown.Edited().OnDisk(SystemFiles())) {
    case DiskState::Changed:
        return "changed";
    case DiskState::Replaced:
        return "replaced";
    case DiskState::Missing:
        return "missing";
    default:
        return "same";
    }
}

// Writes the cards under the file's name, whole or not at all, whatever
// stands there now: the page asks first (DiskStateOfShown).
val SaveCards()
{
    ViewedCards& shown = ShownCards();
    try {
        if (!shown.IsOpen())
            throw EditRefused("Keine Kartei geöffnet");
        shown.Edited().SaveAs(SystemFiles(), shown.Name());
    } catch (const std::exception& failure) {
        return Refused(failure);
    }
    val answer = val::object();
    answer.set("ok", true);
    answer.set("name", shown.Name());
    answer.set("state", EditState());
    return answer;
}

val NewCards(const std::string& name, const std::string& vorn, const std::string& hinten)
{
    try {
        ShownCards().New(name, vorn, hinten);
    } catch (const std::exception& refusal) {
        return Refused(refusal);
    }
    val answer = val::object();
    answer.set("ok", true);
    answer.set("records", static_cast<double>(ShownCards().Table().File().records.size()));
    answer.set("state", EditState());
    return answer;
}

// Why the text cannot be a line of a card, or nothing when it can.
std::string LineRefusal(const std::string& text)
{
    return SideTextRefusal(text).value_or("");
}

} // namespace

EMSCRIPTEN_BINDINGS(editing)
{
    emscripten::function("editState", &EditState);
    emscripten::function("sideText", &SideText);
    emscripten::function("editSide", &EditSide);
    emscripten::function("endTyping", &EndTyping);
    emscripten::function("insertCard", &InsertCard);
    emscripten::function("removeCard", &RemoveCard);
    emscripten::function("moveCard", &MoveCard);
    emscripten::function("undoEdit", &UndoEdit);
    emscripten::function("redoEdit", &RedoEdit);
    emscripten::function("replaceInCards", &ReplaceInCards);
    emscripten::function("diskState", &DiskStateOfShown);
    emscripten::function("saveCards", &SaveCards);
    emscripten::function("newCards", &NewCards);
    emscripten::function("lineRefusal", &LineRefusal);
}
