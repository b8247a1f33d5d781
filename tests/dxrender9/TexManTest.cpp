/*
 * Checks the texture manager through the device against recorded calls, log lines and texels read
 * back. A handle names an entry with its own reference count and sampler settings, while the image
 * behind it is cached by name and may serve several entries. The tests follow that split through
 * loading, generated textures, binding, loss of the default pool, reloading and failed loads.
 * Several of them depend on call order, because the cache and the sampler states remember what
 * came before.
 */
#include "TextureFixture.h"

#include "tools/texgen/DemoTextures.h"

#include <bit>

namespace {

using tkx::TexHandle;

TEST_F(TextureTest, OneImageServesTwoLoadsUntilTheLastRelease)
{
    const std::string path = WriteArgbDds("a.dds", 8, {0xFF102030});
    // Each load makes a new entry, but the second finds the image in the cache, so only one device
    // texture is created.
    TexHandle first = Load(path, 4), second = Load(path, 4);
    ASSERT_GE(first, 0);
    ASSERT_NE(first, second);
    const tkx::TexMap* image = &FirstFrame(first);
    EXPECT_EQ(image, &FirstFrame(second));
    EXPECT_EQ(1u, Calls().Count("CreateTexture"));
    // The count returned is that of the entry. The second handle shares the image and does not add
    // to it.
    EXPECT_EQ(2, m_device->AddRefTexture(first));

    // An unknown handle is left as it was and 0 is returned. A valid handle becomes -1 once its
    // last reference is gone.
    TexHandle invalid = 77;
    EXPECT_EQ(0, m_device->ReleaseTexture(invalid));
    EXPECT_EQ(77, invalid);
    EXPECT_EQ(1, m_device->ReleaseTexture(first));
    EXPECT_EQ(0, m_device->ReleaseTexture(first));
    EXPECT_EQ(-1, first);
    // The second entry still holds the image, so both its cache name and its texels must outlive
    // the first entry.
    EXPECT_GE(Manager().CachedIndex(CStr(path.c_str())), 0);
    EXPECT_EQ(0xFF102030u, ReadBack(second)[0]);

    EXPECT_EQ(0, m_device->ReleaseTexture(second));
    EXPECT_EQ(-1, second);
    EXPECT_EQ(-1, Manager().CachedIndex(CStr(path.c_str())));
    EXPECT_EQ(nullptr, Manager().Image(0));
}

// One load and what it should give: the format belongs to the image, the mip filter and bias to
// the entry.
struct FlagsCase {
    const char* file;
    int flags;
    D3DFORMAT format;
    uint32_t mipFilter;
    float lodBias;
};

TEST_F(TextureTest, LoadFlagsChooseCompressionMipsAndSamplerDefaults)
{
    // Flags 0 and 2 compress the PNG, and 4 and 5 do not; the DXT file keeps its own format. Flags
    // 2 and 5 turn on mip filtering, while 0 and 4 pair D3DTEXF_NONE with a bias of -16.
    const FlagsCase cases[] = {
        {"png", 4, D3DFMT_A8R8G8B8, D3DTEXF_NONE, -16.0f},
        {"dxt", 4, D3DFMT_DXT1, D3DTEXF_NONE, -16.0f},
        {"png", 2, D3DFMT_DXT5, D3DTEXF_POINT, 0.0f},
        {"dxt", 2, D3DFMT_DXT1, D3DTEXF_POINT, 0.0f},
        {"png", 5, D3DFMT_A8R8G8B8, D3DTEXF_POINT, 0.0f},
        {"png", 0, D3DFMT_DXT5, D3DTEXF_NONE, -16.0f},
    };
    int index = 0;
    for (const FlagsCase& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " flags " + std::to_string(c.flags));
        // Each case needs a name of its own, because a cached name would return the image of an
        // earlier case, whatever the flags.
        const std::string name = "f" + std::to_string(index++);
        const std::string path = std::string(c.file) == "png" ? WritePng(name + ".png", 16, 16, 0x80FF8040)
                                                              : WriteDxtDds(name + ".dds", 16, 1, 0xF800);
        const TexHandle handle = Load(path, c.flags);
        ASSERT_GE(handle, 0);
        const tkx::TexEntry& entry = *Manager().Entry(handle);
        EXPECT_EQ(c.format, FirstFrame(handle).desc.Format);
        // A 16x16 image has the levels 16, 8, 4, 2 and 1. They exist even where the entry does not
        // filter between mips.
        EXPECT_EQ(5u, FirstFrame(handle).levelCount);
        EXPECT_EQ(c.mipFilter, entry.mipFilter);
        EXPECT_EQ(c.lodBias, entry.lodBias);
        EXPECT_EQ(uint32_t(c.flags), FirstFrame(handle).loadFlags);
    }
    // Without a DXT format preferred nothing is compressed on load.
    m_device->m_rgbaTextureFormat = D3DFMT_A4R4G4B4;
    EXPECT_EQ(D3DFMT_A8R8G8B8, FirstFrame(Load(WritePng("plain.png", 4, 4, 0xFF000000), 2)).desc.Format);
}

