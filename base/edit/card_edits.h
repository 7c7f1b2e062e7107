#pragma once

#include "edit/card_edit.h"
#include "edit/number_keeper.h"
#include "edit/side_text.h"

#include <cstddef>
#include <string>
#include <vector>

// A side of one card changed: its text typed, pasted or cleared. Typing into
// the same side goes on in the same edit (Extend), so that one undo takes
// back what was typed there at one go.
class SideEdit final : public CardEdit {
public:
    SideEdit(std::size_t place, Side side, const TSeite& before, const TSeite& after);

    EditEffect Do(std::vector<TKarte>& records) override;
    EditEffect Undo(std::vector<TKarte>& records) override;
    std::string Name() const override;

    bool Concerns(std::size_t place, Side side) const { return place == place_ && side == side_; }
    // Takes the side's next state; true when it is the state before the edit again.
    bool Extend(const TSeite& after);

private:
    std::size_t place_;
    Side side_;
    TSeite before_;
    TSeite after_;
};

// Cards put in before a place; they take their places as their numbers, the
// cards behind them theirs.
class InsertCards final : public CardEdit {
public:
    InsertCards(std::size_t place, std::vector<TKarte> cards);

    EditEffect Do(std::vector<TKarte>& records) override;
    EditEffect Undo(std::vector<TKarte>& records) override;
    std::string Name() const override;

private:
    std::size_t place_;
    std::vector<TKarte> cards_;
    NumberKeeper numbers_;
};

// Cards taken out wherever they stand (never the header card); the cards
// behind them close up and take their new places as their numbers.
class RemoveCards final : public CardEdit {
public:
    explicit RemoveCards(std::vector<std::size_t> places); // ascending, each above 0

    EditEffect Do(std::vector<TKarte>& records) override;
    EditEffect Undo(std::vector<TKarte>& records) override;
    std::string Name() const override;

private:
    std::vector<std::size_t> places_;
    std::vector<TKarte> removed_;
    NumberKeeper numbers_;
};

// Cards moved one place up (step -1) or down (step +1), each run of them
// together, past the card next to the run, which takes the run's other end.
// The header card stays first: the cards move only where each has room.
class MoveCards final : public CardEdit {
public:
    MoveCards(std::vector<std::size_t> places, int step); // ascending

    EditEffect Do(std::vector<TKarte>& records) override;
    EditEffect Undo(std::vector<TKarte>& records) override;
    std::string Name() const override;

private:
    // Moves the cards at places by step; returns where they are then.
    static std::vector<std::size_t> Moved(std::vector<TKarte>& records,
                                          const std::vector<std::size_t>& places, int step);

    std::vector<std::size_t> places_;
    int step_;
    NumberKeeper numbers_;
};

// Text replaced in the lines of cards: every place where the line holds it,
// compared byte by byte in Windows-1252, letter case aside if asked.
class ReplaceText final : public CardEdit {
public:
    struct Request {
        std::string find;    // UTF-8, not empty
        std::string replace; // UTF-8
        bool ignoreCase = false;
        bool vorn = true;
        bool hinten = true;
    };

    // Finds what the request changes in records, and refuses (EditRefused,
    // naming the card) a line it would make longer than 60 characters, or a
    // text that Windows-1252 cannot hold; the header card is left out.
    ReplaceText(const std::vector<TKarte>& records, const Request& request);

    // How many places in how many cards it replaces.
    std::size_t Hits() const { return hits_; }
    std::size_t Cards() const { return cards_; }

    EditEffect Do(std::vector<TKarte>& records) override;
    EditEffect Undo(std::vector<TKarte>& records) override;
    std::string Name() const override;

private:
    // A side that the request changes, as it was; what it becomes is found
    // again from it.
    struct Change {
        std::size_t place;
        Side side;
        TSeite before;
    };
    // The side with the request's text replaced, and how many places it replaced.
    TSeite Replaced(const TSeite& before, std::size_t* hits) const;

    std::string find_;    // Windows-1252, folded when case does not count
    std::string replace_; // Windows-1252
    bool ignoreCase_;
    std::vector<Change> changes_;
    std::size_t cards_ = 0;
    std::size_t hits_ = 0;
};

// A new card: every byte 0 but its number.
TKarte BlankCard();
