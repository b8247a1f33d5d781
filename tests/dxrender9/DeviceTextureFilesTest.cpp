// The device's TGA writer and its texture files on the recording backend: header and pixels
// per surface format, scaling, failures that leave no file, and the texture-handle operations.
#include "TextureFixture.h"

#include "dxrender9/SurfaceTga.h"
#include "platform/d3d9gl/D3DXTexture.h"

#include <stb_image.h>

#include <cstring>
#include <filesystem>

namespace {

using tkx::TexHandle;

class DeviceTextureFilesTest : public TextureTest {
protected:
    IDirect3DDevice9* Layer() { return m_device->GetD3DDevice(); }
    // A memory surface whose rows are the given bytes (each row's bytes, tightly given).
    IDirect3DSurface9* Surface(D3DFORMAT format, uint32_t width, uint32_t height, const std::vector<uint8_t>& bytes)
    {
        // The caller owns the surface's single reference and has to release it.
        IDirect3DSurface9* surface = nullptr;
        EXPECT_EQ(D3D_OK, Layer()->CreateOffscreenPlainSurface(width, height, format, D3DPOOL_SCRATCH, &surface,
                                                               nullptr));
        D3DLOCKED_RECT locked;
        EXPECT_EQ(D3D_OK, surface->LockRect(&locked, nullptr, 0));
        // The row length follows from the data: 128 bytes for 4 rows make 32 a row. Rows are
        // copied one by one because the surface's Pitch may be larger than that.
        const size_t rowBytes = bytes.size() / height;
        for (uint32_t y = 0; y < height; ++y)
            std::memcpy(static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch, bytes.data() + y * rowBytes, rowBytes);
        surface->UnlockRect();
        return surface;
    }
    static std::vector<uint8_t> Bytes(const std::string& file) { return {file.begin(), file.end()}; }
    std::vector<uint8_t> ReadFile(const std::string& name) { return Bytes(test::ReadWholeFile(m_folder / name)); }
    // TGA stores numbers with the low byte first: the bytes 0x00, 0x01 give 256.
    static uint32_t Word16(const std::vector<uint8_t>& file, size_t at) { return file[at] | file[at + 1] << 8; }
};

TEST_F(DeviceTextureFilesTest, TgaHeaderAndPixelsFollowTheSurfaceFormat)
{
    struct Case {
        D3DFORMAT format;
        std::vector<uint8_t> pixels;    // 2 x 1 as stored
        uint8_t bits;
        std::vector<uint8_t> expected;  // the file's pixel bytes
    };
    // Formats with alpha give 32 bits, the others 24, in the order blue, green, red, alpha. Narrow
    // channels are shifted up and not stretched: 31 becomes 31 << 3 = 0xF8 and 63 becomes 63 << 2
    // = 0xFC, while a set alpha bit becomes 0xFF. For L8 the save reports success but writes the
    // header alone.
    const Case cases[] = {
        {D3DFMT_A8R8G8B8, {1, 2, 3, 4, 5, 6, 7, 8}, 32, {1, 2, 3, 4, 5, 6, 7, 8}},
        {D3DFMT_X8R8G8B8, {1, 2, 3, 4, 5, 6, 7, 8}, 24, {1, 2, 3, 5, 6, 7}},
        // 0xF81F: red 31, green 0, blue 31; 0x07E0: green 63.
        {D3DFMT_R5G6B5, {0x1F, 0xF8, 0xE0, 0x07}, 24, {0xF8, 0x00, 0xF8, 0x00, 0xFC, 0x00}},
        // 0xFC00 = alpha bit, red 31; 0x03E0 = green 31.
        {D3DFMT_X1R5G5B5, {0x00, 0xFC, 0xE0, 0x03}, 24, {0x00, 0x00, 0xF8, 0x00, 0xF8, 0x00}},
        {D3DFMT_A1R5G5B5, {0x00, 0xFC, 0xE0, 0x03}, 32, {0x00, 0x00, 0xF8, 0xFF, 0x00, 0xF8, 0x00, 0x00}},
        {D3DFMT_L8, {9, 10}, 24, {}},
    };
    for (const Case& c : cases) {
        IDirect3DSurface9* surface = Surface(c.format, 2, 1, c.pixels);
        // Each case writes over the same file. The first leaves 26 bytes and the second 24, so the
        // size check also shows that the old content is cut off.
        const std::string path = m_folder / "s.tga";
        ASSERT_EQ(D3D_OK, tkx::SaveSurfaceTga(Layer(), path.c_str(), surface, -1, -1)) << c.format;
        surface->Release();
        const std::vector<uint8_t> file = ReadFile("s.tga");
        ASSERT_EQ(18 + c.expected.size(), file.size()) << c.format;
        // The fields that vary or matter: type 2 for uncompressed colour, the width 2 at byte 12,
        // the height 1 at byte 14, the bits at byte 16, and 0x20 for rows stored from the top.
        const std::vector<uint8_t> header{0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 1, 0, c.bits, 0x20};
        EXPECT_EQ(header, std::vector<uint8_t>(file.begin(), file.begin() + 18)) << c.format;
        EXPECT_EQ(c.expected, std::vector<uint8_t>(file.begin() + 18, file.end())) << c.format;
    }
}

TEST_F(DeviceTextureFilesTest, AGivenSizeScalesWithThePointFilterRowsFromTheTop)
{
    // 4 x 2 X8R8G8B8: the top row's texels are 10, 20, 30, 40 in blue, the bottom row's 50 .. 80.
    std::vector<uint8_t> pixels;
    for (uint8_t blue : {10, 20, 30, 40, 50, 60, 70, 80})
        pixels.insert(pixels.end(), {blue, 0, 0, 0xFF});
    IDirect3DSurface9* surface = Surface(D3DFMT_X8R8G8B8, 4, 2, pixels);
    // Halving both sides takes every second texel of every second row, starting at the first: 10
    // and 30 from the top row, with no averaging. At three bytes a pixel their blue bytes are at
    // 18 and 21.
    ASSERT_EQ(D3D_OK, tkx::SaveSurfaceTga(Layer(), (m_folder / "half").c_str(), surface, 2, 1));
    const std::vector<uint8_t> file = ReadFile("half");
    ASSERT_EQ(18u + 6u, file.size());
    EXPECT_EQ(2u, Word16(file, 12));
    EXPECT_EQ(1u, Word16(file, 14));
    EXPECT_EQ(10, file[18]);
    EXPECT_EQ(30, file[21]);
    surface->Release();
}

TEST_F(DeviceTextureFilesTest, FailuresLeaveNoFile)
{
    IDirect3DSurface9* surface = Surface(D3DFMT_A8R8G8B8, 2, 2, std::vector<uint8_t>(16, 7));
    EXPECT_EQ(E_FAIL, tkx::SaveSurfaceTga(Layer(), (m_folder / "no/such/folder.tga").c_str(), surface, -1, -1));
    // The layer's error code comes back unchanged, and the target file has not been created by
    // then.
    Calls().Script("CreateOffscreenPlainSurface", D3DERR_OUTOFVIDEOMEMORY);
    EXPECT_EQ(D3DERR_OUTOFVIDEOMEMORY, tkx::SaveSurfaceTga(Layer(), (m_folder / "a.tga").c_str(), surface, -1, -1));
    // A width of 0 is refused, whereas -1 stands for the surface's own size.
    EXPECT_EQ(D3DERR_INVALIDCALL, tkx::SaveSurfaceTga(Layer(), (m_folder / "b.tga").c_str(), surface, 0, 10));
    // A source that cannot be read is not written as a black picture.
    D3DLOCKED_RECT locked;
    // An open lock keeps the writer from reading the surface, which stands in for a source that
    // cannot be read.
    ASSERT_EQ(D3D_OK, surface->LockRect(&locked, nullptr, 0));
    EXPECT_EQ(D3DERR_INVALIDCALL, tkx::SaveSurfaceTga(Layer(), (m_folder / "c.tga").c_str(), surface, -1, -1));
    surface->UnlockRect();
    surface->Release();
    for (const char* name : {"a.tga", "b.tga", "c.tga"})
        EXPECT_FALSE(std::filesystem::exists(m_folder / name)) << name;
}

TEST_F(DeviceTextureFilesTest, TextureHandlesSaveTheirFirstFrame)
{
    // Fixes the format the texture is loaded in, so that the 32 bits and the alpha byte checked
    // below are certain.
    m_device->m_rgbaTextureFormat = D3DFMT_A8R8G8B8;
    const TexHandle texture = Load(WriteArgbDds("t.dds", 4, {0x80102030u, 0xFF000000u}), 0);
    ASSERT_GE(texture, 0);
    ASSERT_TRUE(m_device->SaveTextureSurface(texture, (m_folder / "t.tga").c_str()));
    const std::vector<uint8_t> tga = ReadFile("t.tga");
    ASSERT_EQ(18u + 4 * 4 * 4, tga.size());
    EXPECT_EQ(4u, Word16(tga, 12));
    EXPECT_EQ(32, tga[16]);
    // The same texel 0x80102030 in two byte orders: the TGA holds blue, green, red, alpha, while
    // the PNG read further down gives red, green, blue, alpha.
    EXPECT_EQ((std::vector<uint8_t>{0x30, 0x20, 0x10, 0x80}), std::vector<uint8_t>(tga.begin() + 18, tga.begin() + 22));

    ASSERT_TRUE(m_device->SaveTextureToFile(texture, (m_folder / "t.png").c_str(), D3DXIFF_PNG));
    int width = 0, height = 0, channels = 0;
    // The last argument asks for four channels whatever the file holds, so four bytes can be
    // compared.
    stbi_uc* rgba = stbi_load((m_folder / "t.png").c_str(), &width, &height, &channels, 4);
    ASSERT_NE(nullptr, rgba);
    EXPECT_EQ(4, width);
    EXPECT_EQ((std::vector<uint8_t>{0x10, 0x20, 0x30, 0x80}), std::vector<uint8_t>(rgba, rgba + 4));
    stbi_image_free(rgba);

    // One handle below the valid range and one far beyond the single texture loaded here; both
    // saves have to refuse them.
    for (TexHandle bad : {-1, 999}) {
        EXPECT_FALSE(m_device->SaveTextureSurface(bad, (m_folder / "bad.tga").c_str()));
        EXPECT_FALSE(m_device->SaveTextureToFile(bad, (m_folder / "bad.png").c_str(), D3DXIFF_PNG));
    }
    EXPECT_FALSE(m_device->SaveTextureToFile(texture, (m_folder / "no/such.png").c_str(), D3DXIFF_PNG));
    EXPECT_FALSE(std::filesystem::exists(m_folder / "bad.tga"));
}

}  // namespace

