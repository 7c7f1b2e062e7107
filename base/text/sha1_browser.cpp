#include "text/sha1.h"

#include <cstddef>

#include <websocketpp/sha1/sha1.hpp>

std::array<std::uint8_t, 20> Sha1(std::string_view bytes)
{
    std::array<std::uint8_t, 20> digest;
    websocketpp::sha1::calc(bytes.data(), bytes.size(), digest.data());
    return digest;
}
