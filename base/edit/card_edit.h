#pragma once

#include "card/karte.h"

#include <cstddef>
#include <string>
#include <vector>

// What an edit did to the records, for the tables that show them.
struct EditEffect {
    // Records that kept their places and changed their bytes.
    std::vector<std::size_t> changed;
    // Whether records came, went or moved: every place from `from` on may
    // hold another record than before.
    bool reordered = false;
    std::size_t from = 0;
    // The records the edit concerns, where it leaves them: what a table
    // selects after it.
    std::vector<std::size_t> selected;
};

// One step of the edit history: done, undone and done again on the records
// of a card file, records[0] being the header card. Each keeps what it needs
// to give every byte back.
class CardEdit {
public:
    virtual ~CardEdit() = default;

    virtual EditEffect Do(std::vector<TKarte>& records) = 0;
    virtual EditEffect Undo(std::vector<TKarte>& records) = 0;
    // What the menu calls it after "Rückgängig: " and "Wiederholen: ".
    virtual std::string Name() const = 0;
};
