#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The SHA-1 digest of the bytes, as Anki takes it for its GUIDs and
// checksums: from websocketpp's header, which is built wherever a compiler
// is, the browser's build included.
std::array<std::uint8_t, 20> Sha1(std::string_view bytes);
