// The layer's screen font checked by its pixels on a 64x64 back buffer cleared to black: where
// the glyphs land, their colour, clipping, lost-device silence and the GL state left behind.
#include "platform/d3d9gl/D3DXFont.h"
#include "support/d3d9gl/LayerDeviceTest.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

// This is also the row stride used to index the read-back pixels, so it must match the size passed
// to the base fixture.
constexpr uint32_t kFontSize = 64;
constexpr D3DCOLOR kBlack = 0xFF000000;

// Box starts inverted, so the first lit pixel sets all four edges through min and max. With no lit
// pixel, right stays -1, below left at 64, and the box reads as empty.
struct Box {
    int left = kFontSize, top = kFontSize, right = -1, bottom = -1;  // inclusive, empty when right < left
    bool Empty() const { return right < left; }
};

class GlFontTest : public testsupport::LayerDeviceTest {
protected:
    GlFontTest() : LayerDeviceTest(int(kFontSize)) {}
    void SetUp() override
    {
        LayerDeviceTest::SetUp();
        // The base set-up can end the test early. Returning here leaves m_font null, which
        // TearDown allows for.
        if (Ended())
            return;
        // The height of 15 is the figure the tests build on: DrawTextA is expected to return 15
        // for one line and 30 for two.
        ASSERT_EQ(D3D_OK, D3DXCreateFontA(m_device, 15, 0, FW_BOLD, 1, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                          DEFAULT_QUALITY, DEFAULT_PITCH, "System", &m_font));
        ASSERT_NE(nullptr, m_font);
        Clear();
    }
    void TearDown() override
    {
        // The font goes before the base tears down the device it was made from.
        if (m_font)
            m_font->Release();
        LayerDeviceTest::TearDown();
    }
    void Clear() { ASSERT_EQ(D3D_OK, m_device->Clear(0, nullptr, D3DCLEAR_TARGET, kBlack, 1.0f, 0)); }
    // With right and bottom left at 0 the rectangle has no area, which only works because the
    // default format is DT_NOCLIP: just the left and top corner counts then. A call that clips
    // must pass both edges. Returns the text height from DrawTextA.
    int Draw(const char* text, int left, int top, D3DCOLOR color, uint32_t format = DT_NOCLIP, int right = 0,
             int bottom = 0)
    {
        RECT rect{left, top, right, bottom};
        return m_font->DrawTextA(nullptr, text, -1, &rect, format, color);
    }
    // The box of the pixels that are not black, and how many are exactly the colour.
    static Box Lit(const std::vector<uint32_t>& pixels, D3DCOLOR color, int* exact = nullptr)
    {
        Box box;
        int count = 0;
        for (int y = 0; y < int(kFontSize); ++y) {
            for (int x = 0; x < int(kFontSize); ++x) {
                const uint32_t pixel = pixels[size_t(y) * kFontSize + size_t(x)];
                // Alpha is masked off, since the clear colour 0xFF000000 is not zero as a whole
                // word.
                if ((pixel & 0xFFFFFF) == 0)
                    continue;
                box.left = std::min(box.left, x), box.right = std::max(box.right, x);
                box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
                // Only an exact match counts. A partly covered edge pixel, blended towards black,
                // widens the box but adds nothing here.
                count += (pixel & 0xFFFFFF) == (color & 0xFFFFFF) ? 1 : 0;
            }
        }
        if (exact)
            *exact = count;
        return box;
    }

    ID3DXFont* m_font = nullptr;
};

TEST_F(GlFontTest, TextLandsAtTheRectangleCornerInItsColour)
{
    struct Case {
        const char* text;
        int left, top;
        D3DCOLOR color;
    };
    // The last colour has a different value in each channel, so red and blue swapped would read
    // 0x40C020 and give no exact match.
    for (const Case& c : {Case{"Effect", 2, 2, 0xFFFFFF00}, Case{"#dips", 20, 30, 0xFFFFFFFF},
                          Case{"Total", 0, 40, 0xFF20C040}}) {
        SCOPED_TRACE(c.text);
        Clear();
        EXPECT_EQ(15, Draw(c.text, c.left, c.top, c.color));
        int exact = 0;
        const Box box = Lit(ReadBack(), c.color, &exact);
        ASSERT_FALSE(box.Empty());
        EXPECT_GE(box.left, c.left);
        // Two pixels of slack allow for the blank space a glyph may have on its left.
        EXPECT_LE(box.left, c.left + 2);
        EXPECT_GE(box.top, c.top);
        // The line is 15 rows high, so text at top 40 may light rows 40 to 54.
        EXPECT_LT(box.bottom, c.top + 15);
        EXPECT_GT(box.right - box.left, 20);  // a word, not one glyph
        EXPECT_GT(exact, 10) << "fully covered glyph pixels carry the colour itself";
    }
}

