// Render targets, depth-stencil surfaces, StretchRect, read-only locks and Reset of the OpenGL
// device, checked by their pixels on a 32x32 back buffer.
#include "platform/d3d9gl/D3DXTexture.h"
#include "platform/d3d9gl/DeviceLoss.h"
#include "support/d3d9gl/LayerDeviceTest.h"
#include "support/d3d9gl/WindowedParameters.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr uint32_t kTargetSize = 32;

// The layout must match D3DFVF_XYZRHW | D3DFVF_DIFFUSE: four floats, then the colour, 20 bytes in
// all. The positions are already in target pixels and skip the transforms.
struct ScreenVertex {
    float x, y, z, rhw;
    uint32_t color;
};

class GlTargetsTest : public testsupport::LayerDeviceTest {
protected:
    GlTargetsTest() : LayerDeviceTest(int(kTargetSize)) {}
    void SetUp() override
    {
        LayerDeviceTest::SetUp();
        if (Ended())
            return;
        // These states let the vertex colour reach the target unchanged: no lighting, no culling
        // whichever way the quad winds, and a first texture stage that passes the diffuse colour
        // on.
        m_device->SetRenderState(D3DRS_LIGHTING, 0);
        m_device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        m_device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
        m_device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
        m_device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &m_backBuffer);
        // GetBackBuffer hands out a reference, so the surface goes on the fixture's release list
        // like the others.
        m_objects.push_back(m_backBuffer);
    }
    // A default-pool render-target texture and its level 0, both released by the fixture.
    IDirect3DSurface9* TargetLevel(uint32_t width, uint32_t height, IDirect3DTexture9** made = nullptr)
    {
        IDirect3DTexture9* texture = nullptr;
        EXPECT_EQ(D3D_OK, m_device->CreateTexture(width, height, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8,
                                                  D3DPOOL_DEFAULT, &texture, nullptr));
        IDirect3DSurface9* level = nullptr;
        if (texture)
            texture->GetSurfaceLevel(0, &level);
        // A caller that asks for the texture takes over its reference and must release it. The
        // level stays on the release list either way.
        if (made) {
            *made = texture;
        } else if (texture) {
            m_objects.push_back(texture);
        }
        if (level)
            m_objects.push_back(level);
        return level;
    }
    // Pixels of a surface through a read-only lock, as 32-bit words.
    static std::vector<uint32_t> Locked(IDirect3DSurface9* surface)
    {
        D3DSURFACE_DESC desc;
        surface->GetDesc(&desc);
        D3DLOCKED_RECT locked;
        std::vector<uint32_t> pixels;
        EXPECT_EQ(D3D_OK, surface->LockRect(&locked, nullptr, D3DLOCK_READONLY));
        // A failed lock gives an empty vector, which is why some tests check the size before
        // indexing.
        if (!locked.pBits)
            return pixels;
        // Pitch is in bytes and may exceed the row's width, so rows are stepped by Pitch / 4
        // words. The result is packed tight: pixel (x, y) sits at y * Width + x.
        for (uint32_t y = 0; y < desc.Height; ++y)
            for (uint32_t x = 0; x < desc.Width; ++x)
                pixels.push_back(static_cast<const uint32_t*>(locked.pBits)[y * (locked.Pitch / 4) + x]);
        surface->UnlockRect();
        return pixels;
    }
    // Draws a square from the top-left corner as a fan of two triangles. Depth z matters only when
    // a depth surface is bound and tested.
    void Rectangle(float size, float z, uint32_t color)
    {
        StreamVertices(std::vector<ScreenVertex>{
            {0, 0, z, 1, color}, {size, 0, z, 1, color}, {size, size, z, 1, color}, {0, size, z, 1, color}});
        ASSERT_EQ(D3D_OK, m_device->SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE));
        ASSERT_EQ(D3D_OK, m_device->DrawPrimitive(D3DPT_TRIANGLEFAN, 0, 2));
    }
    IDirect3DSurface9* m_backBuffer = nullptr;
};

