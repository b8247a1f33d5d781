/*
 * Checks the texture report, the totals behind it and the size estimate for a single image. Most
 * images are bare descriptions that AddImage and AddVolume hand to the texture manager, which is
 * enough because the tests that use them need only kind, format, size, flags and name. The report
 * text is compared as a whole: Section, Empty and Ending rebuild its layout, and the tests supply
 * the rows and totals. The totals are held by the device and counted again only after a resource
 * is created or released, so changing an image directly does not show at once.
 */
#include "ResourceReportFixture.h"

#include "dxrender9/DeviceNames.h"
#include "dxrender9/TexMan.h"
#include "tools/texgen/DdsWriter.h"

#include <filesystem>
#include <string>

namespace texturesreporttest {

class TexturesReportTest : public ResourceReportTest {
protected:
    tkx::TexMap& AddImage(int kind, D3DFORMAT format, uint32_t width, uint32_t height, uint32_t loadFlags,
                          const char* name)
    {
        // Allocated here and handed to the manager, not deleted by the test. The returned
        // reference lets a test alter the image while it is registered.
        auto* image = new tkx::TexMap;
        image->kind = kind;
        image->desc.Format = format;
        image->desc.Width = width;
        image->desc.Height = height;
        image->loadFlags = loadFlags;
        image->fileName = name;
        m_device->GetTexMan().AddImage(image);
        return *image;
    }
    tkx::TexMap& AddVolume(D3DFORMAT format, uint32_t edge, const char* name)
    {
        // Volumes carry their format and size in volumeDesc, so the flat description is left
        // unknown and zero; a size taken from the wrong one would come out as 0.
        tkx::TexMap& image = AddImage(tkx::TEXKIND_FILE_VOLUME, D3DFMT_UNKNOWN, 0, 0, 0, name);
        image.volumeDesc.Format = format;
        image.volumeDesc.Width = image.volumeDesc.Height = image.volumeDesc.Depth = edge;
        return image;
    }
    // A DXT1 cube map file of one level, every face one flat colour.
    std::string WriteDxtCube(const std::string& name, uint32_t edge)
    {
        std::vector<uint8_t> images;
        // DXT1 stores 4x4 blocks of 8 bytes, so the edge has to be a multiple of 4. An edge of 256
        // gives 6 * 64 * 64 = 24576 blocks or 196608 bytes, the size expected in the report.
        for (uint32_t i = 0; i < 6 * (edge / 4) * (edge / 4); ++i)
            texgen::AppendFlatDxt1Block(images, 0x07E0);
        texgen::DdsLayout layout;
        layout.width = layout.height = edge;
        layout.shape = texgen::DdsShape::Cube;
        layout.fourCC = texgen::FourCC('D', 'X', 'T', '1');
        return m_folder.Write(name, texgen::MakeDds(layout, images));
    }
    tkx::TexHandle Load(const std::string& path, int flags)
    {
        tkx::TexHandle handle = -1;
        return m_device->LoadTexture(&handle, CStr(path.c_str()), flags);
    }
    // Hides the base class function of the same name, so the call has to be qualified to reach it.
    std::string Report() { return ResourceReportTest::Report(&tkx::CDevice::SaveTexturesInfo); }

