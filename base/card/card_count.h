#pragma once

#include <cstdint>
#include <string>

// What every program of the suite calls the cards of a file: its records
// without the header card, as an export counts its notes.
std::uint64_t CardsIn(std::uint64_t records);

// The most cards that a card file holds beside its header card: 65535
// records, numbered 0 to 65534.
inline constexpr std::uint64_t kMaxCards = 65534;

// "1 Karte", "5 Karten".
std::string CardCount(std::uint64_t cards);

// What a viewer shows of a file of records whose search keeps shownRecords
// rows: "3 Karten", or "1 von 3 Karten" when it keeps fewer cards; a header
// card among the rows shown is not counted.
std::string ShownCardCount(std::uint64_t records, std::uint64_t shownRecords, bool headerShown);
