// The body of one chunk of a chunk file (ChunkFile.h) while a writer builds it: packed,
// little-endian records appended in order, the counterpart of ChunkReader. The model file
// writers fill one per chunk and add it with AddChunkBytes.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/file/ChunkFile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace tkx {

class ChunkBytes {
public:
    template <class T> void Put(const T& value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        PutBytes(&value, sizeof value);
    }
    void PutBytes(const void* bytes, size_t count)
    {
        const auto* first = static_cast<const uint8_t*>(bytes);
        m_bytes.insert(m_bytes.end(), first, first + count);
    }
    // The text cut to the field and zero filled; the last byte of the field is always 0.
    void PutText(std::string_view text, size_t field)
    {
        const size_t length = std::min(text.size(), field - 1);
        PutBytes(text.data(), length);
        m_bytes.insert(m_bytes.end(), field - length, 0);
    }
    void PutZeros(size_t count) { m_bytes.insert(m_bytes.end(), count, 0); }
    const Vector<uint8_t>& Bytes() const { return m_bytes; }

private:
    Vector<uint8_t> m_bytes;
};

// A new chunk of the file holding the bytes; an empty chunk is added without a write, its body
// has no bytes to copy. False when the file refuses either.
inline bool AddChunkBytes(ChunkFile& file, uint32_t id, const ChunkBytes& bytes)
{
    const Vector<uint8_t>& body = bytes.Bytes();
    return file.AddChunk(id) == ChunkFile::RESULT_OK &&
           (body.empty() || file.Write(id, uint32_t(body.size()), body.data()) == ChunkFile::RESULT_OK);
}

}  // namespace tkx
