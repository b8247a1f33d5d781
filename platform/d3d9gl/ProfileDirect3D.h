// A Direct3D object that answers every adapter question from an AdapterProfile; backends
// derive from it and add CreateDevice.
#pragma once
#include "platform/d3d9gl/AdapterProfile.h"
#include "platform/d3d9gl/Counted.h"
#include "platform/d3d9gl/D3D9Interfaces.h"

#include <atomic>

namespace d3d9gl {

// None of the queries assigns to m_profile. A derived class can reach the protected member, and
// what it changes there shows in the next answer.
class ProfileDirect3D : public Counted<IDirect3D9> {
public:
    // The profile is taken by value and moved in, so the object holds its own and doesn't depend
    // on the caller's variable.
    explicit ProfileDirect3D(AdapterProfile profile) : m_profile(std::move(profile)) {}

    uint32_t GetAdapterCount() override;
    HRESULT GetAdapterIdentifier(uint32_t adapter, uint32_t flags, D3DADAPTER_IDENTIFIER9* identifier) override;
    HRESULT GetAdapterDisplayMode(uint32_t adapter, D3DDISPLAYMODE* mode) override;
    HRESULT GetDeviceCaps(uint32_t adapter, D3DDEVTYPE type, D3DCAPS9* caps) override;
    HRESULT CheckDeviceType(uint32_t adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat, D3DFORMAT backBufferFormat,
                            BOOL windowed) override;
    HRESULT CheckDeviceFormat(uint32_t adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat, uint32_t usage,
                              D3DRESOURCETYPE resourceType, D3DFORMAT format) override;
    HRESULT CheckDepthStencilMatch(uint32_t adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat,
                                   D3DFORMAT renderTargetFormat, D3DFORMAT depthStencilFormat) override;
    HRESULT CheckDeviceMultiSampleType(uint32_t adapter, D3DDEVTYPE type, D3DFORMAT format, BOOL windowed,
                                       D3DMULTISAMPLE_TYPE multiSampleType, uint32_t* qualityLevels) override;

    // The reference points into this object and must not outlive it.
    const AdapterProfile& Profile() const { return m_profile; }

protected:
    // Protected, so that outside code can't delete the object directly or place it on the stack.
    ~ProfileDirect3D() override = default;
    // With an empty adapter list every index fails. Code that indexes the adapters has to ask this
    // first.
    bool ValidAdapter(uint32_t adapter) const { return adapter < m_profile.adapters.size(); }

    AdapterProfile m_profile;

private:
};

}  // namespace d3d9gl
