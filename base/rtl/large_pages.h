#pragma once

#include <cstddef>
#include <vector>

// Asks the system for pages of 2 MiB for the whole 2 MiB pieces of a block
// of memory. A card file of 65535 cards is 48 MB, twelve thousand pages of
// 4 KiB, and the first touch of each such page is a fault of its own, which
// took most of the time of reading a large file into memory. Only advice:
// where the system does not take it, the block stays in small pages.
void AdviseLargePages(const void* block, std::size_t bytes);

// Room for count elements in one block, in large pages where the system
// gives them.
template <typename T>
void ReserveInLargePages(std::vector<T>& block, std::size_t count)
{
    block.reserve(count);
    AdviseLargePages(block.data(), block.capacity() * sizeof(T));
}
