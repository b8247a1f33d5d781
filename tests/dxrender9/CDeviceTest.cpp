/*
 * Tests how the device picks formats, checks capabilities and reports failures, using an adapter
 * described by data instead of real hardware. A test edits the profile's format claims, caps or
 * failure codes, then brings the device up and inspects its chosen formats, its log lines or the
 * recorded Direct3D calls. The profile has to be changed before bring-up, since that is when the
 * device reads it. Tests that bring up several devices release each one before starting the next.
 */
#include "RecordingDeviceFixture.h"

#include "dxrender9/DeviceNames.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Drops the claims of the given resource type that share at least one usage bit with the argument.
// The test is a bitwise AND, so a usage of 0 removes nothing.
void RemoveClaims(AdapterProfile& profile, D3DRESOURCETYPE type, uint32_t usage)
{
    auto& formats = profile.formats;
    formats.erase(std::remove_if(formats.begin(), formats.end(),
                                 [&](const FormatClaim& claim) { return claim.resourceType == type && (claim.usage & usage); }),
                  formats.end());
}

// Returns the text of the first recorded CreateDevice call, or an empty string when there was
// none. A caller that creates several devices must clear the log between them, or it keeps getting
// the first call.
std::string CreateDeviceCall(const testsupport::CallLog& calls)
{
    for (size_t i = 0; i < calls.Size(); ++i) {
        if (std::strcmp(calls.At(i).name, "CreateDevice") == 0)
            return calls.Text(i);
    }
    return {};
}

TEST_F(RecordingDeviceTest, ReleasingTheLastReferenceDestroysTheDevice)
{
    tkx::IDevice* device = tkx::CreateRenderDevice();
    ASSERT_NE(nullptr, device);
    // A new device starts with no references, so the first AddRef returns 1. Both AddRef and
    // Release return the count after the change.
    EXPECT_EQ(1, device->AddRef());
    EXPECT_EQ(2, device->AddRef());
    EXPECT_EQ(1, device->Release());
    EXPECT_EQ(0, device->OwnerCall(7));
    // The count reaches 0 and the device is gone; the pointer must not be used after this.
    EXPECT_EQ(0, device->Release());
}

TEST_F(RecordingDeviceTest, DefaultProfileChoosesCompressedFormatsAndCreatesTheDevice)
{
    // The capture has to exist before bring-up, or the lines checked at the end would be missed.
    test::LogCapture log;
    ASSERT_TRUE(Bring());
    EXPECT_EQ(D3DFMT_X8R8G8B8, m_device->m_surfaceFormat);
    EXPECT_EQ(D3DFMT_DXT5, m_device->m_rgbaTextureFormat);
    EXPECT_EQ(D3DFMT_A8R8G8B8, m_device->m_rgbaUncompressedTextureFormat);
    EXPECT_EQ(D3DFMT_DXT1, m_device->m_rgbTextureFormat);
    EXPECT_EQ(D3DFMT_R5G6B5, m_device->m_rgbUncompressedTextureFormat);
    EXPECT_EQ(D3DFMT_A8R8G8B8, m_device->m_rtTextureFormat);
    EXPECT_EQ(D3DFMT_R5G6B5, m_device->m_shadowTextureFormat);
    EXPECT_EQ(D3DFMT_D24S8, m_device->m_depthTextureFormat);
    EXPECT_EQ(D3DFMT_D24S8, m_device->m_depthStencilFormat);
    EXPECT_EQ(D3DFMT_D24S8, m_device->m_rtDepthFormat);
    EXPECT_EQ(256u, m_device->GetBackBufferDesc().Width);
    EXPECT_EQ(D3DFMT_X8R8G8B8, m_device->GetBackBufferDesc().Format);
    EXPECT_STREQ("X8R8G8B8", m_device->GetBackBufferFormatName());
    EXPECT_TRUE(Logged(log, "Switching display modes: width = 256, height = 256, fullscreen = 0"));
    EXPECT_TRUE(Logged(log, "Creating or resetting the device"));
    EXPECT_TRUE(Logged(log, "Rgba textures format: DXT5"));
    EXPECT_TRUE(Logged(log, "Stenciling: on"));
}

