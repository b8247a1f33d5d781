/*
 * Runs the D3DX texture functions on a recording device and judges them by return codes, by texels
 * read through locks and by files read back. Image files are built in memory and textures are
 * filled through LockRect, so the expected texels are known exactly. The fixture owns the device
 * for one test, and the tests release the surfaces and textures they obtain before it goes.
 */
#include "platform/d3d9gl/D3DXTexture.h"
#include "platform/d3d9gl/DdsReader.h"
#include "support/TempFolder.h"
#include "support/d3d9gl/RecordingDirect3D.h"
#include "tools/texgen/DdsWriter.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstring>
#include <fstream>
#include <iterator>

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
        // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and so
        // do not compile in a function that returns one.
        EXPECT_EQ(D3D_OK, surface->LockRect(&locked, nullptr, D3DLOCK_READONLY));
        uint32_t value = 0;
        // Rows are stepped by Pitch, which is in bytes and may be larger than width * 4.
        std::memcpy(&value, static_cast<const uint8_t*>(locked.pBits) + y * locked.Pitch + x * 4, 4);
        surface->UnlockRect();
        return value;
    }
    // Builds pixel data by writing each word repeat times before the next one: Words({7}, 4) gives
    // 16 bytes, a 2 x 2 image of 32-bit texels.
    static std::vector<uint8_t> Words(std::initializer_list<uint32_t> words, size_t repeat)
    {
        std::vector<uint8_t> bytes;
        for (uint32_t word : words)
            for (size_t i = 0; i < repeat; ++i)
                bytes.insert(bytes.end(), reinterpret_cast<const uint8_t*>(&word), reinterpret_cast<const uint8_t*>(&word) + 4);
        return bytes;
    }

    // The device is created with this log. The destructor's body releases the device before the
    // members are destroyed, so the log outlives that release.
    testsupport::CallLog m_log;
    IDirect3DDevice9* m_device = nullptr;
};

TEST_F(D3DXTextureTest, ImagesLargerThanTheirFileOrTheDeviceAreRefused)
{
    // Run-length TGA: a header and packets of 128 grey pixels.
    const auto tga = [](uint16_t width, uint16_t height, size_t packets) {
        // Type 10 is run-length true colour. Width and height follow low byte first, so 7030 is
        // stored as 0x76, 0x1B; then come 24 bits a pixel and an empty descriptor.
        std::vector<uint8_t> bytes = {0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, uint8_t(width), uint8_t(width >> 8),
                                      uint8_t(height), uint8_t(height >> 8), 24, 0};
        // In a packet's first byte the top bit marks a run and the low seven bits hold its length
        // less one, so 0xFF repeats the next three bytes for 128 pixels.
        for (size_t i = 0; i < packets; ++i)
            bytes.insert(bytes.end(), {0xFF, 0x80, 0x80, 0x80});
        return bytes;
    };
    // The first file is complete: 64 * 64 = 4096 pixels = 32 packets of 128. The second declares
    // over 57 million pixels but carries 256. The third is complete again, 16384 * 4 = 512 * 128,
    // so its data cannot be the reason for the refusal, only its dimensions.
    const struct {
        std::vector<uint8_t> file;
        HRESULT result;
    } cases[] = {
        {tga(64, 64, 32), D3D_OK},
        {tga(7030, 8192, 2), D3DXERR_INVALIDDATA},
        {tga(16384, 4, 512), D3DXERR_INVALIDDATA},
    };
    for (const auto& c : cases) {
        IDirect3DTexture9* texture = nullptr;
        EXPECT_EQ(c.result, D3DXCreateTextureFromFileInMemoryEx(m_device, c.file.data(), uint32_t(c.file.size()), 0, 0, 1, 0,
                                                                D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_DEFAULT, D3DX_DEFAULT,
                                                                0, nullptr, nullptr, &texture))
            << c.file.size();
        if (texture)
            texture->Release();
    }
}

