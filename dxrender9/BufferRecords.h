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

// Locks `count` elements of `stride` bytes from element `first` of a record's buffer (count 0:
// the whole buffer). Null when the record has no buffer, the range leaves the buffer (checked
// here as well as in Direct3D: the products must not wrap into range) or the lock fails; the
// lock's result goes to `result`.
template <class Record>
void* LockRecordRange(Record& record, uint32_t stride, int count, int first, uint32_t flags, HRESULT& result)
{
    if (!record.buffer)
        return nullptr;
    flags = BufferLockFlags(record.desc.Pool, flags);
    if (count == 0) {
        count = int(record.desc.Size / stride);
        first = 0;
    }
    const uint64_t offset = uint64_t(uint32_t(first)) * stride;
    const uint64_t size = uint64_t(uint32_t(count)) * stride;
    if (first < 0 || count < 0 || offset + size > record.desc.Size)
        return nullptr;
    void* data = nullptr;
    result = record.buffer->Lock(uint32_t(offset), uint32_t(size), &data, flags);
    if (Failed(result))
        return nullptr;
    record.locked = true;
    return data;
}

template <class Record>
void UnlockRecord(Record& record, HRESULT& result)
{
    if (record.buffer)
        result = record.buffer->Unlock();
    record.locked = false;
}

// Where a streaming lock goes: its first element and the lock flags (a wrapped buffer, first 0,
// is discarded; else appended to without overwriting).
struct StreamingLock {
    bool fits = false;
    uint32_t first = 0;
    uint32_t flags = 0;

    // Hands the first element and whether the buffer wrapped to the caller's optional outputs.
    void Report(int* firstOut, bool* wrappedOut) const
    {
        if (firstOut)
            *firstOut = int(first);
        if (wrappedOut)
            *wrappedOut = first == 0;
    }
};

// Takes the range of a streaming lock of `count` elements; when they can't fit at all, logs
// "<caller>: <count> <elements> don't fit in buffer <handle> of <capacity> <elements>".
StreamingLock TakeStreamingLock(uint32_t& position, int count, uint32_t capacity, const char* caller,
                                const char* elements, int handle);

// The record a handle names, or null for a handle outside the table or of a free record.
template <class Record>
Record* FindBufferRecord(Vector<Record>& records, int handle)
{
    if (handle < 0 || size_t(handle) >= records.size() || !records[size_t(handle)].InUse())
        return nullptr;
    return &records[size_t(handle)];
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