TEST_F(GlTargetsTest, TextureLevelTargetTakesTheViewportAndDrawsWhileTheBackBufferKeepsItsPixels)
{
    ASSERT_EQ(D3D_OK, m_device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FF, 1.0f, 0));
    // Width and height differ from each other and from the back buffer's 32, so a swapped or stale
    // viewport would show.
    IDirect3DSurface9* level = TargetLevel(16, 8);
    ASSERT_TRUE(level);
    ASSERT_EQ(D3D_OK, m_device->SetRenderTarget(0, level));
    D3DVIEWPORT9 viewport;
    m_device->GetViewport(&viewport);
    EXPECT_EQ(16u, viewport.Width);
    EXPECT_EQ(8u, viewport.Height);
    IDirect3DSurface9* current = nullptr;
    ASSERT_EQ(D3D_OK, m_device->GetRenderTarget(0, &current));
    EXPECT_EQ(level, current);
    // GetRenderTarget adds a reference that the test has to give back.
    current->Release();
    // The top-left 4x4 red on green.
    ASSERT_EQ(D3D_OK, m_device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF00FF00, 1.0f, 0));
    // Right and bottom are exclusive, so this covers columns and rows 0 to 3.
    const D3DRECT corner = {0, 0, 4, 4};
    ASSERT_EQ(D3D_OK, m_device->Clear(1, &corner, D3DCLEAR_TARGET, 0xFFFF0000, 1.0f, 0));
    D3DLOCKED_RECT locked;
    // Flags of 0 ask for write access, unlike the read-only lock that Locked takes.
    EXPECT_EQ(D3DERR_INVALIDCALL, level->LockRect(&locked, nullptr, 0)) << "render targets lock for reading only";
    const std::vector<uint32_t> pixels = Locked(level);
    ASSERT_EQ(16u * 8u, pixels.size());
    EXPECT_EQ(0xFFFF0000u, pixels[0]);
    // Pixel (3, 3), at index 51, is the last red one, and index 4 is the first green one to the
    // right of the corner. Red at index 0 also shows that the rows come back top first.
    EXPECT_EQ(0xFFFF0000u, pixels[3 * 16 + 3]);
    EXPECT_EQ(0xFF00FF00u, pixels[4]);
    EXPECT_EQ(0xFF00FF00u, pixels[7 * 16 + 15]);

    // Going back to the back buffer must restore the full viewport, and its pixels must still be
    // the blue cleared before the switch.
    ASSERT_EQ(D3D_OK, m_device->SetRenderTarget(0, m_backBuffer));
    m_device->GetViewport(&viewport);
    EXPECT_EQ(kTargetSize, viewport.Width);
    const std::vector<uint32_t> back = Locked(m_backBuffer);
    ASSERT_EQ(kTargetSize * kTargetSize, back.size());
    EXPECT_EQ(0x0000FFu, back[0] & 0xFFFFFFu);
    // Target 0 can't be unbound, only replaced.
    EXPECT_EQ(D3DERR_INVALIDCALL, m_device->SetRenderTarget(0, nullptr));
}

TEST_F(GlTargetsTest, SurfaceLoadsWriteIntoARenderTargetAndKeepItsOtherTexels)
{
    // The source: the top-left 4x4 red on green, 8x8; the destination 16x8 blue.
    IDirect3DSurface9* source = TargetLevel(8, 8);
    IDirect3DSurface9* destination = TargetLevel(16, 8);
    ASSERT_TRUE(source && destination);
    // Clear works on the bound target, so each surface is bound in turn to get its colours. The
    // back buffer is bound last, so that neither surface is the current target during the load.
    ASSERT_EQ(D3D_OK, m_device->SetRenderTarget(0, source));
    ASSERT_EQ(D3D_OK, m_device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF00FF00, 1.0f, 0));
    const D3DRECT corner = {0, 0, 4, 4};
    ASSERT_EQ(D3D_OK, m_device->Clear(1, &corner, D3DCLEAR_TARGET, 0xFFFF0000, 1.0f, 0));
    ASSERT_EQ(D3D_OK, m_device->SetRenderTarget(0, destination));
    ASSERT_EQ(D3D_OK, m_device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FF, 1.0f, 0));
    ASSERT_EQ(D3D_OK, m_device->SetRenderTarget(0, m_backBuffer));

    // The 8x8 source fills an 8x8 half, so point filtering copies texel for texel without scaling.
    const D3DRECT rightHalf = {8, 0, 16, 8};
    ASSERT_EQ(D3D_OK, D3DXLoadSurfaceFromSurface(destination, nullptr, &rightHalf, source, nullptr, nullptr,
                                                 D3DX_FILTER_POINT, 0));
    const std::vector<uint32_t> copied = Locked(destination), original = Locked(source);
    ASSERT_EQ(16u * 8u, copied.size());
    // The left half must stay blue and the right half must equal the source. For x = 9 and y = 2,
    // index 41 of the copy is compared with index 17 of the source.
    for (uint32_t y = 0; y < 8; ++y)
        for (uint32_t x = 0; x < 16; ++x)
            ASSERT_EQ(x < 8 ? 0xFF0000FFu : original[y * 8 + x - 8], copied[y * 16 + x]) << x << " " << y;
}