TEST_F(D3DXTextureTest, CubeFacesKeepTheirOrderAndMissingLevelsAreFiltered)
{
    // Six 2 x 2 faces of one level each, face f coloured f + 1.
    const std::vector<uint8_t> file =
        texgen::MakeDds({2, 2, 1, 1, texgen::DdsShape::Cube}, Words({1, 2, 3, 4, 5, 6}, 4));
    D3DXIMAGE_INFO info;
    ASSERT_EQ(D3D_OK, D3DXGetImageInfoFromFileInMemory(file.data(), uint32_t(file.size()), &info));
    EXPECT_EQ(D3DRTYPE_CUBETEXTURE, info.ResourceType);
    IDirect3DCubeTexture9* cube = nullptr;
    // The default size and level count ask for the file's size and a full chain, here 2 x 2 and 1
    // x 1. The file has only the first level, so the second comes from the triangle mip filter.
    ASSERT_EQ(D3D_OK, D3DXCreateCubeTextureFromFileInMemoryEx(m_device, file.data(), uint32_t(file.size()), D3DX_DEFAULT,
                                                              D3DX_DEFAULT, 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED,
                                                              D3DX_FILTER_NONE, D3DX_FILTER_TRIANGLE, 0, nullptr,
                                                              nullptr, &cube));
    EXPECT_EQ(2u, cube->GetLevelCount());
    // Each face has a single colour, so its filtered 1 x 1 level must still be face + 1; faces
    // swapped or blended with each other would give another number.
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
    // Texels 0 to 7 are the upper two rows, opaque red; the lower two are opaque blue. Pitch is in
    // bytes, hence the division by 4 to step in words.
    for (int i = 0; i < 16; ++i)
        static_cast<uint32_t*>(locked.pBits)[(i / 4) * (locked.Pitch / 4) + i % 4] = i < 8 ? 0xFFFF0000 : 0xFF0000FF;
    from->UnlockRect(0);
    IDirect3DSurface9 *source = nullptr, *destination = nullptr;
    from->GetSurfaceLevel(0, &source);
    to->GetSurfaceLevel(0, &destination);
    // Right and bottom are exclusive, so this covers texels 6 and 7 on both axes. Scaling 4 x 4 to
    // 2 x 2 averages blocks of 2 x 2 source texels, and each block lies within one colour.
    const D3DRECT bottomRight{6, 6, 8, 8};
    ASSERT_EQ(D3D_OK,
              D3DXLoadSurfaceFromSurface(destination, nullptr, &bottomRight, source, nullptr, nullptr, D3DX_FILTER_BOX, 0));
    ASSERT_EQ(D3D_OK, destination->LockRect(&locked, nullptr, D3DLOCK_READONLY));
    const auto* rows = static_cast<const uint8_t*>(locked.pBits);
    auto word = [&](int x, int y) { return uint16_t(rows[y * locked.Pitch + 2 * x] | rows[y * locked.Pitch + 2 * x + 1] << 8); };
    // The unused top bit of X1R5G5B5 reads as one. Texel (0, 0) lies outside the rectangle and
    // stays black, 0x8000; red adds 31 << 10, giving 0xFC00, and blue adds 31, giving 0x801F.
    EXPECT_EQ(0x8000, word(0, 0));
    EXPECT_EQ(0xFC00, word(6, 6));
    EXPECT_EQ(0x801F, word(7, 7));
    destination->UnlockRect();

    // The right edge, 9, is one past the 8 texel width; such a rectangle is refused, not clipped.
    const D3DRECT outside{6, 6, 9, 8};
    EXPECT_EQ(D3DERR_INVALIDCALL,
              D3DXLoadSurfaceFromSurface(destination, nullptr, &outside, source, nullptr, nullptr, D3DX_FILTER_BOX, 0));
    source->Release();
    destination->Release();
    from->Release();
    to->Release();
}

