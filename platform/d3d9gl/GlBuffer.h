// Vertex and index buffers of the OpenGL device: one GL buffer object each, with the
// description the buffer was created with. Locks map a range of the buffer object: DISCARD
// orphans the storage first (the GPU keeps reading the old one), NOOVERWRITE maps without
// synchronising, READONLY maps for reading; a range past the end or a second lock is refused.
// Buffers are released before the device that made them (the render device does so).
#pragma once
#include "platform/d3d9gl/Counted.h"

namespace d3d9gl {

class GlDevice;

// The GL buffer object and its locking, shared by both kinds of buffer.
class GlBufferStorage {
public:
    GlBufferStorage(GlDevice& device, uint32_t size, bool dynamic, HRESULT lockFailure);
    ~GlBufferStorage();
    GlBufferStorage(const GlBufferStorage&) = delete;
    GlBufferStorage& operator=(const GlBufferStorage&) = delete;

    // False when the context can't be made current or GL refuses the storage.
    bool Create();
    HRESULT Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags);
    HRESULT Unlock();
    unsigned Name() const { return m_name; }
    // Unique in the process (a GL name comes back for a later buffer; a serial never does).
    uint64_t Serial() const { return m_serial; }

private:
    GlDevice& m_device;
    uint64_t m_serial;
    uint32_t m_size;
    bool m_dynamic;
    HRESULT m_lockFailure;
    unsigned m_name = 0;
    bool m_locked = false;
};

// A vertex or an index buffer: the interface it implements and the description it keeps.
template <class Interface, class Desc>
class GlBuffer : public Counted<Interface> {
public:
    // Null with INVALIDCALL for a zero length (and for an index format other than INDEX16 and
    // INDEX32), OUTOFVIDEOMEMORY when GL has no storage.
    static GlBuffer* Create(GlDevice& device, const Desc& desc, HRESULT lockFailure, HRESULT& result);

    HRESULT Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags) override;
    HRESULT Unlock() override;
    HRESULT GetDesc(Desc* desc) override;
    unsigned Name() const { return m_storage.Name(); }
    uint64_t Serial() const { return m_storage.Serial(); }

private:
    GlBuffer(GlDevice& device, const Desc& desc, HRESULT lockFailure);
    ~GlBuffer() override;

    Desc m_desc;
    GlBufferStorage m_storage;
    GlDevice& m_device;
};

using GlVertexBuffer = GlBuffer<IDirect3DVertexBuffer9, D3DVERTEXBUFFER_DESC>;
using GlIndexBuffer = GlBuffer<IDirect3DIndexBuffer9, D3DINDEXBUFFER_DESC>;

}  // namespace d3d9gl
