// Pool fields of the vertex-buffer manager: ranges of vertices inside shared 65536-vertex
// managed buffers, one pool per vertex type, placed by first fit (see PoolRanges.h).
#include "dxrender9/CDevice.h"

#include "Core/Log.h"

namespace tkx {

// The handle list and the ranges grow together, and only after the buffer exists. Buffer k of the
// list therefore stands for vertices k * 65536 up to the next multiple.
bool CDevice::AddVbPoolBuffer(VbPool& pool)
{
    int handle = -1;
    CreateVertexBuffer(&handle, pool.type, int(PoolRanges::kBufferSize), "Pool", 0);
    if (handle < 0)
        return false;
    pool.buffers.push_back(handle);
    pool.ranges.AddBuffer();
    return true;
}

// The pointer returned goes into m_vbPools and may dangle once another pool is added, so it should
// not be kept.
VbPool* CDevice::FindVbPool(VertexType type, bool create)
{
    for (VbPool& pool : m_vbPools) {
        if (pool.type == type)
            return &pool;
    }
    if (!create)
        return nullptr;
    VbPool pool{type, {}, {}};
    // The first buffer is made before the pool is stored, so a failure leaves no pool behind.
    if (!AddVbPoolBuffer(pool))
        return nullptr;
    m_vbPools.push_back(std::move(pool));
    return &m_vbPools.back();
}

VbPoolField CDevice::AddVbPoolField(VertexType type, int count)
{
    CheckRenderThread();
    VbPoolField field{0, count, 0, type, -1};
    // A field must lie within one buffer. A larger count would never fit, and the loop below would
    // add buffers without end. The cast turns a negative count into a huge one, which is refused
    // as well.
    if (uint32_t(count) > PoolRanges::kBufferSize) {
        LogLine(LOG_INFO, CStr(" [ AddVbPoolField ] : Asked size is too big!!! "));
        return field;
    }
    VbPool* pool = FindVbPool(type, true);
    if (!pool)
        return field;
    uint32_t start = 0;
    while (!pool->ranges.Take(uint32_t(count), start)) {
        if (!AddVbPoolBuffer(*pool))
            return field;
    }
    field.start = int32_t(start);
    // Start counts across the whole pool. A start of 70000 gives offset 4464 in the second buffer,
    // since 70000 / 65536 is 1 with 4464 left over.
    field.offset = int32_t(start % PoolRanges::kBufferSize);
    field.handle = pool->buffers[start / PoolRanges::kBufferSize];
    return field;
}

void CDevice::ReleaseVbPoolField(VbPoolField& field)
{
    CheckRenderThread();
    VbPool* pool = FindVbPool(field.type, false);
    if (!pool) {
        LogLine(LOG_INFO, CStr("[ReleaseVbPoolField]: Cant find specified vertex buffer"));
        return;
    }
    // A field released before has handle -1: its range may belong to a later field by now.
    if (field.handle < 0 || !pool->ranges.Free(uint32_t(field.start), uint32_t(field.count))) {
        LogLine(LOG_INFO, CStr("[ReleaseVbPoolField]: Cant find specified field in vertex buffer"));
        return;
    }
    field.handle = -1;
    // Only the last buffer may go: removing one from the middle would shift the later ones, and
    // start / 65536 would then pick the wrong handle.
    if (pool->ranges.LastBufferEmpty()) {
        int last = pool->buffers.back();
        ReleaseVertexBuffer(last);
        pool->buffers.pop_back();
        pool->ranges.DropLastBuffer();
    }
}

void* CDevice::LockVbPoolField(const VbPoolField& field)
{
    CheckRenderThread();
    // No discard flag is passed, because other fields share the buffer and their vertices must
    // survive the lock.
    return LockVertexBuffer(field.handle, field.count, field.offset, 0);
}

void CDevice::UnlockVbPoolField(const VbPoolField& field)
{
    CheckRenderThread();
    UnlockVertexBuffer(field.handle);
}

void CDevice::SetVbPoolField(const VbPoolField& field)
{
    CheckRenderThread();
    // The whole shared buffer is bound, not the field's part of it, so a draw has to add
    // field.offset to its vertex numbers.
    SetStreamSource(0, field.handle);
}

void CDevice::SetStreamSourceVbPoolField(int stream, const VbPoolField& field)
{
    CheckRenderThread();
    SetStreamSource(stream, field.handle);
}

}  // namespace tkx