// A 4 x 4 A8R8G8B8 texture whose quadrants are red, green, blue and half-transparent white.
IDirect3DTexture9* Quadrants(IDirect3DDevice9* device)
{
    IDirect3DTexture9* texture = nullptr;
    EXPECT_EQ(D3D_OK, D3DXCreateTexture(device, 4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture));
    D3DLOCKED_RECT locked;
    EXPECT_EQ(D3D_OK, texture->LockRect(0, &locked, nullptr, 0));
    // Indexed by quadrant, row first: texel (3, 1) gives 0 * 2 + 1 = 1, green, and texel (0, 2)
    // gives 1 * 2 + 0 = 2, blue.
    constexpr uint32_t kColours[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0x80FFFFFF};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            static_cast<uint32_t*>(locked.pBits)[y * (locked.Pitch / 4) + x] = kColours[(y / 2) * 2 + x / 2];
    texture->UnlockRect(0);
    // The caller takes over the reference and has to release it.
    return texture;
}

TEST_F(D3DXTextureTest, OffscreenPlainSurfacesAreMemorySurfacesThatLockWhole)
{
    struct Case {
        uint32_t width, height;
        D3DFORMAT format;
        D3DPOOL pool;
        HRESULT expected;
    };
    // The two accepted rows use the scratch and system memory pools. Each refused row differs from
    // the first row in one value, its pool, format or width, so that value alone accounts for the
    // refusal.
    const Case cases[] = {
        {16, 8, D3DFMT_X8R8G8B8, D3DPOOL_SCRATCH, D3D_OK},
        {16, 8, D3DFMT_R5G6B5, D3DPOOL_SYSTEMMEM, D3D_OK},
        {16, 8, D3DFMT_X8R8G8B8, D3DPOOL_DEFAULT, D3DERR_INVALIDCALL},
        {16, 8, D3DFMT_X8R8G8B8, D3DPOOL_MANAGED, D3DERR_INVALIDCALL},
        {16, 8, D3DFMT_D24S8, D3DPOOL_SCRATCH, D3DERR_INVALIDCALL},
        {16, 8, D3DFMT_UNKNOWN, D3DPOOL_SCRATCH, D3DERR_INVALIDCALL},
        {0, 8, D3DFMT_X8R8G8B8, D3DPOOL_SCRATCH, D3DERR_INVALIDCALL},
        {100000, 8, D3DFMT_X8R8G8B8, D3DPOOL_SCRATCH, D3DERR_INVALIDCALL},
    };
    for (const Case& c : cases) {
        // A non-null dummy, so that the null check after a refused call proves that the call
        // cleared the pointer. It is never dereferenced.
        IDirect3DSurface9* surface = reinterpret_cast<IDirect3DSurface9*>(1);
        EXPECT_EQ(c.expected, m_device->CreateOffscreenPlainSurface(c.width, c.height, c.format, c.pool, &surface,
                                                                    nullptr))
            << c.width << " " << c.format << " " << c.pool;
        if (c.expected != D3D_OK) {
            EXPECT_EQ(nullptr, surface);
            continue;
        }
        D3DSURFACE_DESC desc;
        ASSERT_EQ(D3D_OK, surface->GetDesc(&desc));
        EXPECT_EQ(c.width, desc.Width);
        EXPECT_EQ(c.height, desc.Height);
        EXPECT_EQ(c.format, desc.Format);
        EXPECT_EQ(c.pool, desc.Pool);
        D3DLOCKED_RECT locked, again;
        const D3DRECT part{0, 0, 1, 1};
        // A lock of part of the surface is refused and must not leave it locked, so the unlock
        // that follows fails as well.
        EXPECT_EQ(D3DERR_INVALIDCALL, surface->LockRect(&locked, &part, 0));
        EXPECT_EQ(D3DERR_INVALIDCALL, surface->UnlockRect());
        ASSERT_EQ(D3D_OK, surface->LockRect(&locked, nullptr, 0));
        // The pitch may include padding, so only a lower bound holds: 16 texels take 32 bytes in
        // R5G6B5 and 64 in X8R8G8B8.
        EXPECT_GE(uint32_t(locked.Pitch), c.width * (c.format == D3DFMT_R5G6B5 ? 2 : 4));
        EXPECT_EQ(0, static_cast<const uint8_t*>(locked.pBits)[0]);
        // A second lock is refused while the first is held, and the first stays valid: one
        // UnlockRect then succeeds.
        EXPECT_EQ(D3DERR_INVALIDCALL, surface->LockRect(&again, nullptr, 0));
        EXPECT_EQ(D3D_OK, surface->UnlockRect());
        surface->Release();
    }
}

