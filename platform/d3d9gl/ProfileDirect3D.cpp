/*
 * Answers adapter queries from a stored profile. A call that takes an adapter index checks it
 * before it touches the profile; the Check calls then pass the question on to the profile and
 * return its verdict unchanged, while the Get calls copy stored values out. Arguments left
 * unnamed, such as the device type of the Check calls, have no influence on the answer.
 */
#include "platform/d3d9gl/ProfileDirect3D.h"

namespace d3d9gl {

uint32_t ProfileDirect3D::GetAdapterCount()
{
    return uint32_t(m_profile.adapters.size());
}

HRESULT ProfileDirect3D::GetAdapterIdentifier(uint32_t adapter, uint32_t, D3DADAPTER_IDENTIFIER9* identifier)
{
    if (!ValidAdapter(adapter) || !identifier)
        return D3DERR_INVALIDCALL;
    *identifier = m_profile.adapters[adapter];
    return D3D_OK;
}

HRESULT ProfileDirect3D::GetAdapterDisplayMode(uint32_t adapter, D3DDISPLAYMODE* mode)
{
    if (!ValidAdapter(adapter) || !mode)
        return D3DERR_INVALIDCALL;
    // The profile can hold a failing code here, which is returned as it is and leaves the caller's
    // mode unwritten. Otherwise every valid adapter reports the same desktopMode.
    if (Failed(m_profile.failures.getAdapterDisplayMode))
        return m_profile.failures.getAdapterDisplayMode;
    *mode = m_profile.desktopMode;
    return D3D_OK;
}

HRESULT ProfileDirect3D::GetDeviceCaps(uint32_t adapter, D3DDEVTYPE type, D3DCAPS9* caps)
{
    if (!ValidAdapter(adapter) || !caps)
        return D3DERR_INVALIDCALL;
    if (Failed(m_profile.failures.getDeviceCaps))
        return m_profile.failures.getDeviceCaps;
    *caps = m_profile.caps;
    // The stored caps are shared by all adapters, so the type and ordinal asked for are filled in
    // after the copy; done before it, the copy would overwrite them.
    caps->DeviceType = type;
    caps->AdapterOrdinal = adapter;
    return D3D_OK;
}

HRESULT ProfileDirect3D::CheckDeviceType(uint32_t adapter, D3DDEVTYPE, D3DFORMAT adapterFormat,
                                         D3DFORMAT backBufferFormat, BOOL windowed)
{
    if (!ValidAdapter(adapter))
        return D3DERR_INVALIDCALL;
    return m_profile.CheckDeviceType(adapterFormat, backBufferFormat, windowed != 0);
}

HRESULT ProfileDirect3D::CheckDeviceFormat(uint32_t adapter, D3DDEVTYPE, D3DFORMAT adapterFormat, uint32_t usage,
                                           D3DRESOURCETYPE resourceType, D3DFORMAT format)
{
    if (!ValidAdapter(adapter))
        return D3DERR_INVALIDCALL;
    return m_profile.CheckDeviceFormat(adapterFormat, usage, resourceType, format);
}

HRESULT ProfileDirect3D::CheckDepthStencilMatch(uint32_t adapter, D3DDEVTYPE, D3DFORMAT adapterFormat,
                                                D3DFORMAT renderTargetFormat, D3DFORMAT depthStencilFormat)
{
    if (!ValidAdapter(adapter))
        return D3DERR_INVALIDCALL;
    return m_profile.CheckDepthStencilMatch(adapterFormat, renderTargetFormat, depthStencilFormat);
}

HRESULT ProfileDirect3D::CheckDeviceMultiSampleType(uint32_t adapter, D3DDEVTYPE, D3DFORMAT format, BOOL,
                                                    D3DMULTISAMPLE_TYPE multiSampleType, uint32_t* qualityLevels)
{
    if (!ValidAdapter(adapter))
        return D3DERR_INVALIDCALL;
    return m_profile.CheckMultiSampleType(format, multiSampleType, qualityLevels);
}

}  // namespace d3d9gl
