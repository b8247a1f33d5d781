// The render device's fixed-function draws on the OpenGL backend, checked by their pixels:
// the layer generates their programs from the states the device sets.
#include "Core/math/CMatrix.h"
#include "dxrender9/CDevice.h"
#include "dxrender9/VertexTypes.h"
#include "support/d3d9gl/GlDeviceTest.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

constexpr uint32_t kStageSize = 64;

using testsupport::ScreenVertex;

struct WorldVertex {  // VERTEX_XYZC
    float x, y, z;
    uint32_t color;
};

class DeviceFixedFunctionGlTest : public testsupport::GlDeviceTest {
protected:
    DeviceFixedFunctionGlTest() : GlDeviceTest(int(kStageSize)) {}
    void TearDown() override
    {
        for (tkx::TexHandle& handle : m_textures)
            m_device->ReleaseTexture(handle);
        for (int buffer : {m_vertices, m_worldVertices})
            if (buffer >= 0)
                m_device->ReleaseVertexBuffer(buffer);
        GlDeviceTest::TearDown();
    }
    tkx::TexHandle FlatTexture(uint32_t argb) { return Texture(4, std::vector<uint32_t>(16, argb)); }
    // A square texture of the texels, row 0 first.
    tkx::TexHandle Texture(uint32_t size, const std::vector<uint32_t>& texels)
    {
        tkx::TexHandle handle = -1;
        EXPECT_GE(m_device->CreateTexture(&handle, "$Texels", size, size, 2), 0);
        EXPECT_TRUE(m_device->WriteTexturePixels(handle, size, size, texels.data(), 4, 0));
        m_textures.push_back(handle);
        return handle;
    }
    // A textured screen rectangle through the device's fixed-function draw.
    bool Rectangle(float left, float top, float right, float bottom, uint32_t color = 0xFFFFFFFF)
    {
        if (m_vertices < 0)
            m_device->CreateVertexBuffer(&m_vertices, tkx::VERTEX_XYZWCT1, 4, "quad", 0);
        auto* v = static_cast<ScreenVertex*>(m_device->LockVertexBuffer(m_vertices, 4, 0, 0));
        if (!v)
            return false;
        v[0] = {left, top, 0.5f, 1, color, 0, 0};
        v[1] = {right, top, 0.5f, 1, color, 1, 0};
        v[2] = {right, bottom, 0.5f, 1, color, 1, 1};
        v[3] = {left, bottom, 0.5f, 1, color, 0, 1};
        m_device->UnlockVertexBuffer(m_vertices);
        m_device->SetVertexBuffer(m_vertices);
        return m_device->DrawPrimitive(5, 0, 2);
    }
    // A white world-space quad as a fan of the four corners.
    bool WorldQuad(const WorldVertex (&corners)[4])
    {
        if (m_worldVertices < 0)
            m_device->CreateVertexBuffer(&m_worldVertices, tkx::VERTEX_XYZC, 4, "ground", 0);
        auto* v = static_cast<WorldVertex*>(m_device->LockVertexBuffer(m_worldVertices, 4, 0, 0));
        if (!v)
            return false;
        std::memcpy(v, corners, sizeof corners);
        m_device->UnlockVertexBuffer(m_worldVertices);
        m_device->SetVertexBuffer(m_worldVertices);
        return m_device->DrawPrimitive(5, 0, 2);
    }
    uint32_t Pixel(uint32_t x, uint32_t y) { return ReadBackRgb()[y * kStageSize + x]; }

    std::vector<tkx::TexHandle> m_textures;
    int m_vertices = -1, m_worldVertices = -1;
};

TEST_F(DeviceFixedFunctionGlTest, AlphaTest128DiscardsTexelAlpha127AndKeeps128)
{
    m_device->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000);
    m_device->SetTextureOp(0, 1, 4);
    m_device->SetTextureOp(0, 2, 1);
    ASSERT_EQ(D3D_OK, m_device->PushAndSetAlphaTest(128));
    m_device->SetTexture(0, FlatTexture(0x7FFFFFFF), 0);
    ASSERT_TRUE(Rectangle(0, 0, 32, 64));
    m_device->SetTexture(0, FlatTexture(0x80FFFFFF), 0);
    ASSERT_TRUE(Rectangle(32, 0, 64, 64));
    m_device->PopAlphaTest();
    EXPECT_EQ(0x000000u, Pixel(16, 32));
    EXPECT_EQ(0xFFFFFFu, Pixel(48, 32));
}

