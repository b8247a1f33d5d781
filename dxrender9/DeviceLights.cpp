// The eight fixed-function light slots and the material. Indexes outside 0..7 are ignored by
// every operation, so they never reach the cache or the layer.
#include "dxrender9/CDevice.h"
#include "dxrender9/DeviceLight.h"

#include <bit>

namespace tkx {

namespace {

// Indexed by DeviceLight::kind, so the order here must stay point, spot, directional.
constexpr D3DLIGHTTYPE kLightTypes[] = {D3DLIGHT_POINT, D3DLIGHT_SPOT, D3DLIGHT_DIRECTIONAL};

}  // namespace

HRESULT CDevice::LightEnable(int index, bool enable)
{
    CheckRenderThread();
    if (index < 0 || index >= kLights || !m_pDevice)
        return D3DERR_INVALIDCALL;
    return m_pDevice->LightEnable(uint32_t(index), enable ? 1 : 0);
}

HRESULT CDevice::SetLight(int index, const DeviceLight& light)
{
    CheckRenderThread();
    if (index < 0 || index >= kLights || light.kind < 0 || light.kind > 2)
        return D3DERR_INVALIDCALL;
    // The bit cast needs records of equal size. This check doesn't notice fields in a different
    // order, so both layouts have to be changed together.
    static_assert(sizeof(DeviceLight) == sizeof(D3DLIGHT9));
    D3DLIGHT9 converted = std::bit_cast<D3DLIGHT9>(light);
    // The cast left the engine's number in Type. Direct3D counts its light types from 1, so kind 0
    // has to be replaced by D3DLIGHT_POINT.
    converted.Type = kLightTypes[light.kind];
    return SetD3DLight(index, converted);
}

HRESULT CDevice::SetD3DLight(int index, const D3DLIGHT9& light)
{
    if (index < 0 || index >= kLights)
        return D3DERR_INVALIDCALL;
    // Cached before the device is asked, so the slot remembers its light even when there is no
    // device or the call fails.
    m_lightCache[index] = light;
    return m_pDevice ? m_pDevice->SetLight(uint32_t(index), &light) : D3DERR_INVALIDCALL;
}

HRESULT CDevice::SetMaterial(const D3DMATERIAL9& material)
{
    CheckRenderThread();
    const D3DMATERIAL9 copy = material;
    m_lastResult = m_pDevice ? m_pDevice->SetMaterial(&copy) : D3DERR_INVALIDCALL;
    return m_lastResult;
}

}  // namespace tkx
