#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The SHA-1 digest of the bytes, as Anki takes it for its GUIDs and
// checksums. The desktop takes nettle's, which uses the processor's SHA
// instructions where it has them, in the Anki library that the programs
// load for their Anki work; the browser takes websocketpp's header.
std::array<std::uint8_t, 20> Sha1(std::string_view bytes);