    // Builds one section as the report prints it. The count and the total are passed in and not
    // worked out from the rows, so a test states them independently. Volumes have a heading
    // without the Mips column, and a section without rows says "nothing" between its two rules.
    static std::string Section(const std::string& name, bool volume, int count, const std::string& lines,
                               const std::string& total)
    {
        const std::string rule = Dashes(98) + "\n";
        return "** " + name + " (" + std::to_string(count) + " entries) **\n" +
               (volume ? "   Format       Resolution              ApproxSize          File\n"
                       : "   Format       Resolution           ApproxSize          Mips     File\n") +
               rule + (lines.empty() ? "nothing\n" : lines) + rule + "Total ApproxSize for " + name + ": " + total +
               "\n\n\n";
    }
    // A section is printed even when its kind has no images, with zeros for the count and total.
    static std::string Empty(const std::string& name, bool volume = false)
    {
        return Section(name, volume, 0, "", "0 (0.00 Kb / 0.00 Mb)");
    }
    // The closing rule is 71 dashes, shorter than the 98 used inside sections.
    static std::string Ending(const std::string& total)
    {
        return Dashes(71) + "\n\n\nTotal ApproxSize for all textures: " + total + "\n\n\n";
    }
};

TEST_F(TexturesReportTest, NoTextures)
{
    // Pins the order of the eight kinds, which is the same in the counts at the top and in the
    // sections below.
    EXPECT_EQ(Report(), Banner("Loaded textures info") +
                            "** General stats **\n"
                            "2D textures: 0\n"
                            "Dynamic 2D textures: 0\n"
                            "2D render targets: 0\n"
                            "Cube maps: 0\n"
                            "Dynamic cube maps: 0\n"
                            "Cube map render targets: 0\n"
                            "Volume textures: 0\n"
                            "Dynamic volume textures: 0\n"
                            "\n\n" +
                            Empty("2D textures") + Empty("2D dynamic textures") + Empty("2D render target textures") +
                            Empty("Cube maps") + Empty("Dynamic cube maps") + Empty("Cube map render targets") +
                            Empty("Volume textures", true) + Empty("Dynamic volume textures", true) +
                            Ending("0 (0.00 Kb / 0.00 Mb)"));
    const tkx::ResourceStatistics statistics = Statistics();
    // One sum covers the three counts and three sizes.
    EXPECT_EQ(statistics.renderTargetTextureCount + statistics.renderTargetTextureSize + statistics.staticTextureCount +
                  statistics.staticTextureSize + statistics.dynamicTextureCount + statistics.dynamicTextureSize,
              0u);
}

TEST_F(TexturesReportTest, KindsSortedByFormatThenSize)
{
    // Images are added in the reverse of the expected order, so a report that kept insertion order
    // would fail. Rows are sorted by format and then by size: both A8R8G8B8 images come before
    // DXT5, the smaller first. Format order is not alphabetical, as X8R8G8B8 comes before A8.
    AddImage(tkx::TEXKIND_FILE_2D, D3DFMT_DXT5, 64, 64, 1, "c.dds");
    AddImage(tkx::TEXKIND_FILE_2D, D3DFMT_A8R8G8B8, 256, 256, 2, "b.dds");
    AddImage(tkx::TEXKIND_FILE_2D, D3DFMT_A8R8G8B8, 128, 128, 0, "a.dds");
    AddImage(tkx::TEXKIND_DYNAMIC_2D, D3DFMT_A8, 32, 32, 4, "$mask");
    AddImage(tkx::TEXKIND_DYNAMIC_2D, D3DFMT_X8R8G8B8, 32, 32, 4, "$canvas");
    AddImage(tkx::TEXKIND_TARGET_2D, D3DFMT_A8R8G8B8, 512, 512, 4, "$target");
    // The cube goes through the real loader, so its row shows the full path of the file where the
    // others show the bare name they were given.
    const std::string cube = WriteDxtCube("sky.dds", 256);
    ASSERT_GE(Load(cube, 0), 0);
    ASSERT_GE(Load(cube, 0), 0);
    AddVolume(D3DFMT_A8R8G8B8, 64, "fog.dds");
    // The cube map has two handles and one image.
    EXPECT_EQ(Report(),
              Banner("Loaded textures info") +
                  "** General stats **\n"
                  "2D textures: 3\n"
                  "Dynamic 2D textures: 2\n"
                  "2D render targets: 1\n"
                  "Cube maps: 1\n"
                  "Dynamic cube maps: 0\n"
                  "Cube map render targets: 0\n"
                  "Volume textures: 1\n"
                  "Dynamic volume textures: 0\n"
                  "\n\n" +
                  Section("2D textures", false, 3,
                          "  A8R8G8B8      128x128          65536 (64.00 Kb)         None    a.dds\n"
                          "  A8R8G8B8      256x256        340787 (332.80 Kb)    Trilinear    b.dds\n"
                          "      DXT5        64x64           5324 ( 5.20 Kb)        Point    c.dds\n",
                          "411647 (402.00 Kb / 0.39 Mb)") +
                  Section("2D dynamic textures", false, 2,
                          "  X8R8G8B8        32x32           4096 ( 4.00 Kb)         None    $canvas\n"
                          "        A8        32x32              0 ( 0.00 Kb)         None    $mask\n",
                          "4096 (4.00 Kb / 0.00 Mb)") +
                  Section("2D render target textures", false, 1,
                          "  A8R8G8B8      512x512      1048576 (1024.00 Kb)         None    $target\n",
                          "1048576 (1024.00 Kb / 1.00 Mb)") +
                  Section("Cube maps", false, 1,
                          "      DXT1      256x256        196608 (192.00 Kb)         None    " + cube + "\n",
                          "196608 (192.00 Kb / 0.19 Mb)") +
                  Empty("Dynamic cube maps") + Empty("Cube map render targets") +
                  Section("Volume textures", true, 1,
                          "  A8R8G8B8        64x64x64      1048576 (1024.00 Kb)    fog.dds\n",
                          "1048576 (1024.00 Kb / 1.00 Mb)") +
                  Empty("Dynamic volume textures", true) + Ending("2709503 (2646.00 Kb / 2.58 Mb)"));
    const tkx::ResourceStatistics statistics = Statistics();
    EXPECT_EQ(statistics.renderTargetTextureCount, 1u);
    EXPECT_EQ(statistics.renderTargetTextureSize, 1048576u);
    // Static covers files of each shape: three flat textures, the cube and the volume. Render
    // targets are counted apart.
    EXPECT_EQ(statistics.staticTextureCount, 5u);
    EXPECT_EQ(statistics.staticTextureSize, 65536u + 340787u + 5324u + 196608u + 1048576u);
    // The A8 image counts here although its estimated size is 0, so the number of textures and
    // their bytes can disagree.
    EXPECT_EQ(statistics.dynamicTextureCount, 2u);
    EXPECT_EQ(statistics.dynamicTextureSize, 4096u);
}

TEST_F(TexturesReportTest, StatisticsAreCountedAgainOnlyAfterACreationOrRelease)
{
    tkx::TexMap& image = AddImage(tkx::TEXKIND_FILE_2D, D3DFMT_A8R8G8B8, 16, 16, 0, "a.dds");
    EXPECT_EQ(Statistics().staticTextureSize, 1024u);
    // Doubling the width makes the true estimate 32 * 16 * 4 = 2048, but nothing has told the
    // device, so the next query still gives 1024.
    image.desc.Width = 32;
    EXPECT_EQ(Statistics().staticTextureSize, 1024u);
    int buffer = -1;
    // An index buffer has nothing to do with textures, yet creating it makes the device count
    // again, and the new width is picked up.
    m_device->CreateIndexBuffer(&buffer, 10, false);
    EXPECT_EQ(Statistics().staticTextureSize, 2048u);
    image.desc.Width = 64;
    // Release has the same effect as creation: 64 * 16 * 4 = 4096.
    m_device->ReleaseIndexBuffer(buffer);
    EXPECT_EQ(Statistics().staticTextureSize, 4096u);
}

TEST_F(TexturesReportTest, EstimatesByFormatCubeAndMipChain)
{
    struct Case {
        int kind;
        D3DFORMAT format;
        uint32_t width, height, loadFlags, bytes;
    };
    // Each estimate is width times height times the bytes per texel of the format. Compressed
    // formats use the plain area, not whole blocks: 10x10 DXT1 gives 50, where its nine blocks
    // would take 72. A format the estimate has no size for, such as X1R5G5B5, gives 0. A mip chain
    // adds about three tenths and the fraction is cut off, hence 1299 for 1000. A cube counts six
    // faces: 8 * 8 * 4 * 6 = 1536.
    const Case cases[] = {
        {tkx::TEXKIND_FILE_2D, D3DFMT_R8G8B8, 10, 10, 0, 300},
        {tkx::TEXKIND_FILE_2D, D3DFMT_X8R8G8B8, 10, 10, 0, 400},
        {tkx::TEXKIND_FILE_2D, D3DFMT_A4R4G4B4, 10, 10, 0, 200},
        {tkx::TEXKIND_FILE_2D, D3DFMT_A8R3G3B2, 10, 10, 0, 200},
        {tkx::TEXKIND_FILE_2D, D3DFMT_X1R5G5B5, 10, 10, 0, 0},
        {tkx::TEXKIND_FILE_2D, D3DFMT_DXT1, 10, 10, 0, 50},
        {tkx::TEXKIND_FILE_2D, D3DFMT_DXT3, 10, 10, 0, 100},
        // A filtered mip chain: bits 0-1 of the load flags 1 or 2.
        {tkx::TEXKIND_FILE_2D, D3DFMT_A8R8G8B8, 250, 1, 1, 1299},
        {tkx::TEXKIND_FILE_2D, D3DFMT_A8R8G8B8, 250, 1, 6, 1299},
        {tkx::TEXKIND_FILE_2D, D3DFMT_A8R8G8B8, 250, 1, 3, 1000},
        {tkx::TEXKIND_DYNAMIC_CUBE, D3DFMT_A8R8G8B8, 8, 8, 0, 1536},
    };
    for (const Case& c : cases) {
        // The images pile up in the manager, but that does not matter because each one is asked
        // for its own size.
        const tkx::TexMap& image = AddImage(c.kind, c.format, c.width, c.height, c.loadFlags, "");
        EXPECT_EQ(image.GetApproxSize(), c.bytes) << tkx::GetFormatName(c.format) << " " << c.width << "x" << c.height;
    }
}

TEST_F(TexturesReportTest, ReportsFailWhenTheFileCannotBeWritten)
{
    // The three reports share one signature and must fail alike, so they run through the same
    // checks.
    const Save reports[] = {&tkx::CDevice::SaveTexturesInfo, &tkx::CDevice::SaveIbInfo, &tkx::CDevice::SaveVbInfo};
    // The folder in this path does not exist, and saving must not create it.
    const std::string unopenable = m_folder / "missing/report.txt";
    for (Save save : reports) {
        EXPECT_FALSE((m_device->*save)(unopenable.c_str()));
        EXPECT_FALSE(std::filesystem::exists(m_folder.path() / "missing"));
        // Opens, and every write fails for want of space.
        EXPECT_FALSE((m_device->*save)("/dev/full"));
    }
}

}  // namespace texturesreporttest