TEST_F(D3DXTextureTest, SurfaceCopiesGoThroughLocksOfAnySurfaceAndConvert)
{
    IDirect3DTexture9* texture = Quadrants(m_device);
    IDirect3DSurface9 *level = nullptr, *scratch = nullptr;
    ASSERT_EQ(D3D_OK, texture->GetSurfaceLevel(0, &level));
    ASSERT_EQ(D3D_OK, m_device->CreateOffscreenPlainSurface(2, 2, D3DFMT_X8R8G8B8, D3DPOOL_SCRATCH, &scratch, nullptr));

    // Point-filtered halving into a memory surface of another format: one texel per quadrant.
    ASSERT_EQ(D3D_OK, D3DXLoadSurfaceFromSurface(scratch, nullptr, nullptr, level, nullptr, nullptr,
                                                 D3DX_FILTER_POINT, 0));
    // X8R8G8B8 has no alpha, so the top byte is masked out of the comparison.
    EXPECT_EQ(0xFF0000u, Texel(scratch, 0, 0) & 0xFFFFFF);
    EXPECT_EQ(0x00FF00u, Texel(scratch, 1, 0) & 0xFFFFFF);
    EXPECT_EQ(0x0000FFu, Texel(scratch, 0, 1) & 0xFFFFFF);
    EXPECT_EQ(0xFFFFFFu, Texel(scratch, 1, 1) & 0xFFFFFF);

    // Back from the memory surface into the texture, scaled up; the texture's alpha becomes opaque.
    ASSERT_EQ(D3D_OK, D3DXLoadSurfaceFromSurface(level, nullptr, nullptr, scratch, nullptr, nullptr,
                                                 D3DX_FILTER_POINT, 0));
    // Texel (3, 3) comes from scratch texel (1, 1). Its alpha was 0x80 in the texture and is 0xFF
    // now, since the X8 surface in between carried none. Texel (2, 1) comes from (1, 0), green.
    EXPECT_EQ(0xFFFFFFFFu, Texel(level, 3, 3));
    EXPECT_EQ(0xFF00FF00u, Texel(level, 2, 1));

    // A surface copies onto itself; a locked one is refused.
    const D3DRECT corner{0, 0, 1, 1};
    // The corner is the source rectangle: red texel (0, 0) is spread over the whole surface, which
    // turns texel (1, 1) from white to red. Source and destination overlap here, so the copy must
    // not depend on their being separate.
    ASSERT_EQ(D3D_OK, D3DXLoadSurfaceFromSurface(scratch, nullptr, nullptr, scratch, nullptr, &corner,
                                                 D3DX_FILTER_POINT, 0));
    EXPECT_EQ(0xFF0000u, Texel(scratch, 1, 1) & 0xFFFFFF);
    D3DLOCKED_RECT locked;
    ASSERT_EQ(D3D_OK, scratch->LockRect(&locked, nullptr, 0));
    // The held lock rules the surface out both as the source and, in the next call, as the
    // destination.
    EXPECT_EQ(D3DERR_INVALIDCALL, D3DXLoadSurfaceFromSurface(level, nullptr, nullptr, scratch, nullptr, nullptr,
                                                             D3DX_FILTER_POINT, 0));
    EXPECT_EQ(D3DERR_INVALIDCALL, D3DXLoadSurfaceFromSurface(scratch, nullptr, nullptr, level, nullptr, nullptr,
                                                             D3DX_FILTER_POINT, 0));
    scratch->UnlockRect();
    scratch->Release();
    level->Release();
    texture->Release();
}