TEST_F(GlFontTest, LinesAndClipping)
{
    EXPECT_EQ(30, Draw("Ab\nAb", 4, 4, 0xFFFFFFFF));
    Box box = Lit(ReadBack(), 0xFFFFFFFF);
    // Row 19 is the first row of the second line, so a lit pixel there or below shows that the
    // line break was followed.
    EXPECT_GE(box.bottom, 4 + 15);
    EXPECT_LT(box.bottom, 4 + 30);

    Clear();
    // The rectangle is 8 wide and 6 high, far too small for the text. Its right and bottom edges
    // are exclusive, so columns 4 to 11 and rows 4 to 9 may be lit.
    Draw("WWWW", 4, 4, 0xFFFFFFFF, DT_LEFT | DT_TOP, 12, 10);
    box = Lit(ReadBack(), 0xFFFFFFFF);
    ASSERT_FALSE(box.Empty());
    EXPECT_GE(box.left, 4);
    EXPECT_LT(box.right, 12);
    EXPECT_GE(box.top, 4);
    EXPECT_LT(box.bottom, 10);

    Clear();
    Draw("WWWW", 4, 4, 0xFFFFFFFF, DT_NOCLIP, 12, 10);
    // Column 20 lies well past the right edge at 12, so the same text must have run on beyond the
    // rectangle.
    EXPECT_GE(Lit(ReadBack(), 0xFFFFFFFF).right, 20) << "DT_NOCLIP ignores the right and bottom edges";
}

TEST_F(GlFontTest, LostFontDrawsNothingUntilReset)
{
    ASSERT_EQ(D3D_OK, m_font->OnLostDevice());
    EXPECT_EQ(0, Draw("Effect", 2, 2, 0xFFFFFFFF));
    EXPECT_TRUE(Lit(ReadBack(), 0xFFFFFFFF).Empty());
    ASSERT_EQ(D3D_OK, m_font->OnResetDevice());
    // The same font object has to draw again after the reset, without being created anew.
    EXPECT_EQ(15, Draw("Effect", 2, 2, 0xFFFFFFFF));
    EXPECT_FALSE(Lit(ReadBack(), 0xFFFFFFFF).Empty());
}

TEST_F(GlFontTest, RefusedCallsDrawNothing)
{
    RECT rect{2, 2, 0, 0};
    // The address of the rectangle stands in for a sprite. It only has to be non-null, as the call
    // is expected to be refused without using it.
    auto* sprite = reinterpret_cast<ID3DXSprite*>(&rect);
    EXPECT_EQ(0, m_font->DrawTextA(sprite, "x", -1, &rect, DT_NOCLIP, 0xFFFFFFFF));
    EXPECT_EQ(0, m_font->DrawTextA(nullptr, nullptr, -1, &rect, DT_NOCLIP, 0xFFFFFFFF));
    EXPECT_EQ(0, m_font->DrawTextA(nullptr, "x", -1, nullptr, DT_NOCLIP, 0xFFFFFFFF));
    // Unlike the refusals above, a count of 0 still returns the line height, yet must light no
    // pixel.
    EXPECT_EQ(15, m_font->DrawTextA(nullptr, "Effect", 0, &rect, DT_NOCLIP, 0xFFFFFFFF)) << "count 0: no bytes";
    EXPECT_TRUE(Lit(ReadBack(), 0xFFFFFFFF).Empty());

    // The pointer starts out non-null, so the null check after the first refused creation proves
    // that the call cleared it.
    ID3DXFont* font = reinterpret_cast<ID3DXFont*>(&rect);
    EXPECT_EQ(D3DERR_INVALIDCALL, D3DXCreateFontA(m_device, 0, 0, FW_BOLD, 1, 0, DEFAULT_CHARSET, 0, 0, 0, "System", &font));
    EXPECT_EQ(nullptr, font);
    EXPECT_EQ(D3DERR_INVALIDCALL, D3DXCreateFontA(m_device, 15, 0, FW_BOLD, 1, 0, DEFAULT_CHARSET, 0, 0, 0, "", &font));
    EXPECT_EQ(D3DERR_INVALIDCALL, D3DXCreateFontA(nullptr, 15, 0, FW_BOLD, 1, 0, DEFAULT_CHARSET, 0, 0, 0, "System", &font));
    EXPECT_EQ(nullptr, font);
}

// The text state is the font's own: what the device had set in GL is there again afterwards,
// and a scissor box the device left on doesn't cut the text.
TEST_F(GlFontTest, LeavesTheGlStateAsItWas)
{
    glEnable(GL_SCISSOR_TEST);
    // One pixel in GL's lower-left corner: if this box applied to the draw, the pixel check at the
    // end would find nothing.
    glScissor(0, 0, 1, 1);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ZERO);
    // Unit 3 and a non-zero vertex array differ from GL's defaults, so a draw that merely went
    // back to unit 0 and array 0 would fail the checks below.
    glActiveTexture(GL_TEXTURE3);
    GLuint vertexArray = 0;
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);

    EXPECT_EQ(15, Draw("Effect", 2, 2, 0xFFFFFFFF));

    GLint value = 0;
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    glGetIntegerv(GL_BLEND_SRC_RGB, &value);
    EXPECT_EQ(GL_ONE, value);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &value);
    EXPECT_EQ(GL_TEXTURE3, value);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &value);
    EXPECT_EQ(GLint(vertexArray), value);
    // The test binds no program itself, so 0 is what has to be in place after the draw.
    glGetIntegerv(GL_CURRENT_PROGRAM, &value);
    EXPECT_EQ(0, value);

    // These GL calls bypassed the device, so the test undoes them by hand before the device is
    // used again for the read-back.
    glBindVertexArray(0);
    glDeleteVertexArrays(1, &vertexArray);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glActiveTexture(GL_TEXTURE0);
    EXPECT_FALSE(Lit(ReadBack(), 0xFFFFFFFF).Empty());
}

}  // namespace
