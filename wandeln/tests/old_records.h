#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Up to six lines of one side, first line first.
using Lines = std::vector<std::string>;

// The 324 bytes of an old record: each line as length byte and characters
// (code page 437) at its 27-byte slot, zeros behind.
std::string OldRecord(const Lines& vorn, const Lines& hinten);

// The 738 bytes of the card the upgrader makes: the lines (Windows-1252) at
// their 61-byte slots, the number little-endian, every other byte zero.
std::string UpgradedRecord(std::uint16_t nummer, const Lines& vorn, const Lines& hinten);
