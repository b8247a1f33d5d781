/*
 * Checks which features the device reports, how a compatibility database changes them, and what
 * the capability report logs. Tests edit the adapter profile first, then bring a device up,
 * optionally read a database, and query features or captured log lines. The device takes its view
 * of the adapter at bring-up, so a test that changes the profile afterwards must release the
 * device and clear the pointer before starting again. Within a database, vendor, device range and
 * driver bounds select an entry, whose properties then override the detected features.
 */
#include "RecordingDeviceFixture.h"

#include "Core/file/FileServer.h"
#include "support/TempFolder.h"

#include <fstream>
#include <string>
#include <unistd.h>

namespace {

class DeviceCapsTest : public RecordingDeviceTest {
protected:
    // The default adapter is 10de:0042, which falls in the vendor section that ReadDatabase fills.
    // It is set in the constructor, so a test body can still change it before calling Bring.
    DeviceCapsTest()
    {
        D3DADAPTER_IDENTIFIER9& adapter = m_profile.adapters[0];
        adapter.VendorId = 0x10DE;
        adapter.DeviceId = 0x0042;
        SetDriver(6, 14, 10, 6000);
    }
    void SetDriver(uint32_t product, uint32_t version, uint32_t subVersion, uint32_t build)
    {
        // Each half packs two 16-bit numbers, the first in the upper bits: 6.14 becomes 0x0006000E
        // and 10.6000 becomes 0x000A1770.
        m_profile.adapters[0].DriverVersion.HighPart = product << 16 | version;
        m_profile.adapters[0].DriverVersion.LowPart = subVersion << 16 | build;
    }
    // Writes a Database with one vendor 10de and the given Device elements, brings a device up
    // and reads the file; the result of the read.
    bool ReadDatabase(const std::string& devices)
    {
        const std::string path = m_folder / "DeviceCompatible.xml";
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before it is read. The leading 1002 section marks its whole ID range as
        // unsupported, so a reader that ignored the vendor would fail the tests that expect
        // success.
        std::ofstream(path) << "<Database>\n<Vendor ID=\"1002\"><Device IDMin=\"0\" IDMax=\"ffff\">"
                               "<Property Name=\"UnsupportedCard\" Value=\"1\"/></Device></Vendor>\n"
                               "<Vendor ID=\"10de\">\n" << devices << "</Vendor>\n</Database>\n";
        // An existing device is reused, so profile changes made since its bring-up have no effect
        // here. A false result can also mean that bring-up itself failed.
        if (!m_device && !Bring())
            return false;
        return m_device->ReadCompatibilityFile(path.c_str());
    }
    bool Feature(tkx::DeviceFeature feature) { return m_device->GetFeature(feature); }

