/*
 * Receives the state changes an effect makes while its passes run and hands them to CDevice, so
 * that its cached view of the device stays current. EffectImpl::LoadFromFile() installs it on each
 * effect. Most methods convert the index type and return the device's result; SetMaterial() alone
 * calls the Direct3D device directly.
 */
#include "dxrender9/effects/EffectStateManager.h"

#include "Core/math/CMatrix.h"
#include "dxrender9/CDevice.h"

#include <cstring>

namespace tkx {

// Offers no other interface: the output is set to null, so a caller that ignores the result does
// not use a stray pointer.
HRESULT EffectStateManager::QueryInterface(const void*, void** object)
{
    if (object)
        *object = nullptr;
    return E_UNEXPECTED;
}

HRESULT EffectStateManager::SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix)
{
    if (!matrix)
        return D3DERR_INVALIDCALL;
    // Copied because CDevice takes a CMatrix; equal size is what lets the bytes be moved as they
    // are.
    CMatrix value;
    static_assert(sizeof(CMatrix) == sizeof(D3DMATRIX), "one layout");
    std::memcpy(&value, matrix, sizeof value);
    return m_device->SetTransform(state, value);
}

HRESULT EffectStateManager::SetMaterial(const D3DMATERIAL9* material)
{
    IDirect3DDevice9* device = m_device->GetD3DDevice();
    return device ? device->SetMaterial(material) : D3DERR_INVALIDCALL;
}

HRESULT EffectStateManager::SetLight(uint32_t index, const D3DLIGHT9* light)
{
    if (!light)
        return D3DERR_INVALIDCALL;
    return m_device->SetD3DLight(int(index), *light);
}

HRESULT EffectStateManager::LightEnable(uint32_t index, BOOL enable)
{
    // Indices above 0x7FFFFFFF do not fit an int and are passed as -1. The result is S_OK whatever
    // the device does with the index.
    m_device->LightEnable(index > 0x7FFFFFFFu ? -1 : int(index), enable != 0);
    return S_OK;
}

HRESULT EffectStateManager::SetRenderState(D3DRENDERSTATETYPE state, uint32_t value)
{
    return m_device->SetRenderState(state, value);
}

HRESULT EffectStateManager::SetTexture(uint32_t stage, IDirect3DBaseTexture9* texture)
{
    return m_device->SetTextureCached(int(stage), texture);
}

HRESULT EffectStateManager::SetTextureStageState(uint32_t stage, D3DTEXTURESTAGESTATETYPE type, uint32_t value)
{
    return m_device->SetTextureStageState(int(stage), type, value);
}

HRESULT EffectStateManager::SetSamplerState(uint32_t sampler, D3DSAMPLERSTATETYPE type, uint32_t value)
{
    return m_device->SetSamplerState(int(sampler), type, value);
}

// Accepted and ignored, so an effect that sets it still gets a success result.
HRESULT EffectStateManager::SetNPatchMode(float)
{
    return S_OK;
}

HRESULT EffectStateManager::SetFVF(uint32_t fvf)
{
    return m_device->SetFVF(fvf);
}

HRESULT EffectStateManager::SetVertexShader(IDirect3DVertexShader9* shader)
{
    return m_device->SetVertexShader(shader);
}

HRESULT EffectStateManager::SetPixelShader(IDirect3DPixelShader9* shader)
{
    return m_device->SetPixelShader(shader);
}

// The result is fetched separately through GetLastResult(), so no other device call may come
// between the two lines.
#define TKX_EFFECT_CONSTANTS(Name, Type)                                                   \
    HRESULT EffectStateManager::Name(uint32_t start, const Type* data, uint32_t count)      \
    {                                                                                       \
        m_device->Name(start, data, count);                                                 \
        return m_device->GetLastResult();                                                   \
    }
TKX_EFFECT_CONSTANTS(SetVertexShaderConstantF, float)
TKX_EFFECT_CONSTANTS(SetVertexShaderConstantI, int32_t)
TKX_EFFECT_CONSTANTS(SetVertexShaderConstantB, BOOL)
TKX_EFFECT_CONSTANTS(SetPixelShaderConstantF, float)
TKX_EFFECT_CONSTANTS(SetPixelShaderConstantI, int32_t)
TKX_EFFECT_CONSTANTS(SetPixelShaderConstantB, BOOL)
#undef TKX_EFFECT_CONSTANTS

}  // namespace tkx
