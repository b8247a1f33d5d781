// The render device's fixed-function draws on the OpenGL backend, checked by their pixels:
// the layer generates their programs from the states the device sets.
#include "dxrender9/CDevice.h"
#include "dxrender9/VertexTypes.h"
#include "support/d3d9gl/GlDeviceTest.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

constexpr uint32_t kSize = 64;

struct ScreenVertex {  // VERTEX_XYZWCT1
    float x, y, z, rhw;
    uint32_t color;
    float u, v;
};

class DeviceFixedFunctionGlTest : public testsupport::GlDeviceTest {
protected:
    DeviceFixedFunctionGlTest() : GlDeviceTest(int(kSize)) {}
    void TearDown() override
    {
        for (tkx::TexHandle& handle : m_textures)
            m_device->ReleaseTexture(handle);
        if (m_vertices >= 0)
            m_device->ReleaseVertexBuffer(m_vertices);
        GlDeviceTest::TearDown();
    }
    tkx::TexHandle FlatTexture(uint32_t argb)
    {
        tkx::TexHandle handle = -1;
        EXPECT_GE(m_device->CreateTexture(&handle, "$Flat", 4, 4, 2), 0);
        const std::vector<uint32_t> texels(16, argb);
        EXPECT_TRUE(m_device->WriteTexturePixels(handle, 4, 4, texels.data(), 4, 0));
        m_textures.push_back(handle);
        return handle;
    }
    // A textured screen rectangle in white through the device's fixed-function draw.
    bool Rectangle(float left, float top, float right, float bottom)
    {
        if (m_vertices < 0)
            m_device->CreateVertexBuffer(&m_vertices, tkx::VERTEX_XYZWCT1, 4, "quad", 0);
        auto* v = static_cast<ScreenVertex*>(m_device->LockVertexBuffer(m_vertices, 4, 0, 0));
        if (!v)
            return false;
        v[0] = {left, top, 0.5f, 1, 0xFFFFFFFF, 0, 0};
        v[1] = {right, top, 0.5f, 1, 0xFFFFFFFF, 1, 0};
        v[2] = {right, bottom, 0.5f, 1, 0xFFFFFFFF, 1, 1};
        v[3] = {left, bottom, 0.5f, 1, 0xFFFFFFFF, 0, 1};
        m_device->UnlockVertexBuffer(m_vertices);
        m_device->SetVertexBuffer(m_vertices);
        return m_device->DrawPrimitive(5, 0, 2);
    }
    uint32_t Pixel(uint32_t x, uint32_t y)
    {
        std::vector<uint32_t> pixels;
        uint32_t width = 0, height = 0;
        EXPECT_EQ(D3D_OK, m_device->GetD3DDevice()->ReadBackBuffer(pixels, width, height));
        pixels.resize(size_t(kSize) * kSize);
        return pixels[y * kSize + x] & 0xFFFFFF;
    }

    std::vector<tkx::TexHandle> m_textures;
    int m_vertices = -1;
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

}  // namespace