TEST_F(GlTargetsTest, DepthSurfacesOfEachKindKeepTheNearerQuad)
{
    struct Case {
        const char* name;
        int kind;  // 0 none, 1 made surface, 2 depth-texture level
        uint32_t expected;
    };
    // The nearer green quad is drawn first and the farther blue one second. Without depth the
    // later blue wins; with either kind of depth surface the blue fails the test and green stays.
    for (const Case& c : {Case{"no depth", 0, 0x0000FFu}, Case{"made surface", 1, 0x00FF00u},
                          Case{"depth texture level", 2, 0x00FF00u}}) {
        SCOPED_TRACE(c.name);
        IDirect3DSurface9* level = TargetLevel(16, 16);
        IDirect3DSurface9* depth = nullptr;
        if (c.kind == 1) {
            ASSERT_EQ(D3D_OK, m_device->CreateDepthStencilSurface(16, 16, D3DFMT_D24S8, D3DMULTISAMPLE_NONE, 0, 1,
                                                                  &depth, nullptr));
        } else if (c.kind == 2) {
            IDirect3DTexture9* texture = nullptr;
            ASSERT_EQ(D3D_OK, m_device->CreateTexture(16, 16, 1, D3DUSAGE_DEPTHSTENCIL, D3DFMT_D24S8,
                                                      D3DPOOL_DEFAULT, &texture, nullptr));
            // The texture and its level are separate references, so both go on the release list.
            m_objects.push_back(texture);
            texture->GetSurfaceLevel(0, &depth);
        }
        if (depth)
            m_objects.push_back(depth);
        ASSERT_EQ(D3D_OK, m_device->SetRenderTarget(0, level));
        // In the first case depth is null, which unbinds any depth surface.
        ASSERT_EQ(D3D_OK, m_device->SetDepthStencilSurface(depth));
        IDirect3DSurface9* current = nullptr;
        // With nothing bound the call reports not found and leaves current null, which then equals
        // the null depth.
        EXPECT_EQ(depth ? D3D_OK : D3DERR_NOTFOUND, m_device->GetDepthStencilSurface(&current));
        EXPECT_EQ(depth, current);
        if (current)
            current->Release();
        // Asking to clear depth and stencil without a depth surface fails the whole call, so the
        // colour is cleared again on its own below.
        EXPECT_EQ(depth ? D3D_OK : D3DERR_INVALIDCALL,
                  m_device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0, 1.0f, 0));
        if (!depth)
            m_device->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0);
        Rectangle(16, 0.2f, 0xFF00FF00);
        Rectangle(16, 0.8f, 0xFF0000FF);
        // Pixel (5, 5) lies well inside both quads, away from their edges.
        EXPECT_EQ(c.expected, Locked(level)[5 * 16 + 5] & 0xFFFFFFu);
        // A bound surface holds the device.
        ASSERT_EQ(D3D_OK, m_device->SetRenderTarget(0, m_backBuffer));
        // Unbinding also gives the next case, or the end of the test, a device without this case's
        // depth surface.
        ASSERT_EQ(D3D_OK, m_device->SetDepthStencilSurface(nullptr));
        m_device->SetStreamSource(0, nullptr, 0, 0);
    }
}

