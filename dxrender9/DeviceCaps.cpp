// The feature flags derived from the device, their corrections from the compatibility file,
// the capability report and the multisample checks.
#include "dxrender9/CDevice.h"

#include "Core/Assert.h"
#include "Core/Log.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlRead.h"

#include <array>
#include <span>
#include <cstdlib>
#include <cstring>
#include <tuple>

namespace tkx {

namespace {

using cmn::XmlFile;
using cmn::XmlNode;

// Position i here, position i in kQueryNames and the flag FEATURE_QUERY_VCACHE + i all mean the
// same query. The order must therefore match the names table and the run of FEATURE_QUERY_ values;
// an entry inserted in one place only would shift the flags and the report after it.
constexpr D3DQUERYTYPE kFeatureQueries[] = {
    D3DQUERYTYPE_VCACHE,           D3DQUERYTYPE_EVENT,            D3DQUERYTYPE_OCCLUSION,
    D3DQUERYTYPE_TIMESTAMP,        D3DQUERYTYPE_TIMESTAMPDISJOINT, D3DQUERYTYPE_TIMESTAMPFREQ,
    D3DQUERYTYPE_PIPELINETIMINGS,  D3DQUERYTYPE_INTERFACETIMINGS, D3DQUERYTYPE_VERTEXTIMINGS,
    D3DQUERYTYPE_PIXELTIMINGS,     D3DQUERYTYPE_BANDWIDTHTIMINGS, D3DQUERYTYPE_CACHEUTILIZATION,
};
// Labels for the capability report, parallel to kFeatureQueries. The report loops over this
// table's size, so an entry without a partner there would print a flag that was not set from a
// query.
constexpr const char* kQueryNames[] = {"VCACHE",          "EVENT",            "OCCLUSION",     "TIMESTAMP",
                                       "TIMESTAMPDISJOINT", "TIMESTAMPFREQ",  "PIPELINETIMINGS", "INTERFACETIMINGS",
                                       "VERTEXTIMINGS",   "PIXELTIMINGS",     "BANDWIDTHTIMINGS", "CACHEUTILIZATION"};

using DriverVersion = std::array<int, 4>;

// Four dot-separated parts (a fifth is ignored by the conversion of the fourth); false with
// fewer than three dots.
bool ParseDriverVersion(const CStr& text, DriverVersion& version)
{
    // "6.14.10.6693" gives {6, 14, 10, 6693}: atoi stops at each dot and strchr finds where the
    // next part starts. "6.14.10" returns false in the third pass with its first three parts
    // already written, so the output counts only when the result is true.
    const char* part = text.c_str();
    for (int i = 0; i < 3; ++i) {
        version[i] = std::atoi(part);
        part = std::strchr(part, '.');
        if (!part)
            return false;
        ++part;
    }
    version[3] = std::atoi(part);
    return true;
}

// A navigation handle of the document, released with the scope.
class NodeHandle {
public:
    // The node starts empty and is placed later, when the handle is passed as the target of
    // FirstChild or NextSibling. The reference taken here is the one the destructor gives back.
    explicit NodeHandle(XmlFile* document) : m_node(document->CreateNode(cmn::XML_EMPTY)) { m_node->AddRef(); }
    ~NodeHandle() { m_node->Release(); }
    // A copy would share the node without taking its own reference, and the two destructors would
    // release it twice.
    NodeHandle(const NodeHandle&) = delete;
    NodeHandle& operator=(const NodeHandle&) = delete;
    XmlNode* operator->() const { return m_node; }
    XmlNode* get() const { return m_node; }

private:
    XmlNode* m_node;
};

// Whether the driver lies within the entry's bounds. MinDriverVer bounds the version from above
// and MaxDriverVer from below (the file's meaning); versions compare as ordered tuples.
bool DriverMatches(const XmlNode* device, const DriverVersion& driver)
{
    // A bound that is absent or cannot be parsed restricts nothing, because the && chain stops
    // before the comparison. Equality passes both tests. With MinDriverVer "6.14.10.6000", driver
    // 6.14.10.6693 is rejected, since the first three parts tie and 6693 > 6000, while
    // 6.14.10.5000 passes.
    CStr text;
    DriverVersion bound;
    if (ReadXmlString(text, device, "MinDriverVer") && ParseDriverVersion(text, bound) && driver > bound)
        return false;
    if (ReadXmlString(text, device, "MaxDriverVer") && ParseDriverVersion(text, bound) && driver < bound)
        return false;
    return true;
}

const char* TrueFalse(bool value) { return value ? "true" : "false"; }

}  // namespace

// Reports whether instancing can be used and, below shader model 3.0, also switches it on. It
// reads m_caps and writes to the device, so both must be ready before DeriveFeatures calls it.
bool CDevice::EnableInstancing()
{
    if (m_caps.VertexShaderVersion >= VertexShaderVersion(3, 0))
        return true;
    // Below 3.0 the driver announces instancing through a special format code: if the code passes
    // as a surface format, writing the same code to the point size state enables the feature. No
    // point size is meant by that write.
    if (Failed(m_pD3D->CheckDeviceFormat(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, 0, D3DRTYPE_SURFACE,
                                         D3DFMT_INSTANCING_CODE)))
        return false;
    m_pDevice->SetRenderState(D3DRS_POINTSIZE, D3DFMT_INSTANCING_CODE);
    // The write went past the cache, which must not claim the old point size any longer.
    m_renderStateCache[D3DRS_POINTSIZE] = kUnknown;
    return true;
}

// Rebuilds every flag from m_caps, m_depthStencilDesc, m_depthTextureFormat and the live device,
// so those must be current first. Corrections from the compatibility file have to come afterwards,
// as the memset wipes earlier values.
void CDevice::DeriveFeatures()
{
    // The low 16 bits hold the major version in the high byte and the minor in the low byte.
    // 0xFFFE0300 becomes 0x300, which is above 0x2FF and so counts as 3.0; pixel shader 1.4 is
    // 0x104, just above the 0x103 limit.
    const uint32_t vs = m_caps.VertexShaderVersion & 0xFFFF, ps = m_caps.PixelShaderVersion & 0xFFFF;
    bool* f = m_features;
    // The size is taken from the member array, since sizeof f would give only the size of a
    // pointer.
    std::memset(f, 0, sizeof m_features);
    f[FEATURE_VS11] = vs > 0x100;
    f[FEATURE_VS20] = vs > 0x1FF;
    f[FEATURE_VS30] = vs > 0x2FF;
    f[FEATURE_PS11] = ps > 0x100;
    f[FEATURE_PS14] = ps > 0x103;
    f[FEATURE_PS20] = ps > 0x1FF;
    f[FEATURE_PS30] = ps > 0x2FF;
    const D3DFORMAT depth = m_depthStencilDesc.Format;
    f[FEATURE_STENCIL] = depth == D3DFMT_D15S1 || depth == D3DFMT_D24S8 || depth == D3DFMT_D24X4S4;
    f[FEATURE_TWO_SIDED_STENCIL] = f[FEATURE_STENCIL] && (m_caps.StencilCaps & D3DSTENCILCAPS_TWOSIDED);
    f[FEATURE_NONPOW2_CONDITIONAL] = (m_caps.TextureCaps & D3DPTEXTURECAPS_NONPOW2CONDITIONAL) != 0;
    // With a null output pointer CreateQuery only tells whether the query type is supported and
    // creates no object, so nothing needs releasing.
    for (size_t i = 0; i < std::size(kFeatureQueries); ++i)
        f[FEATURE_QUERY_VCACHE + i] = Succeeded(m_pDevice->CreateQuery(kFeatureQueries[i], nullptr));
    f[FEATURE_INSTANCING] = EnableInstancing();
    f[FEATURE_DEPTH_TEXTURES] = m_depthTextureFormat != D3DFMT_UNKNOWN;
}

// Fills the caps, derives the features, then lets the first matching Device entry of the first
// matching Vendor override them. The result is false only when that entry marks the card as
// unsupported; a missing file or no match leaves the derived flags and returns true.
bool CDevice::ReadCompatibilityFile(const char* path)
{
    D3DADAPTER_IDENTIFIER9 identifier;
    m_pD3D->GetAdapterIdentifier(D3DADAPTER_DEFAULT, 0, &identifier);
    const uint32_t high = identifier.DriverVersion.HighPart, low = identifier.DriverVersion.LowPart;
    // Each 32-bit half packs two parts of the version. A high part of 0x0006000E and a low part of
    // 0x000A1A25 unpack to 6.14.10.6693, the same order in which ParseDriverVersion fills its
    // array.
    const DriverVersion driver = {int(high >> 16), int(high & 0xFFFF), int(low >> 16), int(low & 0xFFFF)};

    IDirect3DSurface9* surface = nullptr;
    // GetDepthStencilSurface adds a reference, hence the Release. Without a depth surface
    // m_depthStencilDesc keeps its earlier contents. This and the caps read must precede
    // DeriveFeatures, which uses both.
    if (Succeeded(m_pDevice->GetDepthStencilSurface(&surface)) && surface) {
        surface->GetDesc(&m_depthStencilDesc);
        surface->Release();
    }
    m_pDevice->GetDeviceCaps(&m_caps);
    DeriveFeatures();

    CStr error;
    XmlFile* document = cmn::ReadXmlFile(path, &error);
    if (!document) {
        LogLine(LOG_INFO, CStr("CDevice:: cannot load data\\DeviceCompatible.xml, all features use by default: ") + error);
        return true;
    }
    bool supported = true;
    {
        // The inner block makes the handles release their nodes before the document itself is
        // released below.
        NodeHandle database(document), vendor(document), device(document), property(document);
        bool found = document->FirstChild(database.get(), "Database");
        bool vendorFound = false;
        // The step expression tests vendorFound first, so after a match NextSibling is not called
        // and the handle stays on the matching Vendor, where the Device search starts. A continue
        // still runs the step and so moves on to the next entry.
        for (found = found && database->FirstChild(vendor.get(), "Vendor"); found && !vendorFound;
             found = !vendorFound && vendor->NextSibling(vendor.get(), "Vendor")) {
            uint32_t vendorId = 0;
            if (!ReadXmlHex(vendorId, vendor.get(), "ID")) {
                LogLine(LOG_INFO, CStr("CDevice:: DeviceCompatible.xml: Vendor without ID skipped"));
                continue;
            }
            vendorFound = vendorId == identifier.VendorId;
        }
        bool deviceFound = false;
        for (found = vendorFound && vendor->FirstChild(device.get(), "Device"); found && !deviceFound;
             found = !deviceFound && device->NextSibling(device.get(), "Device")) {
            uint32_t idMin = 0, idMax = 0;
            if (!ReadXmlHex(idMin, device.get(), "IDMin") || !ReadXmlHex(idMax, device.get(), "IDMax")) {
                LogLine(LOG_INFO, CStr("CDevice:: DeviceCompatible.xml: Device without IDMin or IDMax skipped"));
                continue;
            }
            // The ID range includes both ends. An entry with the right ID but an unsuitable driver
            // does not end the search, so several Device entries can cover the same IDs for
            // different driver ranges.
            deviceFound = idMin <= identifier.DeviceId && identifier.DeviceId <= idMax &&
                          DriverMatches(device.get(), driver);
        }
        for (found = deviceFound && device->FirstChild(property.get(), "Property"); found && supported;
             found = property->NextSibling(property.get(), "Property")) {
            CStr name;
            int value = 0;
            ReadXmlString(name, property.get(), "Name");
            ReadXmlInt(value, property.get(), "Value");
            // Matters for NonPow2Conditional, which tests for nonzero: -1 becomes 0 and turns the
            // flag off instead of on.
            if (value < 0)
                value = 0;
            // The value is the version times ten: 20 sets VS11 and VS20 and clears VS30. These
            // assignments replace the derived flags and are not combined with them. MaxPS works
            // the same way, with 14 as an extra step.
            if (name == "MaxVS") {
                m_features[FEATURE_VS11] = value >= 11;
                m_features[FEATURE_VS20] = value >= 20;
                m_features[FEATURE_VS30] = value >= 30;
            } else if (name == "MaxPS") {
                m_features[FEATURE_PS11] = value >= 11;
                m_features[FEATURE_PS14] = value >= 14;
                m_features[FEATURE_PS20] = value >= 20;
                m_features[FEATURE_PS30] = value >= 30;
            } else if (name == "NonPow2Conditional") {
                m_features[FEATURE_NONPOW2_CONDITIONAL] = value != 0;
            } else if (name == "UnsupportedCard") {
                // The property's presence decides, whatever its Value. Clearing supported also
                // ends the loop, so later properties of the entry are not applied.
                LogLine(LOG_INFO, CStr("This videocard is Unsupported"));
                supported = false;
            }
        }
    }
    document->Release();
    return supported;
}

// Prints m_caps and m_features as they stand, so the report shows the file's corrections only if
// ReadCompatibilityFile has run. Features masked through m_maskedFeatures still appear as
// supported.
void CDevice::LogCapabilities()
{
    const D3DCAPS9& c = m_caps;
    const auto flag = [](uint32_t caps, uint32_t bit) { return TrueFalse((caps & bit) != 0); };
    LogF(LOG_INFO, "Texture max size: %ux%u", c.MaxTextureWidth, c.MaxTextureHeight);
    LogF(LOG_INFO, "Guard band: (%.3f,%.3f,%.3f,%.3f)", c.GuardBandLeft, c.GuardBandTop, c.GuardBandRight,
         c.GuardBandBottom);
    LogF(LOG_INFO, "MaxTextureBlendStages: %u", c.MaxTextureBlendStages);
    LogF(LOG_INFO, "MaxSimultaneousTextures: %u", c.MaxSimultaneousTextures);
    LogF(LOG_INFO, "MaxActiveLights: %u", c.MaxActiveLights);
    LogF(LOG_INFO, "MaxUserClipPlanes: %u", c.MaxUserClipPlanes);
    LogF(LOG_INFO, "VertexShaderVersion: 0x%x", c.VertexShaderVersion);
    LogF(LOG_INFO, "PixelShaderVersion: 0x%x", c.PixelShaderVersion);
    LogF(LOG_INFO, "Geometry instancing: %s", m_features[FEATURE_INSTANCING] ? "supported" : "not supported");
    LogF(LOG_INFO, "Depth textures: %s", m_features[FEATURE_DEPTH_TEXTURES] ? "supported" : "not supported");
    LogF(LOG_INFO, "Depth bias supported: %s", (c.RasterCaps & D3DPRASTERCAPS_DEPTHBIAS) ? "yes" : "no");
    LogF(LOG_INFO, "Slope-scale based depth bias supported: %s",
         (c.RasterCaps & D3DPRASTERCAPS_SLOPESCALEDEPTHBIAS) ? "yes" : "no");

    // One report line per capability bit. The member pointer picks the D3DCAPS9 word that holds
    // the bit, so a single table can mix bits from different words, as kMiscFlags does.
    struct FlagLine {
        const char* label;
        uint32_t D3DCAPS9::*field;
        uint32_t bit;
    };
    static constexpr FlagLine kDeviceFlags[] = {
        {"HwRasterization: ", &D3DCAPS9::DevCaps, D3DDEVCAPS_HWRASTERIZATION},
        {"HwTnL: ", &D3DCAPS9::DevCaps, D3DDEVCAPS_HWTRANSFORMANDLIGHT},
        {"PureDevice: ", &D3DCAPS9::DevCaps, D3DDEVCAPS_PUREDEVICE},
        {"CubeMap: ", &D3DCAPS9::TextureCaps, D3DPTEXTURECAPS_CUBEMAP},
        {"VolumeMap: ", &D3DCAPS9::TextureCaps, D3DPTEXTURECAPS_VOLUMEMAP},
    };
    static constexpr FlagLine kAddressFlags[] = {
        {"\twrap: ", &D3DCAPS9::TextureAddressCaps, D3DPTADDRESSCAPS_WRAP},
        {"\tclamp: ", &D3DCAPS9::TextureAddressCaps, D3DPTADDRESSCAPS_CLAMP},
        {"\tborder: ", &D3DCAPS9::TextureAddressCaps, D3DPTADDRESSCAPS_BORDER},
        {"Projective textures: ", &D3DCAPS9::TextureCaps, D3DPTEXTURECAPS_PROJECTED},
    };
    static constexpr FlagLine kMiscFlags[] = {
        {"FullScreenGamma: ", &D3DCAPS9::Caps2, D3DCAPS2_FULLSCREENGAMMA},
        {"COLORWRITEENABLE: ", &D3DCAPS9::PrimitiveMiscCaps, D3DPMISCCAPS_COLORWRITEENABLE},
        {"MASKZ: ", &D3DCAPS9::PrimitiveMiscCaps, D3DPMISCCAPS_MASKZ},
        {"BLENDOP: ", &D3DCAPS9::PrimitiveMiscCaps, D3DPMISCCAPS_BLENDOP},
        {"CLIPPLANESCALEDPOINTS: ", &D3DCAPS9::PrimitiveMiscCaps, D3DPMISCCAPS_CLIPPLANESCALEDPOINTS},
        {"CLIPTLVERTS: ", &D3DCAPS9::PrimitiveMiscCaps, D3DPMISCCAPS_CLIPTLVERTS},
        {"TSSARGTEMP: ", &D3DCAPS9::PrimitiveMiscCaps, D3DPMISCCAPS_TSSARGTEMP},
        {"DIRECTIONALLIGHTS: ", &D3DCAPS9::VertexProcessingCaps, D3DVTXPCAPS_DIRECTIONALLIGHTS},
        {"LOCALVIEWER: ", &D3DCAPS9::VertexProcessingCaps, D3DVTXPCAPS_LOCALVIEWER},
        {"POSITIONALLIGHTS: ", &D3DCAPS9::VertexProcessingCaps, D3DVTXPCAPS_POSITIONALLIGHTS},
        {"TEXGEN:  ", &D3DCAPS9::VertexProcessingCaps, D3DVTXPCAPS_TEXGEN},
        {"TWEENING:  ", &D3DCAPS9::VertexProcessingCaps, D3DVTXPCAPS_TWEENING},
        {"Dp3: ", &D3DCAPS9::TextureOpCaps, D3DTEXOPCAPS_DOTPRODUCT3},
        {"Lerp: ", &D3DCAPS9::TextureOpCaps, D3DTEXOPCAPS_LERP},
    };
    // Taking a span lets one lambda print tables of different lengths; lines come out in table
    // order.
    const auto logFlags = [&](std::span<const FlagLine> lines) {
        for (const FlagLine& line : lines)
            LogF(LOG_INFO, "%s%s", line.label, flag(c.*line.field, line.bit));
    };
    logFlags(kDeviceFlags);
    LogLine(LOG_INFO, CStr("TextureAddressCaps:"));
    logFlags(kAddressFlags);
    LogF(LOG_INFO, "MaxPointSize: %.3f", c.MaxPointSize);
    LogF(LOG_INFO, "MaxPrimitiveCount: %u", c.MaxPrimitiveCount);
    LogF(LOG_INFO, "MaxVertexIndex: %u", c.MaxVertexIndex);
    LogF(LOG_INFO, "MaxStreams: %u", c.MaxStreams);
    LogF(LOG_INFO, "MaxStreamsStride: %u", c.MaxStreamStride);
    LogF(LOG_INFO, "MaxAnisotropy: %u", c.MaxAnisotropy);
    LogF(LOG_INFO, "MaxVertexBlendMatrices: %u", c.MaxVertexBlendMatrices);
    LogF(LOG_INFO, "MaxVertexBlendMatrixIndex: %u", c.MaxVertexBlendMatrixIndex);
    logFlags(kMiscFlags);
    LogF(LOG_INFO, "MaxNpatchTessellationLevel: %.3f", c.MaxNpatchTessellationLevel);
    for (size_t i = 0; i < std::size(kQueryNames); ++i)
        LogF(LOG_INFO, "Query %s support: %s", kQueryNames[i], TrueFalse(m_features[FEATURE_QUERY_VCACHE + i]));
}

// A feature counts only when it is detected and not masked. The mask is kept apart from
// m_features, so applying it loses no detected value. An index out of range answers false.
bool CDevice::GetFeature(int feature)
{
    CheckRenderThread();
    if (!Assert(feature >= 0 && feature < FEATURE_COUNT, "feature >= 0 && feature < FEATURE_COUNT"))
        return false;
    return m_features[feature] && !m_maskedFeatures[feature];
}

// Colour and depth buffers must share a sample type to be used together, so both current formats
// have to support it. The 0 asks about full-screen mode, whatever m_presentParams.Windowed says.
bool CDevice::CheckMultiSampleType(D3DMULTISAMPLE_TYPE type)
{
    CheckRenderThread();
    return Succeeded(m_pD3D->CheckDeviceMultiSampleType(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL,
                                                        m_presentParams.BackBufferFormat, 0, type, nullptr)) &&
           Succeeded(m_pD3D->CheckDeviceMultiSampleType(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL,
                                                        m_presentParams.AutoDepthStencilFormat, 0, type, nullptr));
}

// Unlike CheckMultiSampleType, this takes the formats from the caller and the mode from
// parameters.Windowed, which must be set beforehand. On failure parameters is left unchanged.
bool CDevice::FillMultiSample(D3DFORMAT backBufferFormat, D3DFORMAT depthFormat, D3DMULTISAMPLE_TYPE type,
                              D3DPRESENT_PARAMETERS& parameters)
{
    uint32_t qualityLevels = 0;
    if (Failed(m_pD3D->CheckDeviceMultiSampleType(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, backBufferFormat,
                                                  parameters.Windowed, type, nullptr)) ||
        Failed(m_pD3D->CheckDeviceMultiSampleType(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, depthFormat,
                                                  parameters.Windowed, type, &qualityLevels)))
        return false;
    parameters.MultiSampleType = type;
    // Quality levels are numbered from 0, so a count of 4 from the depth format check gives the
    // highest level, 3. The test for zero keeps the unsigned subtraction from wrapping to a huge
    // value.
    parameters.MultiSampleQuality = qualityLevels ? qualityLevels - 1 : 0;
    return true;
}

}  // namespace tkx
