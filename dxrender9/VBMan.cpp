// Vertex buffers of the render device: creation, binding to streams, locks, streaming appends
// and reference counts. Handles index m_vertexBuffers; a freed record is reused first.
#include "dxrender9/CDevice.h"

#include "Core/Log.h"

#include <algorithm>
#include <iterator>

namespace tkx {

// Looks the type up in the static tables and in the slots InitVbMan filled. An unknown type gives
// zeros and no declaration; the zero stride is what makes CreateVertexBuffer refuse it. The
// declaration is handed out without an added reference, so the slot stays its owner.
void CDevice::GetVertexTypeInfo(VertexType type, uint32_t& fvf, uint32_t& stride,
                                IDirect3DVertexDeclaration9*& declaration) const
{
    const VertexTypeInfo* info = FindVertexTypeInfo(type);
    fvf = info ? info->fvf : 0;
    stride = info ? info->stride : 0;
    declaration = info && info->declarationSlot != kNoDeclaration ? m_declarations[info->declarationSlot] : nullptr;
}

// On any failure both the return value and *handle are -1. On success the caller holds the one
// reference and gives it back through ReleaseVertexBuffer.
int CDevice::CreateVertexBuffer(int* handle, VertexType type, int count, const char* name, uint32_t usage)
{
    CheckRenderThread();
    if (handle)
        *handle = -1;
    uint32_t fvf = 0, stride = 0;
    IDirect3DVertexDeclaration9* declaration = nullptr;
    GetVertexTypeInfo(type, fvf, stride, declaration);
    // The product is taken in 64 bits so that a large count cannot wrap into a small size. Stride
    // 52 with 100,000,000 vertices is 5,200,000,000 bytes, which is refused; in 32 bits it would
    // pass as 905,032,704. A negative count becomes 0 and is refused too.
    const uint64_t size = uint64_t(stride) * uint64_t(count > 0 ? count : 0);
    if (!m_pDevice || size == 0 || size > UINT32_MAX) {
        LogF(LOG_INFO, "CreateVertexBuffer: no buffer of %d vertices of type %d", count, int(type));
        return -1;
    }

    const size_t index = TakeFreeRecord(m_vertexBuffers);
    VertexBufferRecord& record = m_vertexBuffers[index];
    record.desc = D3DVERTEXBUFFER_DESC();
    record.desc.Size = uint32_t(size);
    record.desc.FVF = fvf;
    record.stride = stride;
    // Only the dynamic bit of usage is looked at; other bits are dropped. The pool chosen here
    // decides the fate at a device reset: OnLostDeviceVbMan gives up default-pool buffers, while
    // managed ones live through it.
    if (usage & D3DUSAGE_DYNAMIC) {
        record.desc.Pool = D3DPOOL_DEFAULT;
        record.desc.Usage = D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY;
        // Managed resources are pushed out of video memory first, to leave room for the
        // default-pool allocation. Direct3D brings them back when they are next used.
        m_pDevice->EvictManagedResources();
    } else {
        record.desc.Pool = D3DPOOL_MANAGED;
        record.desc.Usage = D3DUSAGE_WRITEONLY;
    }
    m_lastResult = m_pDevice->CreateVertexBuffer(record.desc.Size, record.desc.Usage, record.desc.FVF,
                                                 record.desc.Pool, &record.buffer);
    if (Failed(m_lastResult) || !record.buffer) {
        record.buffer = nullptr;
        return -1;
    }
    record.streamingPosition = 0;
    record.refCount = 1;
    record.locked = false;
    record.declaration = declaration;
    record.name = CStr(name);
    InvalidateResourceStatistics();
    if (handle)
        *handle = int(index);
    return int(index);
}

int CDevice::CreateStreamingVertexBuffer(int* handle, VertexType type, int count, uint32_t usage)
{
    return CreateVertexBuffer(handle, type, count, "Streaming", usage | D3DUSAGE_DYNAMIC);
}

void CDevice::SetVertexBuffer(int handle)
{
    CheckRenderThread();
    SetStreamSource(0, handle);
}

// A bad stream number or handle leaves the present binding as it was, so this method cannot be
// used to unbind a stream.
void CDevice::SetStreamSource(int stream, int handle)
{
    CheckRenderThread();
    const VertexBufferRecord* record = FindBufferRecord(m_vertexBuffers, handle);
    if (stream < 0 || stream >= kStreams || !record || !record->buffer)
        return;
    // The declaration is device-wide, not per stream: when several streams are bound in turn, the
    // last buffer that has a declaration decides it. A type without one, such as
    // VERTEX_STREAM_UV_S1, leaves the current declaration in place.
    if (record->declaration)
        SetVertexDeclaration(record->declaration);
    SetStreamSourceCached(stream, record->buffer, record->stride);
}

// Binds a model buffer to stream 0 and an instance buffer to stream 1. It does not go through
// SetStreamSource, which would replace the combined declaration with that of a single buffer. For
// a pair that InitVbMan made no declaration for, the current one stays set.
void CDevice::SetInstancedStreamSources(int handle0, int handle1)
{
    CheckRenderThread();
    const VertexBufferRecord* model = FindBufferRecord(m_vertexBuffers, handle0);
    const VertexBufferRecord* instances = FindBufferRecord(m_vertexBuffers, handle1);
    if (!model || !instances || !model->buffer || !instances->buffer)
        return;
    if (IDirect3DVertexDeclaration9* combined = FindInstancingDeclaration(model->declaration, instances->declaration))
        SetVertexDeclaration(combined);
    SetStreamSourceCached(0, model->buffer, model->stride);
    SetStreamSourceCached(1, instances->buffer, instances->stride);
}

void* CDevice::LockVertexBuffer(int handle, int count, int startVertex, uint32_t flags)
{
    CheckRenderThread();
    VertexBufferRecord* record = FindBufferRecord(m_vertexBuffers, handle);
    return record ? LockRecordRange(*record, record->stride, count, startVertex, flags, m_lastResult) : nullptr;
}

void* CDevice::LockVertexBufferStreaming(int handle, int count, int* startVertex, bool* wrapped)
{
    CheckRenderThread();
    VertexBufferRecord* record = FindBufferRecord(m_vertexBuffers, handle);
    if (!record)
        return nullptr;
    // The capacity is passed in vertices: a buffer of 24,000 bytes with stride 24 holds 1000.
    const StreamingLock lock = TakeStreamingLock(record->streamingPosition, count, record->desc.Size / record->stride,
                                                 "LockVertexBufferStreaming", "vertices", handle);
    // A request that does not fit returns before the report, so startVertex and wrapped keep the
    // caller's values.
    if (!lock.fits)
        return nullptr;
    // The outputs are written before the lock is tried, so a null result from the lock below can
    // come with both of them filled in.
    lock.Report(startVertex, wrapped);
    return LockVertexBuffer(handle, count, int(lock.first), lock.flags);
}

void CDevice::UnlockVertexBuffer(int handle)
{
    CheckRenderThread();
    if (VertexBufferRecord* record = FindBufferRecord(m_vertexBuffers, handle))
        UnlockRecord(*record, m_lastResult);
}

int CDevice::AddRefVertexBuffer(int handle)
{
    CheckRenderThread();
    VertexBufferRecord* record = FindBufferRecord(m_vertexBuffers, handle);
    return record ? ++record->refCount : 0;
}

// Returns the references left, and 0 for an unknown handle as well. The caller's handle is set to
// -1 only when the last reference goes. Other copies of that number are not touched and may later
// name a different buffer, because the record is reused.
int CDevice::ReleaseVertexBuffer(int& handle)
{
    CheckRenderThread();
    VertexBufferRecord* record = FindBufferRecord(m_vertexBuffers, handle);
    if (!record)
        return 0;
    const int count = --record->refCount;
    if (count < 1) {
        // The buffer is null here when the last reference goes between a device loss and the
        // reset.
        if (record->buffer)
            record->buffer->Release();
        *record = VertexBufferRecord();
        handle = -1;
        InvalidateResourceStatistics();
    }
    return count;
}

int CDevice::GetVbStreaming(VertexType type)
{
    CheckRenderThread();
    // The type is checked before it is used as an index. The handle returned is the manager's own,
    // with no reference added, and may be -1 when the buffer could not be made at start-up or
    // after a reset.
    if (std::find(std::begin(kStreamingTypes), std::end(kStreamingTypes), type) == std::end(kStreamingTypes)) {
        LogF(LOG_INFO, "Unsupported vertex type in GetVbStreaming: %d", int(type));
        return -1;
    }
    return m_streamingBuffers[type];
}

}  // namespace tkx