TEST_F(RecordingDeviceTest, CompressedTextureClassThirtyTwoPicksA8R8G8B8)
{
    // Class 32 replaces the DXT5 that the default settings choose with an uncompressed format.
    auto compressed = Set(CVAR(r_compressedTextures), "32");
    ASSERT_TRUE(Bring());
    EXPECT_EQ(D3DFMT_A8R8G8B8, m_device->m_rgbaTextureFormat);
}

TEST_F(RecordingDeviceTest, WithoutDxtTheRgbaFormatFallsToSixteenBits)
{
    m_profile.formats.erase(std::remove_if(m_profile.formats.begin(), m_profile.formats.end(),
                                           [](const FormatClaim& c) { return c.format == D3DFMT_DXT5 || c.format == D3DFMT_DXT3 || c.format == D3DFMT_DXT1; }),
                            m_profile.formats.end());
    ASSERT_TRUE(Bring());
    // The fallback is the 16-bit format with one alpha bit, even though the default profile also
    // offers A8R8G8B8, as the uncompressed format in the default test shows.
    EXPECT_EQ(D3DFMT_A1R5G5B5, m_device->m_rgbaTextureFormat);
    EXPECT_EQ(D3DFMT_R5G6B5, m_device->m_rgbTextureFormat);
}

TEST_F(RecordingDeviceTest, NoDepthFormatFailsInit3D)
{
    // Only depth surfaces go; a device cannot start without one. Losing depth textures, tested
    // further down, is tolerated.
    RemoveClaims(m_profile, D3DRTYPE_SURFACE, D3DUSAGE_DEPTHSTENCIL);
    test::LogCapture log;
    EXPECT_FALSE(Bring());
    EXPECT_TRUE(Logged(log, "FindDepthFormat failed for 24"));
}

TEST_F(RecordingDeviceTest, NoDepthFormatMatchingTheRenderTargetGivesD16Silently)
{
    // Each depth format is declared incompatible with an A8R8G8B8 render target only. The back
    // buffer is X8R8G8B8, so its own depth format stays D24S8.
    for (D3DFORMAT depth : {D3DFMT_D24S8, D3DFMT_D24X8, D3DFMT_D16})
        m_profile.depthMismatches.push_back({D3DFMT_A8R8G8B8, depth});
    test::LogCapture log;
    ASSERT_TRUE(Bring());
    // D16 is on the mismatch list as well, so it is a last resort taken without a match, not the
    // result of a successful check.
    EXPECT_EQ(D3DFMT_D16, m_device->m_rtDepthFormat);
    EXPECT_EQ(D3DFMT_D24S8, m_device->m_depthStencilFormat);
    for (const std::string& line : log.texts())
        EXPECT_EQ(std::string::npos, line.find("failed")) << line;
}

TEST_F(RecordingDeviceTest, NoDepthTextureLeavesZeroAndSucceeds)
{
    RemoveClaims(m_profile, D3DRTYPE_TEXTURE, D3DUSAGE_DEPTHSTENCIL);
    ASSERT_TRUE(Bring());
    // D3DFMT_UNKNOWN is 0, and the feature flag turns off with it, so code that wants depth
    // textures can ask the flag.
    EXPECT_EQ(D3DFMT_UNKNOWN, m_device->m_depthTextureFormat);
    EXPECT_FALSE(m_device->GetFeature(tkx::FEATURE_DEPTH_TEXTURES));
}

TEST_F(RecordingDeviceTest, NoSixteenBitRenderTargetFailsTheTextureSearch)
{
    // Render-target textures remain only in the two 32-bit formats, yet bring-up must fail: a
    // 32-bit target does not stand in for a 16-bit one.
    m_profile.formats.erase(std::remove_if(m_profile.formats.begin(), m_profile.formats.end(),
                                           [](const FormatClaim& c) {
                                               return c.resourceType == D3DRTYPE_TEXTURE && (c.usage & D3DUSAGE_RENDERTARGET) &&
                                                      c.format != D3DFMT_A8R8G8B8 && c.format != D3DFMT_X8R8G8B8;
                                           }),
                            m_profile.formats.end());
    // These put the 16-bit formats back as plain textures, with no render-target usage. The
    // ordinary texture searches can still succeed, so the failure comes from the render-target
    // search.
    m_profile.formats.push_back({D3DFMT_A1R5G5B5, D3DRTYPE_TEXTURE, 0});
    m_profile.formats.push_back({D3DFMT_R5G6B5, D3DRTYPE_TEXTURE, 0});
    test::LogCapture log;
    EXPECT_FALSE(Bring());
    EXPECT_TRUE(Logged(log, "FindTextureFormat failed for 1"));
}

