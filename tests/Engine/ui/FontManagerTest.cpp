/*
 * Checks the fonts the manager makes from a system face: scaling, page sizes, following the screen
 * width, charsets and fixed ids. System asks for an exact height, and each new height gets the
 * next id, so the tests can name fonts by the order in which they were made. Later calls build on
 * that state, for example when a scaled font borrows the textures of a larger one.
 */
#include "Engine/ui/CharDictionary.h"
#include "Engine/ui/FontFixture.h"

namespace {

TEST_F(FontManagerTest, TheNearestLargerFontIsScaled)
{
    const int f10 = System(10), f14 = System(14), f20 = System(20);
    ASSERT_EQ(0, f10);
    ASSERT_EQ(1, f14);
    ASSERT_EQ(2, f20);
    const CStr key = m_fonts->GetFontById(f20)->GetKey();
    EXPECT_STREQ("DejaVu Sans_0_1252", key.c_str());
    struct Case {
        float target;
        float scale;
    };
    // For 15 the source is the 20 font, 15 / 20 = 0.75, although 14 is closer, because a larger
    // font is preferred. Nothing is larger than 25, so the 20 font is stretched by 1.25. Either
    // way the textures are shared with the source.
    for (const Case c : {Case{15, 0.75f}, Case{25, 1.25f}}) {
        const int id = m_fonts->FindFont(key, c.target, true, false);
        const tkx::Font* font = m_fonts->GetFontById(id);
        ASSERT_TRUE(font) << c.target;
        EXPECT_FLOAT_EQ(c.target, font->GetHeight());
        EXPECT_FLOAT_EQ(c.scale, font->GetScale());
        EXPECT_EQ(m_fonts->GetFontById(f20)->GetTextures(), font->GetTextures());
    }
    EXPECT_EQ(f14, System(14));
}

TEST_F(FontManagerTest, SystemFontPagesHoldEveryCharacter)
{
    struct Case {
        float height;
        unsigned codePage;
        int pageWidth, pageHeight;
    };
    // 949 is the code page of charset 129, which always gets the large pages.
    for (const Case c : {Case{12, 1252, 256, 256}, Case{20, 1252, 512, 512}, Case{12, 949, 512, 512}}) {
        const int id = System(c.height, c.codePage);
        const tkx::Font* font = m_fonts->GetFontById(id);
        ASSERT_TRUE(font) << c.height << " " << c.codePage;
        EXPECT_FLOAT_EQ(c.height, font->GetHeight());
        int width = 0, height = 0;
        m_device->GetTextureSize(font->GetTextures()[0], &width, &height);
        EXPECT_EQ(c.pageWidth, width) << c.height << " " << c.codePage;
        EXPECT_EQ(c.pageHeight, height) << c.height << " " << c.codePage;
        const CStr& chars = tkx::GetCharDictionary().GetChars();
        for (int i = 0; i < chars.Length(); ++i) {
            const tkx::Glyph* glyph = font->GetGlyph(uint8_t(chars[i]));
            ASSERT_TRUE(glyph) << i;
            EXPECT_LT(glyph->texture, int(font->GetTextures().size()));
            EXPECT_TRUE(glyph->u0 >= 0 && glyph->u1 <= 1 && glyph->v0 >= 0 && glyph->v1 <= 1) << i;
        }
    }
}

TEST_F(FontManagerTest, RefreshFontFollowsTheScreenWidth)
{
    // RefreshFont takes the id by reference and may change it. At the unchanged width the font
    // still fits and the id stays 0.
    int id = System(12);
    ASSERT_EQ(0, id);
    EXPECT_TRUE(m_fonts->RefreshFont(id));
    EXPECT_EQ(0, id);

    const auto codePage = Set(CVAR(ui_codePageName), "windows-1252");
    const auto wider = Set(CVAR(r_width), "1280");
    D3DVIEWPORT9 viewport;
    m_device->GetViewport(&viewport);
    viewport.Width = 1280;
    ASSERT_TRUE(m_device->SetViewport(viewport));
    EXPECT_TRUE(m_fonts->RefreshFont(id));
    ASSERT_NE(0, id);
    const tkx::Font* refreshed = m_fonts->GetFontById(id);
    ASSERT_TRUE(refreshed);
    // 12 virtual units at a width of 1280 against 1024 give 12 * 1.25 = 15. The refreshed font is
    // a new one, and the old font keeps its height.
    EXPECT_FLOAT_EQ(15, refreshed->GetHeight());
    EXPECT_FLOAT_EQ(12, refreshed->GetHeightVirtual());
    EXPECT_EQ(m_fonts->GetFontById(0)->GetKey(), refreshed->GetKey());
    EXPECT_FLOAT_EQ(12, m_fonts->GetFontById(0)->GetHeight());

    int invalid = 7;
    EXPECT_FALSE(m_fonts->RefreshFont(invalid));
}

TEST_F(FontManagerTest, CharsetTranslation)
{
    test::LogCapture log;
    EXPECT_EQ(204u, tkx::FontManager::GetCharsetByCodePage(1251));
    EXPECT_EQ(1251u, tkx::FontManager::GetCodePageByCharset(204));
    // An unknown code page is logged and answered with 1, yet GetFont refuses to make a font for
    // it.
    EXPECT_EQ(1u, tkx::FontManager::GetCharsetByCodePage(437));
    EXPECT_TRUE(Logged(log, "FontManager::GetCharsetByCodePage error: cannot find charset for code page 437"));
    EXPECT_EQ(-1, m_fonts->GetFont("DejaVu Sans", 12, false, 0, 437));
}

TEST_F(FontManagerTest, PlaceFontGivesFixedIds)
{
    const int a = System(10), b = System(14), c = System(20), d = System(25);
    m_fonts->PlaceFont(d, 0);
    EXPECT_FLOAT_EQ(25, m_fonts->GetFontById(0)->GetHeightVirtual());
    // Id 6 lies beyond the four fonts made here, so placing has to extend the range of ids.
    m_fonts->PlaceFont(0, 6);
    EXPECT_FLOAT_EQ(25, m_fonts->GetFontById(6)->GetHeightVirtual());
    (void)a, (void)b, (void)c;
}

}  // namespace