    test::TempFolder m_folder;
};

TEST_F(DeviceCapsTest, FeaturesComeFromTheCapabilities)
{
    ASSERT_TRUE(Bring());
    // Streaming the enum value into the message shows which feature failed, since the whole list
    // shares one expectation.
    for (tkx::DeviceFeature on : {tkx::FEATURE_VS11, tkx::FEATURE_VS20, tkx::FEATURE_VS30, tkx::FEATURE_PS11,
                                  tkx::FEATURE_PS14, tkx::FEATURE_PS20, tkx::FEATURE_PS30, tkx::FEATURE_STENCIL,
                                  tkx::FEATURE_TWO_SIDED_STENCIL, tkx::FEATURE_NONPOW2_CONDITIONAL,
                                  tkx::FEATURE_QUERY_EVENT, tkx::FEATURE_QUERY_OCCLUSION, tkx::FEATURE_QUERY_TIMESTAMP,
                                  tkx::FEATURE_QUERY_TIMESTAMPDISJOINT, tkx::FEATURE_QUERY_TIMESTAMPFREQ,
                                  tkx::FEATURE_INSTANCING, tkx::FEATURE_DEPTH_TEXTURES})
        EXPECT_TRUE(Feature(on)) << on;
    for (tkx::DeviceFeature off : {tkx::FEATURE_RESERVED4, tkx::FEATURE_RESERVED10, tkx::FEATURE_RESERVED11,
                                   tkx::FEATURE_QUERY_VCACHE, tkx::FEATURE_QUERY_PIPELINETIMINGS,
                                   tkx::FEATURE_QUERY_CACHEUTILIZATION})
        EXPECT_FALSE(Feature(off)) << off;
}

TEST_F(DeviceCapsTest, FeatureOutsideTheTableAssertsAndIsFalse)
{
    ASSERT_TRUE(Bring());
    test::AssertRecorder asserts;
    EXPECT_FALSE(Feature(tkx::DeviceFeature(27)));
    // The negative value needs its own check, because a signed comparison against the upper end
    // alone would let it through to the table.
    EXPECT_FALSE(Feature(tkx::DeviceFeature(-1)));
    EXPECT_EQ(2u, asserts.texts().size());
}

TEST_F(DeviceCapsTest, AMaskedFeatureIsAnsweredFalseUntilItIsUnmasked)
{
    ASSERT_TRUE(Bring());
    m_device->MaskFeature(tkx::FEATURE_INSTANCING, true);
    // Masks outside the table must not disturb a valid one; the later check of FEATURE_VS30 would
    // notice if everything were masked.
    m_device->MaskFeature(tkx::DeviceFeature(-1), true);
    m_device->MaskFeature(tkx::FEATURE_COUNT, true);
    EXPECT_FALSE(Feature(tkx::FEATURE_INSTANCING));
    EXPECT_TRUE(Feature(tkx::FEATURE_VS30));
    // The mask lies over the detected value instead of replacing it, so removing the mask brings
    // the old answer back.
    m_device->MaskFeature(tkx::FEATURE_INSTANCING, false);
    EXPECT_TRUE(Feature(tkx::FEATURE_INSTANCING));
}

TEST_F(DeviceCapsTest, VertexShaderTwoProbesInstancingAndForgetsThePointSize)
{
    // At shader version 2.0 instancing is not taken from the version. It is found by asking
    // whether the special format code is accepted as a surface format, and then switched on by
    // writing that code to the point size state, number 154.
    m_profile.caps.VertexShaderVersion = VertexShaderVersion(2, 0);
    m_profile.formats.push_back({D3DFMT_INSTANCING_CODE, D3DRTYPE_SURFACE, 0});
    ASSERT_TRUE(Bring());
    EXPECT_TRUE(Feature(tkx::FEATURE_INSTANCING));
    const std::vector<std::string> calls = Calls().Texts();
    EXPECT_NE(calls.end(), std::find(calls.begin(), calls.end(), "SetRenderState(154," + std::to_string(D3DFMT_INSTANCING_CODE) + ")"));
    Calls().Clear();
    m_device->EnableInstancing();
    // The point size state has just carried the instancing code instead of a size. Its cached
    // value must become unknown, or a later request equal to the old cached size would be dropped
    // as redundant.
    EXPECT_EQ(tkx::CDevice::kUnknown, m_device->GetCachedRenderState(D3DRS_POINTSIZE));
    m_device->SetRenderState(D3DRS_POINTSIZE, 0x3F800000);
    // One call is the instancing code from EnableInstancing and the other is the point size 1.0f,
    // which must reach the backend.
    EXPECT_EQ(2u, Calls().Count("SetRenderState"));
}

TEST_F(DeviceCapsTest, MaxPsFourteenLowersPixelShadersTwoAndThree)
{
    // IDs are hexadecimal without a prefix, so 0x42 lies between 40 and 50. Read as decimal, the
    // device would be 66 and miss the range. The value 14 stands for shader model 1.4, which keeps
    // PS11 and PS14 and removes the higher models.
    EXPECT_TRUE(ReadDatabase("<Device IDMin=\"40\" IDMax=\"50\"><Property Name=\"MaxPS\" Value=\"14\"/></Device>"));
    EXPECT_TRUE(Feature(tkx::FEATURE_PS11));
    EXPECT_TRUE(Feature(tkx::FEATURE_PS14));
    EXPECT_FALSE(Feature(tkx::FEATURE_PS20));
    EXPECT_FALSE(Feature(tkx::FEATURE_PS30));
    EXPECT_TRUE(Feature(tkx::FEATURE_VS30));
}

TEST_F(DeviceCapsTest, MaxVsThirtyRaisesVertexShadersOnACardWithout)
{
    // With no vertex shader version reported, the three vertex shader features can come from
    // nothing but the database. MaxVS therefore sets features as well as clearing them.
    m_profile.caps.VertexShaderVersion = 0;
    // Equal bounds match a single device, so both ends of the range are inclusive. The property
    // named Other is not known to the reader and must not make the read fail.
    EXPECT_TRUE(ReadDatabase("<Device IDMin=\"42\" IDMax=\"42\"><Property Name=\"MaxVS\" Value=\"30\"/>"
                             "<Property Name=\"NonPow2Conditional\" Value=\"0\"/><Property Name=\"Other\" Value=\"1\"/></Device>"));
    EXPECT_TRUE(Feature(tkx::FEATURE_VS11));
    EXPECT_TRUE(Feature(tkx::FEATURE_VS20));
    EXPECT_TRUE(Feature(tkx::FEATURE_VS30));
    EXPECT_FALSE(Feature(tkx::FEATURE_NONPOW2_CONDITIONAL));
}

TEST_F(DeviceCapsTest, DriverBoundsCompareVersionsAsTuples)
{
    struct Case {
        const char* bounds;
        uint32_t driver[4];
        bool applies;
    };
    // MinDriverVer bounds the driver from above, MaxDriverVer from below.
    const Case cases[] = {
        {"MinDriverVer=\"6.14.10.9999\"", {6, 14, 10, 6000}, true},
        {"MinDriverVer=\"6.14.10.9999\"", {6, 14, 11, 1000}, false},
        {"MinDriverVer=\"6.14.10.9999\"", {6, 13, 20, 0}, true},
        {"MaxDriverVer=\"6.14.10.0\"", {6, 14, 10, 6000}, true},
        {"MaxDriverVer=\"6.14.10.0\"", {6, 15, 9, 9999}, true},
        {"MaxDriverVer=\"6.14.10.0\"", {6, 14, 9, 9999}, false},
        {"MinDriverVer=\"6.14\"", {7, 0, 0, 0}, true},
        {"MinDriverVer=\"6.14.10.9999.5\"", {6, 14, 10, 9999}, true},
        {"MinDriverVer=\"7.0.0.0\" MaxDriverVer=\"6.0.0.0\"", {6, 14, 10, 6000}, true},
        {"MinDriverVer=\"7.0.0.0\" MaxDriverVer=\"6.0.0.0\"", {5, 14, 10, 6000}, false},
    };
    for (const Case& c : cases) {
        // The driver version has to be set before ReadDatabase, because that call brings the
        // device up.
        SetDriver(c.driver[0], c.driver[1], c.driver[2], c.driver[3]);
        EXPECT_TRUE(ReadDatabase(std::string("<Device IDMin=\"0\" IDMax=\"ff\" ") + c.bounds +
                                 "><Property Name=\"MaxPS\" Value=\"0\"/></Device>"));
        // MaxPS 0 removes every pixel shader model, so a missing PS11 shows that the entry was
        // applied.
        EXPECT_EQ(c.applies, !Feature(tkx::FEATURE_PS11)) << c.bounds << " driver " << c.driver[0] << "."
                                                         << c.driver[1] << "." << c.driver[2] << "." << c.driver[3];
        m_device->Release();
        // Clearing the pointer makes the next ReadDatabase create a device with the next row's
        // driver. Otherwise the features lowered by one row would carry over into the following
        // ones.
        m_device = nullptr;
    }
}

TEST_F(DeviceCapsTest, OnlyTheFirstMatchingDeviceApplies)
{
    // Device 0x42 misses the first range and matches the second. The third matches too, but would
    // remove PS14 if it were applied after the second.
    EXPECT_TRUE(ReadDatabase("<Device IDMin=\"100\" IDMax=\"200\"><Property Name=\"MaxPS\" Value=\"0\"/></Device>"
                             "<Device IDMin=\"0\" IDMax=\"ff\"><Property Name=\"MaxPS\" Value=\"14\"/></Device>"
                             "<Device IDMin=\"0\" IDMax=\"ff\"><Property Name=\"MaxPS\" Value=\"0\"/></Device>"));
    EXPECT_TRUE(Feature(tkx::FEATURE_PS14));
    EXPECT_FALSE(Feature(tkx::FEATURE_PS20));
}

TEST_F(DeviceCapsTest, EntriesWithoutIdsAreSkippedWithALogLine)
{
    test::LogCapture log;
    // The first entry would cover this device if its missing IDMin counted as zero, and the read
    // would then return false. Skipping it must not end the search, so the second entry still
    // lowers the pixel shaders.
    EXPECT_TRUE(ReadDatabase("<Device IDMax=\"ff\"><Property Name=\"UnsupportedCard\"/></Device>"
                             "<Device IDMin=\"0\" IDMax=\"ff\"><Property Name=\"MaxPS\" Value=\"14\"/></Device>"));
    EXPECT_FALSE(Feature(tkx::FEATURE_PS20));
    EXPECT_TRUE(Logged(log, "CDevice:: DeviceCompatible.xml: Device without IDMin or IDMax skipped"));
}

TEST_F(DeviceCapsTest, UnsupportedCardStopsAtOnce)
{
    test::LogCapture log;
    // Properties take effect in file order. MaxPS stands before UnsupportedCard and is applied,
    // while MaxVS stands after it and is never reached, so VS30 stays. UnsupportedCard counts by
    // its presence, even with the value 0.
    EXPECT_FALSE(ReadDatabase("<Device IDMin=\"0\" IDMax=\"ff\"><Property Name=\"MaxPS\" Value=\"14\"/>"
                              "<Property Name=\"UnsupportedCard\" Value=\"0\"/><Property Name=\"MaxVS\" Value=\"0\"/></Device>"));
    EXPECT_TRUE(Logged(log, "This videocard is Unsupported"));
    EXPECT_FALSE(Feature(tkx::FEATURE_PS20));
    EXPECT_TRUE(Feature(tkx::FEATURE_VS30));
}

TEST_F(DeviceCapsTest, OtherVendorOrNoMatchingDeviceChangesNothing)
{
    m_profile.adapters[0].VendorId = 0x8086;
    EXPECT_TRUE(ReadDatabase("<Device IDMin=\"0\" IDMax=\"ffff\"><Property Name=\"MaxPS\" Value=\"0\"/></Device>"));
    EXPECT_TRUE(Feature(tkx::FEATURE_PS30));
    m_device->Release();
    m_device = nullptr;
    m_profile.adapters[0].VendorId = 0x10DE;
    // The range starts at 0x43, one above the device's 0x42, which tests the lower bound at its
    // edge.
    EXPECT_TRUE(ReadDatabase("<Device IDMin=\"43\" IDMax=\"ffff\"><Property Name=\"MaxPS\" Value=\"0\"/></Device>"));
    EXPECT_TRUE(Feature(tkx::FEATURE_PS30));
}

TEST_F(DeviceCapsTest, MissingFileIsLoggedAndAccepted)
{
    ASSERT_TRUE(Bring());
    // The capture starts after bring-up, so the first captured line comes from the read itself.
    test::LogCapture log;
    const std::string path = m_folder / "absent.xml";
    EXPECT_TRUE(m_device->ReadCompatibilityFile(path.c_str()));
    const std::vector<std::string> texts = log.texts();
    ASSERT_FALSE(texts.empty());
    // The message always names the usual data file, while the path actually tried appears in the
    // reason after the colon.
    EXPECT_EQ("CDevice:: cannot load data\\DeviceCompatible.xml, all features use by default: "
              "ReadXmlFile: Cannot open file " + path, texts.front());
}

// The file at its real place, data\DeviceCompatible.xml below the working folder.
TEST_F(DeviceCapsTest, UnsupportedCardFailsCreationAfterTheReportAndTheDefaultState)
{
    std::filesystem::create_directories(m_folder.path() / "data");
    // The vendor ID is in upper case here and in lower case in ReadDatabase; both match, so letter
    // case does not matter.
    std::ofstream(m_folder / "data/DeviceCompatible.xml")
        << "<Database><Vendor ID=\"10DE\"><Device IDMin=\"301\" IDMax=\"301\">"
           "<Property Name=\"UnsupportedCard\" Value=\"1\"/></Device></Vendor></Database>";
    // The working folder belongs to the whole process, so it is saved here and restored before the
    // checks. The later expectations are then free to fail without affecting other tests.
    const std::string previous = std::filesystem::current_path().string();
    std::filesystem::current_path(m_folder.path());
    tkx::g_Kernel->GetFileServer()->AddFile("data\\DeviceCompatible.xml");
    // The ID 0x301 serves two checks: it matches the database entry and is recognised by IsNV3x.
    m_profile.adapters[0].DeviceId = 0x301;
    test::LogCapture log;
    EXPECT_FALSE(Bring());
    tkx::g_Kernel->GetFileServer()->RemoveFile("data\\DeviceCompatible.xml");
    std::filesystem::current_path(previous);

    EXPECT_TRUE(Logged(log, "This videocard is Unsupported"));
    EXPECT_TRUE(Logged(log, "Texture max size: 8192x8192"));
    EXPECT_TRUE(Logged(log, "Reset or CreateDevice error: "));
    // The device object outlives the failed bring-up, so what it had detected and cached can still
    // be queried.
    EXPECT_TRUE(m_device->IsNV3x());
    // The default state ran to its end: the state stacks' cull mode replaced CCW.
    EXPECT_EQ(uint32_t(D3DCULL_NONE), m_device->GetCachedRenderState(D3DRS_CULLMODE));
}

TEST_F(DeviceCapsTest, CapabilityReportOfTheDefaultProfile)
{
    test::LogCapture log;
    ASSERT_TRUE(Bring());
    // Both the order and the exact spacing matter, including the tabs and the double spaces after
    // TEXGEN and TWEENING. The comparison starts at the first expected line, so log lines written
    // before the report do not count.
    const std::vector<std::string> expected = {
        "Texture max size: 8192x8192",
        "Guard band: (-32768.000,-32768.000,32768.000,32768.000)",
        "MaxTextureBlendStages: 8",
        "MaxSimultaneousTextures: 8",
        "MaxActiveLights: 8",
        "MaxUserClipPlanes: 6",
        "VertexShaderVersion: 0xfffe0300",
        "PixelShaderVersion: 0xffff0300",
        "Geometry instancing: supported",
        "Depth textures: supported",
        "Depth bias supported: yes",
        "Slope-scale based depth bias supported: yes",
        "HwRasterization: true",
        "HwTnL: true",
        "PureDevice: true",
        "CubeMap: true",
        "VolumeMap: true",
        "TextureAddressCaps:",
        "\twrap: true",
        "\tclamp: true",
        "\tborder: true",
        "Projective textures: true",
        "MaxPointSize: 64.000",
        "MaxPrimitiveCount: 1048575",
        "MaxVertexIndex: 16777215",
        "MaxStreams: 16",
        "MaxStreamsStride: 255",
        "MaxAnisotropy: 16",
        "MaxVertexBlendMatrices: 0",
        "MaxVertexBlendMatrixIndex: 0",
        "FullScreenGamma: true",
        "COLORWRITEENABLE: true",
        "MASKZ: true",
        "BLENDOP: true",
        "CLIPPLANESCALEDPOINTS: true",
        "CLIPTLVERTS: true",
        "TSSARGTEMP: false",
        "DIRECTIONALLIGHTS: true",
        "LOCALVIEWER: true",
        "POSITIONALLIGHTS: true",
        "TEXGEN:  true",
        "TWEENING:  false",
        "Dp3: true",
        "Lerp: true",
        "MaxNpatchTessellationLevel: 0.000",
        "Query VCACHE support: false",
        "Query EVENT support: true",
        "Query OCCLUSION support: true",
        "Query TIMESTAMP support: true",
        "Query TIMESTAMPDISJOINT support: true",
        "Query TIMESTAMPFREQ support: true",
        "Query PIPELINETIMINGS support: false",
        "Query INTERFACETIMINGS support: false",
        "Query VERTEXTIMINGS support: false",
        "Query PIXELTIMINGS support: false",
        "Query BANDWIDTHTIMINGS support: false",
        "Query CACHEUTILIZATION support: false",
    };
    EXPECT_EQ(expected, LinesFrom(log, expected.front(), expected.size()));
}

TEST_F(DeviceCapsTest, MultiSampleTypesNeedBothFormats)
{
    // Each entry holds a format, a sample type and its number of quality levels. Type 4 has 3
    // levels for the colour format and 2 for the depth format, so 2 are common to both and the
    // highest quality index is 2 - 1 = 1. Type 8 lacks the depth format and is refused.
    m_profile.multiSamples = {{D3DFMT_X8R8G8B8, D3DMULTISAMPLE_TYPE(4), 3}, {D3DFMT_D24S8, D3DMULTISAMPLE_TYPE(4), 2},
                              {D3DFMT_X8R8G8B8, D3DMULTISAMPLE_TYPE(8), 1}};
    // The sample count must be set before Bring, which settles the present parameters.
    auto samples = Set(CVAR(r_multiSamplesNum), "4");
    ASSERT_TRUE(Bring());
    EXPECT_EQ(D3DMULTISAMPLE_TYPE(4), m_device->GetPresentParams().MultiSampleType);
    EXPECT_EQ(1u, m_device->GetPresentParams().MultiSampleQuality);
    EXPECT_TRUE(m_device->CheckMultiSampleType(D3DMULTISAMPLE_TYPE(4)));
    EXPECT_FALSE(m_device->CheckMultiSampleType(D3DMULTISAMPLE_TYPE(8)));
    // No multisampling is accepted although the profile has no entry for it.
    EXPECT_TRUE(m_device->CheckMultiSampleType(D3DMULTISAMPLE_NONE));
}

}  // namespace

