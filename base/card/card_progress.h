#pragma once

#include <cstdint>

// Where a tool's card logic reports each card it has just moved, by its
// number; a window shows the number on its counter line. Each tool says
// which number it reports.
class CardProgress {
public:
    virtual ~CardProgress() = default;
    virtual void CardDone(std::uint32_t number) = 0;
};
