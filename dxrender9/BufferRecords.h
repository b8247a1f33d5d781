// The records of the device's vertex and index buffers. A handle is an index into the device's
// table of records; a record is free when it has no Direct3D buffer and is not lost. A lost
// record is a default-pool buffer given up for a device reset: its handle stays valid and the
// buffer is made again after the reset (or the record becomes free when that fails).
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/stringtkx.h"
#include "dxrender9/PoolRanges.h"
#include "dxrender9/VertexTypes.h"
#include "platform/d3d9gl/D3D9Interfaces.h"

namespace tkx {

struct VertexBufferRecord {
    IDirect3DVertexBuffer9* buffer = nullptr;
    D3DVERTEXBUFFER_DESC desc;  // kept to make the buffer again after a reset
    IDirect3DVertexDeclaration9* declaration = nullptr;  // the device's; null for types without one
    uint32_t stride = 0;
    uint32_t streamingPosition = 0;  // next free vertex of a streaming buffer
    int32_t refCount = 0;
    bool locked = false;
    bool lost = false;
    CStr name;  // "Pool", "Streaming", "GlobalStreaming" or the creator's

    bool InUse() const { return buffer || lost; }
};

// The pool buffers of one vertex type and the ranges used in them.
struct VbPool {
    VertexType type;
    Vector<int> buffers;  // vertex-buffer handles, buffer k first
    PoolRanges ranges;
};

struct IbRecord {
    IDirect3DIndexBuffer9* buffer = nullptr;
    D3DINDEXBUFFER_DESC desc;  // always INDEX16; Size in bytes
    uint32_t position = 0;     // next free index for streaming locks
    int32_t refCount = 0;
    bool locked = false;
    bool lost = false;

    bool InUse() const { return buffer || lost; }
};

// Managed buffers take neither DISCARD nor NOOVERWRITE; a dynamic one locked with no flags is
// discarded. Every lock adds NOSYSLOCK.
inline uint32_t BufferLockFlags(D3DPOOL pool, uint32_t flags)
{
    if (pool != D3DPOOL_DEFAULT)
        flags &= ~(D3DLOCK_DISCARD | D3DLOCK_NOOVERWRITE);
    else if (flags == 0)
        flags = D3DLOCK_DISCARD;
    return flags | D3DLOCK_NOSYSLOCK;
}

// Takes `count` elements at a streaming buffer's position, starting over at 0 when they would
// reach the end; returns the first element taken (0 means the buffer wrapped and is discarded).
inline uint32_t TakeStreamingRange(uint32_t& position, uint32_t count, uint32_t capacity)
{
    uint32_t first = position;
    position += count;
    if (position >= capacity) {
        position = count;
        first = 0;
    }
    return first;
}

// Index of the first free record, appending one when every record is in use.
template <class Record>
size_t TakeFreeRecord(Vector<Record>& records)
{
    for (size_t index = 0; index < records.size(); ++index)
        if (!records[index].InUse())
            return index;
    records.emplace_back();
    return records.size() - 1;
}

}  // namespace tkx
