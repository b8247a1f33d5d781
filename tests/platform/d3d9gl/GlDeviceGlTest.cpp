/*
 * Checks what the device answers and keeps outside of draws: adapter and surface descriptions,
 * clears, presenting, stored fixed-function state and the cursor. The tests take m_direct3D and
 * m_device from the shared fixture, built here with a 64-pixel window. Colour results are judged
 * through ReadBack, whose pixels are indexed as row * kWindowSize + column. The other tests set
 * values and read them back, or expect D3DERR_INVALIDCALL for arguments just outside the accepted
 * range.
 */
#include "platform/d3d9gl/D3D9Interfaces.h"
#include "support/d3d9gl/LayerDeviceTest.h"

#include <gtest/gtest.h>

namespace {

constexpr uint32_t kWindowSize = 64;

class GlDeviceTest : public testsupport::LayerDeviceTest {
protected:
    GlDeviceTest() : LayerDeviceTest(int(kWindowSize)) {}
};

TEST_F(GlDeviceTest, AdapterNamesTheGlRendererAndDesktopMode)
{
    D3DADAPTER_IDENTIFIER9 identifier;
    ASSERT_EQ(D3D_OK, m_direct3D->GetAdapterIdentifier(0, 0, &identifier));
    EXPECT_STRNE("", identifier.Description);
    D3DDISPLAYMODE mode;
    ASSERT_EQ(D3D_OK, m_direct3D->GetAdapterDisplayMode(0, &mode));
    EXPECT_EQ(D3DFMT_X8R8G8B8, mode.Format);
    EXPECT_GT(mode.Width, 0u);
}

TEST_F(GlDeviceTest, BackBufferAndDepthSurfacesDescribeThePresentationParameters)
{
    IDirect3DSurface9* surface = nullptr;
    ASSERT_EQ(D3D_OK, m_device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &surface));
    D3DSURFACE_DESC desc;
    surface->GetDesc(&desc);
    surface->Release();
    EXPECT_EQ(D3DFMT_X8R8G8B8, desc.Format);
    EXPECT_EQ(kWindowSize, desc.Width);
    ASSERT_EQ(D3D_OK, m_device->GetDepthStencilSurface(&surface));
    surface->GetDesc(&desc);
    surface->Release();
    EXPECT_EQ(D3DFMT_D24S8, desc.Format);
}

TEST_F(GlDeviceTest, ClearFillsTheViewportOnlyAndRowZeroIsTheTop)
{
    // Black goes over the whole target first, because Clear is limited to the viewport and the
    // small one is set next.
    ASSERT_EQ(D3D_OK, m_device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0));
    const D3DVIEWPORT9 topLeft = {0, 0, 16, 8, 0.0f, 1.0f};
    ASSERT_EQ(D3D_OK, m_device->SetViewport(&topLeft));
    ASSERT_EQ(D3D_OK, m_device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF20A040, 1.0f, 0));
    const std::vector<uint32_t> pixels = ReadBack();
    EXPECT_EQ(0xFF20A040u, pixels[0]);
    // With a 16x8 viewport, row 7 column 15 is the last pixel inside; row 8 column 0 and row 0
    // column 16 are the first ones outside.
    EXPECT_EQ(0xFF20A040u, pixels[7 * kWindowSize + 15]);
    EXPECT_EQ(0xFF000000u, pixels[8 * kWindowSize]);
    EXPECT_EQ(0xFF000000u, pixels[16]);
}

TEST_F(GlDeviceTest, PresentKeepsTheBackBuffer)
{
    ASSERT_EQ(D3D_OK, m_device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF405060, 1.0f, 0));
    EXPECT_EQ(D3D_OK, m_device->Present(nullptr, nullptr, nullptr, nullptr));
    // A depth-only clear must leave colour alone, so the colour argument 0 may not show up in the
    // pixel read below.
    EXPECT_EQ(D3D_OK, m_device->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 1.0f, 0));
    EXPECT_EQ(0xFF405060u, ReadBack()[0]);
}

TEST_F(GlDeviceTest, ClearIgnoresTheStoredWriteMasks)
{
    // OpenGL's own clear obeys the colour mask while Direct3D's does not, so a mask of 0 must not
    // stop the fill.
    m_device->SetRenderState(D3DRS_COLORWRITEENABLE, 0);
    ASSERT_EQ(D3D_OK, m_device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0xFF123456,
                                      1.0f, 0));
    EXPECT_EQ(0xFF123456u, ReadBack()[kWindowSize * kWindowSize / 2]);
}

