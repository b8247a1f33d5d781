// The reliable payloads a soak client of the test bed sends: the index-th one on a channel has a
// length and bytes that follow from the client's seed alone, so the client can check an echo
// without keeping what it sent, and an attack can tell a client's bytes when it sees them.
#pragma once
#include <cstdint>
#include <random>
#include <vector>

namespace netbed {

// The generator of one payload; its first draw is the payload's length.
inline std::mt19937 PayloadRandom(uint32_t seed, uint32_t channel, uint32_t index)
{
    return std::mt19937(seed * 2654435761u ^ (channel << 24) ^ index);
}

inline uint32_t ReliablePayloadLength(std::mt19937& random)
{
    return std::uniform_int_distribution<uint32_t>(1, 6000)(random);
}

inline std::vector<uint8_t> ReliablePayload(uint32_t seed, uint32_t channel, uint32_t index)
{
    std::mt19937 random = PayloadRandom(seed, channel, index);
    std::vector<uint8_t> bytes(ReliablePayloadLength(random));
    for (uint8_t& byte : bytes)
        byte = static_cast<uint8_t>(random());
    for (size_t i = 0; i < 4 && i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(index >> (8 * i));
    return bytes;
}

}  // namespace netbed
