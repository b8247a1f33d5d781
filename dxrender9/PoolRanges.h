// The used ranges of a pool of shared 65536-element buffers (vertices of one type, or
// indices). Pool buffer k covers the elements k x 65536 to (k + 1) x 65536 - 1 of the pool's
// address space. The list holds {size, start} nodes sorted by start: a zero-size sentinel at
// the start of every buffer and one at the end of the last, with the used ranges between them,
// so no range crosses a buffer boundary. Fields are taken by first fit and never moved. The
// vertex and index managers keep the buffers; this class only says where fields go.
#pragma once
#include "Core/KernelAllocator.h"

#include <cstdint>
#include <list>

namespace tkx {

class PoolRanges {
public:
    static constexpr uint32_t kBufferSize = 65536;

    struct Range {
        uint32_t size;
        uint32_t start;
    };
    using RangeList = std::list<Range, KernelAllocator<Range>>;

    // Number of pool buffers the list covers.
    uint32_t BufferCount() const { return m_bufferCount; }
    // Adds the range list of one more buffer at the end.
    void AddBuffer();
    // The first gap of at least count elements is taken; false when no buffer has one.
    bool Take(uint32_t count, uint32_t& start);
    // Removes the first node of that start and size; false when there is none.
    bool Free(uint32_t start, uint32_t count);
    // True when more than one buffer exists and the last one holds no range.
    bool LastBufferEmpty() const;
    // Removes the end sentinel: the last buffer's start sentinel ends the list.
    void DropLastBuffer();
    const RangeList& Ranges() const { return m_ranges; }

private:
    RangeList m_ranges;
    uint32_t m_bufferCount = 0;
};

}  // namespace tkx
