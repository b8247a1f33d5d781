/*
 * Checks the tables that turn the bytes of a code page into characters, and the rasterizer that
 * measures and draws glyphs by such bytes. A rasterizer is opened for a face, height and code
 * page; Measure gives the cell, and Draw puts the glyph into a caller's page of one byte a pixel.
 * The drawing tests compare whole pages instead of stored pictures, so they don't depend on the
 * exact shapes of the installed font.
 */
#include "platform/CodePages.h"
#include "platform/font/GlyphRasterizer.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// A negative a means that the glyph reaches left of its origin, so the drawing position moves
// right by that much: a = -2 gives x = 3. Nothing is then cut off at the left edge.
std::vector<uint8_t> DrawCell(platform::GlyphRasterizer& rasterizer, uint8_t byte)
{
    std::vector<uint8_t> page(64 * 64, 0);
    const platform::GlyphCell cell = rasterizer.Measure(byte);
    rasterizer.Draw(byte, page.data(), 64, 64, cell.a < 0 ? 1 - cell.a : 1, 1);
    return page;
}

std::unique_ptr<platform::GlyphRasterizer> Open(int codePage, bool bold = false, const char* face = "DejaVu Sans")
{
    platform::FontRequest request;
    request.face = face;
    request.emHeight = 15;
    request.codePage = codePage;
    request.bold = bold;
    return platform::OpenGlyphRasterizer(request);
}

TEST(CodePages, BytesMapToTheCharactersOfTheirPage)
{
    struct Case {
        int codePage;
        uint8_t byte;
        char32_t character;
    };
    // Page 0 is treated as 1251. A byte with no character in its page, such as 0x81 in 1252, gives
    // 0.
    const Case cases[] = {{1251, 0xC0, 0x0410}, {0, 0xC0, 0x0410}, {1252, 0xC0, 0x00C0}, {1250, 0xA3, 0x0141},
                          {1253, 0xC1, 0x0391}, {874, 0xA1, 0x0E01}, {1258, 0x41, 0x0041}, {1252, 0x81, 0}};
    for (const Case& c : cases) {
        char32_t table[256];
        ASSERT_TRUE(platform::GetCodePageCharacters(c.codePage, table)) << c.codePage;
        EXPECT_EQ(c.character, table[c.byte]) << c.codePage << " byte " << int(c.byte);
    }
    char32_t table[256];
    // A double-byte page has no table of 256 characters, so 949 is refused just like an unknown
    // number.
    EXPECT_FALSE(platform::GetCodePageCharacters(949, table));
    EXPECT_FALSE(platform::GetCodePageCharacters(4242, table));
}

TEST(CodePages, CharsetsTranslateBothWays)
{
    // Charset first, code page second. The double-byte pages are translated too, although they
    // have no character table.
    const int pairs[][2] = {{0, 1252},   {204, 1251}, {238, 1250}, {161, 1253}, {162, 1254},
                            {177, 1255}, {178, 1256}, {186, 1257}, {163, 1258}, {222, 874},
                            {128, 932},  {134, 936},  {129, 949},  {136, 950}};
    for (const auto& pair : pairs) {
        int charset = -1, codePage = -1;
        EXPECT_TRUE(platform::GetCharsetOfCodePage(pair[1], charset));
        EXPECT_EQ(pair[0], charset);
        EXPECT_TRUE(platform::GetCodePageOfCharset(pair[0], codePage));
        EXPECT_EQ(pair[1], codePage);
    }
    // A failed lookup must leave the output as it was, hence the 7 checked at the end.
    int value = 7;
    EXPECT_FALSE(platform::GetCharsetOfCodePage(437, value));
    EXPECT_FALSE(platform::GetCodePageOfCharset(1, value));
    EXPECT_EQ(7, value);
}

TEST(GlyphRasterizer, CellsFollowTheAdvanceAndTheExtent)
{
    auto rasterizer = Open(1251);
    ASSERT_TRUE(rasterizer);
    const platform::GlyphCell letter = rasterizer->Measure('H');
    // A space has no ink, so b is 0, but a + b + c must still move the pen.
    const platform::GlyphCell blank = rasterizer->Measure(' ');
    EXPECT_GT(letter.b, 0);
    EXPECT_EQ(0, blank.b);
    EXPECT_GT(blank.a + blank.b + blank.c, 0);
    // 15 points on a 96 dpi screen are 20 pixels of em; the extent is a little taller.
    EXPECT_GE(letter.extentHeight, 20);
    EXPECT_LE(letter.extentHeight, 26);
    auto bold = Open(1251, true);
    ASSERT_TRUE(bold);
    EXPECT_GT(bold->Measure('H').b, letter.b);
}

