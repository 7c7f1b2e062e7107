#include "text/sha1.h"

#include <cstddef>
#include <cstring>

#include <websocketpp/sha1/sha1.hpp>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <cpuid.h>
#include <immintrin.h>
#include <utility>
#define KT_SHA1_X86 1
#endif

namespace {

#ifdef KT_SHA1_X86

// The processor's SHA extensions, with SSSE3 and SSE4.1 for the shuffles
// around them: every x86 processor since about 2017 has them.
bool HasShaExtensions()
{
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__get_cpuid(1, &a, &b, &c, &d) || !(c & bit_SSSE3) || !(c & bit_SSE4_1))
        return false;
    return __get_cpuid_count(7, 0, &a, &b, &c, &d) && (b & bit_SHA);
}

#define KT_SHA_TARGET __attribute__((target("sha,ssse3,sse4.1")))

// The state of SHA-1 between blocks in the registers that the SHA
// instructions take: A to D in one (A in the highest lane), E in another.
struct ShaState {
    __m128i abcd;
    __m128i e;
};

// Rounds 4 step to 4 step + 3 of a block, and the message schedule's part
// that falls in them: step k turns the message's words k - 1, k - 2 and
// k - 3 (by fours, in message[k % 4] and the three before) towards the
// words k + 3, k + 2 and k + 1.
template <int step>
KT_SHA_TARGET inline void Rounds(__m128i (&message)[4], __m128i& abcd, __m128i& e, __m128i& nextE)
{
    __m128i& words = message[step % 4];
    if constexpr (step == 0)
        e = _mm_add_epi32(e, words);
    else
        e = _mm_sha1nexte_epu32(nextE, words);
    nextE = abcd;
    if constexpr (step >= 3 && step <= 18)
        message[(step + 1) % 4] = _mm_sha1msg2_epu32(message[(step + 1) % 4], words);
    abcd = _mm_sha1rnds4_epu32(abcd, e, step / 5);
    if constexpr (step >= 1 && step <= 16)
        message[(step + 3) % 4] = _mm_sha1msg1_epu32(message[(step + 3) % 4], words);
    if constexpr (step >= 2 && step <= 17)
        message[(step + 2) % 4] = _mm_xor_si128(message[(step + 2) % 4], words);
}

template <int... steps>
KT_SHA_TARGET inline void AllRounds(__m128i (&message)[4], __m128i& abcd, __m128i& e,
                                    std::integer_sequence<int, steps...>)
{
    __m128i nextE = _mm_setzero_si128();
    (Rounds<steps>(message, abcd, e, nextE), ...);
    e = nextE;
}

// One block of 64 bytes into the state.
KT_SHA_TARGET void Block(ShaState& state, const std::uint8_t* block)
{
    const __m128i bigEndian = _mm_set_epi64x(0x0001020304050607LL, 0x08090a0b0c0d0e0fLL);
    __m128i message[4];
    for (int k = 0; k < 4; ++k)
        message[k]
            = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * k)), bigEndian);
    __m128i abcd = state.abcd, e = state.e;
    AllRounds(message, abcd, e, std::make_integer_sequence<int, 20>());
    // e holds A before the last four rounds, from which they give E.
    state.e = _mm_sha1nexte_epu32(e, state.e);
    state.abcd = _mm_add_epi32(abcd, state.abcd);
}

KT_SHA_TARGET std::array<std::uint8_t, 20> ShaExtensions(std::string_view bytes)
{
    ShaState state{
        _mm_set_epi32(0x67452301, static_cast<int>(0xefcdab89), static_cast<int>(0x98badcfe), 0x10325476),
        _mm_set_epi32(static_cast<int>(0xc3d2e1f0), 0, 0, 0)};
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    std::size_t left = bytes.size();
    for (; left >= 64; left -= 64, data += 64)
        Block(state, data);
    // The rest, a 1 bit, zeros and the length in bits, big-endian: one block
    // or two.
    std::uint8_t tail[128] = {};
    std::memcpy(tail, data, left);
    tail[left] = 0x80;
    const std::size_t end = left < 56 ? 64 : 128;
    const std::uint64_t bits = static_cast<std::uint64_t>(bytes.size()) * 8;
    for (int k = 0; k < 8; ++k)
        tail[end - 1 - k] = static_cast<std::uint8_t>(bits >> (8 * k));
    Block(state, tail);
    if (end == 128)
        Block(state, tail + 64);

    std::array<std::uint8_t, 20> digest;
    std::uint32_t words[5];
    _mm_storeu_si128(reinterpret_cast<__m128i*>(words), _mm_shuffle_epi32(state.abcd, 0x1B));
    words[4] = static_cast<std::uint32_t>(_mm_extract_epi32(state.e, 3));
    for (int k = 0; k < 20; ++k)
        digest[k] = static_cast<std::uint8_t>(words[k / 4] >> (24 - 8 * (k % 4)));
    return digest;
}

#endif

} // namespace

std::array<std::uint8_t, 20> Sha1(std::string_view bytes)
{
#ifdef KT_SHA1_X86
    static const bool extensions = HasShaExtensions();
    if (extensions)
        return ShaExtensions(bytes);
#endif
    std::array<std::uint8_t, 20> digest;
    websocketpp::sha1::calc(bytes.data(), bytes.size(), digest.data());
    return digest;
}
