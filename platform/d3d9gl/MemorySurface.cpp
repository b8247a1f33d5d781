/*
 * Checks a request for an image in ordinary memory and builds the object that holds its bytes. The
 * factory fixes the description and the layout once; row pitch and buffer size both follow from
 * them and so agree. Callers then reach the pixels through pairs of lock and unlock, one at a
 * time.
 */
#include "platform/d3d9gl/MemorySurface.h"

#include "platform/d3d9gl/Counted.h"
#include "platform/d3d9gl/PixelFormat.h"

#include <vector>

namespace d3d9gl {

namespace {

class MemorySurface : public Counted<IDirect3DSurface9> {
public:
    MemorySurface(const D3DSURFACE_DESC& desc, const PixelFormat& format)
        : m_desc(desc), m_pitch(LevelPitch(format, desc.Width)), m_bytes(LevelBytes(format, desc.Width, desc.Height))
    {
    }

    HRESULT GetDesc(D3DSURFACE_DESC* desc) override
    {
        if (!desc)
            return D3DERR_INVALIDCALL;
        *desc = m_desc;
        return D3D_OK;
    }
    HRESULT LockRect(D3DLOCKED_RECT* locked, const D3DRECT* rect, uint32_t) override
    {
        // A non-null rect is refused, since only the whole image can be locked, and so is a second
        // lock before UnlockRect. The buffer is never resized, so pBits is the same from lock to
        // lock.
        if (!locked || rect || m_locked)
            return D3DERR_INVALIDCALL;
        m_locked = true;
        locked->Pitch = int32_t(m_pitch);
        locked->pBits = m_bytes.data();
        return D3D_OK;
    }
    HRESULT UnlockRect() override
    {
        if (!m_locked)
            return D3DERR_INVALIDCALL;
        m_locked = false;
        return D3D_OK;
    }

private:
    ~MemorySurface() override = default;

    D3DSURFACE_DESC m_desc;
    uint32_t m_pitch;
    std::vector<uint8_t> m_bytes;
    bool m_locked = false;
};

}  // namespace

HRESULT CreateMemorySurface(uint32_t width, uint32_t height, D3DFORMAT format, D3DPOOL pool, uint32_t maxSize,
                            IDirect3DSurface9** surface)
{
    if (!surface)
        return D3DERR_INVALIDCALL;
    *surface = nullptr;
    const PixelFormat* layout = FindPixelFormat(format);
    // The null test on layout has to come first, as the next test reads through it.
    if (!layout || layout->depth || (pool != D3DPOOL_SCRATCH && pool != D3DPOOL_SYSTEMMEM) || width == 0 ||
        height == 0 || width > maxSize || height > maxSize)
        return D3DERR_INVALIDCALL;
    D3DSURFACE_DESC desc;
    desc.Format = format;
    desc.Type = D3DRTYPE_SURFACE;
    desc.Usage = 0;
    desc.Pool = pool;
    desc.Width = width;
    desc.Height = height;
    *surface = new MemorySurface(desc, *layout);
    return D3D_OK;
}

}  // namespace d3d9gl
