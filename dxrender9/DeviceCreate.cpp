// Creation of the Direct3D object and device: the adapter checks, the format choice, the first
// display mode and the device itself.
#include "dxrender9/CDevice.h"

#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/cvar/EngineConfig.h"
#include "dxrender9/DeviceNames.h"

#include <cstring>

namespace tkx {

namespace {
// Startup runs in two stages. Create obtains the Direct3D object and checks m_caps; Init3D then
// picks formats, fills m_presentParams and goes through SwitchDisplayMode to ApplyDisplayMode.
// That method creates the device while m_pDevice is null and resets it otherwise, so the first
// mode and later changes share one path. Create must come first, since Init3D fails without
// m_pD3D. The chosen formats, m_desktopMode and m_presentParams carry the decisions from one step
// to the next, and a fatal failure travels back up as false.
constexpr unsigned kMessageBoxNoIcon = 0;
// CreateD3DDevice compares the whole string, so a description with a suffix or different case does
// not match.
constexpr const char* kPerfHudDescription = "NVIDIA NVPerfHUD";
}  // namespace

bool CDevice::Create()
{
    // Direct3DCreate9 returns null when the installed runtime does not support the SDK version
    // passed in.
    m_pD3D = Direct3DCreate9(D3D_SDK_VERSION);
    if (!m_pD3D) {
        LogF(LOG_ERROR, "Error: couldn't create device, D3D_SDK_VERSION = %u", D3D_SDK_VERSION);
        return false;
    }
    m_lastResult = m_pD3D->GetDeviceCaps(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, &m_caps);
    if (Failed(m_lastResult)) {
        LogF(LOG_INFO, "Could not get device caps for the default device, hr = %x", uint32_t(m_lastResult));
        return false;
    }
    // The mask drops the 0xFFFF tag that Direct3D puts in the upper half of a pixel shader
    // version. What remains is major and minor: 0xFFFF0104 becomes 0x104 and passes, while
    // 0xFFFF0100 becomes 0x100 and is refused.
    if ((m_caps.PixelShaderVersion & 0xFFFF) < 0x101) {
        g_Kernel->MessageBox(nullptr, "Cannot initialize 3d: this application requires Pixel Shader 1.1 or greater",
                             "error", kMessageBoxNoIcon);
        LogLine(LOG_INFO, CStr("Could not initialize 3d: no PS11 support found"));
        return false;
    }
    // POW2 alone means that texture sizes must be powers of two. With NONPOW2CONDITIONAL also set,
    // other sizes work under restrictions, which is enough here; a card that reports neither flag
    // has no such limit and passes too.
    if ((m_caps.TextureCaps & D3DPTEXTURECAPS_POW2) && !(m_caps.TextureCaps & D3DPTEXTURECAPS_NONPOW2CONDITIONAL)) {
        g_Kernel->MessageBox(nullptr, "Cannot initialize 3d: requires some non pow2 textures ", "error",
                             kMessageBoxNoIcon);
        LogLine(LOG_INFO, CStr("Could not initialize 3d: no D3DPTEXTURECAPS_NONPOW2CONDITIONAL support found"));
        return false;
    }
    // A missing effect pool is not fatal: the pointer is cleared, the failure is logged and Create
    // still succeeds.
    if (Failed(D3DXCreateEffectPool(&m_effectPool))) {
        m_effectPool = nullptr;
        LogLine(LOG_INFO, CStr("Failed to create global fx pool!"));
    }
    return true;
}

bool CDevice::Init3D()
{
    // The desktop mode is read first because ApplyDisplayMode takes its format for the windowed
    // back buffer.
    if (!m_pD3D || Failed(m_pD3D->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &m_desktopMode))) {
        LogLine(LOG_INFO, CStr("Could not get current desktop format!"));
        return false;
    }
    // The surface format has to be settled before the next two searches, which both take it as
    // input.
    if (!FindSurfaceFormat(m_surfaceFormat, CVAR(r_bpp).GetI())) {
        LogF(LOG_INFO, "FindSurfaceFormat failed for %d", CVAR(r_bpp).GetI());
        return false;
    }
    if (!FindTextureFormat(m_surfaceFormat, CVAR(r_compressedTextures).GetI())) {
        LogF(LOG_INFO, "FindTextureFormat failed for %d", CVAR(r_compressedTextures).GetI());
        return false;
    }
    if (!FindDepthFormat(m_surfaceFormat, m_depthStencilFormat, CVAR(r_depthBpp).GetI())) {
        LogF(LOG_INFO, "FindDepthFormat failed for %d", CVAR(r_depthBpp).GetI());
        return false;
    }
    // Render targets get a depth format of their own. Failing to find a 32-bit one falls back to
    // D16 instead of stopping the startup.
    if (!FindDepthFormat(m_rtTextureFormat, m_rtDepthFormat, 32))
        m_rtDepthFormat = D3DFMT_D16;

