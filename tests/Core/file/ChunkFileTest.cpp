/*
 * Checks the byte layout, open modes, result codes and damage handling of ChunkFile containers.
 * Most tests start from WriteSample, which writes and closes a small container, then inspect its
 * raw bytes or reopen it for reading. A file has a 12-byte header, a table of 16-byte entries (id,
 * size, offset, checksum) and the chunk bodies. Type and version are stored as two extra chunks
 * after the user's own, so two user chunks make four entries.
 */
#include "Core/Crc.h"
#include "Core/file/ChunkFile.h"

#include "support/TempFolder.h"

#include <cstring>
#include <gtest/gtest.h>

using namespace tkx;
using test::TempFolder;

namespace {
// memcpy allows any offset, aligned or not, and reads the word in the byte order of the machine.
// The caller must leave four bytes after the offset.
uint32_t Word(const std::string& bytes, size_t offset)
{
    uint32_t word;
    std::memcpy(&word, bytes.data() + offset, sizeof word);
    return word;
}

void PutWord(std::string& bytes, size_t offset, uint32_t word)
{
    std::memcpy(bytes.data() + offset, &word, sizeof word);
}

// Writes the 126-byte container: user chunks 1 (10 bytes) and 2 (6 bytes), type "RIV", version 3.
std::string WriteSample(const TempFolder& folder, int mode)
{
    const std::string path = folder / "sample.bin";
    ChunkFile file;
    EXPECT_EQ(file.Open(path.c_str(), mode), 0);
    EXPECT_EQ(file.SetType("RIV"), 0);
    EXPECT_EQ(file.SetVersion(3), 0);
    EXPECT_EQ(file.AddChunk(1), 0);
    EXPECT_EQ(file.Write(1, 4, "0123"), 0);
    // A second Write to the same chunk appends, giving one body of 10 bytes.
    EXPECT_EQ(file.Write(1, 6, "456789"), 0);
    EXPECT_EQ(file.AddChunk(2), 0);
    // The literal outlives Close, so its bytes are still there whenever the container writes them.
    EXPECT_EQ(file.WriteNoCopy(2, 6, "abcdef"), 0);
    EXPECT_EQ(file.Close(), 0);
    return path;
}
}  // namespace

TEST(ChunkFile, WritesTheExactLayout)
{
    TempFolder folder;
    const std::string bytes = test::ReadWholeFile(WriteSample(folder, ChunkFile::MODE_WRITE));
    ASSERT_EQ(bytes.size(), 126u);
    // The explicit length keeps the closing zero, the eighth byte of the signature, in the
    // comparison.
    EXPECT_EQ(bytes.substr(0, 8), std::string("ecbnt,t\0", 8));
    EXPECT_EQ(Word(bytes, 8), 4u);
    // Each row holds id, size and offset. Bodies start at 12 + 4 * 16 = 76 and follow without
    // gaps: 76 + 10 = 86, 86 + 6 = 92, 92 + 30 = 122, and 122 + 4 = 126 is the file size.
    const uint32_t expected[4][3] = {{1, 10, 76}, {2, 6, 86}, {0xF001, 30, 92}, {0xF002, 4, 122}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Word(bytes, 12 + 16 * i), expected[i][0]);
        EXPECT_EQ(Word(bytes, 16 + 16 * i), expected[i][1]);
        EXPECT_EQ(Word(bytes, 20 + 16 * i), expected[i][2]);
        // The checksum stays 0 in this mode; MODE_WRITE_CRC fills it.
        EXPECT_EQ(Word(bytes, 24 + 16 * i), 0u);
    }
    EXPECT_EQ(bytes.substr(76, 16), "0123456789abcdef");
    EXPECT_EQ(bytes.substr(92, 30), std::string("RIV") + std::string(27, '\0'));
    EXPECT_EQ(Word(bytes, 122), 3u);
}

TEST(ChunkFile, ReadsBackTypeVersionAndChunks)
{
    TempFolder folder;
    const std::string path = WriteSample(folder, ChunkFile::MODE_WRITE);
    for (const int mode : {ChunkFile::MODE_READ_2, ChunkFile::MODE_MAP}) {
        ChunkFile file;
        ASSERT_EQ(file.Open(path.c_str(), mode), 0);
        const char* type = nullptr;
        uint32_t version = 0;
        EXPECT_EQ(file.GetType(type), 0);
        EXPECT_STREQ(type, "RIV");
        EXPECT_EQ(file.GetVersion(version), 0);
        EXPECT_EQ(version, 3u);
        // ReadChunk copies 10 bytes without a terminator, so the zeroed eleventh byte ends the
        // string.
        char body[11] = {};
        EXPECT_EQ(file.ReadChunk(1, body), 0);
        EXPECT_STREQ(body, "0123456789");
        const void* data = nullptr;
        EXPECT_EQ(file.GetChunkData(2, data), 0);
        EXPECT_EQ(std::memcmp(data, "abcdef", 6), 0);
        EXPECT_EQ(file.GetChunkData(9, data), 6);
        EXPECT_EQ(file.AddChunk(5), 1);
        // For an unknown id, FindChunk returns the number of entries, here 4, so its result must
        // be checked before it is used as an index.
        EXPECT_EQ(file.FindChunk(9), 4u);
        EXPECT_TRUE(file.IsChunkPresent(2));
        EXPECT_FALSE(file.IsChunkPresent(9));
        EXPECT_EQ(file.Close(), 0);
        EXPECT_EQ(file.Close(), 1);
    }
}