TEST_F(GlTargetsTest, StretchRectCopiesTheBackBufferOntoATextureLevelWithoutFiltering)
{
    ASSERT_EQ(D3D_OK, m_device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FF, 1.0f, 0));
    // Scaled from 32x32 to 16x16, the red quarter becomes columns and rows 0 to 7. The checks sit
    // on both sides of that border, where filtering would mix the colours and a vertical flip
    // would move the red.
    const D3DRECT quarter = {0, 0, 16, 16};
    ASSERT_EQ(D3D_OK, m_device->Clear(1, &quarter, D3DCLEAR_TARGET, 0xFFFF0000, 1.0f, 0));
    IDirect3DSurface9* level = TargetLevel(16, 16);
    ASSERT_EQ(D3D_OK, m_device->StretchRect(m_backBuffer, nullptr, level, nullptr, D3DTEXF_NONE));
    const std::vector<uint32_t> pixels = Locked(level);
    EXPECT_EQ(0xFF0000u, pixels[7 * 16 + 7] & 0xFFFFFFu);
    EXPECT_EQ(0x0000FFu, pixels[7 * 16 + 8] & 0xFFFFFFu);
    EXPECT_EQ(0x0000FFu, pixels[8 * 16 + 7] & 0xFFFFFFu);
    // Source and destination may not be the same surface here.
    EXPECT_EQ(D3DERR_INVALIDCALL, m_device->StretchRect(level, nullptr, level, nullptr, D3DTEXF_NONE));
    // The right edge at 40 lies outside the 32-pixel back buffer.
    const D3DRECT outside = {0, 0, 40, 8};
    EXPECT_EQ(D3DERR_INVALIDCALL, m_device->StretchRect(m_backBuffer, &outside, level, nullptr, D3DTEXF_NONE));
}

TEST_F(GlTargetsTest, ResetIsRefusedWhileADefaultPoolResourceLivesAndResizesTheBackBuffer)
{
    IDirect3DVertexBuffer9* managed = nullptr;
    ASSERT_EQ(D3D_OK, m_device->CreateVertexBuffer(64, 0, 0, D3DPOOL_MANAGED, &managed));
    // This has to go on the list before TargetLevel adds the level, because the pop_back below
    // relies on the level being last.
    m_objects.push_back(managed);
    IDirect3DTexture9* texture = nullptr;
    // Asking for the texture keeps it off the release list, so the test can drop both references
    // itself before the reset.
    IDirect3DSurface9* level = TargetLevel(8, 8, &texture);
    // The level is never unbound by hand. The later Reset must succeed all the same and put the
    // back buffer in its place.
    ASSERT_EQ(D3D_OK, m_device->SetRenderTarget(0, level));
    // 48 and 40 differ from each other and from 32, so a size that was swapped or not updated
    // would show.
    D3DPRESENT_PARAMETERS parameters = testsupport::WindowedParameters(m_window.Handle(), 48, 40);
    // The live default-pool texture blocks the reset. The managed buffer is kept to the end and
    // must not.
    EXPECT_EQ(D3DERR_INVALIDCALL, m_device->Reset(&parameters));
    m_objects.pop_back();  // level
    level->Release();
    texture->Release();

    ASSERT_TRUE(d3d9gl::SimulateDeviceLost(m_device));
    EXPECT_EQ(D3DERR_DEVICELOST, m_device->TestCooperativeLevel());
    EXPECT_EQ(D3DERR_DEVICELOST, m_device->Present(nullptr, nullptr, nullptr, nullptr));
    // While the device is lost even Reset is refused; it works only once the state has moved on to
    // not reset.
    EXPECT_EQ(D3DERR_DEVICELOST, m_device->Reset(&parameters));
    ASSERT_TRUE(d3d9gl::SimulateDeviceResettable(m_device));
    EXPECT_EQ(D3DERR_DEVICENOTRESET, m_device->TestCooperativeLevel());

    // The fixture still holds its back buffer reference here, and the reset is expected to succeed
    // despite it.
    ASSERT_EQ(D3D_OK, m_device->Reset(&parameters));
    EXPECT_EQ(D3D_OK, m_device->TestCooperativeLevel());
    std::vector<uint32_t> argb;
    uint32_t width = 0, height = 0;
    ASSERT_EQ(D3D_OK, m_device->ReadBackBuffer(argb, width, height));
    EXPECT_EQ(48u, width);
    EXPECT_EQ(40u, height);
    D3DVIEWPORT9 viewport;
    // The viewport must follow the new back buffer size without a call to set it.
    m_device->GetViewport(&viewport);
    EXPECT_EQ(48u, viewport.Width);
    EXPECT_EQ(40u, viewport.Height);
    IDirect3DSurface9* current = nullptr;
    ASSERT_EQ(D3D_OK, m_device->GetRenderTarget(0, &current));
    EXPECT_EQ(m_backBuffer, current) << "the back buffer object stays, at the new size";
    current->Release();
    EXPECT_EQ(D3D_OK, m_device->Present(nullptr, nullptr, nullptr, nullptr));
}

}  // namespace
