// Clear, viewport, scissor rectangle, gamma ramp, interface coordinates and the frame statistics.
#include "dxrender9/CDevice.h"
#include "dxrender9/effects/EffectImpl.h"

#include <algorithm>
#include <cmath>

namespace tkx {

namespace {
// Interface coordinates span 1024 x 768 whatever the back buffer's size.
constexpr float kVirtualWidth = 1024.0f;
constexpr float kVirtualHeight = 768.0f;
}  // namespace

void CDevice::Clear(uint32_t flags, D3DCOLOR color)
{
    CheckRenderThread();
    if (!m_pDevice)
        return;
    m_lastResult = m_pDevice->Clear(0, nullptr, flags, color, 1.0f, 0);
    // The stencil levels are kept per target, 0 for the back buffer and 1 for render to texture,
    // so a clear resets only the slot in use.
    if (flags & D3DCLEAR_STENCIL)
        m_stencilMaskLevel[m_stencilTarget] = 0;
}

void CDevice::GetViewport(D3DVIEWPORT9* viewport)
{
    CheckRenderThread();
    *viewport = m_viewport;
}

bool CDevice::SetViewport(const D3DVIEWPORT9& viewport)
{
    CheckRenderThread();
    // Kept even without a device, since GetViewport answers from this copy and RenderToTexStart
    // saves it from there.
    m_viewport = viewport;
    return m_pDevice && Succeeded(m_pDevice->SetViewport(&viewport));
}

void CDevice::SetScissorRect(const D3DRECT* rect)
{
    CheckRenderThread();
    if (!m_pDevice)
        return;
    if (rect)
        m_lastResult = m_pDevice->SetScissorRect(rect);
    // A null rectangle turns the test off, and so does one the device refused; otherwise drawing
    // would be clipped by the previous rectangle.
    SetRenderState(D3DRS_SCISSORTESTENABLE, rect && Succeeded(m_lastResult) ? 1 : 0);
}

void CDevice::SetGamma(float gamma, float brightness, float contrast)
{
    CheckRenderThread();
    if (!m_pDevice)
        return;
    // Both branches meet at power 1 for gamma 0.5. Gamma 0 gives 2, which darkens, and gamma 1
    // gives 0.5, which brightens.
    const double power = gamma <= 0.5f ? 2.0 - 2.0 * gamma : 1.5 - gamma;
    const double offset = brightness - 0.5;
    // Contrast 0, 0.5 and 1 give the scales 0.5, 1 and 2, applied around mid-grey so that the
    // middle stays in place.
    const double scale = contrast <= 0.5f ? contrast + 0.5 : 2.0 * contrast;
    for (int i = 0; i < 256; ++i) {
        // With all three settings at 0.5, entry 128 keeps base 0.5 and becomes 32767. The clamp
        // before pow keeps a negative base away from the fractional power, and the one after it
        // keeps the entry within 16 bits.
        const double base = std::clamp((i / 256.0 - 0.5) * scale + 0.5, 0.0, 1.0);
        const double value = std::clamp(std::pow(base, power) + offset, 0.0, 1.0);
        const uint16_t entry = uint16_t(value * 65535.0);
        m_gammaRamp.red[i] = m_gammaRamp.green[i] = m_gammaRamp.blue[i] = entry;
    }
    m_pDevice->SetGammaRamp(0, D3DSGR_NO_CALIBRATION, &m_gammaRamp);
}

// On a 1280 x 960 back buffer the point (512, 384) becomes (640, 480). The axes scale separately,
// so another aspect ratio stretches the interface.
void CDevice::VirtualToScreen(float& x, float& y)
{
    x = x * float(m_backBufferDesc.Width) / kVirtualWidth;
    y = y * float(m_backBufferDesc.Height) / kVirtualHeight;
}

// The inverse of VirtualToScreen; the back buffer description must be filled, since its sizes are
// divisors here.
void CDevice::ScreenToVirtual(float& x, float& y)
{
    x = x / float(m_backBufferDesc.Width) * kVirtualWidth;
    y = y / float(m_backBufferDesc.Height) * kVirtualHeight;
}

void CDevice::SetAppActive(bool active)
{
    CheckRenderThread();
    m_bAppActive = active;
}

void CDevice::ResetFrameStatistics()
{
    CheckRenderThread();
    m_frameStatistics = {};
    for (auto& [key, effect] : m_effects)
        effect->m_primitiveCount = effect->m_drawCallCount = 0;
}

void CDevice::GetFrameStatistics(FrameStatistics* statistics)
{
    CheckRenderThread();
    *statistics = m_frameStatistics;
}

void CDevice::GetResourceStatistics(ResourceStatistics* statistics)
{
    CheckRenderThread();
    // The totals are gathered again only while the flag is down; otherwise the call just copies
    // the kept ones.
    if (!m_bResourceStatisticsValid) {
        UpdateVbStatistics();
        UpdateIbStatistics();
        UpdateTextureStatistics();
        m_bResourceStatisticsValid = true;
    }
    *statistics = m_resourceStatistics;
}

}  // namespace tkx
