/*
 * Checks moving texels into and out of managed textures on the recording device: writing from
 * several source kinds, reading back as ARGB, scaling, copying, mip generation and locking. The
 * tests create a texture with Make, put data in with Fill or WriteTexturePixels, then look at the
 * result either raw through Texel, which locks one level, or widened to 32 bits through ReadBack.
 * Raw and widened views differ for the 16-bit formats, so a test picks the one whose bits it wants
 * to pin. Expectations of 0 for untouched texels rely on new textures starting out zeroed on this
 * backend.
 */
#include "TextureFixture.h"

#include <cstring>

namespace {

using tkx::TexHandle;

class TexturePixelsTest : public TextureTest {
protected:
    // A managed 2D texture of the format (kind 2 takes the uncompressed rgba format).
    TexHandle Make(D3DFORMAT format, int width, int height, bool fullChain = false)
    {
        // Creation kind 2 takes its format from this device field, so the field is overwritten
        // before the call. It keeps the value until the next Make, and a direct CreateTexture of
        // kind 2 in between would get that format too.
        m_device->m_rgbaUncompressedTextureFormat = format;
        TexHandle handle = -1;
        m_device->CreateTexture(&handle, "$Pixels", width, height, 2 | (fullChain ? 0x8000 : 0));
        return handle;
    }
    // The first texel word of a level (16 or 32 bits).
    uint32_t Texel(TexHandle handle, int level = 0, int x = 0, int y = 0)
    {
        // The lock, the address and the copy all use the pitch the device reports. Width times
        // texel size would be wrong for narrow levels, whose rows are padded.
        int pitch = 0;
        const auto* bits = static_cast<const uint8_t*>(m_device->LockTexture(handle, 0, &pitch, level));
        uint32_t value = 0;
        if (bits) {
            // Formats outside the two 32-bit ones are read as two bytes. The copy fills the low
            // bytes of a zeroed word, so on a little-endian machine a 16-bit texel comes back with
            // its upper half 0.
            const size_t size = FirstFrame(handle).desc.Format == D3DFMT_A8R8G8B8 ||
                                        FirstFrame(handle).desc.Format == D3DFMT_X8R8G8B8
                                    ? 4
                                    : 2;
            std::memcpy(&value, bits + size_t(y) * pitch + size_t(x) * size, size);
        }
        // Runs even when the lock gave null; value is then still 0, so a failed lock looks like a
        // black, transparent texel.
        m_device->UnlockTexture(handle);
        return value;
    }
    // Fills one whole level with a single ARGB colour by source kind 4. The level size is halved
    // per step and held at 1 or more: level 8 of a 256-wide texture is 1 wide.
    void Fill(TexHandle handle, int level, uint32_t argb)
    {
        int width = 0, height = 0;
        m_device->GetTextureSize(handle, &width, &height);
        width = std::max(1, width >> level);
        height = std::max(1, height >> level);
        const std::vector<uint32_t> texels(size_t(width) * height, argb);
        ASSERT_TRUE(m_device->WriteTexturePixels(handle, width, height, texels.data(), 4, level));
    }
};

TEST_F(TexturePixelsTest, SourceKindsConvertIntoEachFormat)
{
    // Narrowing keeps the top bits of each channel: kind 4 turns 0x12345678 into 0x1357 for
    // X4R4G4B4. Kind 2 spreads a byte over the colour with full alpha; for R5G6B5, 0xFF gives
    // 0xFFDF because green gets five bits and a zero. Kind 3 sets alpha alone, over black in
    // A8R8G8B8 and A1R5G5B5 but over white in A4R4G4B4 (0x5FFF). One-bit alpha switches between
    // 0x7F and 0x80.
    struct Case {
        D3DFORMAT format;
        int kind;
        uint32_t source;  // a byte for kinds 2 and 3, an ARGB word for 4 and 5
        bool supported;
        uint32_t texel;
    } const cases[] = {
        {D3DFMT_A8R8G8B8, 2, 0x80, true, 0xFF808080},  {D3DFMT_A8R8G8B8, 3, 0x80, true, 0x80000000},
        {D3DFMT_A8R8G8B8, 4, 0x12345678, true, 0x12345678}, {D3DFMT_A8R8G8B8, 5, 0x12345678, true, 0x12345678},
        {D3DFMT_X8R8G8B8, 2, 0x10, true, 0xFF101010},  {D3DFMT_R5G6B5, 2, 0xFF, true, 0xFFDF},
        {D3DFMT_R5G6B5, 3, 0xFF, true, 0x0000},        {D3DFMT_R5G6B5, 4, 0xFF00FF00, true, 0x07E0},
        {D3DFMT_R5G6B5, 5, 0xFF00FF00, false, 0},      {D3DFMT_A1R5G5B5, 2, 0x80, true, 0xC210},
        {D3DFMT_A1R5G5B5, 3, 0x80, true, 0x8000},      {D3DFMT_A1R5G5B5, 3, 0x7F, true, 0x0000},
        {D3DFMT_A1R5G5B5, 4, 0x80FF0000, true, 0xFC00}, {D3DFMT_X1R5G5B5, 4, 0x00FF0000, true, 0x7C00},
        {D3DFMT_A4R4G4B4, 2, 0xA0, true, 0xFAAA},      {D3DFMT_A4R4G4B4, 3, 0x50, true, 0x5FFF},
        {D3DFMT_X4R4G4B4, 4, 0x12345678, true, 0x1357}, {D3DFMT_A4R4G4B4, 5, 0x12345678, false, 0},
        {D3DFMT_A8R8G8B8, 6, 0x12345678, false, 0},    {D3DFMT_L8, 4, 0x12345678, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.format << " kind " << c.kind);
        const TexHandle handle = Make(c.format, 4, 4);
        ASSERT_GE(handle, 0);
        // Kinds 2 and 3 read single bytes, so they get the address of a real byte instead of the
        // first byte of the word.
        const uint8_t byte = uint8_t(c.source);
        const void* source = c.kind >= 4 ? static_cast<const void*>(&c.source) : &byte;
        // A refused pairing must return false and also leave the texel at 0, which the next check
        // covers.
        EXPECT_EQ(c.supported, m_device->WriteTexturePixels(handle, 1, 1, source, c.kind, 0));
        EXPECT_EQ(c.texel, Texel(handle));
        m_device->ReleaseTexture(const_cast<TexHandle&>(handle));
    }
}

TEST_F(TexturePixelsTest, AWriteTouchesOnlyItsCornerAndRowsFollowThePitch)
{
    const TexHandle big = Make(D3DFMT_A8R8G8B8, 256, 256);
    const std::vector<uint32_t> corner(128 * 64, 0xFF112233);
    ASSERT_TRUE(m_device->WriteTexturePixels(big, 128, 64, corner.data(), 4, 0));
    const std::vector<uint32_t> texels = ReadBack(big);
    // Counting matches over the whole surface gives one comparison instead of 65536, and catches
    // both missing texels in the corner and stray ones outside it.
    size_t written = 0;
    for (size_t y = 0; y < 256; ++y)
        for (size_t x = 0; x < 256; ++x)
            if (texels[y * 256 + x] == (x < 128 && y < 64 ? 0xFF112233u : 0u))
                ++written;
    EXPECT_EQ(256u * 256u, written);

    // A 2-wide level has a pitch wider than its 8 bytes: block writes go row by row too, and
    // rows wider than the texture are read at their own width.
    for (int kind : {4, 5}) {
        const TexHandle narrow = Make(D3DFMT_A8R8G8B8, 2, 2);
        // Three source columns for a two-wide texture: each 9 must be dropped. Stepping through
        // the source by the texture's width would instead give 1, 2, 9, 3.
        const uint32_t rows[] = {1, 2, 9, 3, 4, 9};
        ASSERT_TRUE(m_device->WriteTexturePixels(narrow, 3, 2, rows, kind, 0));
        EXPECT_EQ((std::vector<uint32_t>{1, 2, 3, 4}), ReadBack(narrow)) << kind;
    }
}

TEST_F(TexturePixelsTest, ReadBackWidensNarrowChannels)
{
    // Widening shifts without repeating bits: five set bits become 0xF8, six become 0xFC, and a
    // one-bit alpha becomes 0x80. Formats without alpha read as 0xFF there.
    struct Case {
        D3DFORMAT format;
        uint32_t written;
        uint32_t read;
    } const cases[] = {
        {D3DFMT_A1R5G5B5, 0xFFFFFFFF, 0x80F8F8F8}, {D3DFMT_A1R5G5B5, 0x7FFFFFFF, 0x00F8F8F8},
        {D3DFMT_X1R5G5B5, 0x00FF0000, 0xFFF80000}, {D3DFMT_A4R4G4B4, 0x12345678, 0x10305070},
        {D3DFMT_X8R8G8B8, 0x00123456, 0xFF123456}, {D3DFMT_R5G6B5, 0xFFFFFFFF, 0xFFF8FCF8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        const TexHandle handle = Make(c.format, 2, 2);
        Fill(handle, 0, c.written);
        EXPECT_EQ(std::vector<uint32_t>(4, c.read), ReadBack(handle));
    }
    uint32_t scaled[1] = {};
    const TexHandle handle = Make(D3DFMT_A8R8G8B8, 2, 2);
    // Blue averages to (0 + 0x40 + 0x80 + 0xC0) / 4 = 0x60, while the equal alphas stay 0xFF.
    const uint32_t texels[] = {0xFF000000, 0xFF000040, 0xFF000080, 0xFF0000C0};
    m_device->WriteTexturePixels(handle, 2, 2, texels, 4, 0);
    ASSERT_TRUE(m_device->ReadTexturePixelsScaled(scaled, handle, 1, 1));
    EXPECT_EQ(0xFF000060u, scaled[0]);
    EXPECT_FALSE(m_device->ReadTexturePixels(scaled, 99));
}

TEST_F(TexturePixelsTest, CopiesTakeTheSharedLevelsAndMipsAverage)
{
    // The full chain of 256 runs 256, 128, ... 1, which is nine levels. Each level is filled with
    // its own number in blue, so a copy that lands on the wrong level shows.
    const TexHandle source = Make(D3DFMT_A8R8G8B8, 256, 256, true);
    ASSERT_EQ(9u, FirstFrame(source).levelCount);
    for (int level = 0; level < 9; ++level)
        Fill(source, level, 0xFF000000u + uint32_t(level));
    const TexHandle single = Make(D3DFMT_A8R8G8B8, 256, 256);
    m_device->CopyTexture(single, source, true);
    EXPECT_EQ(0xFF000000u, Texel(single));

    const TexHandle chain = Make(D3DFMT_A8R8G8B8, 256, 256, true);
    // With the last argument false the lower levels are not copied, so level 3 is still 0 before
    // the second copy fills the chain.
    m_device->CopyTexture(chain, source, false);
    EXPECT_EQ(0u, Texel(chain, 3));
    m_device->CopyTexture(chain, source, true);
    for (int level = 0; level < 9; ++level)
        EXPECT_EQ(0xFF000000u + uint32_t(level), Texel(chain, level)) << level;

    const TexHandle small = Make(D3DFMT_A8R8G8B8, 2, 2, true);
    // One texel has zero alpha, to show that alpha is averaged like colour: 3 * 255 / 4 = 191.25,
    // stored as 0xBF. Blue is not weighted by alpha and gives 0x60.
    const uint32_t texels[] = {0xFF000000, 0xFF000040, 0x00000080, 0xFF0000C0};
    m_device->WriteTexturePixels(small, 2, 2, texels, 4, 0);
    m_device->GenerateTextureMips(small);
    EXPECT_EQ(0xBF000060u, Texel(small, 1));
}

TEST_F(TexturePixelsTest, UnlockReleasesTheLockedLevelAndIgnoresBadHandles)
{
    const TexHandle handle = Make(D3DFMT_A8R8G8B8, 8, 8, true);
    int pitch = 0;
    // Level 2 of an 8x8 texture is 2x2, so its texels need 8 bytes a row while the pitch is 16.
    ASSERT_NE(nullptr, m_device->LockTexture(handle, 0, &pitch, 2));
    EXPECT_EQ(16, pitch);
    // These handles name no texture; the calls must neither crash nor release the lock held above,
    // which the failing second lock proves.
    m_device->UnlockTexture(-7);
    m_device->UnlockTexture(1234);
    {
        test::LogCapture log;
        EXPECT_EQ(nullptr, m_device->LockTexture(handle, 0, &pitch, 2));
        EXPECT_EQ(std::vector<std::string>{"cannot lock texture surface"}, log.texts());
    }
    // Unlock takes no level, yet it has to release level 2. One call is enough, since the refused
    // lock took nothing.
    m_device->UnlockTexture(handle);
    EXPECT_NE(nullptr, m_device->LockTexture(handle, 0, &pitch, 2));
    m_device->UnlockTexture(handle);
    EXPECT_EQ(nullptr, m_device->LockTexture(-1, 0, &pitch, 0));
}

}  // namespace
