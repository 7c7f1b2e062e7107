/*
 * Turns each change asked for into an edit object, carries it out on the records and keeps it in a
 * history. The first done_ edits of the history are in effect and the rest can be done again; Undo
 * and Redo move that border. A new change goes through Run once its request has been checked,
 * except for further typing into the same side, which SetSide adds to the last edit itself.
 */
#include "edit/edited_cards.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t kNever = std::numeric_limits<std::size_t>::max();

void RefuseTooMany(std::size_t records)
{
    if (records > kMaxEditedRecords)
        throw EditRefused("Eine Kartei hat höchstens " + std::to_string(kMaxEditedRecords - 1)
                          + " Karten neben der Kopfkarte");
}

} // namespace

// file_ is declared before rest_, so rest.size() is read before rest is moved away.
EditedCards::EditedCards(std::vector<TKarte> records, std::string rest, unsigned permissions)
    : file_{std::move(records), rest.size(), permissions}, rest_(std::move(rest))
{
    if (file_.records.empty())
        throw EditRefused("Eine Kartei ohne Kopfkarte lässt sich nicht bearbeiten");
    RefuseTooMany(file_.records.size());
}

EditEffect EditedCards::Run(std::unique_ptr<CardEdit> edit)
{
    // Do comes first: if it throws, the history still stands as it was.
    EditEffect effect = edit->Do(file_.records);
    // A saved state among the undone edits is lost with them: saved at 3 and undone to 1, two new
    // edits would reach 3 again with other cards and pass for saved.
    if (saved_ > done_)
        saved_ = kNever;
    history_.resize(done_);
    history_.push_back(std::move(edit));
    ++done_;
    typing_ = nullptr;
    return effect;
}

EditEffect EditedCards::SetSide(std::size_t place, Side side, std::string_view utf8Text)
{
    const TSeite& before = SideOf(file_.records[place], side);
    const TSeite after = SideFromText(before, utf8Text);
    if (typing_ != nullptr && typing_->Concerns(place, side) && done_ > 0
        && history_[done_ - 1].get() == typing_) {
        if (saved_ == done_)
            saved_ = kNever; // the saved state was inside this edit
        const bool undone = typing_->Extend(after);
        EditEffect effect = typing_->Do(file_.records);
        // Run drops the undone edits, and Undo and Redo clear typing_, so the edit typed into is
        // the last of the history and pop_back removes just that one.
        if (undone) { // typed back to where the edit began: no edit at all
            history_.pop_back();
            --done_;
            typing_ = nullptr;
        }
        return effect;
    }
    if (std::memcmp(&before, &after, sizeof after) == 0)
        return {};
    auto edit = std::make_unique<SideEdit>(place, side, before, after);
    SideEdit* typing = edit.get();
    EditEffect effect = Run(std::move(edit));
    // Set only now, because Run clears typing_.
    typing_ = typing;
    return effect;
}

EditEffect EditedCards::Insert(std::size_t place, std::size_t count)
{
    return Insert(place, std::vector<TKarte>(count, BlankCard()));
}

EditEffect EditedCards::Insert(std::size_t place, std::vector<TKarte> cards)
{
    if (place == 0 || place > file_.records.size())
        throw EditRefused("Vor der Kopfkarte steht keine Karte");
    RefuseTooMany(file_.records.size() + cards.size());
    if (cards.empty())
        return {};
    return Run(std::make_unique<InsertCards>(place, std::move(cards)));
}

EditEffect EditedCards::Remove(std::vector<std::size_t> places)
{
    // Sorted and without doubles, as RemoveCards expects; the first and last place then tell
    // whether one is out of range.
    std::sort(places.begin(), places.end());
    places.erase(std::unique(places.begin(), places.end()), places.end());
    if (places.empty())
        return {};
    if (places.front() == 0)
        throw EditRefused("Die Kopfkarte lässt sich nicht löschen; sie trägt die Namen der beiden Sprachen");
    if (places.back() >= file_.records.size())
        return {};
    return Run(std::make_unique<RemoveCards>(std::move(places)));
}

EditEffect EditedCards::Move(std::vector<std::size_t> places, int step)
{
    std::sort(places.begin(), places.end());
    places.erase(std::unique(places.begin(), places.end()), places.end());
    if (places.empty() || places.front() == 0 || places.back() >= file_.records.size())
        return {};
    if ((step < 0 && places.front() == 1) || (step > 0 && places.back() == file_.records.size() - 1))
        return {};
    return Run(std::make_unique<MoveCards>(std::move(places), step < 0 ? -1 : 1));
}

const ReplaceText* EditedCards::Replace(const ReplaceText::Request& request, EditEffect* effect)
{
    auto edit = std::make_unique<ReplaceText>(file_.records, request);
    if (edit->Hits() == 0)
        return nullptr;
    // The history owns the edit; the pointer holds until a later edit drops it from there.
    const ReplaceText* done = edit.get();
    *effect = Run(std::move(edit));
    return done;
}

EditEffect EditedCards::Undo()
{
    typing_ = nullptr;
    if (!CanUndo())
        return {};
    // With done_ at 3 this undoes history_[2] and leaves 2; Redo then does history_[2] again and
    // returns to 3.
    return history_[--done_]->Undo(file_.records);
}

EditEffect EditedCards::Redo()
{
    typing_ = nullptr;
    if (!CanRedo())
        return {};
    return history_[done_++]->Do(file_.records);
}