TEST_F(RecordingDeviceTest, SurfaceSearchPrefersTheRequestedClass)
{
    // The 16-bit format is listed first. Asking for 32 must therefore skip it, and asking for 24
    // matches neither entry and gives R5G6B5.
    m_profile.displayFormats = {D3DFMT_R5G6B5, D3DFMT_X8R8G8B8};
    NewDevice();
    // Create alone is enough to run the surface search; no display mode has been set at this
    // point.
    ASSERT_TRUE(m_device->Create());
    D3DFORMAT format = D3DFMT_UNKNOWN;
    ASSERT_TRUE(m_device->FindSurfaceFormat(format, 32));
    EXPECT_EQ(D3DFMT_X8R8G8B8, format);
    ASSERT_TRUE(m_device->FindSurfaceFormat(format, 16));
    EXPECT_EQ(D3DFMT_R5G6B5, format);
    ASSERT_TRUE(m_device->FindSurfaceFormat(format, 24));
    EXPECT_EQ(D3DFMT_R5G6B5, format);
    m_profile.displayFormats.clear();
}

TEST_F(RecordingDeviceTest, PixelShaderOneZeroRefusesCreate)
{
    // Just below the required version 1.1. The refusal shows up twice in the log, as the message
    // box text and as a plain line.
    m_profile.caps.PixelShaderVersion = PixelShaderVersion(1, 0);
    test::LogCapture log;
    NewDevice();
    EXPECT_FALSE(m_device->Create());
    EXPECT_TRUE(Logged(log, "MessageBox: error: Cannot initialize 3d: this application requires Pixel Shader 1.1 or greater"));
    EXPECT_TRUE(Logged(log, "Could not initialize 3d: no PS11 support found"));
}

TEST_F(RecordingDeviceTest, PowerOfTwoTexturesOnlyRefuseCreate)
{
    // Both bits matter: with the POW2 bit set, the conditional bit would still promise limited
    // support for other sizes, so it has to be cleared for the adapter to be refused.
    m_profile.caps.TextureCaps = (m_profile.caps.TextureCaps | D3DPTEXTURECAPS_POW2) & ~D3DPTEXTURECAPS_NONPOW2CONDITIONAL;
    test::LogCapture log;
    NewDevice();
    EXPECT_FALSE(m_device->Create());
    EXPECT_TRUE(Logged(log, "MessageBox: error: Cannot initialize 3d: requires some non pow2 textures "));
    EXPECT_TRUE(Logged(log, "Could not initialize 3d: no D3DPTEXTURECAPS_NONPOW2CONDITIONAL support found"));
}

TEST_F(RecordingDeviceTest, EffectPoolFailureIsLoggedAndNotFatal)
{
    m_profile.failures.createEffectPool = E_OUTOFMEMORY;
    test::LogCapture log;
    EXPECT_TRUE(Bring());
    EXPECT_TRUE(Logged(log, "Failed to create global fx pool!"));
}

TEST_F(RecordingDeviceTest, MissingDirect3DAndCapsFailures)
{
    m_profile.failures.direct3DCreate = true;
    test::LogCapture log;
    NewDevice();
    EXPECT_FALSE(m_device->Create());
    EXPECT_TRUE(Logged(log, "Error: couldn't create device, D3D_SDK_VERSION = 32"));
    m_device->Release();

    // The first failure is switched off because it would stop Create before the caps are ever
    // read.
    m_profile.failures.direct3DCreate = false;
    m_profile.failures.getDeviceCaps = D3DERR_NOTAVAILABLE;
    NewDevice();
    EXPECT_FALSE(m_device->Create());
    // The result is printed as bare lowercase hex, while GetLastErrorName gives the same code by
    // name.
    EXPECT_TRUE(Logged(log, "Could not get device caps for the default device, hr = 8876086a"));
    EXPECT_STREQ("D3DERR_NOTAVAILABLE", m_device->GetLastErrorName());
}