    // The null pointer is what sends ApplyDisplayMode to CreateD3DDevice instead of Reset.
    m_pDevice = nullptr;
    m_presentParams = D3DPRESENT_PARAMETERS();
    m_presentParams.BackBufferCount = 2;
    // Direct3D 9 allows multisampling only with the DISCARD swap effect, and CreateD3DDevice may
    // turn multisampling on.
    m_presentParams.SwapEffect = D3DSWAPEFFECT_DISCARD;
    m_presentParams.Windowed = CVAR(r_fullScreen).GetB() ? 0 : 1;
    m_presentParams.EnableAutoDepthStencil = 1;
    m_presentParams.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;

    if (!SwitchDisplayMode(g_Kernel->GetEngineCfg()->m_mainWnd, CVAR(r_width).GetI(), CVAR(r_height).GetI(),
                           CVAR(r_fullScreen).GetB()))
        return false;
    // These steps run only after SwitchDisplayMode has succeeded, so m_pDevice is set by then;
    // CreateDebugFont passes it to D3DX.
    InitShaderMacros();
    InitVbMan();
    InitFullScreenQuad();
    CreateDebugFont();

    m_stencilMaskLevel[0] = m_stencilMaskLevel[1] = -1;
    m_stencilTarget = 0;
    return true;
}

bool CDevice::SwitchDisplayMode(void* window, int width, int height, bool fullScreen)
{
    LogF(LOG_INFO, "Switching display modes: width = %d, height = %d, fullscreen = %d", width, height,
         fullScreen ? 1 : 0);
    CheckRenderThread();
    // ApplyDisplayMode may end in Reset, which Direct3D 9 refuses while default-pool resources
    // such as depth surfaces are still held, so the cache is released beforehand.
    ReleaseDepthCache();
    return ApplyDisplayMode(window, width, height, fullScreen);
}

