/*
 * Hashes bytes 32 at a time: each stripe feeds four words into four separate lanes, and what does
 * not fill a stripe waits in pending_ for the next Add. Value folds the lanes, the length and the
 * waiting bytes together without changing them, so the result depends on the bytes and their
 * order, not on how they were cut into calls.
 */
#include "edit/content_hash.h"

#include <bit>
#include <cstring>

namespace {

constexpr std::uint64_t kPrime1 = 0x9E3779B185EBCA87;
constexpr std::uint64_t kPrime2 = 0xC2B2AE3D27D4EB4F;
constexpr std::uint64_t kPrime3 = 0x165667B19E3779F9;

// The eight bytes as a little-endian number, whatever the host: one load.
std::uint64_t Word(const std::byte* bytes)
{
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    if constexpr (std::endian::native == std::endian::big)
        word = __builtin_bswap64(word);
    return word;
}

std::uint64_t Round(std::uint64_t lane, std::uint64_t word)
{
    return std::rotl(lane + word * kPrime2, 31) * kPrime1;
}

} // namespace

void ContentHash::Stripe(const std::byte* bytes)
{
    for (int k = 0; k < 4; ++k)
        lanes_[k] = Round(lanes_[k], Word(bytes + 8 * k));
}

void ContentHash::Add(std::span<const std::byte> bytes)
{
    length_ += bytes.size();
    std::size_t at = 0;
    if (pendingSize_ > 0) {
        // Given 40 bytes and then 30, the first call hashes one stripe and leaves 8; the second
        // takes 24 to fill the next, hashes it and leaves 6.
        const std::size_t taken = std::min(bytes.size(), sizeof pending_ - pendingSize_);
        std::memcpy(pending_ + pendingSize_, bytes.data(), taken);
        pendingSize_ += taken;
        at = taken;
        if (pendingSize_ < sizeof pending_)
            return;
        Stripe(pending_);
        pendingSize_ = 0;
    }
    for (; at + sizeof pending_ <= bytes.size(); at += sizeof pending_)
        Stripe(bytes.data() + at);
    pendingSize_ = bytes.size() - at;
    std::memcpy(pending_, bytes.data() + at, pendingSize_);
}

std::uint64_t ContentHash::Value() const
{
    std::uint64_t hash = std::rotl(lanes_[0], 1) + std::rotl(lanes_[1], 7) + std::rotl(lanes_[2], 12)
                         + std::rotl(lanes_[3], 18) + length_;
    for (std::size_t k = 0; k < pendingSize_; ++k)
        hash = std::rotl(hash ^ (std::to_integer<std::uint64_t>(pending_[k]) * kPrime3), 11) * kPrime1;
    // Multiplying carries bits only upwards; the shifts bring the high ones down again.
    hash ^= hash >> 33;
    hash *= kPrime2;
    hash ^= hash >> 29;
    hash *= kPrime3;
    hash ^= hash >> 32;
    return hash;
}
