/*
 * Checks how a fonts XML file becomes numbered fonts in the font manager, and how those fonts are
 * then looked up. A test writes its file, which also points ui_pathToFonts at it, then calls
 * LoadFonts and reads the result by id and from the captured log. Fonts that load get ids in file
 * order starting at 0, and the tests rely on this when they address a font by number. Lookups by
 * name may add scaled copies behind the loaded ones, so the ids expected later in a test depend on
 * the calls before them. The last tests cover the fonts and dictionary in the source tree and the
 * placing of system fonts at fixed ids.
 */
#include "Engine/ui/CharDictionary.h"
#include "Engine/ui/FontFixture.h"
#include "dxrender9/TextureFixture.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace {

TEST_F(FontManagerTest, AFailingItemIsSkippedAndTheOthersLoad)
{
    const std::string page = WritePage("page.dds");
    // The item holds the word PAGE where the path of a real texture goes; the error is the log
    // line expected for it.
    struct Case {
        const char* item;
        const char* error;
    };
    // Each item breaks one rule: abc needs three numbers, tcs needs a texture index and four
    // coordinates, both heights must be finite and above zero, and the index must name a listed
    // page. In NoPage the first page is good and the second missing, which is enough to fail the
    // item. The index 1e10 does not fit an int and is reported as 2147483647.
    const Case cases[] = {
        {R"(<Item name="TwoAbc" height="12" file="PAGE"><Symbol value="A" abc="1 6" tcs="0 0 0 1 1"/></Item>)",
         "Font::CreateFromXmlNode error: invalid size of ABC structure for symbol A for font TwoAbc-12.000"},
        {R"(<Item name="ZeroHeight" height="0" file="PAGE"/>)",
         "Font ZeroHeight: fail to create from xml - height is not valid"},
        {R"(<Item name="NoPage" height="12" file="PAGE /none/missing.dds"/>)",
         "Font NoPage_12.000: fail to create from xml - invalid texture"},
        {R"(<Item name="PageOne" height="12" file="PAGE"><Symbol value="A" abc="1 6 1" tcs="1 0 0 1 1"/></Item>)",
         "Font::CreateFromXmlNode error: invalid texture index 1 for symbol A for font PageOne-12.000"},
        {R"(<Item name="PageBelow" height="12" file="PAGE"><Symbol value="A" abc="1 6 1" tcs="-1 0 0 1 1"/></Item>)",
         "Font::CreateFromXmlNode error: invalid texture index -1 for symbol A for font PageBelow-12.000"},
        {R"(<Item name="FourTcs" height="12" file="PAGE"><Symbol value="A" abc="1 6 1" tcs="0 0 1 1"/></Item>)",
         "Font::CreateFromXmlNode error: invalid size of TCS structure for symbol A for font FourTcs-12.000"},
        {R"(<Item name="InfHeight" height="inf" file="PAGE"/>)",
         "Font InfHeight: fail to create from xml - height is not valid"},
        {R"(<Item name="NoVirtual" height="12" heightVirtual="0" file="PAGE"/>)",
         "Font NoVirtual_12.000: fail to create from xml - heightVirtual is not valid"},
        {R"(<Item name="BelowVirtual" height="12" heightVirtual="-3" file="PAGE"/>)",
         "Font BelowVirtual_12.000: fail to create from xml - heightVirtual is not valid"},
        {R"(<Item name="FarPage" height="12" file="PAGE"><Symbol value="A" abc="1 6 1" tcs="1e10 0 0 1 1"/></Item>)",
         "Font::CreateFromXmlNode error: invalid texture index 2147483647 for symbol A for font FarPage-12.000"},
    };
    for (const Case& c : cases) {
        std::string item = c.item;
        // The search respects case, so names such as NoPage or FarPage stay untouched and the
        // first match is the file attribute. Every item must contain PAGE, since replace throws
        // when find has no match.
        item.replace(item.find("PAGE"), 4, page);
        // The bad item stands between two good ones. Finding Good at id 0 and Last at id 1 shows
        // that loading went on after the failure and that the failed item left no gap in the ids.
        WriteFontsFile(R"(<Item name="Good" height="12" heightVirtual="12" space="1" file=")" + page +
                       R"("><Symbol value="A" abc="1 6 1" tcs="0 0 0 0.5 0.25"/>)"
                       R"(<Symbol value="&#1;" abc="2 3 4" tcs="0 0.5 0.5 1 1"/></Item>)" +
                       item + Item("Last", 14, 14));
        // Without this the fonts of the previous case would remain and upset the count and the
        // ids.
        m_fonts->Clear();
        test::LogCapture log;
        // False means that some item failed, not that nothing was loaded: two fonts are there
        // afterwards.
        EXPECT_FALSE(m_fonts->LoadFonts()) << c.item;
        EXPECT_TRUE(Logged(log, c.error)) << c.item;
        EXPECT_EQ("FontManager: error while loading fonts", log.texts().back()) << c.item;
        ASSERT_EQ(2, m_fonts->GetFontCount()) << c.item;
        EXPECT_STREQ("Good", m_fonts->GetFontById(0)->GetName().c_str());
        EXPECT_STREQ("Last", m_fonts->GetFontById(1)->GetName().c_str());
    }

    // The good item's glyphs: 'A' sized from the 8 x 8 page; a character outside the dictionary
    // is kept with its widths but has no size and no advance.
    const tkx::Font& good = *m_fonts->GetFontById(0);
    // The cell spans 0.5 by 0.25 of the 8 x 8 page, hence 4 by 2. The advance of 9 is 1 + 6 + 1
    // from abc plus the item's space of 1.
    const tkx::Glyph* a = good.GetGlyph('A');
    ASSERT_TRUE(a);
    EXPECT_FLOAT_EQ(4, a->width);
    EXPECT_FLOAT_EQ(2, a->height);
    EXPECT_FLOAT_EQ(9, a->advance);
    const tkx::Glyph* outside = good.GetGlyph(1);
    ASSERT_TRUE(outside);
    EXPECT_FLOAT_EQ(3, outside->b);
    EXPECT_EQ(0, outside->width);
    EXPECT_EQ(0, outside->height);
    EXPECT_EQ(0, outside->advance);
}

