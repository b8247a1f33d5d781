// The engine's container for binary data files: a small header, a directory of chunks named by
// 32-bit ids, and the chunk bodies. A user gives its file a type name and a version, which the
// container stores as two chunks of its own, and puts its data into chunks with ids of its own.
//
// Layout (little-endian 32-bit numbers): the seven characters "ecbnt,t" and a zero byte; the
// entry count n; n entries of {id, size, offset of the body from the start of the file, CRC-32
// of the body or 0}; then the bodies in directory order, back to back. The last two entries of
// a written file are the type (id 0xF001, 30 bytes: up to 29 characters, zero padded) and the
// version (id 0xF002, 4 bytes).
//
// Writing: Open(path, 5), SetType, SetVersion, then AddChunk and Write per chunk, then Close,
// which writes the whole file. Reading: Open(path, 2), GetType and GetVersion, then
// GetChunkData or ReadChunk per id, then Close. Results are the codes below.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/stringtkx.h"

#include <cstdint>

namespace tkx {

class ChunkFile {
public:
    enum Mode : int {
        MODE_READ = 0,         // whole file read through the file server (archives included)
        MODE_MAP = 1,          // a disk file mapped into memory
        MODE_READ_2 = 2,       // as 0
        MODE_MAP_3 = 3,        // as 1
        MODE_WRITE_CRC = 4,    // write, with the CRC-32 of every chunk
        MODE_WRITE = 5,        // write, CRC fields 0
    };
    enum Result : int {
        RESULT_OK = 0,
        RESULT_NOT_OPEN = 1,        // or an operation of the other direction
        RESULT_CANNOT_MAP = 2,
        RESULT_NOT_CONTAINER = 3,
        RESULT_DIRECTORY_PAST_END = 4,
        RESULT_NO_CHUNK = 6,
        RESULT_CHUNK_EXISTS = 7,
        RESULT_WRITE_FAILED = 100,  // also an unknown mode
        RESULT_CANNOT_READ = 200,   // or create
    };
    static constexpr uint32_t kTypeChunk = 0xF001;
    static constexpr uint32_t kVersionChunk = 0xF002;
    static constexpr int kTypeBytes = 30;

    struct ChunkInfo {
        uint32_t id;
        uint32_t size;
        const uint8_t* body;
        uint32_t crc;
    };

    ChunkFile() = default;
    ~ChunkFile();
    ChunkFile(const ChunkFile&) = delete;
    ChunkFile& operator=(const ChunkFile&) = delete;

    int Open(const char* path, int mode);
    // Write modes: writes the file; every mode: releases the file and the buffers.
    int Close();

    // Valid until Close.
    int GetType(const char*& type) const;
    int GetVersion(uint32_t& version) const;
    int SetType(const char* name);
    int SetVersion(uint32_t version);

    int AddChunk(uint32_t id);
    int Write(uint32_t id, uint32_t length, const void* bytes);
    // As Write without a copy: the bytes must stay valid until Close.
    int WriteNoCopy(uint32_t id, uint32_t length, const void* bytes);

    int GetChunkData(uint32_t id, const void*& body) const;
    // Copies the chunk's whole body to destination.
    int ReadChunk(uint32_t id, void* destination) const;
    int GetChunkInfo(uint32_t id, ChunkInfo& info) const;
    // Index of the first chunk with that id, or the number of chunks.
    size_t FindChunk(uint32_t id) const;
    // Whether the file holds a chunk with that id.
    bool IsChunkPresent(uint32_t id) const { return FindChunk(id) < m_directory.size(); }

private:
    struct Piece {
        bool owned;
        uint32_t size;
        const uint8_t* bytes;
    };
    struct Chunk {
        uint32_t id;
        uint32_t size;
        uint32_t offset;
        uint32_t crc;
        const uint8_t* body;
        Vector<Piece> pieces;
    };

    bool IsReading() const { return m_open && m_mode <= MODE_MAP_3; }
    bool IsWriting() const { return m_open && m_mode >= MODE_WRITE_CRC; }
    int OpenThroughServer(const char* path);
    int OpenMapped(const char* path);
    int OpenForWriting(const char* path);
    int ReadDirectory(bool versionRequired);
    int AddPiece(uint32_t id, uint32_t length, const void* bytes, bool copy);
    int WriteFile();
    void ReleaseAll();

    Vector<Chunk> m_directory;
    bool m_open = false;
    int m_mode = 0;
    int m_file = -1;
    const uint8_t* m_image = nullptr;
    size_t m_imageSize = 0;
    CStr m_type;
    uint32_t m_version = 0;
    uint8_t m_typeBuffer[kTypeBytes] = {};
};

}  // namespace tkx
