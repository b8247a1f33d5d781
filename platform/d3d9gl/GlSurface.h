// The OpenGL backend's own surfaces: the back buffer, which locks for reading from what the GPU
// drew, and the depth-stencil surfaces of CreateDepthStencilSurface, each a GL renderbuffer.
// The device attaches them to its framebuffers (GlDeviceTargets.cpp).
#pragma once
#include "platform/d3d9gl/LayerSurface.h"

#include <vector>

namespace d3d9gl {

class GlDevice;

class GlBackBufferSurface : public LayerSurface {
public:
    // The device outlives its use of the surface and detaches itself when it ends.
    GlBackBufferSurface(const D3DSURFACE_DESC& desc, GlDevice& device) : LayerSurface(desc), m_device(&device) {}

    // D3DLOCK_READONLY only; the rectangle may be null (the whole surface).
    HRESULT LockRect(D3DLOCKED_RECT* locked, const D3DRECT* rect, uint32_t flags) override;
    HRESULT UnlockRect() override;
    void Detach() { m_device = nullptr; }

private:
    ~GlBackBufferSurface() override = default;

    GlDevice* m_device;
    std::vector<uint8_t> m_bytes;
    bool m_locked = false;
};

class GlDepthSurface : public LayerSurface {
public:
    // Null when GL has no storage of that format and size.
    static GlDepthSurface* Create(GlDevice& device, const D3DSURFACE_DESC& desc);

    unsigned Name() const { return m_name; }

private:
    GlDepthSurface(GlDevice& device, const D3DSURFACE_DESC& desc, unsigned name);
    ~GlDepthSurface() override;

    GlDevice& m_device;
    unsigned m_name;
};

}  // namespace d3d9gl
