// Anki's GUIDs and checksums take SHA-1 from the processor's SHA
// instructions where it has them, else from websocketpp's header: either
// must give nettle's digest, at every length around the block's end.
#include "text/sha1.h"

#include <nettle/sha1.h>

#include <gtest/gtest.h>

#include <string>

TEST(Sha1, EveryLengthGivesNettlesDigest)
{
    for (std::size_t length = 0; length <= 300; ++length) {
        std::string bytes;
        for (std::size_t k = 0; k < length; ++k)
            bytes += static_cast<char>(k * 131 + length);
        sha1_ctx context;
        sha1_init(&context);
        sha1_update(&context, bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()));
        std::array<std::uint8_t, SHA1_DIGEST_SIZE> expected;
        sha1_digest(&context, expected.size(), expected.data());
        EXPECT_EQ(Sha1(bytes), expected) << length << " bytes";
    }
}
