// A surface of the layer that only describes itself: the back buffer and the automatic
// depth-stencil buffer, whose storage the device keeps. Backends derive their own surfaces
// from it (GlSurface.h).
#pragma once
#include "platform/d3d9gl/Counted.h"

#include <atomic>

namespace d3d9gl {

class LayerSurface : public Counted<IDirect3DSurface9> {
public:
    explicit LayerSurface(const D3DSURFACE_DESC& desc) : m_desc(desc) {}

    HRESULT GetDesc(D3DSURFACE_DESC* desc) override
    {
        if (!desc)
            return D3DERR_INVALIDCALL;
        *desc = m_desc;
        return D3D_OK;
    }
    // The device keeps the storage: these surfaces don't lock.
    HRESULT LockRect(D3DLOCKED_RECT*, const D3DRECT*, uint32_t) override { return D3DERR_INVALIDCALL; }
    HRESULT UnlockRect() override { return D3DERR_INVALIDCALL; }
    void SetDesc(const D3DSURFACE_DESC& desc) { m_desc = desc; }

protected:
    ~LayerSurface() override = default;

private:

    D3DSURFACE_DESC m_desc;
};

}  // namespace d3d9gl
