// Cyclic redundancy checks. Crc32 is the standard CRC-32 (zlib's crc32, ISO-HDLC) that guards the
// chunks of container files; Crc16 (CRC-16 CCITT, polynomial 0x1021) turns the names of object
// parts into the 16-bit numbers that network packets carry, so both ends of a game must agree.
#pragma once
#include <cstddef>
#include <cstdint>

namespace tkx {

// Checksums data in pieces: start with 0 and pass the previous result on. Null bytes give 0.
uint32_t Crc32(uint32_t previous, const void* bytes, size_t length);
// The 16-bit check in the low half of the result; callers start with 0xFFFF and pass a name
// without its terminating zero.
uint32_t Crc16(uint32_t initial, const void* bytes, size_t length);

}  // namespace tkx
