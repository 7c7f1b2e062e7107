#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// A 64-bit hash of a file's bytes, fed in pieces of any size, quick enough
// to run over a whole card file before every save (several GB/s): it tells
// whether another program has changed the file, so it needs to tell
// different contents apart, not to withstand an attacker.
class ContentHash {
public:
    void Add(std::span<const std::byte> bytes);
    std::uint64_t Value() const;

private:
    void Stripe(const std::byte* bytes);

    std::uint64_t lanes_[4] = {0x60EA27EEADC0B5D6, 0xC2B2AE3D27D4EB4F, 0, 0x61C8864E7A143579};
    std::byte pending_[32] = {};
    std::size_t pendingSize_ = 0;
    std::uint64_t length_ = 0;
};
