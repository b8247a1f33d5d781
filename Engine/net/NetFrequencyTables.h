// The two fixed byte-frequency tables the Huffman tables are built from, counted on the game's
// own traffic in each direction. A server decodes with the client-to-server counts and encodes
// with the server-to-client counts; a client the other way about. Both ends must hold the same
// counts, so changing one breaks the coded format.
#pragma once
#include <cstdint>

namespace tkx {

extern const uint32_t kNetClientToServerCounts[256];
extern const uint32_t kNetServerToClientCounts[256];

}  // namespace tkx
