/*
 * Runs the texture manager on the OpenGL backend and compares three views of the same texels:
 * those written, those read back through the device, and those held by the GL texture. One test
 * writes a pattern into each uncompressed format and expects the exact bits that the format can
 * hold. The other loads the pattern from a PNG into the DXT formats and allows for compression
 * error. Both set the device's preferred format before making the texture, because that is where
 * the manager takes it from.
 */
#include "dxrender9/CDevice.h"
#include "platform/d3d9gl/GlTexture.h"
#include "platform/d3d9gl/PixelFormat.h"
#include "support/TempFolder.h"
#include "support/d3d9gl/GlDeviceTest.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using tkx::TexHandle;
constexpr int kEdge = 8;

// The texture manager on the OpenGL backend: what is written comes back, and the GL texture
// holds what the memory copy holds.
class TexManGlTest : public testsupport::GlDeviceTest {
protected:
    TexManGlTest() : GlDeviceTest(256) {}

    // Texels are 0xAARRGGBB. Colour depends on x alone and alpha on y alone: the texel at x = 1, y
    // = 1 is 0xEF2018D8. Colour changes by equal steps along x, so the four colours of a 4x4 block
    // lie evenly on a line, which suits the DXT palette and keeps its error small.
    static std::vector<uint32_t> Pattern()
    {
        std::vector<uint32_t> texels;
        for (uint32_t y = 0; y < kEdge; ++y)
            for (uint32_t x = 0; x < kEdge; ++x)
                texels.push_back((0xFF - 16 * y) << 24 | (32 * x) << 16 | (16 * x + 8) << 8 | (0xF0 - 24 * x));
        return texels;
    }
    // Level 0 as the GL texture holds it equals the memory copy (tight rows), apart from the
    // unused bits of X formats (the texel bits outside used).
    void ExpectGlMatchesMemory(TexHandle handle, uint32_t used = 0xFFFFFFFF)
    {
        IDirect3DBaseTexture9* texture = m_device->GetTexMan().Entry(handle)->frames[0]->texture;
        std::vector<uint8_t> gl;
        ASSERT_TRUE(d3d9gl::ReadGlTextureImage(texture, 0, 0, gl));
        D3DSURFACE_DESC desc;
        static_cast<IDirect3DTexture9*>(texture)->GetLevelDesc(0, &desc);
        const d3d9gl::PixelFormat& format = *d3d9gl::FindPixelFormat(desc.Format);
        // A locked row may be longer than its texels, while the GL image has no padding. Only this
        // many bytes of each row are copied, so that the two buffers line up.
        const size_t rowBytes = format.blocked ? d3d9gl::LevelPitch(format, desc.Width) : desc.Width * format.bytes;
        int pitch = 0;
        const auto* bits = static_cast<const uint8_t*>(m_device->LockTexture(handle, 0, &pitch, 0));
        ASSERT_NE(nullptr, bits);
        std::vector<uint8_t> memory;
        for (uint32_t row = 0; row < d3d9gl::LevelRows(format, desc.Height); ++row)
            memory.insert(memory.end(), bits + size_t(row) * pitch, bits + size_t(row) * pitch + rowBytes);
        m_device->UnlockTexture(handle);
        ASSERT_EQ(memory.size(), gl.size());
        const size_t texelBytes = format.blocked ? memory.size() : format.bytes;
        for (size_t at = 0; at < memory.size(); ++at) {
            // Picks the byte of used that belongs to this byte of the texel. For X1R5G5B5, 0x7FFF
            // gives 0xFF for the low byte and 0x7F for the high one, which ignores the X bit.
            // Blocked formats have no spare bits and are compared whole.
            const uint8_t mask = format.blocked ? 0xFF : uint8_t(used >> (8 * (at % texelBytes)));
            EXPECT_EQ(memory[at] & mask, gl[at] & mask) << "byte " << at;
        }
    }
    std::vector<uint32_t> ReadBack(TexHandle handle)
    {
        std::vector<uint32_t> texels(kEdge * kEdge);
        EXPECT_TRUE(m_device->ReadTexturePixels(texels.data(), handle));
        return texels;
    }

    test::TempFolder m_folder;
};