// Fills in the size, window and formats, then creates or resets the device with them. The real
// buffer descriptions are read back afterwards, because the log and other users of those fields
// need what the device actually has.
bool CDevice::ApplyDisplayMode(void* window, int width, int height, bool fullScreen)
{
    CheckRenderThread();
    const D3DVIEWPORT9 viewport = {0, 0, uint32_t(width), uint32_t(height), 0.0f, 1.0f};
    m_presentParams.hDeviceWindow = window;
    m_presentParams.BackBufferWidth = uint32_t(width);
    m_presentParams.BackBufferHeight = uint32_t(height);
    if (fullScreen) {
        m_presentParams.BackBufferFormat = m_surfaceFormat;
        m_presentParams.Windowed = 0;
        m_presentParams.AutoDepthStencilFormat = m_depthStencilFormat;
    } else {
        // A window uses the desktop's own format, and the depth format is searched again to match
        // it; m_surfaceFormat and m_depthStencilFormat serve full screen only.
        m_presentParams.BackBufferFormat = m_desktopMode.Format;
        m_presentParams.Windowed = 1;
        constexpr int windowedDepthClass = 16;
        if (!FindDepthFormat(m_desktopMode.Format, m_presentParams.AutoDepthStencilFormat, windowedDepthClass)) {
            LogF(LOG_INFO, "CDevice::FindDepthFormat( %u, FORMAT, %d) failed", uint32_t(m_desktopMode.Format),
                 windowedDepthClass);
            return false;
        }
    }

    // m_presentParams must be complete at this point, as CreateD3DDevice reads both formats from
    // it to choose the multisampling.
    const bool applied = m_pDevice ? Reset() : CreateD3DDevice();
    if (!applied) {
        LogF(LOG_INFO, "Reset or CreateDevice error: %s", GetLastErrorName() ? GetLastErrorName() : "");
        return false;
    }

    IDirect3DSurface9* surface = nullptr;
    if (Succeeded(m_pDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &surface)) && surface) {
        surface->GetDesc(&m_backBufferDesc);
        // GetBackBuffer added a reference. Keeping it would make a later Reset fail; the depth
        // surface below is released for the same reason.
        surface->Release();
    }
    surface = nullptr;
    if (Succeeded(m_pDevice->GetDepthStencilSurface(&surface)) && surface) {
        surface->GetDesc(&m_depthStencilDesc);
        surface->Release();
    }
    // Creating or resetting a device puts the viewport back to its default, so it is set after
    // that step.
    SetViewport(viewport);
    LogLine(LOG_INFO, CStr("Creating or resetting the device"));
    LogF(LOG_INFO, "Back buffer format: %s", GetFormatName(m_backBufferDesc.Format));
    LogF(LOG_INFO, "Depth/stencil buffer format: %s", GetFormatName(m_depthStencilDesc.Format));
    LogF(LOG_INFO, "Stenciling: %s", m_features[FEATURE_STENCIL] ? "on" : "off");
    LogF(LOG_INFO, "Rgba textures format: %s", GetFormatName(m_rgbaTextureFormat));
    LogF(LOG_INFO, "Rgba no c. textures format: %s", GetFormatName(m_rgbaUncompressedTextureFormat));
    LogF(LOG_INFO, "Rgb textures format: %s", GetFormatName(m_rgbTextureFormat));
    LogF(LOG_INFO, "Rgb no c. textures format: %s", GetFormatName(m_rgbUncompressedTextureFormat));
    LogF(LOG_INFO, "Rt textures format: %s", GetFormatName(m_rtTextureFormat));
    LogF(LOG_INFO, "Shadow textures format: %s", GetFormatName(m_shadowTextureFormat));
    LogF(LOG_INFO, "Depth textures format: %s", GetFormatName(m_depthTextureFormat));
    LogF(LOG_INFO, "Rt depth format: %s", GetFormatName(m_rtDepthFormat));
    return true;
}

// Reduces the r_behavior request to what m_caps allows, so m_caps must be current. A request for
// 0x50, hardware plus pure, stays 0x50 on a card with both abilities, becomes 0x40 without pure
// support and 0x20, software, without hardware transform. Mixed plus pure also falls back to plain
// hardware, not to mixed. A value outside the four cases gives software.
uint32_t CDevice::ChooseBehavior() const
{
    const bool hardwareTransform = (m_caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT) != 0;
    const bool pureAllowed = hardwareTransform && (m_caps.DevCaps & D3DDEVCAPS_PUREDEVICE) != 0;
    const uint32_t software = D3DCREATE_SOFTWARE_VERTEXPROCESSING;
    const uint32_t hardware = D3DCREATE_HARDWARE_VERTEXPROCESSING;
    const uint32_t requested = uint32_t(CVAR(r_behavior).GetI());
    switch (requested) {
    case D3DCREATE_HARDWARE_VERTEXPROCESSING:
    case D3DCREATE_MIXED_VERTEXPROCESSING:
        return hardwareTransform ? requested : software;
    case D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_PUREDEVICE:
    case D3DCREATE_MIXED_VERTEXPROCESSING | D3DCREATE_PUREDEVICE:
        return pureAllowed ? requested : hardwareTransform ? hardware : software;
    default:
        return software;
    }
}

