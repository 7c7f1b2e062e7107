#pragma once

#include "card/karte.h"
#include "edit/card_edit.h"
#include "edit/card_edits.h"
#include "edit/side_text.h"
#include "text/card_file.h"

#include <cstddef>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A card file being edited: its records in one block of 738 bytes each, the
// header card first, and any trailing piece shorter than a record as it
// was; every change is an edit of the history (CardEdit) that can be undone
// and done again. The rules of the file are kept where a change is asked
// for (EditRefused, with a German text): six lines a side, 60 characters a
// line, only characters of Windows-1252, at most 65535 records, the header
// card first and never removed. A card keeps every byte that no edit
// touches; an edit that moves cards numbers them by their new places (see
// NumberKeeper), a new card is all zero bytes but its number.
class EditedCards {
public:
    explicit EditedCards(std::vector<TKarte> records, std::string rest = {},
                         unsigned permissions = kNewFilePermissions);

    const std::vector<TKarte>& Records() const { return file_.records; }
    std::size_t Size() const { return file_.records.size(); }
    // The records as a card file read whole, for the table, the checks and
    // the exports; it stays where it is while the edits change it.
    const CardFile& File() const { return file_; }
    // The bytes behind the last whole record, written back behind it.
    const std::string& Rest() const { return rest_; }

    // The side of the card at place takes the text (see SideFromText);
    // typing into the same side goes on in one edit until EndTyping or
    // another edit.
    EditEffect SetSide(std::size_t place, Side side, std::string_view utf8Text);
    // Lets the next SetSide start an edit of its own.
    void EndTyping() { typing_ = nullptr; }

    // New cards put in before place (1 to Size()): blank ones, or the cards given.
    EditEffect Insert(std::size_t place, std::size_t count = 1);
    EditEffect Insert(std::size_t place, std::vector<TKarte> cards);
    // Takes out the cards at places, in any order; refuses the header card.
    EditEffect Remove(std::vector<std::size_t> places);
    // Moves the cards at places one place up (-1) or down (+1); nothing
    // happens (an empty effect) when one of them is at the end it moves to.
    EditEffect Move(std::vector<std::size_t> places, int step);
    // Replaces text in the cards' lines (not the header card's); refuses a
    // result that breaks a rule, changing nothing. Returns the edit, which
    // says how many places it replaced, or null when it found none.
    const ReplaceText* Replace(const ReplaceText::Request& request, EditEffect* effect);

    bool CanUndo() const { return done_ > 0; }
    bool CanRedo() const { return done_ < history_.size(); }
    std::string UndoName() const { return CanUndo() ? history_[done_ - 1]->Name() : std::string(); }
    std::string RedoName() const { return CanRedo() ? history_[done_]->Name() : std::string(); }
    EditEffect Undo();
    EditEffect Redo();

    // Whether the records differ from what was last saved (or opened).
    bool Modified() const { return done_ != saved_; }
    void MarkSaved() { saved_ = done_; }

private:
    EditEffect Run(std::unique_ptr<CardEdit> edit);

    CardFile file_;
    std::string rest_;
    std::vector<std::unique_ptr<CardEdit>> history_;
    std::size_t done_ = 0;  // the edits of the history in effect
    std::size_t saved_ = 0; // done_ when last saved; never again once that state is gone
    SideEdit* typing_ = nullptr;
};

// What a card file holds at most: records, and cards beside the header card.
inline constexpr std::size_t kMaxEditedRecords = kMaxRecords;