TEST_F(FontManagerTest, AnOutsideSymbolIsReportedAndAGoodFileLoads)
{
    WriteFontsFile(R"(<Item name="Good" height="12" file=")" + WritePage("page.dds") +
                   R"("><Symbol value="&#1;" abc="2 3 4" tcs="0 0 0 1 1"/></Item>)");
    test::LogCapture log;
    // A symbol missing from the dictionary is a warning and not an error, so the load as a whole
    // still succeeds.
    EXPECT_TRUE(m_fonts->LoadFonts());
    EXPECT_TRUE(Logged(log, "Font::CreateFromXmlNode warning: symbol \x01 in font Good-12.000 not found in dictionary"));
    EXPECT_TRUE(Logged(log, "Font Good_12.000 was loaded successfully"));
    EXPECT_EQ("FontManager: fonts are loaded successfully", log.texts().back());
}

TEST_F(FontManagerTest, FileFontsByName)
{
    // These become ids 0, 1 and 2. S differs from the others in that its real height, 16, is not
    // its virtual height, 12.
    WriteFontsFile(Item("A", 12, 12) + Item("B", 16, 16) + Item("S", 16, 12));
    ASSERT_TRUE(m_fonts->LoadFonts());

    // Mode 2 takes another size of A before any other font, and finds its copy the next time.
    const int copy = m_fonts->GetFont("A", 16, true, 2, 0);
    ASSERT_EQ(3, copy);
    const tkx::Font& a16 = *m_fonts->GetFontById(copy);
    EXPECT_STREQ("A", a16.GetName().c_str());
    EXPECT_FLOAT_EQ(16, a16.GetHeightVirtual());
    EXPECT_FLOAT_EQ(16, a16.GetHeight());
    EXPECT_FLOAT_EQ(16.0f / 12.0f, a16.GetScale());
    EXPECT_TRUE(a16.IsFromFile());
    // The same request again must return the copy made before; the count of four confirms that no
    // second copy was added.
    EXPECT_EQ(copy, m_fonts->GetFont("A", 16, true, 2, 0));
    EXPECT_EQ(4, m_fonts->GetFontCount());

    // The other modes: exact only, the same name only, any font.
    EXPECT_EQ(-1, m_fonts->GetFont("A", 20, true, 0, 0));
    EXPECT_EQ(-1, m_fonts->GetFont("C", 16, true, 1, 0));
    // No font is called C, so B is taken, which already has the virtual height 16 and needs no
    // copy.
    EXPECT_EQ(1, m_fonts->GetFont("C", 16, true, 2, 0));

    // S has the real height 16 for virtual 12: asked for virtual 16 it gives an unscaled copy.
    const int s16 = m_fonts->GetFont("S", 16, true, 1, 0);
    // The id is 4 because the three lookups before it added no font. The scale is taken from the
    // real height, 16 / 16, and not from the virtual 12.
    ASSERT_EQ(4, s16);
    EXPECT_FLOAT_EQ(16, m_fonts->GetFontById(s16)->GetHeightVirtual());
    EXPECT_FLOAT_EQ(16, m_fonts->GetFontById(s16)->GetHeight());
    EXPECT_FLOAT_EQ(1.0f, m_fonts->GetFontById(s16)->GetScale());
}


// Without the environment variable the name is returned unchanged, which makes it relative to the
// current folder.
std::string SourceFile(const std::string& name)
{
    const char* source = std::getenv("SKIDRAIL_SOURCE_DIR");
    return source ? std::string(source) + "/" + name : name;
}