TEST_F(RecordingDeviceTest, CreateDeviceFailureIsLoggedWithTheResultName)
{
    m_profile.failures.createDevice = D3DERR_OUTOFVIDEOMEMORY;
    test::LogCapture log;
    EXPECT_FALSE(Bring());
    // One failed call leaves two lines with the same result name, and both are expected.
    EXPECT_TRUE(Logged(log, "error creating device: D3DERR_OUTOFVIDEOMEMORY"));
    EXPECT_TRUE(Logged(log, "Reset or CreateDevice error: D3DERR_OUTOFVIDEOMEMORY"));
}

// One row of the behaviour table: the r_behavior text, what the adapter can do, and the flags that
// must reach CreateDevice. In Direct3D 9 these are 16 for a pure device, 32 for software, 64 for
// hardware and 128 for mixed vertex processing.
struct BehaviorCase {
    const char* requested;
    bool hardwareTransform;
    bool pureDevice;
    uint32_t confirmed;
};

TEST_F(RecordingDeviceTest, BehaviorFlagsFollowTheAdapter)
{
    // Without hardware transform every request ends as 32. With it, a pure request on an adapter
    // lacking that capability drops to plain hardware: 80 becomes 64, and 144 (128 + 16) also
    // becomes 64, not 128. A lone 16 names no vertex processing and becomes 32.
    const BehaviorCase cases[] = {
        {"64", true, false, 64},   {"64", false, false, 32},  {"128", true, true, 128}, {"128", false, true, 32},
        {"80", true, true, 80},    {"80", true, false, 64},   {"80", false, false, 32}, {"144", true, true, 144},
        {"144", true, false, 64},  {"144", false, true, 32},  {"32", true, true, 32},   {"16", true, true, 32},
    };
    for (const BehaviorCase& c : cases) {
        m_profile.caps.DevCaps = D3DDEVCAPS_HWRASTERIZATION | (c.hardwareTransform ? D3DDEVCAPS_HWTRANSFORMANDLIGHT : 0) |
                                 (c.pureDevice ? D3DDEVCAPS_PUREDEVICE : 0);
        auto behavior = Set(CVAR(r_behavior), c.requested);
        // Removes the previous row's CreateDevice, which CreateDeviceCall would otherwise return.
        Calls().Clear();
        test::LogCapture log;
        ASSERT_TRUE(Bring());
        EXPECT_TRUE(Logged(log, std::string("Given device behavior: ") + c.requested));
        EXPECT_TRUE(Logged(log, "Confirmed device behavior: " + std::to_string(c.confirmed))) << c.requested;
        // The call log writes the window handle as a decimal number, so the expected text is built
        // the same way.
        const std::string window = std::to_string(reinterpret_cast<uintptr_t>(tkx::g_Kernel->GetEngineCfg()->m_mainWnd));
        EXPECT_EQ("CreateDevice(0,1," + window + "," + std::to_string(c.confirmed) + ")", CreateDeviceCall(Calls()));
        m_device->Release();
        m_device = nullptr;
    }
}

TEST_F(RecordingDeviceTest, PerformanceHudAdapterIsTakenWithTheReferenceType)
{
    D3DADAPTER_IDENTIFIER9 hud = m_profile.adapters[0];
    std::strcpy(hud.Description, "NVIDIA NVPerfHUD");
    // Appended behind the ordinary adapter, so it gets index 1.
    m_profile.adapters.push_back(hud);
    test::LogCapture log;
    ASSERT_TRUE(Bring());
    EXPECT_TRUE(Logged(log, "NVIDIA NVPerfHUD detected!!!"));
    // Position 0 means the text begins with adapter 1 and device type 2, the reference type;
    // window and flags are left open. If no device was created, the empty text does not match.
    EXPECT_EQ(0u, CreateDeviceCall(Calls()).find("CreateDevice(1,2,"));
}

