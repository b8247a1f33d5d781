// What an adapter of the device layer claims: its capabilities, the formats it accepts for
// each use, its identifiers, its desktop mode and the query types it offers. Every backend
// answers the Direct3D object's checks from one profile, so the format searches of the render
// device see one consistent adapter. A profile set with SetAdapterProfileOverride replaces the
// backend's own (tests describe other adapters this way, with failures to inject).
#pragma once
#include "platform/d3d9gl/D3D9Types.h"

#include <cstdint>
#include <utility>
#include <vector>

struct FormatClaim {
    D3DFORMAT format;
    D3DRESOURCETYPE resourceType;
    uint32_t usage;  // the usage bits the format accepts on that resource type
};

struct MultiSampleClaim {
    D3DFORMAT format;
    D3DMULTISAMPLE_TYPE type;
    uint32_t qualityLevels;
};

// Results that the backend gives instead of working (D3D_OK = no failure).
struct InjectedFailures {
    bool direct3DCreate = false;
    HRESULT getDeviceCaps = D3D_OK;
    HRESULT getAdapterDisplayMode = D3D_OK;
    HRESULT createDevice = D3D_OK;
    HRESULT reset = D3D_OK;
    HRESULT testCooperativeLevel = D3D_OK;
    HRESULT lock = D3D_OK;
    HRESULT createResource = D3D_OK;
    HRESULT createQuery = D3D_OK;
    HRESULT createEffectPool = D3D_OK;
    HRESULT convertMeshToStrip = D3D_OK;
};

struct AdapterProfile {
    D3DCAPS9 caps;
    std::vector<D3DADAPTER_IDENTIFIER9> adapters;  // adapter 0 first
    D3DDISPLAYMODE desktopMode;
    std::vector<D3DFORMAT> displayFormats;  // full-screen back-buffer (= adapter) formats
    std::vector<FormatClaim> formats;
    std::vector<std::pair<D3DFORMAT, D3DFORMAT>> depthMismatches;  // {render target, depth} pairs refused
    std::vector<MultiSampleClaim> multiSamples;
    std::vector<D3DQUERYTYPE> queries;
    InjectedFailures failures;

    HRESULT CheckDeviceType(D3DFORMAT adapterFormat, D3DFORMAT backBufferFormat, bool windowed) const;
    HRESULT CheckDeviceFormat(D3DFORMAT adapterFormat, uint32_t usage, D3DRESOURCETYPE type, D3DFORMAT format) const;
    HRESULT CheckDepthStencilMatch(D3DFORMAT adapterFormat, D3DFORMAT renderTarget, D3DFORMAT depth) const;
    HRESULT CheckMultiSampleType(D3DFORMAT format, D3DMULTISAMPLE_TYPE type, uint32_t* qualityLevels) const;
    bool OffersQuery(D3DQUERYTYPE type) const;
};

// The claim set of the OpenGL backend with a neutral identifier ("Direct3D-9-shaped GL layer"
// on vendor 0): one X8R8G8B8 display format, depth D24S8/D24X8/D16, the texture formats with
// DXT1/3/5, 16- and 32-bit render targets, vertex and pixel shader 3.0.
AdapterProfile DefaultAdapterProfile();

// Installs a profile that every Direct3D object created afterwards uses; null removes it.
// The profile is copied.
void SetAdapterProfileOverride(const AdapterProfile* profile);
// The installed override, or null.
const AdapterProfile* GetAdapterProfileOverride();
