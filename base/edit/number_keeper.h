#pragma once

#include "card/karte.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// How a card's number follows its place: a card that an edit moves to
// another place takes that place as its number, so that a file whose numbers
// are their places stays so; a card that keeps its place keeps its number.
// Undone, every card gets its number back, also one that was not its place.
//
// Before an edit moves the records of a range, Keep notes the numbers there
// that are not their places (in a well-formed file, none); Renumber then
// numbers the records that moved by their new places, and Restore, after
// the records are back, numbers the range by place and puts the noted ones
// back.
class NumberKeeper {
public:
    void Keep(const std::vector<TKarte>& records, std::size_t from, std::size_t to);
    void Restore(std::vector<TKarte>& records, std::size_t from, std::size_t to) const;

private:
    std::vector<std::pair<std::size_t, std::array<std::uint8_t, 2>>> odd_;
};

// Numbers each record of the range by its place.
void NumberByPlace(std::vector<TKarte>& records, std::size_t from, std::size_t to);