TEST(ChunkFile, WriteModeRules)
{
    TempFolder folder;
    const std::string path = folder / "rules.bin";
    ChunkFile file;
    ASSERT_EQ(file.Open(path.c_str(), ChunkFile::MODE_WRITE), 0);
    const char* type = nullptr;
    EXPECT_EQ(file.GetType(type), 1);
    // A chunk must be added before it is written, and adding the same id twice is refused with 7.
    EXPECT_EQ(file.Write(7, 1, "x"), 6);
    EXPECT_EQ(file.AddChunk(7), 0);
    EXPECT_EQ(file.AddChunk(7), 7);
    // The type field has 30 bytes including its closing zero, so 40 characters are cut to 29
    // without an error.
    EXPECT_EQ(file.SetType(std::string(40, 'T').c_str()), 0);
    EXPECT_EQ(file.Close(), 0);
    ChunkFile reader;
    ASSERT_EQ(reader.Open(path.c_str(), ChunkFile::MODE_READ), 0);
    reader.GetType(type);
    EXPECT_EQ(std::string(type), std::string(29, 'T'));
    EXPECT_EQ(file.Open(path.c_str(), 9), 100);
}

TEST(ChunkFile, ContainerWithoutChunksOrTypeIsStillSound)
{
    TempFolder folder;
    const std::string empty = folder / "empty.bin";
    ChunkFile file;
    ASSERT_EQ(file.Open(empty.c_str(), ChunkFile::MODE_WRITE), 0);
    EXPECT_EQ(file.Close(), 0);
    // Close succeeds but writes nothing when no chunk was added, so the empty file is refused on
    // reading. The failed Open leaves the object closed, and it can be used again below.
    EXPECT_EQ(test::ReadWholeFile(empty).size(), 0u);
    EXPECT_EQ(file.Open(empty.c_str(), ChunkFile::MODE_READ), 3);
    EXPECT_EQ(file.Close(), 1);

    const std::string untyped = folder / "untyped.bin";
    ASSERT_EQ(file.Open(untyped.c_str(), ChunkFile::MODE_WRITE), 0);
    file.AddChunk(1);
    EXPECT_EQ(file.Close(), 0);
    ASSERT_EQ(file.Open(untyped.c_str(), ChunkFile::MODE_READ), 0);
    const char* type = nullptr;
    file.GetType(type);
    EXPECT_STREQ(type, "");
}

TEST(ChunkFile, DamagedHeadersAreRefused)
{
    TempFolder folder;
    const std::string sound = test::ReadWholeFile(WriteSample(folder, ChunkFile::MODE_WRITE));
    struct Case {
        const char* name;
        void (*damage)(std::string& bytes);
        int result;
    };
    // Result 3 means that the header or a required chunk is not recognised, 4 that the table or a
    // body does not fit the file. The count 0x10000000 times 16 bytes is 2^32, which wraps to 0 in
    // 32 bits, so the size check must not be done in that width.
    const Case cases[] = {
        {"too many entries", [](std::string& b) { PutWord(b, 8, 0x10000000u); }, 4},
        {"count overflowing 32 bits", [](std::string& b) { PutWord(b, 8, 0xFFFFFFFFu); }, 4},
        {"body past the end", [](std::string& b) { PutWord(b, 16, 1000); }, 4},
        {"offset past the end", [](std::string& b) { PutWord(b, 20, 0xFFFFFFF0u); }, 4},
        {"wrong magic", [](std::string& b) { b[0] = 'E'; }, 3},
        {"shorter than a header", [](std::string& b) { b.resize(11); }, 3},
        {"no type chunk", [](std::string& b) { PutWord(b, 12 + 16 * 2, 0x1234); }, 3},
        {"no version chunk", [](std::string& b) { PutWord(b, 12 + 16 * 3, 0x1234); }, 3},
    };
    for (const Case& c : cases) {
        std::string bytes = sound;
        c.damage(bytes);
        const std::string path = folder.Write(std::string(c.name) + ".bin", bytes);
        ChunkFile file;
        EXPECT_EQ(file.Open(path.c_str(), ChunkFile::MODE_READ), c.result) << c.name;
        EXPECT_EQ(file.Close(), 1) << c.name;
    }
    ChunkFile mapped;
    // The result for a missing file depends on the mode: 2 when mapping, 200 when reading.
    EXPECT_EQ(mapped.Open((folder / "missing.bin").c_str(), ChunkFile::MODE_MAP), 2);
    EXPECT_EQ(mapped.Open((folder / "missing.bin").c_str(), ChunkFile::MODE_READ), 200);
}

TEST(ChunkFile, CrcIsTheSameForOneAndTwoPieces)
{
    TempFolder folder;
    const std::string path = WriteSample(folder, ChunkFile::MODE_WRITE_CRC);
    const std::string bytes = test::ReadWholeFile(path);
    // Chunk 1 was written as 4 and 6 bytes, yet its checksum must equal that of the 10 bytes in
    // one go. Offset 24 is the last word of the first entry, 12 + 12, and the next one lies 16
    // further on.
    EXPECT_EQ(Word(bytes, 24), Crc32(0, "0123456789", 10));
    EXPECT_EQ(Word(bytes, 40), Crc32(0, "abcdef", 6));
    ChunkFile file;
    ASSERT_EQ(file.Open(path.c_str(), ChunkFile::MODE_MAP_3), 0);
    ChunkFile::ChunkInfo info {};
    ASSERT_EQ(file.GetChunkInfo(1, info), 0);
    EXPECT_EQ(info.size, 10u);
    EXPECT_EQ(info.crc, Crc32(0, "0123456789", 10));
}
