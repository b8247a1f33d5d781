// Bytes from the system's random source, for values a remote must not predict (the session
// bytes of a connection attempt).
#pragma once
#include <cstddef>

namespace platform {

// Fills the bytes; false when the source failed (the bytes are then unusable).
bool FillSystemRandom(void* bytes, size_t count);

}  // namespace platform
