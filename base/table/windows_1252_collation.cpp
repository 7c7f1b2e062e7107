#include "table/windows_1252_collation.h"

#include "table/windows_1252_weights.h"

#include <array>

namespace {

// The weights of the character at text[k], or of the pair that starts
// there; moves k past them.
const std::uint8_t* WeightsAt(std::string_view text, std::size_t& k)
{
    static const auto kStartsPair = [] {
        std::array<bool, 256> starts{};
        for (const Windows1252Contraction& pair : kWindows1252Contractions)
            starts[static_cast<unsigned char>(pair.first)] = true;
        return starts;
    }();
    const char byte = text[k++];
    if (kStartsPair[static_cast<unsigned char>(byte)] && k < text.size())
        for (const Windows1252Contraction& pair : kWindows1252Contractions)
            if (pair.first == byte && pair.second == text[k]) {
                ++k;
                return pair.weights;
            }
    return kWindows1252Weights[static_cast<unsigned char>(byte)];
}

// Hands the key's bytes in order to `put` until it returns false.
template <class Put>
void ForEachKeyByte(std::string_view text, Put put)
{
    for (const int level : {0, 1}) {
        if (level == 1 && !put(std::uint8_t{1}))
            return;
        for (std::size_t k = 0; k < text.size();) {
            const std::uint8_t* weights = WeightsAt(text, k);
            for (int element = 0; element < 3; ++element) {
                const std::uint8_t weight = weights[2 * element + level];
                if (weight != 0 && !put(weight))
                    return;
            }
        }
    }
}

} // namespace

std::size_t Windows1252Collation::KeyStart(std::string_view text, std::uint8_t* key, std::size_t most) const
{
    std::size_t size = 0;
    ForEachKeyByte(text, [&](std::uint8_t weight) {
        if (size == most)
            return false;
        key[size++] = weight;
        return true;
    });
    return size;
}

std::string Windows1252Collation::Key(std::string_view text) const
{
    std::string key;
    key.reserve(2 * text.size() + 1);
    ForEachKeyByte(text, [&](std::uint8_t weight) {
        key += static_cast<char>(weight);
        return true;
    });
    return key;
}
