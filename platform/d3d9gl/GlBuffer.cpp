/*
 * Implements Direct3D 9 vertex and index buffers on OpenGL buffer objects. GlBuffer checks the
 * description, keeps it for GetDesc and forwards locking to GlBufferStorage, which owns the GL
 * name and maps it. Create must succeed before Lock can map anything, and one lock can be open at
 * a time. GL work starts by activating the device's context, and fails or is skipped if that isn't
 * possible.
 */
#include "platform/d3d9gl/GlBuffer.h"

#include "platform/d3d9gl/GlDevice.h"

#include <epoxy/gl.h>

#include <atomic>

namespace d3d9gl {

namespace {

// GL can hand out a deleted buffer's name again, while a serial stays distinct. Relaxed order is
// enough because only uniqueness matters.
std::atomic<uint64_t> g_nextBufferSerial{1};

}  // namespace

GlBufferStorage::GlBufferStorage(GlDevice& device, uint32_t size, bool dynamic, HRESULT lockFailure)
    : m_device(device), m_serial(g_nextBufferSerial.fetch_add(1, std::memory_order_relaxed)), m_size(size),
      m_dynamic(dynamic), m_lockFailure(lockFailure)
{
}

GlBufferStorage::~GlBufferStorage()
{
    // The name is 0 if Create never got as far as making one.
    if (!m_name || !m_device.Activate())
        return;
    if (m_locked)
        glUnmapNamedBuffer(m_name);
    glDeleteBuffers(1, &m_name);
}

bool GlBufferStorage::Create()
{
    if (!m_device.Activate())
        return false;
    // Errors left by earlier calls are not this buffer's.
    while (glGetError() != GL_NO_ERROR)
        continue;
    glCreateBuffers(1, &m_name);
    glNamedBufferData(m_name, GLsizeiptr(m_size), nullptr, m_dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    // A failed allocation still leaves a nonzero name, so the error has to be checked as well.
    return m_name != 0 && glGetError() == GL_NO_ERROR;
}

HRESULT GlBufferStorage::Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags)
{
    if (!data)
        return D3DERR_INVALIDCALL;
    *data = nullptr;
    // The sum is made in 64 bits because it could wrap in 32: offset 16 with size 0xFFFFFFFF would
    // come out as 15 and pass.
    if (m_locked || offset >= m_size || uint64_t(offset) + size > m_size)
        return D3DERR_INVALIDCALL;
    if (Failed(m_lockFailure))
        return m_lockFailure;
    if (!m_device.Activate())
        return D3DERR_DEVICELOST;
    // Size 0 means up to the end: offset 256 in a buffer of 1024 bytes maps 768.
    const uint32_t length = size ? size : m_size - offset;
    GLbitfield access = GL_MAP_WRITE_BIT;
    // The flags are tested in order, so read-only wins over discard, and discard over
    // no-overwrite.
    if (flags & D3DLOCK_READONLY) {
        access = GL_MAP_READ_BIT;
    } else if (flags & D3DLOCK_DISCARD) {
        // Orphaning: the GPU keeps the old storage for the draws that still read it.
        glNamedBufferData(m_name, GLsizeiptr(m_size), nullptr, m_dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    } else if (flags & D3DLOCK_NOOVERWRITE) {
        // Skips waiting for the GPU; the application promises not to touch data that pending draws
        // still use.
        access |= GL_MAP_UNSYNCHRONIZED_BIT;
    } else {
        access |= GL_MAP_READ_BIT;  // a plain lock keeps the contents and may read them
    }
    void* mapped = glMapNamedBufferRange(m_name, GLintptr(offset), GLsizeiptr(length), access);
    if (!mapped)
        return D3DERR_INVALIDCALL;
    m_locked = true;
    *data = mapped;
    return D3D_OK;
}

HRESULT GlBufferStorage::Unlock()
{
    if (!m_locked || !m_device.Activate())
        return D3DERR_INVALIDCALL;
    m_locked = false;
    glUnmapNamedBuffer(m_name);
    return D3D_OK;
}

namespace {

bool IsValid(const D3DVERTEXBUFFER_DESC& desc)
{
    return desc.Size != 0;
}

bool IsValid(const D3DINDEXBUFFER_DESC& desc)
{
    return desc.Size != 0 && (desc.Format == D3DFMT_INDEX16 || desc.Format == D3DFMT_INDEX32);
}

}  // namespace

template <class Interface, class Desc>
GlBuffer<Interface, Desc>* GlBuffer<Interface, Desc>::Create(GlDevice& device, const Desc& desc, HRESULT lockFailure,
                                                             HRESULT& result)
{
    if (!IsValid(desc)) {
        result = D3DERR_INVALIDCALL;
        return nullptr;
    }
    GlBuffer* buffer = new GlBuffer(device, desc, lockFailure);
    if (!buffer->m_storage.Create()) {
        buffer->Release();
        result = D3DERR_OUTOFVIDEOMEMORY;
        return nullptr;
    }
    result = D3D_OK;
    return buffer;
}

template <class Interface, class Desc>
GlBuffer<Interface, Desc>::GlBuffer(GlDevice& device, const Desc& desc, HRESULT lockFailure)
    : m_desc(desc), m_storage(device, desc.Size, desc.Usage & D3DUSAGE_DYNAMIC, lockFailure), m_device(device)
{
    // The destructor undoes this count, also when Create fails after construction.
    if (m_desc.Pool == D3DPOOL_DEFAULT)
        m_device.CountDefaultPool(1);
}

template <class Interface, class Desc> GlBuffer<Interface, Desc>::~GlBuffer()
{
    if (m_desc.Pool == D3DPOOL_DEFAULT)
        m_device.CountDefaultPool(-1);
}

template <class Interface, class Desc>
HRESULT GlBuffer<Interface, Desc>::Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags)
{
    return m_storage.Lock(offset, size, data, flags);
}

template <class Interface, class Desc>
HRESULT GlBuffer<Interface, Desc>::Unlock()
{
    return m_storage.Unlock();
}

template <class Interface, class Desc>
HRESULT GlBuffer<Interface, Desc>::GetDesc(Desc* desc)
{
    if (!desc)
        return D3DERR_INVALIDCALL;
    *desc = m_desc;
    return D3D_OK;
}

// The member templates are defined in this .cpp, so other sources can link only to the two
// instantiations made here.
template class GlBuffer<IDirect3DVertexBuffer9, D3DVERTEXBUFFER_DESC>;
template class GlBuffer<IDirect3DIndexBuffer9, D3DINDEXBUFFER_DESC>;

}  // namespace d3d9gl