TEST_F(GlDeviceTest, TransformsClipPlanesAndNPatchModeAreKept)
{
    // Zeroed first, so the 1 found at [3][3] can only come from the device's initial world matrix.
    D3DMATRIX matrix {};
    EXPECT_EQ(D3D_OK, m_device->GetTransform(D3DTS_WORLD, &matrix));
    EXPECT_EQ(1.0f, matrix.m[3][3]);
    for (D3DTRANSFORMSTATETYPE state : {D3DTS_WORLD, D3DTS_VIEW, D3DTS_PROJECTION, D3DTS_TEXTURE0, D3DTS_TEXTURE7}) {
        D3DMATRIX sent {};
        // The state's own number marks its matrix. All are written before the first is read, so
        // two states sharing a slot would show the later number.
        sent.m[3][0] = float(state);
        ASSERT_EQ(D3D_OK, m_device->SetTransform(state, &sent));
    }
    for (D3DTRANSFORMSTATETYPE state : {D3DTS_WORLD, D3DTS_VIEW, D3DTS_PROJECTION, D3DTS_TEXTURE0, D3DTS_TEXTURE7}) {
        ASSERT_EQ(D3D_OK, m_device->GetTransform(state, &matrix));
        EXPECT_EQ(float(state), matrix.m[3][0]);
    }
    // One past the last texture matrix, and then the second world matrix (D3DTS_WORLD is 256):
    // both are refused.
    EXPECT_EQ(D3DERR_INVALIDCALL, m_device->SetTransform(D3DTRANSFORMSTATETYPE(D3DTS_TEXTURE7 + 1), &matrix));
    EXPECT_EQ(D3DERR_INVALIDCALL, m_device->SetTransform(D3DTRANSFORMSTATETYPE(257), &matrix));

    const float plane[4] = {0, 1, 0, -5};
    float kept[4] = {};
    // Six planes exist, so index 5 is the last one kept and 6 is refused.
    ASSERT_EQ(D3D_OK, m_device->SetClipPlane(5, plane));
    ASSERT_EQ(D3D_OK, m_device->GetClipPlane(5, kept));
    EXPECT_EQ(-5.0f, kept[3]);
    EXPECT_EQ(D3DERR_INVALIDCALL, m_device->SetClipPlane(6, plane));
    EXPECT_EQ(D3D_OK, m_device->SetNPatchMode(4.0f));
}

TEST_F(GlDeviceTest, CursorImagesAreArgbWithTheHotSpotInsideAndShowingAnswersTheLastState)
{
    // Hands out two references, the texture through the parameter and its level 0 surface as the
    // result; the caller releases both.
    auto surfaceOf = [this](D3DFORMAT format, IDirect3DTexture9*& texture) {
        IDirect3DSurface9* surface = nullptr;
        EXPECT_EQ(D3D_OK, m_device->CreateTexture(32, 32, 1, 0, format, D3DPOOL_MANAGED, &texture, nullptr));
        EXPECT_EQ(D3D_OK, texture->GetSurfaceLevel(0, &surface));
        return surface;
    };
    IDirect3DTexture9 *argb = nullptr, *rgb = nullptr;
    IDirect3DSurface9* argbImage = surfaceOf(D3DFMT_A8R8G8B8, argb);
    IDirect3DSurface9* rgbImage = surfaceOf(D3DFMT_X8R8G8B8, rgb);
    EXPECT_EQ(D3DERR_INVALIDCALL, m_device->SetCursorProperties(0, 0, nullptr));
    EXPECT_EQ(D3DERR_INVALIDCALL, m_device->SetCursorProperties(0, 0, rgbImage));
    // The image is 32 wide, so a hot spot at column 32 is one past the edge, while 31,31 below is
    // the last texel inside.
    EXPECT_EQ(D3DERR_INVALIDCALL, m_device->SetCursorProperties(32, 0, argbImage));
    // Headless video drivers have no cursors.
    const HRESULT result = m_device->SetCursorProperties(31, 31, argbImage);
    EXPECT_TRUE(result == D3D_OK || result == D3DERR_NOTAVAILABLE) << result;
    for (IUnknownD3D* object : {static_cast<IUnknownD3D*>(argbImage), static_cast<IUnknownD3D*>(rgbImage),
                                static_cast<IUnknownD3D*>(argb), static_cast<IUnknownD3D*>(rgb)})
        object->Release();

    // ShowCursor returns the state before the call: this one hides and saves it, the next must
    // answer 0, and the last answers 1 while putting the saved state back.
    const BOOL before = m_device->ShowCursor(0);
    EXPECT_EQ(0, m_device->ShowCursor(1));
    EXPECT_EQ(1, m_device->ShowCursor(before));
}

}  // namespace