TEST_F(TextureTest, ACachedNameKeepsItsFirstImageWhateverTheFlags)
{
    const std::string path = WritePng("c.png", 8, 8, 0xFF00FF00);
    const TexHandle compressed = Load(path, 2);
    // The flags of the second load come too late for the image, which stays DXT5 from the first.
    // They still shape the new entry, hence no mip filter and a bias of -16.
    const TexHandle again = Load(path, 4);
    EXPECT_EQ(&FirstFrame(compressed), &FirstFrame(again));
    EXPECT_EQ(D3DFMT_DXT5, FirstFrame(again).desc.Format);
    EXPECT_EQ(D3DTEXF_NONE, Manager().Entry(again)->mipFilter);
    EXPECT_EQ(-16.0f, Manager().Entry(again)->lodBias);
}

TEST_F(TextureTest, AGeneratedTextureLoadsByNameWithFileDefaults)
{
    TexHandle media = -1;
    ASSERT_GE(m_device->CreateTexture(&media, "$TexMedia", 64, 32, 1), 0);
    EXPECT_TRUE(Manager().IsGenerated(media));
    // A generated texture is cached under its name, so loading finds it without a file. The result
    // is a second entry on the same image, with settings from the load flags.
    const TexHandle loaded = Load("$TexMedia", 0);
    ASSERT_GE(loaded, 0);
    EXPECT_NE(media, loaded);
    EXPECT_EQ(&FirstFrame(media), &FirstFrame(loaded));
    EXPECT_EQ(D3DTEXF_NONE, Manager().Entry(loaded)->mipFilter);
    EXPECT_EQ(-16.0f, Manager().Entry(loaded)->lodBias);
    int width = 0, height = 0;
    m_device->GetTextureSize(loaded, &width, &height);
    EXPECT_EQ(64, width);
    EXPECT_EQ(32, height);
    CStr name;
    EXPECT_TRUE(m_device->GetTextureName(loaded, name));
    EXPECT_STREQ("$TexMedia", name.c_str());
    EXPECT_FALSE(m_device->GetTextureName(99, name));
    EXPECT_STREQ("", name.c_str());
}