// Each combiner mode on stage 1 over four distinct inputs: CURRENT from stage 0's flat texel,
// TEXTURE stage 1's flat texel, DIFFUSE the vertex colour, TFACTOR the texture factor (alpha
// 0x40 for BLENDFACTORALPHA). Expected: Direct3D's formulas on bytes, rounded (ADDSIGNED
// a + b - 0.5, ADDSMOOTH a + b - ab, DOTPRODUCT3 4 (a - 0.5).(b - 0.5) on every channel), cut
// to 0..255.
TEST_F(DeviceFixedFunctionGlTest, CombinerModesOnTheSecondStage)
{
    constexpr uint32_t kCurrent = 0xFF4080C0, kTexel = 0xFF30A060, kDiffuse = 0xFF902050, kFactor = 0x4060E020;
    const struct {
        int mode;
        uint32_t rgb;
    } cases[] = {
        {0, 0x4080C0u},  {1, 0x30A060u},  {2, 0x902050u},  {3, 0x60E020u},  {4, 0x1B141Eu},  {5, 0x36283Cu},
        {6, 0x404030u},  {7, 0xE00070u},  {8, 0x888888u},  {9, 0xC0C0B0u},  {10, 0x4080C0u}, {11, 0xBF7F3Fu},
        {12, 0xD02010u}, {13, 0xFF9F8Fu}, {14, 0xCF5F9Fu}, {15, 0x70FFFFu}, {16, 0x64D0D8u}, {17, 0x0C5048u},
        {18, 0x18A191u}, {19, 0x00A0A0u}, {20, 0x24103Cu}, {21, 0xD0A0FFu}, {22, 0xAC90D4u}, {23, 0x361C0Au},
        {24, 0x349878u}, {25, 0x100060u}, {26, 0x88F0C8u}, {27, 0x128D0Cu}, {28, 0x24FF18u},
    };
    m_device->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000);
    ASSERT_EQ(D3D_OK, m_device->PushAndSetTextureFactor(int32_t(kFactor)));
    m_device->SetTexture(0, FlatTexture(kCurrent), 0);
    m_device->SetTexture(1, FlatTexture(kTexel), 0);
    m_device->SetTexCoordIndex(1, 0, 0);
    m_device->SetTextureOp(0, 1, 1);
    m_device->SetTextureOp(0, 2, 1);
    m_device->SetTextureOp(1, 2, 10);
    // One 8x8 cell per mode, read back together.
    for (const auto& c : cases) {
        m_device->SetTextureOp(1, 1, c.mode);
        const float x = float(c.mode % 8 * 8), y = float(c.mode / 8 * 8);
        ASSERT_TRUE(Rectangle(x, y, x + 8, y + 8, kDiffuse)) << c.mode;
    }
    m_device->PopTextureFactor();
    for (const auto& c : cases) {
        const uint32_t pixel = Pixel(uint32_t(c.mode % 8 * 8 + 4), uint32_t(c.mode / 8 * 8 + 4));
        for (int shift : {16, 8, 0})
            EXPECT_NEAR(double((pixel >> shift) & 0xFF), double((c.rgb >> shift) & 0xFF), 1)
                << "mode " << c.mode << " pixel " << std::hex << pixel;
    }
}

// A ground quad (y = 0, x and z -1..1) seen from above with +z up on screen; planar mapping
// with scales 0.5 from world positions gives u = 0.5 + x / 2, v = 0.5 + z / 2, so each texel
// of a 2x2 texture fills one quadrant: texel row 0 (v < 0.5) at the bottom.
TEST_F(DeviceFixedFunctionGlTest, PlanarXZMappingPutsEachTexelInItsQuadrant)
{
    m_device->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000);
    CMatrix view {}, projection {}, world {};
    view.m11 = 1, view.m23 = -1, view.m32 = 1, view.m43 = 5, view.m44 = 1;  // eye at y 5 looking down
    projection.m11 = projection.m22 = 1, projection.m33 = 0.1f, projection.m44 = 1;
    world.m11 = world.m22 = world.m33 = world.m44 = 1;
    m_device->SetWorldMatrix(&world);
    m_device->SetViewMatrix(&view);
    m_device->SetProjectionMatrix(&projection);
    ASSERT_EQ(D3D_OK, m_device->PushAndSetLighting(false));
    m_device->SetTexture(0, Texture(2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00}), 0);
    m_device->SetTextureOp(0, 1, 1);
    m_device->SetTextureOp(0, 2, 1);
    m_device->SetTexGenPlanarXZ(0, 0.5f, 0.5f, 0, 0, 0, false, 0, 0, 0, 0);
    ASSERT_TRUE(WorldQuad({{-1, 0, -1, 0xFFFFFFFF}, {-1, 0, 1, 0xFFFFFFFF}, {1, 0, 1, 0xFFFFFFFF},
                           {1, 0, -1, 0xFFFFFFFF}}));
    m_device->ResetTexCoords(0);
    m_device->PopLighting();
    EXPECT_EQ(0x0000FFu, Pixel(16, 16));  // x < 0, z > 0: texel (0, 1)
    EXPECT_EQ(0xFFFF00u, Pixel(48, 16));  // texel (1, 1)
    EXPECT_EQ(0xFF0000u, Pixel(16, 48));  // texel (0, 0)
    EXPECT_EQ(0x00FF00u, Pixel(48, 48));  // texel (1, 0)
}

}  // namespace
