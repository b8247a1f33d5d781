// A bounded read position in the bytes of one chunk of a chunk file (ChunkFile.h): the readers
// of model and landscape files take their little-endian, packed records through it, and a
// record that would run past the end of the chunk is refused instead of read.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace tkx {

class ChunkReader {
public:
    ChunkReader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    // Copies the next count bytes and moves past them; false, with nothing moved, when fewer
    // are left.
    bool Read(void* out, size_t count)
    {
        if (count > Remaining())
            return false;
        if (count)
            std::memcpy(out, m_data + m_position, count);
        m_position += count;
        return true;
    }
    template <class T> bool Read(T& value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        return Read(&value, sizeof value);
    }

    size_t Remaining() const { return m_size - m_position; }
    size_t Position() const { return m_position; }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_position = 0;
};

}  // namespace tkx