TEST_F(TexManGlTest, EveryWritableFormatRoundTrips)
{
    // Bits that a format lacks read back as 0, and a missing alpha reads as 0xFF. So 0xEF2018D8
    // comes back as 0xE02010D0 from A4R4G4B4 and as 0xFF2010D0 from X4R4G4B4. The alphas of the
    // pattern run from 0x8F to 0xFF, so A1R5G5B5 gives 0x80 for each texel.
    struct Case {
        D3DFORMAT format;
        uint32_t keep;    // bits of each texel that survive
        uint32_t forced;  // bits that read back set
        uint32_t used;    // bits of the stored texel that GL keeps
    } const cases[] = {
        {D3DFMT_A8R8G8B8, 0xFFFFFFFF, 0, 0xFFFFFFFF},          {D3DFMT_X8R8G8B8, 0x00FFFFFF, 0xFF000000, 0x00FFFFFF},
        {D3DFMT_R5G6B5, 0x00F8FCF8, 0xFF000000, 0xFFFF},       {D3DFMT_X1R5G5B5, 0x00F8F8F8, 0xFF000000, 0x7FFF},
        {D3DFMT_A1R5G5B5, 0x80F8F8F8, 0, 0xFFFF},              {D3DFMT_A4R4G4B4, 0xF0F0F0F0, 0, 0xFFFF},
        {D3DFMT_X4R4G4B4, 0x00F0F0F0, 0xFF000000, 0x0FFF},
    };
    const std::vector<uint32_t> pattern = Pattern();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        // Kind 2 in the call below takes its format from this member, so it has to be set first.
        m_device->m_rgbaUncompressedTextureFormat = c.format;
        TexHandle handle = -1;
        ASSERT_GE(m_device->CreateTexture(&handle, "$RoundTrip", kEdge, kEdge, 2), 0);
        ASSERT_TRUE(m_device->WriteTexturePixels(handle, kEdge, kEdge, pattern.data(), 4, 0));
        std::vector<uint32_t> expected;
        for (uint32_t texel : pattern)
            expected.push_back((texel & c.keep) | c.forced);
        EXPECT_EQ(expected, ReadBack(handle));
        ExpectGlMatchesMemory(handle, c.used);
        m_device->ReleaseTexture(handle);
    }
}

TEST_F(TexManGlTest, CompressedLoadsRoundTripWithinTheBlockError)
{
    const std::vector<uint32_t> pattern = Pattern();
    std::vector<uint8_t> rgba;
    for (uint32_t texel : pattern) {
        // PNG data is in the byte order R, G, B, A, so 0xEF2018D8 is written as 20 18 D8 EF.
        const uint8_t bytes[4] = {uint8_t(texel >> 16), uint8_t(texel >> 8), uint8_t(texel), uint8_t(texel >> 24)};
        rgba.insert(rgba.end(), bytes, bytes + 4);
    }
    const std::string path = m_folder / "pattern.png";
    ASSERT_TRUE(stbi_write_png(path.c_str(), kEdge, kEdge, 4, rgba.data(), kEdge * 4));
    struct Case {
        D3DFORMAT format;
        bool alpha;
    } const cases[] = {{D3DFMT_DXT1, false}, {D3DFMT_DXT3, true}, {D3DFMT_DXT5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        m_device->m_rgbaTextureFormat = c.format;
        TexHandle handle = -1;
        ASSERT_GE(m_device->LoadTexture(&handle, CStr(path.c_str()), 2), 0);
        // Without this check an image left uncompressed would pass the tolerances below unnoticed.
        EXPECT_EQ(c.format, m_device->GetTexMan().Entry(handle)->frames[0]->desc.Format);
        const std::vector<uint32_t> texels = ReadBack(handle);
        for (size_t i = 0; i < texels.size(); ++i) {
            for (int shift = 0; shift < 24; shift += 8)
                EXPECT_NEAR(int(pattern[i] >> shift & 0xFF), int(texels[i] >> shift & 0xFF), 12) << i;
            if (c.alpha) {
                // DXT3 stores alpha in four bits, whose steps are 255 / 15 = 17 apart. DXT1 is
                // left out, as its case expects no usable alpha.
                EXPECT_NEAR(int(pattern[i] >> 24), int(texels[i] >> 24), 17) << i;
            }
        }
        ExpectGlMatchesMemory(handle);
        // The image is cached: release it so that the next case loads the file again.
        m_device->ReleaseTexture(handle);
    }
}

}  // namespace
