// A surface of the layer that only describes itself: the back buffer and the automatic
// depth-stencil buffer, whose storage the device keeps.
#pragma once
#include "platform/d3d9gl/D3D9Interfaces.h"

#include <atomic>

namespace d3d9gl {

class LayerSurface : public IDirect3DSurface9 {
public:
    explicit LayerSurface(const D3DSURFACE_DESC& desc) : m_desc(desc) {}

    uint32_t AddRef() override { return ++m_refCount; }
    uint32_t Release() override
    {
        const uint32_t count = --m_refCount;
        if (count == 0)
            delete this;
        return count;
    }
    HRESULT GetDesc(D3DSURFACE_DESC* desc) override
    {
        if (!desc)
            return D3DERR_INVALIDCALL;
        *desc = m_desc;
        return D3D_OK;
    }
    void SetDesc(const D3DSURFACE_DESC& desc) { m_desc = desc; }

private:
    ~LayerSurface() override = default;

    std::atomic<uint32_t> m_refCount{1};
    D3DSURFACE_DESC m_desc;
};

}  // namespace d3d9gl