TEST_F(D3DXTextureTest, TexturesSaveAsImageFiles)
{
    test::TempFolder folder;
    IDirect3DTexture9* texture = Quadrants(m_device);
    struct Case {
        D3DXIMAGE_FILEFORMAT format;
        const char* name;
        bool exact;  // lossless: every channel as stored
        bool alpha;
    };
    // JPEG is the odd one out: it is lossy and has no alpha channel, so it is compared with a
    // tolerance and expected to load as opaque.
    const Case cases[] = {{D3DXIFF_PNG, "q.png", true, true},
                          {D3DXIFF_TGA, "q.tga", true, true},
                          {D3DXIFF_BMP, "q.bmp", true, true},
                          {D3DXIFF_JPG, "q.jpg", false, false}};
    // Engine paths: a back slash, and a folder named in another case than on disk.
    std::filesystem::create_directories(folder.path() / "Shots");
    for (const Case& c : cases) {
        // This is the real path on disk. The file is saved under the engine's spelling and loaded
        // from here, so loading proves that the name was resolved to the existing folder.
        const std::string path = (folder.path() / "Shots" / c.name).string();
        const std::string enginePath = folder / (std::string("shots\\") + c.name);
        ASSERT_EQ(D3D_OK, D3DXSaveTextureToFileA(enginePath.c_str(), c.format, texture, nullptr)) << c.name;
        int width = 0, height = 0, channels = 0;
        // The last argument asks for four components, while channels still reports what the file
        // holds. stb_image fills a missing alpha with 255.
        stbi_uc* rgba = stbi_load(path.c_str(), &width, &height, &channels, 4);
        ASSERT_NE(nullptr, rgba) << c.name;
        EXPECT_EQ(4, width);
        EXPECT_EQ(4, height);
        EXPECT_EQ(c.alpha ? 4 : 3, channels) << c.name;
        const int tolerance = c.exact ? 0 : 24;
        // Top left red, top right green, bottom right half-transparent white.
        EXPECT_NEAR(255, rgba[0], tolerance) << c.name;
        // Blue in the red texel would reveal swapped channels: A8R8G8B8 lies in memory as blue,
        // green, red, alpha, while stb_image returns red first.
        EXPECT_NEAR(0, rgba[2], tolerance) << c.name;
        // Four bytes a texel, row by row: texel 3 is the top right corner and texel 15 the bottom
        // right.
        EXPECT_NEAR(255, rgba[4 * 3 + 1], tolerance) << c.name;
        EXPECT_NEAR(255, rgba[4 * 15 + 0], tolerance) << c.name;
        EXPECT_EQ(c.alpha ? 0x80 : 0xFF, rgba[4 * 15 + 3]) << c.name;
        stbi_image_free(rgba);
    }
    // The missing folder is not created; a file that cannot be written gives E_FAIL, unlike the
    // invalid call for an unknown format at the end.
    EXPECT_EQ(E_FAIL, D3DXSaveTextureToFileA((folder / "missing/q.png").c_str(), D3DXIFF_PNG, texture, nullptr));
    // DDS: uncompressed A8R8G8B8 with every level, read back by the layer's reader.
    ASSERT_EQ(D3D_OK, D3DXSaveTextureToFileA((folder / "q.dds").c_str(), D3DXIFF_DDS, texture, nullptr));
    {
        std::ifstream file(folder / "q.dds", std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        d3d9gl::DdsImage image;
        ASSERT_TRUE(d3d9gl::ReadDds(bytes.data(), bytes.size(), 4096, image));
        EXPECT_EQ(D3DFMT_A8R8G8B8, image.format);
        EXPECT_EQ(4u, image.width);
        EXPECT_EQ(texture->GetLevelCount(), image.levels);
        uint32_t topLeft = 0, bottomRight = 0;
        std::memcpy(&topLeft, image.Level(0, 0), 4);
        // The rows are tightly packed in the image, so texel 15 of the 4 x 4 level starts at byte
        // 60.
        std::memcpy(&bottomRight, image.Level(0, 0) + 4 * 15, 4);
        EXPECT_EQ(0xFFFF0000u, topLeft);
        EXPECT_EQ(0x80FFFFFFu, bottomRight);
    }
    // The value 9 lies past the last D3DXIMAGE_FILEFORMAT, so the request is refused for its
    // format although the folder exists.
    EXPECT_EQ(D3DERR_INVALIDCALL, D3DXSaveTextureToFileA((folder / "q.x").c_str(), D3DXIMAGE_FILEFORMAT(9), texture,
                                                         nullptr));
    texture->Release();
}

}  // namespace