TEST_F(RecordingDeviceTest, AdapterIdentifierIsLogged)
{
    D3DADAPTER_IDENTIFIER9& adapter = m_profile.adapters[0];
    // Each half packs two 16-bit numbers, high word first. The four parts 6, 14, 10 and 6000 come
    // out below as product, version, subversion and build.
    adapter.DriverVersion.HighPart = 6u << 16 | 14;
    adapter.DriverVersion.LowPart = 10u << 16 | 6000;
    adapter.WHQLLevel = 1;
    test::LogCapture log;
    ASSERT_TRUE(Bring());
    const std::vector<std::string> expected = {
        "Description: Direct3D-9-shaped GL layer", "Driver:      d3d9gl", "VendorId:    0x1234",
        "DeviceId:    0x5678", "SubSysId:    0x0", "Revision:    0", "Driver version info:", "  Product:    6",
        "  Version:    14", "  SubVersion: 10", "  Build:      6000", "WHQLLevel:    1"};
    // Compares the block as a whole, so order and column spacing count as well.
    EXPECT_EQ(expected, LinesFrom(log, expected.front(), expected.size()));
}

TEST_F(RecordingDeviceTest, NV3xIsTwoDeviceRangesOfOneVendor)
{
    struct Case {
        uint32_t vendor, device;
        bool nv3x;
    };
    // The rows probe both ends of the ranges 0x301 to 0x32F and 0x335 to 0x3FF, with the
    // neighbours 0x300, 0x330, 0x334 and 0x400 outside. The last row repeats a matching device
    // number under another vendor, which must not count.
    const Case cases[] = {{0x10DE, 0x301, true},  {0x10DE, 0x32F, true},  {0x10DE, 0x335, true},
                          {0x10DE, 0x3FF, true},  {0x10DE, 0x330, false}, {0x10DE, 0x334, false},
                          {0x10DE, 0x300, false}, {0x10DE, 0x400, false}, {0x1002, 0x301, false}};
    for (const Case& c : cases) {
        m_profile.adapters[0].VendorId = c.vendor;
        m_profile.adapters[0].DeviceId = c.device;
        ASSERT_TRUE(Bring());
        EXPECT_EQ(c.nv3x, m_device->IsNV3x()) << std::hex << c.vendor << " " << c.device;
        m_device->Release();
        m_device = nullptr;
    }
}

TEST(DeviceNames, FormatAndResultTables)
{
    EXPECT_STREQ("A8R8G8B8", tkx::GetFormatName(D3DFMT_A8R8G8B8));
    EXPECT_STREQ("D16_LOCKABLE", tkx::GetFormatName(D3DFMT_D16_LOCKABLE));
    EXPECT_STREQ("DXT5", tkx::GetFormatName(D3DFMT_DXT5));
    EXPECT_STREQ("UYVY", tkx::GetFormatName(D3DFMT_UYVY));
    // A valid format that the table does not list gives the text "unknown" rather than null, so
    // the result can be printed directly. The result table does the same for
    // D3DERR_DEVICENOTRESET.
    EXPECT_STREQ("unknown", tkx::GetFormatName(D3DFMT_A16B16G16R16F));
    EXPECT_STREQ("D3D_OK", tkx::GetResultName(D3D_OK));
    EXPECT_STREQ("D3DERR_DEVICELOST", tkx::GetResultName(D3DERR_DEVICELOST));
    EXPECT_STREQ("D3DXERR_INVALIDDATA", tkx::GetResultName(D3DXERR_INVALIDDATA));
    EXPECT_STREQ("E_OUTOFMEMORY", tkx::GetResultName(E_OUTOFMEMORY));
    EXPECT_STREQ("unknown", tkx::GetResultName(D3DERR_DEVICENOTRESET));
}

TEST_F(RecordingDeviceTest, LastErrorNameIsNullAfterSuccessAndBitsFollowTheFormat)
{
    ASSERT_TRUE(Bring());
    // Null means the last call succeeded; callers must check before printing it.
    EXPECT_EQ(nullptr, m_device->GetLastErrorName());
    int bits = -1;
    EXPECT_STREQ("X8R8G8B8", m_device->GetBackBufferFormatName(&bits));
    // The unused X byte counts towards the 32 bits. The bits argument is optional, as the call
    // without it in the default-profile test shows.
    EXPECT_EQ(32, bits);
}

}  // namespace