TEST_F(TextureTest, GeneratedKindsTakeTheirUsagePoolAndFormat)
{
    m_device->m_rtTextureFormat = D3DFMT_X8R8G8B8;
    m_device->m_shadowTextureFormat = D3DFMT_R5G6B5;
    m_device->m_depthTextureFormat = D3DFMT_D24S8;
    // The call text lists width, height, levels, usage, format and pool. Usage 1 is a render
    // target and 2 a depth stencil, both in the default pool 0; the others are managed, pool 1.
    // Formats are D3DFORMAT values, such as 22 for X8R8G8B8, which kind 0 takes from
    // m_rtTextureFormat. Adding 0x8000 asks for 0 levels, which in Direct3D means the full chain.
    struct Case {
        int kind;
        const char* call;
    } const cases[] = {
        {0, "CreateTexture(16,16,1,1,22,0)"},         {1, "CreateTexture(16,16,1,0,22,1)"},
        {3, "CreateTexture(16,16,1,0,21,1)"},         {6, "CreateTexture(16,16,1,1,23,0)"},
        {7, "CreateTexture(16,16,1,0,894720068,1)"},  {8, "CreateTexture(16,16,1,0,827611204,1)"},
        {9, "CreateTexture(16,16,1,2,75,0)"},         {0x8000 | 2, "CreateTexture(16,16,0,0,21,1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Calls().Clear();
        // The handles of earlier cases are not released, yet each creation makes a texture of its
        // own under the shared name.
        TexHandle handle = -1;
        EXPECT_GE(m_device->CreateTexture(&handle, "$Kind", 16, 16, c.kind), 0);
        EXPECT_EQ(c.call, Calls().Text(0));
        EXPECT_EQ(c.kind & 0x8000 ? 5u : 4u, FirstFrame(handle).loadFlags);
        EXPECT_EQ(c.kind & 0x8000 ? D3DTEXF_POINT : D3DTEXF_NONE, Manager().Entry(handle)->mipFilter);
    }
    test::LogCapture log;
    TexHandle handle = 5;
    // A kind beyond the known ones fails before any device call is reported: nothing is logged,
    // but the caller's handle is still overwritten with -1.
    EXPECT_EQ(-1, m_device->CreateTexture(&handle, "$Kind", 16, 16, 10));
    EXPECT_EQ(-1, handle);
    EXPECT_TRUE(log.texts().empty());
    // The scripted result makes the next creation fail, which does leave a log line with the size,
    // format and pool.
    Calls().Script("CreateTexture", D3DERR_OUTOFVIDEOMEMORY);
    EXPECT_EQ(-1, m_device->CreateTexture(&handle, "$Big", 16, 8, 0));
    EXPECT_TRUE(Logged(log, "failed to create dynamic texture: sx = 16 sy = 8usage = rtfmt = X8R8G8B8pool = "
                            "defaulterror = D3DERR_OUTOFVIDEOMEMORY"));
}

TEST_F(TextureTest, ASecondGeneratedTextureUnderACachedNameLeavesTheCacheToTheFirst)
{
    TexHandle first = -1, second = -1;
    m_device->CreateTexture(&first, "$Shared", 8, 8, 1);
    m_device->CreateTexture(&second, "$Shared", 8, 8, 1);
    ASSERT_NE(&FirstFrame(first), &FirstFrame(second));
    const tkx::TexMap* firstImage = &FirstFrame(first);
    EXPECT_EQ(firstImage, &FirstFrame(Load("$Shared", 4)));

    // The second texture never owned the cached name, so its release must not remove it. Otherwise
    // the load below would no longer find the first image.
    m_device->ReleaseTexture(second);
    EXPECT_EQ(firstImage, &FirstFrame(Load("$Shared", 4)));
}

TEST_F(TextureTest, SetTextureBindsTheFrameAndSetsTheTenSamplerStatesInOrder)
{
    const auto bias = Set(CVAR(r_texLodBias), "0.5");
    // The stage first shows an entry whose every setting differs, so that none is cached.
    const TexHandle other = Load(WriteArgbDds("o.dds", 4, {0xFF000000}), 0);
    for (int parameter : {3, 4, 5})
        m_device->SetTextureParam(other, parameter, 3);
    m_device->SetTextureParam(other, 0, 3);
    m_device->SetTextureParam(other, 6, 1);
    m_device->SetTextureParam(other, 8, 1);
    m_device->SetTextureParam(other, 9, 2);
    // Binding here fills the stage's remembered states. States equal to the remembered ones are
    // not sent again, so without this step some of the ten would be absent below.
    ASSERT_TRUE(m_device->SetTexture(2, other, -1.0));
    const TexHandle handle = Load(WriteArgbDds("s.dds", 4, {0xFF000000}), 2);
    Calls().Clear();
    ASSERT_TRUE(m_device->SetTexture(2, handle, -1.0));
    const auto* texture = FirstFrame(handle).texture;
    // The states are D3DSAMPLERSTATETYPE numbers: address U, V and W, anisotropy, min, mag and mip
    // filter, border colour, bias and highest mip level. The comparison covers their order too.
    // Direct3D takes the bias as the bits of a float, so 0.5 is sent as 0x3F000000. It comes from
    // the variable, because flags 2 leave the entry's own bias at 0.
    const std::vector<std::string> expected = {
        "SetTexture(2," + std::to_string(reinterpret_cast<uintptr_t>(texture)) + ")",
        "SetSamplerState(2,1,1)", "SetSamplerState(2,2,1)", "SetSamplerState(2,3,1)",
        "SetSamplerState(2,10,1)", "SetSamplerState(2,6,2)", "SetSamplerState(2,5,2)",
        "SetSamplerState(2,7,1)", "SetSamplerState(2,4,0)",
        "SetSamplerState(2,8," + std::to_string(std::bit_cast<uint32_t>(0.5f)) + ")", "SetSamplerState(2,9,0)"};
    EXPECT_EQ(expected, Calls().Texts());

    // The entry's own bias wins over the variable.
    Calls().Clear();
    m_device->SetTexture(2, other, -1.0);
    EXPECT_TRUE(Calls().Count("SetSamplerState") > 0);
    const std::string ownBias = "SetSamplerState(2,8," + std::to_string(std::bit_cast<uint32_t>(-16.0f)) + ")";
    const std::vector<std::string> texts = Calls().Texts();
    EXPECT_NE(texts.end(), std::find(texts.begin(), texts.end(), ownBias));

    Calls().Clear();
    // Handle -1 is a valid request to unbind: it sends a null texture and no sampler states. A
    // handle without an entry is refused.
    EXPECT_TRUE(m_device->SetTexture(2, -1, -1.0));
    EXPECT_EQ(std::vector<std::string>{"SetTexture(2,0)"}, Calls().Texts());
    EXPECT_FALSE(m_device->SetTexture(2, 42, -1.0));
}

TEST_F(TextureTest, TextureParametersMapToTheEntrysSettings)
{
    const TexHandle handle = Load(WriteArgbDds("p.dds", 4, {0xFF000000}), 2);
    tkx::TexEntry& entry = *Manager().Entry(handle);
    // The rows run in order on one entry, so each starts from what the earlier ones left. One
    // parameter can set two fields: 0 with value 3 appears twice, once for the min filter and once
    // for the mip filter. Values without a mapping fall back, as 5 does for addressW, which
    // becomes 1.
    struct Case {
        int parameter, value;
        uint32_t tkx::TexEntry::*field;
        uint32_t expected;
    } const cases[] = {
        {3, 2, &tkx::TexEntry::addressU, 1}, {3, 3, &tkx::TexEntry::addressU, 3}, {4, 4, &tkx::TexEntry::addressV, 4},
        {5, 5, &tkx::TexEntry::addressW, 1}, {2, 3, &tkx::TexEntry::magFilter, 3}, {2, 7, &tkx::TexEntry::magFilter, 1},
        {0, 3, &tkx::TexEntry::minFilter, 3}, {0, 3, &tkx::TexEntry::mipFilter, 2}, {0, 9, &tkx::TexEntry::magFilter, 1},
        {1, 10, &tkx::TexEntry::minFilter, 3}, {1, 8, &tkx::TexEntry::mipFilter, 2}, {8, 3, &tkx::TexEntry::maxMipLevel, 3},
    };
    for (const Case& c : cases) {
        m_device->SetTextureParam(handle, c.parameter, c.value);
        EXPECT_EQ(c.expected, entry.*c.field) << c.parameter << " " << c.value;
    }
    // The bias travels through the int argument as raw float bits, so 1.5 is passed as 0x3FC00000
    // and not converted to 1.
    m_device->SetTextureParam(handle, 7, int(std::bit_cast<uint32_t>(1.5f)));
    EXPECT_EQ(1.5f, entry.lodBias);
}

TEST_F(TextureTest, DefaultPoolImagesComeBackWithFormatUsageAndLevels)
{
    m_device->m_rtTextureFormat = D3DFMT_A8R8G8B8;
    TexHandle target = -1, managed = -1;
    // The target lies in the default pool with a full mip chain, the other in the managed pool.
    // Direct3D 9 needs default pool textures released before a device reset, while managed ones
    // survive it.
    m_device->CreateTexture(&target, "$Target", 64, 64, 0 | 0x8000);
    m_device->CreateTexture(&managed, "$Managed", 8, 8, 1);
    IDirect3DBaseTexture9* kept = FirstFrame(managed).texture;
    // The entry and its image record stay, and only the device texture goes. The record is what
    // the restore uses to create it again.
    Manager().ReleaseDefaultPool();
    EXPECT_EQ(nullptr, FirstFrame(target).texture);
    EXPECT_EQ(kept, FirstFrame(managed).texture);

    ASSERT_TRUE(Manager().RestoreDefaultPool());
    auto* restored = static_cast<IDirect3DTexture9*>(FirstFrame(target).texture);
    ASSERT_NE(nullptr, restored);
    D3DSURFACE_DESC desc;
    restored->GetLevelDesc(0, &desc);
    EXPECT_EQ(D3DFMT_A8R8G8B8, desc.Format);
    EXPECT_EQ(D3DUSAGE_RENDERTARGET, desc.Usage);
    // 64 halves down to 1 in seven levels: 64, 32, 16, 8, 4, 2, 1.
    EXPECT_EQ(7u, restored->GetLevelCount());

    test::LogCapture log;
    // The pool is released again, because a restore only has work for textures that are gone.
    // After the scripted failure the texture stays null and the restore reports false.
    Manager().ReleaseDefaultPool();
    Calls().Script("CreateTexture", D3DERR_OUTOFVIDEOMEMORY);
    EXPECT_FALSE(Manager().RestoreDefaultPool());
    EXPECT_EQ(nullptr, FirstFrame(target).texture);
    EXPECT_EQ((std::vector<std::string>{"cannot restore texmap 0", "Error: TexMan failed to restore 1 textures"}),
              log.texts());
}

TEST_F(TextureTest, ReloadTakesChangedFilesOnlyAndKeepsTheKind)
{
    const std::string path = WriteArgbDds("r.dds", 4, {0xFF111111});
    const std::string cube = WriteArgbDds("k.dds", 4, {0xFF222222});
    const TexHandle handle = Load(path, 4);
    const TexHandle other = Load(cube, 4);
    EXPECT_EQ(0, m_device->ReloadTextures());

    WriteArgbDds("r.dds", 8, {0xFF333333});
    // The file now holds a cube map, which cannot replace the 2D texture of the entry. The old
    // texels stay, the refusal is logged, and only r.dds counts as reloaded.
    WriteCubeDds("k.dds", 4, 0xFF444444);
    test::LogCapture log;
    EXPECT_EQ(1, m_device->ReloadTextures());
    EXPECT_EQ(0xFF333333u, ReadBack(handle)[0]);
    EXPECT_EQ(0xFF222222u, ReadBack(other)[0]);
    EXPECT_TRUE(Logged(log, "error reloading texture: types do not match for " + cube));
    // With no file changed since, neither the reloaded image nor the refused one is counted again.
    EXPECT_EQ(0, m_device->ReloadTextures());
}

TEST_F(TextureTest, PaintedMipsShowUntilTheNextReload)
{
    ArchivedData data(m_folder, {{"data/mips.dds", texgen::MakeMipsDds()}});
    // The three colours are those of levels 0, 1 and 2, with sizes 4, 2 and 1. Flags 5 keep them
    // uncompressed, so the lock below can read whole 32-bit texels.
    const TexHandle handle = Load(WriteArgbDds("m.dds", 4, {0xFF0000FF, 0xFF00FF00, 0xFFFF0000}), 5);
    auto level1 = [&] {
        int pitch = 0;
        const auto* bits = static_cast<const uint32_t*>(m_device->LockTexture(handle, 0, &pitch, 1));
        // A failed lock gives 0, which matches none of the colours expected below.
        const uint32_t texel = bits ? bits[0] : 0;
        m_device->UnlockTexture(handle);
        return texel;
    };
    EXPECT_EQ(0xFF00FF00u, level1());
    EXPECT_EQ(0, m_device->ReloadTextures());

    // Painting replaces the texels with those of data/mips.dds, converted to the format of the
    // texture. Red 31 of 31 becomes 0xFF and green 31 of 63 becomes 0x7D.
    m_device->PaintTextureMips();
    // Level 1 of mips.dds is orange (R5G6B5 0xFBE0).
    EXPECT_EQ(0xFFFF7D00u, level1());
    // The mip image is only a source for the copy and must not stay in the cache.
    EXPECT_EQ(-1, Manager().CachedIndex(CStr("data/mips.dds")));

    // The file itself has not changed, but painting marks the texture for reloading, so it counts
    // here and gets its own green level back.
    EXPECT_EQ(1, m_device->ReloadTextures());
    EXPECT_EQ(0xFF00FF00u, level1());
}

TEST_F(TextureTest, BrokenImageFilesFailWithBothLinesAndCacheNothing)
{
    const std::vector<uint8_t> good = texgen::MakeMipsDds();
    texgen::DdsLayout layout;
    layout.width = layout.height = 4;
    std::vector<uint8_t> zero = texgen::MakeDds({0, 4}, std::vector<uint8_t>(64));
    // The same layout is altered in turn, so the width has to go back to 4 before the level count
    // is tested alone. A 4x4 image has at most three levels, 4, 2 and 1, so nine are too many even
    // with plenty of data.
    layout.width = 100000;
    std::vector<uint8_t> huge = texgen::MakeDds(layout, {});
    layout.width = 4;
    layout.levels = 9;
    std::vector<uint8_t> tooManyLevels = texgen::MakeDds(layout, std::vector<uint8_t>(4096));
    std::vector<uint8_t> png;
    {
        const std::string bytes = test::ReadWholeFile(WritePng("ok.png", 8, 8, 0xFF00FF00));
        png.assign(bytes.begin(), bytes.begin() + bytes.size() / 2);
        // Besides losing its second half, the PNG gets a damaged header: byte 20 is the high byte
        // of the height in the IHDR chunk.
        png[20] ^= 0x5A;
    }
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    } const cases[] = {
        {"truncated-header.dds", {good.begin(), good.begin() + 60}},
        {"short-data.dds", {good.begin(), good.end() - 1}},
        {"zero.dds", zero},
        {"huge.dds", huge},
        {"levels.dds", tooManyLevels},
        {"corrupt.png", png},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = m_folder.Write(c.name, c.bytes);
        test::LogCapture log;
        EXPECT_EQ(-1, Load(path, 2));
        const std::vector<std::string> lines = log.texts();
        // The loader and the manager report one line each. More would mean a second attempt, fewer
        // a failure that nobody hears of.
        ASSERT_EQ(2u, lines.size());
        EXPECT_EQ(0u, lines[0].rfind("CreateTextureFromFileInMemoryEx error: D3DXERR_INVALIDDATA file: " + path, 0))
            << lines[0];
        EXPECT_EQ("Error: texmap failed to load: " + path, lines[1]);
        EXPECT_EQ(-1, Manager().CachedIndex(CStr(path.c_str())));
    }
    // Failed loads must not leave a slot behind, whichever step they failed at.
    EXPECT_EQ(0, Manager().ImageCount());

    test::LogCapture log;
    // A file that cannot be opened logs two lines, but never reaches the image decoder. The second
    // load is refused by its name alone and logs just one.
    EXPECT_EQ(-1, Load(m_folder / "missing.dds", 0));
    EXPECT_EQ(-1, Load("", 0));
    EXPECT_EQ((std::vector<std::string>{"Cannot open " + (m_folder / "missing.dds"),
                                        "Error: texmap failed to load: " + (m_folder / "missing.dds"),
                                        "invalid filename for tex: "}),
              log.texts());
}

}  // namespace
