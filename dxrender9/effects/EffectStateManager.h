// The one state manager the device gives every effect it loads: each state a pass sets goes
// through the device's caches (render, stage and sampler states, textures, FVF, shaders), so
// the caches hold what the layer holds. The device owns it; Release never destroys it.
#pragma once
#include "platform/d3d9gl/Effect.h"

#include <atomic>

namespace tkx {

class CDevice;

class EffectStateManager final : public ID3DXEffectStateManager {
public:
    explicit EffectStateManager(CDevice* device) : m_device(device) {}

    HRESULT QueryInterface(const void* id, void** object) override;
    uint32_t AddRef() override { return ++m_refCount; }
    uint32_t Release() override { return --m_refCount; }
    HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) override;
    HRESULT SetMaterial(const D3DMATERIAL9* material) override;
    HRESULT SetLight(uint32_t index, const D3DLIGHT9* light) override;
    HRESULT LightEnable(uint32_t index, BOOL enable) override;
    HRESULT SetRenderState(D3DRENDERSTATETYPE state, uint32_t value) override;
    HRESULT SetTexture(uint32_t stage, IDirect3DBaseTexture9* texture) override;
    HRESULT SetTextureStageState(uint32_t stage, D3DTEXTURESTAGESTATETYPE type, uint32_t value) override;
    HRESULT SetSamplerState(uint32_t sampler, D3DSAMPLERSTATETYPE type, uint32_t value) override;
    HRESULT SetNPatchMode(float segments) override;
    HRESULT SetFVF(uint32_t fvf) override;
    HRESULT SetVertexShader(IDirect3DVertexShader9* shader) override;
    HRESULT SetVertexShaderConstantF(uint32_t start, const float* data, uint32_t count) override;
    HRESULT SetVertexShaderConstantI(uint32_t start, const int32_t* data, uint32_t count) override;
    HRESULT SetVertexShaderConstantB(uint32_t start, const BOOL* data, uint32_t count) override;
    HRESULT SetPixelShader(IDirect3DPixelShader9* shader) override;
    HRESULT SetPixelShaderConstantF(uint32_t start, const float* data, uint32_t count) override;
    HRESULT SetPixelShaderConstantI(uint32_t start, const int32_t* data, uint32_t count) override;
    HRESULT SetPixelShaderConstantB(uint32_t start, const BOOL* data, uint32_t count) override;

    uint32_t RefCount() const { return m_refCount; }

private:
    CDevice* m_device;
    std::atomic<uint32_t> m_refCount{1};
};

}  // namespace tkx
