#include "platform/d3d9gl/D3DXTexture.h"
#include "support/d3d9gl/RecordingDirect3D.h"
#include "tools/texgen/DdsWriter.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class D3DXTextureTest : public ::testing::Test {
protected:
    D3DXTextureTest()
    {
        D3DPRESENT_PARAMETERS parameters;
        parameters.BackBufferWidth = parameters.BackBufferHeight = 64;
        m_device = testsupport::CreateRecordingDevice(m_log, parameters);
    }
    ~D3DXTextureTest() override { m_device->Release(); }

    // Texel (x, y) of a lockable surface as a 32-bit word.
    static uint32_t Texel(IDirect3DSurface9* surface, uint32_t x, uint32_t y)
    {
        D3DLOCKED_RECT locked;
        EXPECT_EQ(D3D_OK, surface->LockRect(&locked, nullptr, D3DLOCK_READONLY));
        uint32_t value = 0;
        std::memcpy(&value, static_cast<const uint8_t*>(locked.pBits) + y * locked.Pitch + x * 4, 4);
        surface->UnlockRect();
        return value;
    }
    static std::vector<uint8_t> Words(std::initializer_list<uint32_t> words, size_t repeat)
    {
        std::vector<uint8_t> bytes;
        for (uint32_t word : words)
            for (size_t i = 0; i < repeat; ++i)
                bytes.insert(bytes.end(), reinterpret_cast<const uint8_t*>(&word), reinterpret_cast<const uint8_t*>(&word) + 4);
        return bytes;
    }

    testsupport::CallLog m_log;
    IDirect3DDevice9* m_device = nullptr;
};

TEST_F(D3DXTextureTest, CubeFacesKeepTheirOrderAndMissingLevelsAreFiltered)
{
    // Six 2 x 2 faces of one level each, face f coloured f + 1.
    const std::vector<uint8_t> file =
        texgen::MakeDds({2, 2, 1, 1, texgen::DdsShape::Cube}, Words({1, 2, 3, 4, 5, 6}, 4));
    D3DXIMAGE_INFO info;
    ASSERT_EQ(D3D_OK, D3DXGetImageInfoFromFileInMemory(file.data(), uint32_t(file.size()), &info));
    EXPECT_EQ(D3DRTYPE_CUBETEXTURE, info.ResourceType);
    IDirect3DCubeTexture9* cube = nullptr;
    ASSERT_EQ(D3D_OK, D3DXCreateCubeTextureFromFileInMemoryEx(m_device, file.data(), uint32_t(file.size()), D3DX_DEFAULT,
                                                              D3DX_DEFAULT, 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED,
                                                              D3DX_FILTER_NONE, D3DX_FILTER_TRIANGLE, 0, nullptr,
                                                              nullptr, &cube));
    EXPECT_EQ(2u, cube->GetLevelCount());
    for (uint32_t face = 0; face < 6; ++face) {
        IDirect3DSurface9* surface = nullptr;
        ASSERT_EQ(D3D_OK, cube->GetCubeMapSurface(D3DCUBEMAP_FACES(face), 1, &surface));
        EXPECT_EQ(face + 1, Texel(surface, 0, 0));
        surface->Release();
    }
    cube->Release();

    // A 2D loader takes a plain file; the cube loader refuses one.
    const std::vector<uint8_t> plain = texgen::MakeDds({2, 2}, Words({7}, 4));
    EXPECT_EQ(D3DXERR_INVALIDDATA,
              D3DXCreateCubeTextureFromFileInMemoryEx(m_device, plain.data(), uint32_t(plain.size()), 0, 0, 0,
                                                      D3DFMT_UNKNOWN, D3DPOOL_MANAGED, 1, 1, 0, nullptr, nullptr,
                                                      &cube));
}

TEST_F(D3DXTextureTest, SurfaceCopiesScaleIntoTheirRectangle)
{
    IDirect3DTexture9 *from = nullptr, *to = nullptr;
    ASSERT_EQ(D3D_OK, D3DXCreateTexture(m_device, 4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &from));
    ASSERT_EQ(D3D_OK, D3DXCreateTexture(m_device, 8, 8, 1, 0, D3DFMT_X1R5G5B5, D3DPOOL_MANAGED, &to));
    D3DLOCKED_RECT locked;
    ASSERT_EQ(D3D_OK, from->LockRect(0, &locked, nullptr, 0));
    for (int i = 0; i < 16; ++i)
        static_cast<uint32_t*>(locked.pBits)[(i / 4) * (locked.Pitch / 4) + i % 4] = i < 8 ? 0xFFFF0000 : 0xFF0000FF;
    from->UnlockRect(0);
    IDirect3DSurface9 *source = nullptr, *destination = nullptr;
    from->GetSurfaceLevel(0, &source);
    to->GetSurfaceLevel(0, &destination);
    const D3DRECT bottomRight{6, 6, 8, 8};
    ASSERT_EQ(D3D_OK,
              D3DXLoadSurfaceFromSurface(destination, nullptr, &bottomRight, source, nullptr, nullptr, D3DX_FILTER_BOX, 0));
    ASSERT_EQ(D3D_OK, destination->LockRect(&locked, nullptr, D3DLOCK_READONLY));
    const auto* rows = static_cast<const uint8_t*>(locked.pBits);
    auto word = [&](int x, int y) { return uint16_t(rows[y * locked.Pitch + 2 * x] | rows[y * locked.Pitch + 2 * x + 1] << 8); };
    EXPECT_EQ(0x8000, word(0, 0));
    EXPECT_EQ(0xFC00, word(6, 6));
    EXPECT_EQ(0x801F, word(7, 7));
    destination->UnlockRect();

    const D3DRECT outside{6, 6, 9, 8};
    EXPECT_EQ(D3DERR_INVALIDCALL,
              D3DXLoadSurfaceFromSurface(destination, nullptr, &outside, source, nullptr, nullptr, D3DX_FILTER_BOX, 0));
    source->Release();
    destination->Release();
    from->Release();
    to->Release();
}

}  // namespace
