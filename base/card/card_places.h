#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The records of one output that cards have taken so far. A card whose
// number sends it to a record that an earlier card took would overwrite that
// card, so a source with a repeated number is refused, naming both cards'
// positions, before its output is published.
class CardPlaces {
public:
    explicit CardPlaces(std::string sourceName) : sourceName_(std::move(sourceName)) {}

    // The card read from position takes record; refused (CardFileRefused)
    // when an earlier card took it.
    void Take(std::uint32_t record, std::uint32_t position);

private:
    std::string sourceName_;
    std::vector<std::int32_t> takenBy_; // by record: the position of the card there, or -1
};
