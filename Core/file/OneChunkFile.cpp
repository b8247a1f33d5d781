/*
 * Writes a container holding a single chunk in one call, reporting the steps and the close as one
 * result.
 */
#include "Core/file/OneChunkFile.h"

#include "Core/file/ChunkFile.h"

namespace tkx {

bool WriteOneChunkFile(const char* path, const char* type, uint32_t version, uint32_t chunk, const void* data,
                       uint32_t size)
{
    ChunkFile file;
    if (file.Open(path, ChunkFile::MODE_WRITE) != ChunkFile::RESULT_OK)
        return false;
    // The chain stops at the first failing step; with size 0 data is not used and the chunk stays
    // empty.
    const bool filled = file.SetType(type) == ChunkFile::RESULT_OK && file.SetVersion(version) == ChunkFile::RESULT_OK &&
                        file.AddChunk(chunk) == ChunkFile::RESULT_OK &&
                        (size == 0 || file.Write(chunk, size, data) == ChunkFile::RESULT_OK);
    return file.Close() == ChunkFile::RESULT_OK && filled;
}

}  // namespace tkx