TEST_F(FontManagerTest, TheShippedFontsFileAndDictionaryLoad)
{
    // The page names in the file are relative to the game folder: served here from an archive
    // (whose names are in the file server's lower case).
    std::vector<gdppack::ArchiveEntry> pages;
    for (const char* page : {"DejaVu_Sans_0_1251_12.000_00.tga", "DejaVu_Sans_1_1251_28.000_00.tga",
                             "DejaVu_Sans_1_1251_28.000_01.tga"}) {
        const std::string bytes = test::ReadWholeFile(SourceFile(std::string("data/if/fonts/") + page));
        ASSERT_FALSE(bytes.empty()) << page;
        std::string name = std::string("data/if/fonts/") + page;
        // The parameter is unsigned because tolower is undefined for negative values other than
        // EOF, which a plain char could hold.
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        pages.push_back({name, {bytes.begin(), bytes.end()}});
    }
    ArchivedData data(m_folder, pages);
    const auto path = Set(CVAR(ui_pathToFonts), SourceFile("data/if/fonts/fonts.xml").c_str());
    ASSERT_TRUE(m_fonts->LoadFonts());
    ASSERT_EQ(2, m_fonts->GetFontCount());
    const tkx::Font& important = *m_fonts->GetFontById(1);
    EXPECT_STREQ("SM_Impact", important.GetName().c_str()) << "the important fading messages' face";
    EXPECT_FLOAT_EQ(28, important.GetHeightVirtual());
    // This font is spread over two pages, the _00 and _01 files of size 28 served above.
    EXPECT_EQ(2u, important.GetTextures().size());
    const tkx::Font& font = *m_fonts->GetFontById(0);
    EXPECT_STREQ("DejaVu Sans", font.GetName().c_str());
    EXPECT_FLOAT_EQ(12, font.GetHeightVirtual());
    ASSERT_EQ(1u, font.GetTextures().size());
    const CStr& chars = tkx::GetCharDictionary().GetChars();
    for (int i = 0; i < chars.Length(); ++i) {
        // The cast matters for the letters above 127: where char is signed they would turn into
        // negative indices.
        const tkx::Glyph* glyph = font.GetGlyph(uint8_t(chars[i]));
        ASSERT_TRUE(glyph) << i;
        EXPECT_GT(glyph->advance, 0) << i;
    }
    // The page holds coverage: the cell of 'A' is not empty.
    const tkx::Glyph& a = *font.GetGlyph('A');
    // The buffer has to match the page, 256 x 256, since the read is given just a pointer; the
    // texture coordinates are scaled by the same 256 below.
    std::vector<uint32_t> texels(256 * 256);
    ASSERT_TRUE(m_device->ReadTexturePixels(texels.data(), font.GetTextures()[0]));
    uint32_t brightest = 0;
    for (int y = int(a.v0 * 256); y < int(a.v1 * 256); ++y)
        for (int x = int(a.u0 * 256); x < int(a.u1 * 256); ++x)
            brightest = std::max(brightest, texels[size_t(y) * 256 + size_t(x)] & 0xFFu);
    EXPECT_GT(brightest, 0x80u);

    // A separate dictionary is loaded here, so the shared one from GetCharDictionary is left
    // alone.
    tkx::TCharDictionary dictionary;
    test::LogCapture log;
    EXPECT_TRUE(dictionary.Load(SourceFile("data/if/fonts/charDictionary.xml").c_str()));
    EXPECT_STREQ("windows-1251", dictionary.GetCodePage().c_str());
    EXPECT_EQ(224, dictionary.GetChars().Length());
    EXPECT_TRUE(Logged(log, "TCharDictionary: warning - code page windows-1251 is already single-byted"));
}


// The UI server's start: the fonts file first, then the title, window, tooltip and misc fonts,
// each put at its fixed id when it came back elsewhere (the misc font is the title font again).
TEST_F(FontManagerTest, TheFourStandardFontsGetIdsZeroToThree)
{
    // The two file fonts occupy ids 0 and 1, so the first system font cannot come back at 0 and
    // has to be placed there.
    WriteFontsFile(Item("A", 12, 12) + Item("B", 16, 16));
    ASSERT_TRUE(m_fonts->LoadFonts());
    const float heights[4] = {12, 14, 10, 12};
    for (int i = 0; i < 4; ++i) {
        const int id = System(heights[i]);
        // A failed request gives a negative id, which must not reach PlaceFont.
        ASSERT_GE(id, 0);
        if (id != i)
            m_fonts->PlaceFont(id, i);
    }
    for (int i = 0; i < 4; ++i) {
        const tkx::Font* font = m_fonts->GetFontById(i);
        ASSERT_TRUE(font) << i;
        // The four share one key, made without the height, so the height is what tells them apart.
        // Id 0 must still hold the title font after the misc request, also of height 12, has been
        // placed at 3.
        EXPECT_FLOAT_EQ(heights[i], font->GetHeightVirtual()) << i;
        EXPECT_STREQ("DejaVu Sans_0_1252", font->GetKey().c_str()) << i;
    }
    EXPECT_EQ(6, m_fonts->GetFontCount());
}

}  // namespace
