// Fixture of the layer's fixed-function pixel tests: a 64x64 layer device with lighting off,
// culling off and the target cleared to opaque black, with helpers drawing screen rectangles
// and world geometry, making textures and reading pixels (row 0 = top).
#pragma once
#include "support/d3d9gl/LayerDeviceTest.h"

#include <vector>

namespace testsupport {

class FixedFunctionTest : public LayerDeviceTest {
protected:
    static constexpr uint32_t kSize = 64;
    // Screen-space vertex: x, y in pixels, z, rhw, colour, texture coordinates.
    struct ScreenVertex {
        float x, y, z, rhw;
        uint32_t color;
        float u, v;
    };
    static constexpr uint32_t kScreenFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;
    struct WorldVertex {
        float x, y, z;
        uint32_t color;
    };
    static constexpr uint32_t kWorldFvf = D3DFVF_XYZ | D3DFVF_DIFFUSE;

    FixedFunctionTest() : LayerDeviceTest(int(kSize)) {}
    void SetUp() override
    {
        LayerDeviceTest::SetUp();
        if (Ended())
            return;
        ASSERT_EQ(D3D_OK, m_device->SetRenderState(D3DRS_LIGHTING, 0));
        // The shapes are drawn with either winding.
        ASSERT_EQ(D3D_OK, m_device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE));
        ASSERT_EQ(D3D_OK, m_device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL,
                                          0xFF000000, 1.0f, 0));
    }
    template <typename Vertex> void Draw(const std::vector<Vertex>& vertices, uint32_t fvf, D3DPRIMITIVETYPE type,
                                         uint32_t primitives)
    {
        StreamVertices(vertices);
        ASSERT_EQ(D3D_OK, m_device->SetFVF(fvf));
        ASSERT_EQ(D3D_OK, m_device->DrawPrimitive(type, 0, primitives));
    }
    // A screen rectangle as a fan, texture coordinates 0..1 from the top left.
    void Rectangle(float left, float top, float right, float bottom, uint32_t color)
    {
        Draw(std::vector<ScreenVertex>{{left, top, 0.5f, 1, color, 0, 0},
                                       {right, top, 0.5f, 1, color, 1, 0},
                                       {right, bottom, 0.5f, 1, color, 1, 1},
                                       {left, bottom, 0.5f, 1, color, 0, 1}},
             kScreenFvf, D3DPT_TRIANGLEFAN, 2);
    }
    // A one-level A8R8G8B8 texture of one colour on the stage.
    void FlatTexture(uint32_t argb, uint32_t stage = 0) { Texture(4, std::vector<uint32_t>(16, argb), stage); }
    // A one-level A8R8G8B8 square texture of the texels (row 0 first) on the stage.
    void Texture(uint32_t size, const std::vector<uint32_t>& texels, uint32_t stage = 0)
    {
        IDirect3DTexture9* texture = nullptr;
        ASSERT_EQ(D3D_OK,
                  m_device->CreateTexture(size, size, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr));
        m_objects.push_back(texture);
        D3DLOCKED_RECT locked;
        ASSERT_EQ(D3D_OK, texture->LockRect(0, &locked, nullptr, 0));
        for (uint32_t y = 0; y < size; ++y)
            for (uint32_t x = 0; x < size; ++x)
                static_cast<uint32_t*>(locked.pBits)[y * uint32_t(locked.Pitch / 4) + x] = texels[y * size + x];
        ASSERT_EQ(D3D_OK, texture->UnlockRect(0));
        ASSERT_EQ(D3D_OK, m_device->SetTexture(stage, texture));
    }
    void Stage(uint32_t stage, D3DTEXTUREOP colorOp, uint32_t arg1, uint32_t arg2, D3DTEXTUREOP alphaOp,
               uint32_t alphaArg1, uint32_t alphaArg2)
    {
        m_device->SetTextureStageState(stage, D3DTSS_COLOROP, colorOp);
        m_device->SetTextureStageState(stage, D3DTSS_COLORARG1, arg1);
        m_device->SetTextureStageState(stage, D3DTSS_COLORARG2, arg2);
        m_device->SetTextureStageState(stage, D3DTSS_ALPHAOP, alphaOp);
        m_device->SetTextureStageState(stage, D3DTSS_ALPHAARG1, alphaArg1);
        m_device->SetTextureStageState(stage, D3DTSS_ALPHAARG2, alphaArg2);
    }
    // The colour of a pixel as 0xFFRRGGBB (the back buffer has no alpha).
    uint32_t Pixel(uint32_t x, uint32_t y) { return ReadBack()[y * kSize + x] | 0xFF000000u; }
    // Columns of row y that are not black.
    std::vector<uint32_t> LitColumns(uint32_t y)
    {
        const std::vector<uint32_t> frame = ReadBack();
        std::vector<uint32_t> columns;
        for (uint32_t x = 0; x < kSize; ++x)
            if ((frame[y * kSize + x] & 0xFFFFFFu) != 0)
                columns.push_back(x);
        return columns;
    }
};

}  // namespace testsupport