bool CDevice::CreateD3DDevice()
{
    if (!FillMultiSample(m_presentParams.BackBufferFormat, m_presentParams.AutoDepthStencilFormat,
                         D3DMULTISAMPLE_TYPE(CVAR(r_multiSamplesNum).GetI()), m_presentParams)) {
        // Without a usable multisample mode the device is still created, just with multisampling
        // off.
        m_presentParams.MultiSampleType = D3DMULTISAMPLE_NONE;
        m_presentParams.MultiSampleQuality = 0;
    }
    m_lastResult = m_pD3D->GetDeviceCaps(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, &m_caps);
    if (Failed(m_lastResult)) {
        LogF(LOG_INFO, "Could not get device caps for the default device, hr = %x", uint32_t(m_lastResult));
        return false;
    }
    const uint32_t behavior = ChooseBehavior();
    LogF(LOG_INFO, "Given device behavior: %d", CVAR(r_behavior).GetI());
    LogF(LOG_INFO, "Confirmed device behavior: %u", behavior);

    uint32_t adapter = D3DADAPTER_DEFAULT;
    D3DDEVTYPE deviceType = D3DDEVTYPE_HAL;
    // PerfHUD shows up as an additional adapter and expects a device of the reference type on it.
    // The first match wins; otherwise the default adapter and HAL stay selected.
    for (uint32_t candidate = 0; candidate < m_pD3D->GetAdapterCount(); ++candidate) {
        D3DADAPTER_IDENTIFIER9 identifier;
        if (Succeeded(m_pD3D->GetAdapterIdentifier(candidate, 0, &identifier)) &&
            std::strcmp(identifier.Description, kPerfHudDescription) == 0) {
            adapter = candidate;
            deviceType = D3DDEVTYPE_REF;
            LogLine(LOG_INFO, CStr("NVIDIA NVPerfHUD detected!!!"));
            break;
        }
    }

    m_lastResult = m_pD3D->CreateDevice(adapter, deviceType, g_Kernel->GetEngineCfg()->m_mainWnd, behavior,
                                        &m_presentParams, &m_pDevice);
    if (Failed(m_lastResult) || !m_pDevice) {
        m_pDevice = nullptr;
        LogF(LOG_INFO, "error creating device: %s", GetLastErrorName() ? GetLastErrorName() : "");
        return false;
    }
    LogAdapterIdentifier();
    // The caps read earlier described the default adapter before creation. From here on m_caps
    // describes the device itself, which may sit on another adapter or use software vertex
    // processing.
    m_pDevice->GetDeviceCaps(&m_caps);

    // The verdict is held until the end: capabilities are logged and the device state is set up
    // even when it is false, and only then does the caller see a failure.
    const bool supported = ReadCompatibilityFile(kCompatibilityFile);
    LogCapabilities();
    D3DADAPTER_IDENTIFIER9 identifier;
    m_pD3D->GetAdapterIdentifier(D3DADAPTER_DEFAULT, 0, &identifier);
    const uint32_t id = identifier.DeviceId;
    // The two id ranges leave a gap from 0x330 to 0x334. With the matching vendor, 0x322 gives
    // true, 0x330 gives false and 0x335 gives true again.
    m_bNV3x = identifier.VendorId == 0x10DE && ((id >= 0x301 && id <= 0x32F) || (id >= 0x335 && id <= 0x3FF));
    InitDeviceState();
    return supported;
}

void CDevice::LogAdapterIdentifier()
{
    D3DADAPTER_IDENTIFIER9 identifier;
    m_pD3D->GetAdapterIdentifier(D3DADAPTER_DEFAULT, 0, &identifier);
    // The driver version is four 16-bit numbers packed into two halves. A high part of 0x0006000E
    // prints as product 6, version 14.
    const uint32_t high = identifier.DriverVersion.HighPart, low = identifier.DriverVersion.LowPart;
    LogF(LOG_INFO, "Description: %s", identifier.Description);
    LogF(LOG_INFO, "Driver:      %s", identifier.Driver);
    LogF(LOG_INFO, "VendorId:    0x%x", identifier.VendorId);
    LogF(LOG_INFO, "DeviceId:    0x%x", identifier.DeviceId);
    LogF(LOG_INFO, "SubSysId:    0x%x", identifier.SubSysId);
    LogF(LOG_INFO, "Revision:    %u", identifier.Revision);
    LogLine(LOG_INFO, CStr("Driver version info:"));
    LogF(LOG_INFO, "  Product:    %u", high >> 16);
    LogF(LOG_INFO, "  Version:    %u", high & 0xFFFF);
    LogF(LOG_INFO, "  SubVersion: %u", low >> 16);
    LogF(LOG_INFO, "  Build:      %u", low & 0xFFFF);
    LogF(LOG_INFO, "WHQLLevel:    %u", identifier.WHQLLevel);
}

}  // namespace tkx
