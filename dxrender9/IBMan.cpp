// Index buffers of the render device: 16-bit index buffers by handle (static in the managed
// pool, dynamic in the default pool for streaming), and pool fields inside shared 65536-index
// managed buffers placed by first fit (see PoolRanges.h). Handles index m_indexBuffers; a freed
// record is reused first. Binding is deferred to the next draw (QueueIndices).
#include "dxrender9/CDevice.h"

#include "Core/Log.h"

namespace tkx {

namespace {

// Locks and streaming count in indices; this converts them to and from the byte sizes Direct3D
// uses.
constexpr uint32_t kIndexBytes = 2;

}  // namespace

// Gives the handle both as result and through the pointer, which may be null. The new record
// starts with one reference, owned by the caller.
int CDevice::CreateIndexBuffer(int* handle, int count, bool dynamic)
{
    CheckRenderThread();
    if (handle)
        *handle = -1;
    // A negative count becomes 0 and is refused below. The product is formed in 64 bits because a
    // 32-bit int would overflow from 1073741824 indices on.
    const uint64_t size = uint64_t(kIndexBytes) * uint64_t(count > 0 ? count : 0);
    if (!m_pDevice || size == 0 || size > UINT32_MAX) {
        LogF(LOG_INFO, "CreateIndexBuffer: no buffer of %d indices", count);
        return -1;
    }
    const size_t index = TakeFreeRecord(m_indexBuffers);
    IbRecord& record = m_indexBuffers[index];
    record = IbRecord();
    record.desc.Size = uint32_t(size);
    if (dynamic) {
        record.desc.Pool = D3DPOOL_DEFAULT;
        record.desc.Usage = D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY;
        // Managed resources may occupy the video memory that a default-pool buffer needs, so they
        // are evicted first; Direct3D loads them again when they are used.
        m_pDevice->EvictManagedResources();
    } else {
        record.desc.Pool = D3DPOOL_MANAGED;
        record.desc.Usage = D3DUSAGE_WRITEONLY;
    }
    m_lastResult = m_pDevice->CreateIndexBuffer(record.desc.Size, record.desc.Usage, record.desc.Format,
                                                record.desc.Pool, &record.buffer);
    if (Failed(m_lastResult) || !record.buffer) {
        record.buffer = nullptr;
        return -1;
    }
    record.refCount = 1;
    InvalidateResourceStatistics();
    if (handle)
        *handle = int(index);
    return int(index);
}

// Nothing is bound yet: the draw's CommitIndices does that. A handle without a live buffer leaves
// the previously queued buffer in place.
void CDevice::SetIndices(int handle, int baseVertexIndex)
{
    CheckRenderThread();
    const IbRecord* record = FindBufferRecord(m_indexBuffers, handle);
    if (record && record->buffer)
        QueueIndices(record->buffer, baseVertexIndex);
}

// Queues the whole pool buffer. The field's offset is not added here, so it has to come in through
// the start index of the draw.
void CDevice::SetIbPoolFieldIndices(const IbPoolField& field, int baseVertexIndex)
{
    CheckRenderThread();
    SetIndices(field.handle, baseVertexIndex);
}

uint16_t* CDevice::LockIndexBuffer(int handle, int count, int firstIndex, uint32_t flags)
{
    CheckRenderThread();
    IbRecord* record = FindBufferRecord(m_indexBuffers, handle);
    return record ? static_cast<uint16_t*>(LockRecordRange(*record, kIndexBytes, count, firstIndex, flags, m_lastResult))
                  : nullptr;
}

uint16_t* CDevice::LockIndexBufferStreaming(int handle, int count, int* firstIndex, bool* wrapped)
{
    CheckRenderThread();
    IbRecord* record = FindBufferRecord(m_indexBuffers, handle);
    if (!record)
        return nullptr;
    // The capacity is given in indices: a buffer of 8 bytes holds 4.
    const StreamingLock lock = TakeStreamingLock(record->position, count, record->desc.Size / kIndexBytes,
                                                 "LockIndexBufferStreaming", "indices", handle);
    if (!lock.fits)
        return nullptr;
    // Reported before the lock, so the outputs are written even when the lock itself then gives
    // null. A request that does not fit leaves them untouched.
    lock.Report(firstIndex, wrapped);
    return LockIndexBuffer(handle, count, int(lock.first), lock.flags);
}

void CDevice::UnlockIndexBuffer(int handle)
{
    CheckRenderThread();
    if (IbRecord* record = FindBufferRecord(m_indexBuffers, handle))
        UnlockRecord(*record, m_lastResult);
}

int CDevice::AddRefIndexBuffer(int handle)
{
    CheckRenderThread();
    IbRecord* record = FindBufferRecord(m_indexBuffers, handle);
    return record ? ++record->refCount : 0;
}

// Only the last release sets the handle to -1. With two references the first call returns 1 and
// the handle stays usable; an unknown handle answers 0, just as the last release does.
int CDevice::ReleaseIndexBuffer(int& handle)
{
    CheckRenderThread();
    IbRecord* record = FindBufferRecord(m_indexBuffers, handle);
    if (!record)
        return 0;
    const int count = --record->refCount;
    if (count < 1) {
        // The buffer is null between a lost device and its reset; the record is still cleared
        // then, so the reset does not recreate it.
        if (record->buffer) {
            // The queued indices must not name a released buffer at the next draw.
            if (m_pendingIndexBuffer == record->buffer)
                m_pendingIndexBuffer = nullptr;
            record->buffer->Release();
        }
        *record = IbRecord();
        handle = -1;
        InvalidateResourceStatistics();
    }
    return count;
}

IbPoolField CDevice::AddIbPoolField(int count)
{
    CheckRenderThread();
    IbPoolField field{0, uint32_t(count), 0, -1};
    // The cast also catches negative counts: -1 becomes 4294967295 and is refused.
    if (uint32_t(count) > PoolRanges::kBufferSize) {
        LogLine(LOG_INFO, CStr(" [ AddIbPoolField ] : Asked size is too big!!! "));
        return field;
    }
    uint32_t start = 0;
    // The check above guarantees that any accepted count fits into one empty buffer, so adding a
    // buffer gives the next Take room.
    while (!m_ibPoolRanges.Take(uint32_t(count), start)) {
        int handle = -1;
        CreateIndexBuffer(&handle, int(PoolRanges::kBufferSize), false);
        if (handle < 0)
            return field;
        // The handle list and the ranges must grow and shrink together, since a start index
        // divided by kBufferSize selects the handle.
        m_ibPoolBuffers.push_back(handle);
        m_ibPoolRanges.AddBuffer();
    }
    field.start = start;
    // A start of 70000 lies in pool buffer 1 at offset 4464.
    field.offset = start % PoolRanges::kBufferSize;
    field.handle = m_ibPoolBuffers[start / PoolRanges::kBufferSize];
    return field;
}

void CDevice::ReleaseIbPoolField(IbPoolField& field)
{
    CheckRenderThread();
    // A field released before has handle -1: its range may belong to a later field by now.
    if (field.handle < 0 || !m_ibPoolRanges.Free(field.start, field.count)) {
        LogLine(LOG_INFO, CStr("[ReleaseIbPoolField]: Cant find specified field in index buffer"));
        return;
    }
    field.handle = -1;
    // Only the last buffer can go: removing one from the middle would shift the starts of the
    // fields behind it. One buffer at most is dropped per call.
    if (m_ibPoolRanges.LastBufferEmpty()) {
        ReleaseIndexBuffer(m_ibPoolBuffers.back());
        m_ibPoolBuffers.pop_back();
        m_ibPoolRanges.DropLastBuffer();
    }
}

uint16_t* CDevice::LockIbPoolField(const IbPoolField& field)
{
    CheckRenderThread();
    return LockIndexBuffer(field.handle, int(field.count), int(field.offset), 0);
}

void CDevice::UnlockIbPoolField(const IbPoolField& field)
{
    CheckRenderThread();
    UnlockIndexBuffer(field.handle);
}

// Direct3D cannot reset while default-pool buffers exist. The record keeps its description and
// reference count, so handles survive the reset; managed buffers are left alone.
void CDevice::OnLostDeviceIbMan()
{
    CheckRenderThread();
    for (IbRecord& record : m_indexBuffers) {
        if (!record.buffer || record.desc.Pool != D3DPOOL_DEFAULT)
            continue;
        if (m_pendingIndexBuffer == record.buffer)
            m_pendingIndexBuffer = nullptr;
        record.buffer->Release();
        record.buffer = nullptr;
        record.lost = true;
        record.position = 0;
        record.locked = false;
    }
}

// Recreates what OnLostDeviceIbMan marked as lost. The contents do not come back, so users have to
// fill the buffers again.
void CDevice::OnResetDeviceIbMan()
{
    CheckRenderThread();
    int failed = 0;
    for (IbRecord& record : m_indexBuffers) {
        if (!record.lost)
            continue;
        m_lastResult = m_pDevice->CreateIndexBuffer(record.desc.Size, record.desc.Usage, record.desc.Format,
                                                    record.desc.Pool, &record.buffer);
        if (Succeeded(m_lastResult) && record.buffer) {
            record.lost = false;
            continue;
        }
        // A buffer that cannot be recreated gives up its record, so SetIndices no longer finds
        // anything to queue for that handle.
        record = IbRecord();
        ++failed;
    }
    if (failed) {
        LogF(LOG_INFO, "IBMan failed to restore %d ibs", failed);
        InvalidateResourceStatistics();
    }
}

// Releases the device's hold on each buffer whatever its reference count, so handles still held by
// callers end here.
void CDevice::ShutdownIbMan()
{
    // Pool buffers are records like the others; nothing here asserts the render-thread rule.
    m_ibPoolBuffers.clear();
    m_ibPoolRanges = PoolRanges();
    for (IbRecord& record : m_indexBuffers) {
        if (record.buffer)
            record.buffer->Release();
    }
    m_indexBuffers.clear();
    m_pendingIndexBuffer = nullptr;
}

}  // namespace tkx
