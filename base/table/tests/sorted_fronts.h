#pragma once

#include "text/card_file.h"

#include <cstdint>
#include <vector>

// The card file of sorted_fronts.txt: a header card and a card for each
// front, and the cards' positions in the order that sorting by the front
// gives.
struct SortedFronts {
    CardFile file;
    std::vector<std::uint32_t> order;
};

SortedFronts ReadSortedFronts();
