#include "platform/d3d9gl/GlSurface.h"

#include "platform/d3d9gl/GlDevice.h"
#include "platform/d3d9gl/GlTexture.h"
#include "platform/d3d9gl/PixelFormat.h"

#include <epoxy/gl.h>

namespace d3d9gl {

HRESULT GlBackBufferSurface::LockRect(D3DLOCKED_RECT* locked, const D3DRECT* rect, uint32_t flags)
{
    D3DSURFACE_DESC desc;
    GetDesc(&desc);
    const PixelFormat* format = FindPixelFormat(desc.Format);
    if (!locked || !m_device || m_locked || !(flags & D3DLOCK_READONLY) || !format || format->blocked)
        return D3DERR_INVALIDCALL;
    if (rect && (rect->x1 < 0 || rect->y1 < 0 || rect->x2 > int32_t(desc.Width) || rect->y2 > int32_t(desc.Height) ||
                 rect->x1 >= rect->x2 || rect->y1 >= rect->y2))
        return D3DERR_INVALIDCALL;
    const uint32_t pitch = LevelPitch(*format, desc.Width);
    m_bytes.assign(size_t(pitch) * desc.Height, 0);
    if (!m_device->ReadSurface(this, m_bytes, pitch))
        return D3DERR_INVALIDCALL;
    const size_t offset = rect ? size_t(rect->y1) * pitch + size_t(rect->x1) * format->bytes : 0;
    locked->Pitch = int32_t(pitch);
    locked->pBits = m_bytes.data() + offset;
    m_locked = true;
    return D3D_OK;
}

HRESULT GlBackBufferSurface::UnlockRect()
{
    if (!m_locked)
        return D3DERR_INVALIDCALL;
    m_locked = false;
    m_bytes.clear();
    m_bytes.shrink_to_fit();
    return D3D_OK;
}

GlDepthSurface* GlDepthSurface::Create(GlDevice& device, const D3DSURFACE_DESC& desc)
{
    const GlFormat* format = FindGlFormat(desc.Format);
    const PixelFormat* layout = FindPixelFormat(desc.Format);
    if (!format || !layout || !layout->depth || !device.Activate())
        return nullptr;
    while (glGetError() != GL_NO_ERROR)
        continue;
    GLuint name = 0;
    glCreateRenderbuffers(1, &name);
    glNamedRenderbufferStorage(name, format->internalFormat, GLsizei(desc.Width), GLsizei(desc.Height));
    if (glGetError() != GL_NO_ERROR) {
        glDeleteRenderbuffers(1, &name);
        return nullptr;
    }
    return new GlDepthSurface(device, desc, name);
}

GlDepthSurface::GlDepthSurface(GlDevice& device, const D3DSURFACE_DESC& desc, unsigned name)
    : LayerSurface(desc), m_device(device), m_name(name)
{
    m_device.AddRef();
    m_device.CountDefaultPool(1);
}

GlDepthSurface::~GlDepthSurface()
{
    if (m_device.Activate()) {
        m_device.ForgetAttachment(m_name, true);
        glDeleteRenderbuffers(1, &m_name);
    }
    m_device.CountDefaultPool(-1);
    m_device.Release();
}

}  // namespace d3d9gl