namespace {

TEST_F(DeviceCapsTest, DemoDatabaseParsesAndMatchesOnlyItsPlaceholderVendor)
{
    const char* source = std::getenv("SKIDRAIL_SOURCE_DIR");
    // This must be a fatal check, since building a string from a null pointer is undefined.
    ASSERT_NE(nullptr, source);
    const std::string path = std::string(source) + "/data/DeviceCompatible.xml";
    ASSERT_TRUE(Bring());
    test::LogCapture log;
    EXPECT_TRUE(m_device->ReadCompatibilityFile(path.c_str()));
    // The default vendor has no section that matches, so the read leaves the features alone, and a
    // well-formed file logs nothing.
    EXPECT_TRUE(log.texts().empty());
    EXPECT_TRUE(Feature(tkx::FEATURE_PS30));
    m_device->Release();
    m_device = nullptr;

    m_profile.adapters[0].VendorId = 0xFFFF;
    // With the capability bit removed, the conditional non-power-of-two feature expected below has
    // to come from the database.
    m_profile.caps.TextureCaps &= ~D3DPTEXTURECAPS_NONPOW2CONDITIONAL;
    ASSERT_TRUE(Bring());
    EXPECT_TRUE(m_device->ReadCompatibilityFile(path.c_str()));
    EXPECT_TRUE(Feature(tkx::FEATURE_PS20));
    EXPECT_FALSE(Feature(tkx::FEATURE_PS30));
    EXPECT_TRUE(Feature(tkx::FEATURE_NONPOW2_CONDITIONAL));
}

}  // namespace