namespace {

// Screenshots of a memory surface set as render target 0, written in the temporary folder.
class DeviceScreenshotTest : public DeviceTextureFilesTest {
protected:
    void SetUp() override
    {
        DeviceTextureFilesTest::SetUp();
        std::vector<uint8_t> pixels;
        // Blue counts the pixels row by row, 0 to 7 in the top row and 31 in the last corner, so a
        // blue byte in a screenshot tells which texel it came from. Green and red are constant.
        for (uint32_t i = 0; i < 8 * 4; ++i)
            pixels.insert(pixels.end(), {uint8_t(i), 0x40, 0x80, 0xFF});
        m_target = Surface(D3DFMT_X8R8G8B8, 8, 4, pixels);
        ASSERT_EQ(D3D_OK, Layer()->SetRenderTarget(0, m_target));
        // Screenshots are written to the working directory, so it moves to the temporary folder
        // and is put back in TearDown.
        m_previous = std::filesystem::current_path();
        std::filesystem::current_path(m_folder / "");
    }
    void TearDown() override
    {
        std::filesystem::current_path(m_previous);
        // The back buffer becomes the target again before the test gives up its reference to the
        // memory surface.
        Layer()->SetRenderTarget(0, m_backBuffer());
        m_target->Release();
    }
    // A method in spite of its name. GetBackBuffer adds a reference, which is dropped at once; the
    // swap chain keeps the buffer alive, so callers borrow the pointer and must not release it.
    IDirect3DSurface9* m_backBuffer()
    {
        IDirect3DSurface9* back = nullptr;
        Layer()->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back);
        back->Release();
        return back;
    }
    // Slots in the manager's table can be null, so the used ones are counted; ImageCount alone
    // would not show that an image was freed.
    int LiveImages()
    {
        int count = 0;
        for (int i = 0; i < Manager().ImageCount(); ++i)
            count += Manager().Image(i) != nullptr;
        return count;
    }

