#pragma once

#include "card/card_progress.h"

#include <cstdint>
#include <vector>

// Keeps every card number that card logic reports, in order.
class RecordingProgress : public CardProgress {
public:
    void CardDone(std::uint32_t number) override { cards.push_back(number); }

    std::vector<std::uint32_t> cards;
};
