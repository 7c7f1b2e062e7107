#pragma once

#include <cstdint>
#include <string>

// "1 Karte", "5 Karten".
std::string CardCount(std::uint64_t count);