    IDirect3DSurface9* m_target = nullptr;
    std::filesystem::path m_previous;
};

TEST_F(DeviceScreenshotTest, UnnamedShotsTakeTheNextFreeNameOfTheirFormat)
{
    // The content does not matter: a name counts as taken as soon as the file exists, so the next
    // shot becomes number 2.
    m_folder.Write("screen00000.tga", "x");
    m_folder.Write("screen00001.tga", "x");
    // Without a size the shot is 256 x 256, not the 8 x 4 of the surface set as render target.
    ASSERT_TRUE(m_device->Screenshot(nullptr, -1, -1));
    const std::vector<uint8_t> tga = ReadFile("screen00002.tga");
    ASSERT_EQ(18u + 256 * 256 * 3, tga.size());
    EXPECT_EQ(256u, Word16(tga, 12));
    EXPECT_EQ(24, tga[16]);
    EXPECT_EQ((std::vector<uint8_t>{0, 0x40, 0x80}), std::vector<uint8_t>(tga.begin() + 18, tga.begin() + 21));

    const int images = LiveImages();
    test::CVarOverride jpeg(CVAR(r_screenshotTGA), "no");
    // An empty name works like a null one. The numbers run separately for each extension, so the
    // first JPEG is number 0 although three TGA files exist.
    ASSERT_TRUE(m_device->Screenshot("", -1, -1));
    int width = 0, height = 0, channels = 0;
    ASSERT_TRUE(stbi_info((m_folder / "screen00000.jpg").c_str(), &width, &height, &channels));
    EXPECT_EQ(256, width);
    EXPECT_EQ(256, height);
    // The grabbed texture is gone again.
    EXPECT_EQ(images, LiveImages());
}

