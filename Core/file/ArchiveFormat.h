// The layout of .GDP archives, shared by the reader (Core/file/ArchiveFile.h) and the packing
// tool (tools/gdppack). All numbers are little-endian.
//
//   offset 0   header, 44 bytes: magic 0x50 0x4B 0x04 at 0, directory byte at 12 (the directory
//              is read only when it is 1), entry count at 20 and directory size at 28, both
//              scrambled in form H; the other bytes are not used.
//   offset 44  directory: one record per entry. A record is a fixed part of 52 bytes followed
//              by the entry's zero-terminated name: record length at 0 (distance to the next
//              record, all bits inverted), compressed byte at 12 (nonzero: a zlib stream), data
//              offset from the start of the file at 20 (form O), stored size at 24 (form S) and
//              unpacked size at 28 (form U); the other bytes are not used.
//   anywhere   entry data at its record's offset: the file itself, or a zlib stream (RFC 1950)
//              that inflates to the unpacked size.
//
// Names are stored as the file server looks them up: '/' separators and lower case
// (data/models/a.gam). Five numbers are stored scrambled with the two constants below; they
// are a constant of the format, not a secret.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace tkx::archive {

constexpr uint32_t kScrambleA = 0x5D3A91C7u;
constexpr uint32_t kScrambleB = 0x2E6B04F9u;

constexpr uint8_t kMagic[3] = {0x50, 0x4B, 0x04};
constexpr size_t kHeaderSize = 44;
constexpr size_t kHeaderDirectoryFlag = 12;
constexpr size_t kHeaderEntryCount = 20;
constexpr size_t kHeaderDirectorySize = 28;

constexpr size_t kEntrySize = 52;
constexpr size_t kEntryRecordLength = 0;
constexpr size_t kEntryCompressed = 12;
constexpr size_t kEntryDataOffset = 20;
constexpr size_t kEntryStoredSize = 24;
constexpr size_t kEntryUnpackedSize = 28;

// Forms of the scrambled numbers: Unscramble* gives the value of a stored word, Scramble* the
// word to store for a value. Arithmetic wraps on 32 bits.
constexpr uint32_t UnscrambleH(uint32_t word) { return ~word - kScrambleB; }
constexpr uint32_t ScrambleH(uint32_t value) { return ~(value + kScrambleB); }
constexpr uint32_t UnscrambleO(uint32_t word) { return word - kScrambleA; }
constexpr uint32_t ScrambleO(uint32_t value) { return value + kScrambleA; }
constexpr uint32_t UnscrambleS(uint32_t word) { return ~word - kScrambleA; }
constexpr uint32_t ScrambleS(uint32_t value) { return ~(value + kScrambleA); }
constexpr uint32_t UnscrambleU(uint32_t word) { return word - kScrambleB; }
constexpr uint32_t ScrambleU(uint32_t value) { return value + kScrambleB; }
constexpr uint32_t UnscrambleLength(uint32_t word) { return ~word; }
constexpr uint32_t ScrambleLength(uint32_t value) { return ~value; }

inline uint32_t LoadWord(const uint8_t* bytes, size_t offset)
{
    uint32_t word;
    std::memcpy(&word, bytes + offset, sizeof word);
    return word;
}

inline void StoreWord(uint8_t* bytes, size_t offset, uint32_t word)
{
    std::memcpy(bytes + offset, &word, sizeof word);
}

}  // namespace tkx::archive