TEST(GlyphRasterizer, TheConsoleFaceIsFixedPitch)
{
    auto rasterizer = Open(1251, false, "Lucida Console");
    ASSERT_TRUE(rasterizer);
    // The advance is the sum of all three parts; a and c differ from glyph to glyph even in a
    // fixed-pitch face.
    const auto advance = [&](uint8_t byte) {
        const platform::GlyphCell cell = rasterizer->Measure(byte);
        return cell.a + cell.b + cell.c;
    };
    EXPECT_GT(advance('i'), 0);
    for (const uint8_t byte : {uint8_t('W'), uint8_t('m'), uint8_t('.'), uint8_t(' '), uint8_t(0xC6)})
        EXPECT_EQ(advance('i'), advance(byte)) << int(byte);
    // The face's line is one em high (20 pixels at 15 points) and its letters 0.6 em wide: an
    // installed face that stands in keeps both, so that lines laid out for the face stay apart.
    EXPECT_GE(rasterizer->Measure('H').extentHeight, 19);
    EXPECT_LE(rasterizer->Measure('H').extentHeight, 21);
    // 0.6 of 20 pixels is 12, with one pixel of rounding allowed either way.
    EXPECT_GE(advance('i'), 11);
    EXPECT_LE(advance('i'), 13);
}

TEST(GlyphRasterizer, TheCodePageChoosesTheLetter)
{
    auto cyrillic = Open(1251);
    auto latin = Open(1252);
    ASSERT_TRUE(cyrillic && latin);
    // Byte 0xC1 is a Cyrillic letter in 1251 and an accented Latin one in 1252. It must leave ink,
    // and differ both from the Latin B at 0x42 and from the glyph of the other page.
    const std::vector<uint8_t> a = DrawCell(*cyrillic, 0xC1);
    EXPECT_NE(std::vector<uint8_t>(a.size(), 0), a);
    EXPECT_NE(DrawCell(*cyrillic, 0x42), a);
    EXPECT_NE(DrawCell(*latin, 0xC1), a);
    // Of a double-byte page only the ASCII bytes are characters.
    auto korean = Open(949);
    ASSERT_TRUE(korean);
    EXPECT_EQ(DrawCell(*korean, 'H'), DrawCell(*cyrillic, 'H'));
}

TEST(GlyphRasterizer, DrawingIsClippedToThePage)
{
    auto rasterizer = Open(1251);
    ASSERT_TRUE(rasterizer);
    // The last 8 bytes lie behind the 8 x 8 page and must keep their fill when a glyph runs over
    // the bottom edge.
    std::vector<uint8_t> page(8 * 8 + 8, 0x55);
    rasterizer->Draw('W', page.data(), 8, 8, -3, -5);
    rasterizer->Draw('W', page.data(), 8, 8, 6, 6);
    for (size_t i = 64; i < page.size(); ++i)
        EXPECT_EQ(0x55, page[i]);
    // What lands inside a small page is the same part of the glyph as on a large one.
    std::vector<uint8_t> whole(32 * 32, 0);
    rasterizer->Draw('W', whole.data(), 32, 32, 0, 0);
    // At (-3, -5) the page's corner shows pixel (3, 5) of the whole glyph; at (4, 2) the glyph
    // starts inside, and what lies left of it or above must stay 0.
    for (const auto& [x, y] : {std::pair{-3, -5}, std::pair{4, 2}}) {
        std::vector<uint8_t> part(8 * 8, 0);
        rasterizer->Draw('W', part.data(), 8, 8, x, y);
        for (int row = 0; row < 8; ++row)
            for (int column = 0; column < 8; ++column) {
                const int wholeX = column - x, wholeY = row - y;
                const bool inside = wholeX >= 0 && wholeY >= 0;
                EXPECT_EQ(inside ? whole[size_t(wholeY * 32 + wholeX)] : 0, part[size_t(row * 8 + column)])
                    << x << "," << y << " at " << column << "," << row;
            }
    }
    // A default request names no usable font and gives a null rasterizer.
    EXPECT_FALSE(platform::OpenGlyphRasterizer(platform::FontRequest{}));
}

}  // namespace