TEST_F(DeviceScreenshotTest, AGivenNameAndSizeAreUsedAsTheyStand)
{
    // No extension is added to a given name, and the content is still a TGA.
    ASSERT_TRUE(m_device->Screenshot("shot", 256, 192));
    const std::vector<uint8_t> tga = ReadFile("shot");
    ASSERT_EQ(18u + 256 * 192 * 3, tga.size());
    EXPECT_EQ(256u, Word16(tga, 12));
    EXPECT_EQ(192u, Word16(tga, 14));
    // Point scaling: the 8 source columns over 256 pixels, 32 each.
    EXPECT_EQ(0, tga[18 + 31 * 3]);
    // Pixel 31 reads column 31 * 8 / 256 = 0 and pixel 32 reads column 1, and the blue byte holds
    // the column number.
    EXPECT_EQ(1, tga[18 + 32 * 3]);
}

TEST_F(DeviceScreenshotTest, AFailedCopyLeavesNoGrabbedTextureAndNoFile)
{
    const int images = LiveImages();
    Calls().Script("GetRenderTarget", D3DERR_NOTFOUND);
    // Starts at a value other than -1, so the check below proves that the failure path writes the
    // handle.
    TexHandle grabbed = 5;
    EXPECT_EQ(-1, m_device->GrabBackBuffer(&grabbed, 16, 16));
    EXPECT_EQ(-1, grabbed);
    EXPECT_EQ(images, LiveImages());
    EXPECT_FALSE(m_device->CopyBackBufferToTexture(-1));

    // The earlier result was used up by GrabBackBuffer, so the screenshot needs a failure of its
    // own.
    Calls().Script("GetRenderTarget", D3DERR_NOTFOUND);
    EXPECT_FALSE(m_device->Screenshot(nullptr, -1, -1));
    EXPECT_FALSE(std::filesystem::exists(m_folder / "screen00000.tga"));
}

}  // namespace
