// Measuring, line breaking and drawing of interface texts with their inline codes, on the test
// font of UiServerFixture.h (letters 10 wide, the space 5, all 12 high; 1 unit = 1 pixel).
#include "Engine/ui/TextLayout.h"

#include "Engine/ui/UiServerFixture.h"

#include <string>

namespace {

using tkx::TextLine;

class TextLayoutTest : public UiServerTest {
protected:
    CVector2 Measure(const char* text)
    {
        CVector2 size{-1, -1};
        tkx::MeasureText(font, CStr(text), size);
        return size;
    }
    std::vector<TextLine> Lines(const char* text, float width, int wrap, int align = tkx::kAlignLeft)
    {
        UiDrawContext context;
        context.clientRect = {0, 0, width, 100};
        tkx::Vector<TextLine> lines;
        EXPECT_TRUE(tkx::BuildTextLines(font, lines, {0, 0}, CStr(text), context, wrap, align));
        return {lines.begin(), lines.end()};
    }
    static std::vector<std::string> Texts(const std::vector<TextLine>& lines)
    {
        std::vector<std::string> texts;
        for (const TextLine& line : lines)
            texts.push_back(line.text.c_str());
        return texts;
    }
    // Draws the text at the pen within a 200 x 100 client area with the clip given.
    int Draw(const char* text, const UiRect& clip, int wrap, int align, CVector2 pen = {0, 0})
    {
        UiDrawContext context;
        context.rect = context.visibleRect = context.clientRect = {0, 0, 200, 100};
        context.visibleClientRect = clip;
        Calls().Clear();
        server->DrawFormattedText(pen, CStr(text), context, wrap, align);
        int quads = 0;
        for (const std::string& call : Calls().Texts())
            if (call.rfind("DrawIndexedPrimitive", 0) == 0)
                quads += std::stoi(call.substr(call.rfind(',') + 1)) / 2;
        return quads;
    }
};

TEST_F(TextLayoutTest, CodesTakeNoRoomWhenMeasured)
{
    struct Case {
        const char* text;
        float width, height;
        int measured;
    };
    const Case cases[] = {
        {"", 0, 0, 0},
        {"word", 40, 12, 4},
        {"@ff0000ffword", 40, 12, 4},
        {"#@ff0000ffword", 130, 12, 13},  // the escaped code is nine characters
        {"##", 10, 12, 1},
        {"a|b", 20, 12, 2},
        {"&|", 10, 12, 1},
        {"a#|b", 30, 12, 3},
        {"a\x01$b", 20, 12, 2},
        {"@ff0000ff$", 0, 12, 0},  // only codes: the height of "A"
        {"ab@12", 20, 12, 2},       // a code cut short by the end of the text
        {"a b", 25, 12, 3},
    };
    for (const Case& c : cases) {
        CVector2 size{-1, -1};
        EXPECT_EQ(c.measured, tkx::MeasureText(font, CStr(c.text), size)) << c.text;
        EXPECT_FLOAT_EQ(c.width, size.x) << c.text;
        EXPECT_FLOAT_EQ(c.height, size.y) << c.text;
    }
    CVector2 untouched{-1, -1};
    EXPECT_EQ(0, tkx::MeasureText(nullptr, CStr("a"), untouched));
    EXPECT_FLOAT_EQ(-1, untouched.x);
}

TEST_F(TextLayoutTest, AFitRectangleReportsTheCharactersLeftOfItAndWhereTheTextLeavesIt)
{
    int before = -1, after = -1;
    CStr textBefore, textAfter;
    tkx::TextFit fit;
    fit.rect = {25, 0, 20, 12};
    fit.indexBefore = &before;
    fit.indexAfter = &after;
    fit.textBefore = &textBefore;
    fit.textAfter = &textAfter;
    CVector2 size{};
    EXPECT_EQ(5, tkx::MeasureText(font, CStr("ab@ff00ff00cdefgh"), size, &fit));
    EXPECT_EQ(1, before);  // "b" ends at 20, left of 25
    EXPECT_STREQ("ab", textBefore.c_str());
    EXPECT_EQ(14, after);  // "f" starts at 50, past 45
    EXPECT_STREQ("f", textAfter.c_str());
}

TEST_F(TextLayoutTest, HelpersFollowTheEscapeRule)
{
    EXPECT_FALSE(tkx::IsEscapedChar(CStr("#a"), 0));
    EXPECT_TRUE(tkx::IsEscapedChar(CStr("#a"), 1));
    EXPECT_FALSE(tkx::IsEscapedChar(CStr("##a"), 2));
    EXPECT_TRUE(tkx::IsEscapedChar(CStr("###a"), 3));
    EXPECT_FALSE(tkx::IsEscapedChar(CStr("#a"), 2));
    // Only the run of "#" just before the character counts.
    EXPECT_TRUE(tkx::IsEscapedChar(CStr("#a#b"), 3));
    EXPECT_FALSE(tkx::IsEscapedChar(CStr("#a##b"), 4));
    EXPECT_TRUE(tkx::IsEscapedChar(CStr("##a###b"), 6));
    EXPECT_EQ(0xff00ff00u, tkx::GetLastColorCode(CStr("@ff0000ffa@ff00ff00b")));
    EXPECT_EQ(0xff0000ffu, tkx::GetLastColorCode(CStr("@ff0000ffa#@ff00ff00b")));
    EXPECT_EQ(0u, tkx::GetLastColorCode(CStr("ab@ff00ff0")));  // eight characters must follow

    struct Case {
        const char* text;
        int p, mode;
        const char* token;
        int length;
    };
    const Case cases[] = {
        {"ab cd", 0, 2, "ab", 2},  {"ab cd", 2, 2, " ", 1},  {"ab cd", 3, 2, "cd", -1}, {"a|b", 1, 2, "", 0},
        {"a#|b c", 0, 2, "a#|b", 4}, {"a#|", 0, 2, "a#|", -1}, {"#ab", 0, 1, "#a", 2},    {"@ff0000ffa", 0, 1, "@ff0000ff", 9},
        {"@ff0000f", 0, 1, "@", 1},  {"|a", 0, 1, "", 0},     {"#|", 1, 1, "|", 1},
    };
    for (const Case& c : cases) {
        CStr token;
        int length = 99;
        tkx::GetTextToken(CStr(c.text), c.p, c.mode, token, length);
        EXPECT_EQ(c.length, length) << c.text << " at " << c.p;
        EXPECT_STREQ(c.token, token.c_str()) << c.text << " at " << c.p;
    }
}

// An escaped text measures as its characters: every code shows, none colours or breaks it.
TEST_F(TextLayoutTest, AnEscapedTextShowsItsCodes)
{
    EXPECT_STREQ(tkx::EscapeUiText(CStr("a|b@ff0000ff$c#d&e")).c_str(), "a#|b#@ff0000ff#$c##d#&e");
    EXPECT_STREQ(tkx::EscapeUiText(CStr("plain")).c_str(), "plain");
    CVector2 escaped {0, 0};
    tkx::MeasureText(font, tkx::EscapeUiText(CStr("a|@ff0000ffb")), escaped);
    EXPECT_EQ(escaped.x, 120) << "all twelve characters shown";
    EXPECT_EQ(Measure("a@ff0000ffb").x, 20) << "where unescaped only two show";
}

TEST_F(TextLayoutTest, LinesBreakAtBarsWordsAndCharacters)
{
    using List = std::vector<std::string>;
    for (int wrap : {1, 2}) {
        EXPECT_EQ((List{"a", "b"}), Texts(Lines("a|b", 200, wrap))) << wrap;
        EXPECT_EQ((List{"a", "", "b"}), Texts(Lines("a||b", 200, wrap))) << wrap;
    }
    // Room for "one two " but not "six": the blank stays on the first line.
    const std::vector<TextLine> words = Lines("one two six", 75, 2);
    EXPECT_EQ((List{"one two ", "six"}), Texts(words));
    EXPECT_FLOAT_EQ(0, words[0].y);
    EXPECT_FLOAT_EQ(12, words[1].y);
    // A word wider than the width is alone on its line.
    EXPECT_EQ("verylongword", Texts(Lines("a verylongword b", 50, 2)).at(1));
    EXPECT_EQ((List{"abc", "de"}), Texts(Lines("abcde", 35, 1)));
    // The colour of line 1's last code starts line 2.
    const std::vector<TextLine> coloured = Lines("@ff00ff00aa bb", 25, 2);
    ASSERT_EQ(2u, coloured.size());
    EXPECT_EQ(0xffffffffu, coloured[0].colour);
    EXPECT_EQ(0xff00ff00u, coloured[1].colour);
    // Justified: the last line and a line ending at a bar are left-aligned.
    const std::vector<TextLine> justified = Lines("aa bb cc dd|ee ff", 65, 2, tkx::kAlignJustify);
    ASSERT_EQ(3u, justified.size());
    EXPECT_EQ(tkx::kAlignJustify, justified[0].alignment);
    EXPECT_EQ(tkx::kAlignLeft, justified[1].alignment);
    EXPECT_EQ(tkx::kAlignLeft, justified[2].alignment);
}

TEST_F(TextLayoutTest, WrappedExtentIsTheWidestLineAndTheSumOfHeights)
{
    CVector2 size{};
    EXPECT_TRUE(tkx::GetWrappedTextExtent(font, CStr("one two six"), size, 75, 2));
    EXPECT_FLOAT_EQ(70, size.x);
    EXPECT_FLOAT_EQ(24, size.y);
    EXPECT_TRUE(tkx::GetWrappedTextExtent(font, CStr("a||b"), size, 100, 2));
    EXPECT_FLOAT_EQ(10, size.x);
    EXPECT_FLOAT_EQ(36, size.y);  // the empty line counts with the height of "A"
    EXPECT_TRUE(tkx::GetWrappedTextExtent(font, CStr("one two six"), size, 0, 0));
    EXPECT_FLOAT_EQ(100, size.x);
}

TEST_F(TextLayoutTest, DrawnLinesAlignAndTakeTheirCodesColours)
{
    const UiRect all{0, 0, 200, 100};
    EXPECT_EQ(4, Draw("@ff0000ffword", all, 0, tkx::kAlignLeft));
    std::vector<tkx::ScreenVertex> v = BatchVertices(4);
    EXPECT_EQ(0xff0000ffu, v[0].colour);
    EXPECT_FLOAT_EQ(0.5f, v[0].x);
    EXPECT_FLOAT_EQ(10.5f, v[1].x);
    EXPECT_FLOAT_EQ(0.5f, v[0].y);
    EXPECT_FLOAT_EQ(12.5f, v[2].y);
    EXPECT_FLOAT_EQ(0.15625f, v[1].u);
    EXPECT_EQ(13, Draw("#@ff0000ffword", all, 0, tkx::kAlignLeft));
    // Centred on and right-aligned to the pen.
    Draw("ab", all, 0, tkx::kAlignCentre, {100, 0});
    EXPECT_FLOAT_EQ(90.5f, BatchVertices(1)[0].x);
    Draw("ab", all, 0, tkx::kAlignRight, {100, 0});
    EXPECT_FLOAT_EQ(80.5f, BatchVertices(1)[0].x);
    // A bar drawn without layout is a glyph; "&" never is.
    EXPECT_EQ(1, Draw("&|", all, 0, tkx::kAlignLeft));
    EXPECT_EQ(2, Draw("ab@12", all, 0, tkx::kAlignLeft));
    EXPECT_EQ(2, Draw("ab@12", all, 0, tkx::kAlignJustify));
    EXPECT_EQ(0, Draw("@1234", all, 0, tkx::kAlignJustify));
}

TEST_F(TextLayoutTest, JustifiedLinesFillTheWidthExceptTheLast)
{
    // Line 1 "aa bb" (45 wide) spreads over 65; line 2 "cc dd" keeps its spacing. Spaces are
    // quads too.
    UiDrawContext context;
    context.rect = context.visibleRect = {0, 0, 200, 100};
    context.clientRect = context.visibleClientRect = {0, 0, 65, 100};
    Calls().Clear();
    server->DrawFormattedText({0, 0}, CStr("aa bb cc dd"), context, 2, tkx::kAlignJustify);
    const std::vector<tkx::ScreenVertex> v = BatchVertices(10);
    EXPECT_FLOAT_EQ(65.5f, v[4 * 4 + 1].x);  // right edge of the second "b"
    EXPECT_FLOAT_EQ(45.5f, v[4 * 9 + 1].x);  // right edge of the second "d"
    EXPECT_FLOAT_EQ(12.5f, v[4 * 5].y);
    // Without inner spaces nothing divides by zero and the line starts at the left.
    tkx::TextLine single;
    single.text = CStr("abc");
    single.alignment = tkx::kAlignJustify;
    EXPECT_TRUE(server->DrawTextLine(single, context));
}

TEST_F(TextLayoutTest, ClippedLinesStartAtTheFirstVisibleCharacterInItsColour)
{
    // "c" spans 20..30 and reaches into a clip starting at 25.
    EXPECT_EQ(2, Draw("@ff112233abc@ff445566d", {25, 0, 100, 100}, 0, tkx::kAlignLeft));
    const std::vector<tkx::ScreenVertex> v = BatchVertices(2);
    EXPECT_EQ(0xff112233u, v[0].colour);
    EXPECT_FLOAT_EQ(25, v[0].x);
    EXPECT_FLOAT_EQ(0.15625f * 4.5f / 10, v[0].u);
    EXPECT_EQ(0xff445566u, v[4].colour);
    // Cut on the right: "a" and "b" only.
    EXPECT_EQ(2, Draw("abcd", {0, 0, 15, 100}, 0, tkx::kAlignLeft));
    EXPECT_EQ(0, Draw("abcd", {100, 0, 15, 100}, 0, tkx::kAlignLeft));
}

TEST_F(TextLayoutTest, PlainTextDrawsAShadowThenTheGlyphPerCharacter)
{
    EXPECT_EQ(0, server->DrawText(10, 10, 0xffffffffu, CStr(""), 0, -1));
    EXPECT_EQ(0, server->DrawText(10, 10, 0xffffffffu, CStr("ab"), 0, 77));
    Calls().Clear();
    EXPECT_EQ(12, server->DrawText(10, 10, 0xff00ff00u, CStr("a\nbc"), 0, -1));
    EXPECT_EQ(3u, Calls().Count("DrawPrimitive"));
    // The last character: "c" on the second line, one line height down.
    const int buffer = m_device->GetVbStreaming(tkx::VERTEX_XYZWCT1);
    int start = 0;
    bool wrapped = false;
    m_device->LockVertexBufferStreaming(buffer, 0, &start, &wrapped);
    m_device->UnlockVertexBuffer(buffer);
    const auto* v = static_cast<const tkx::ScreenVertex*>(m_device->LockVertexBuffer(buffer, 12, start - 12, 0));
    EXPECT_EQ(0xff000000u, v[0].colour);
    EXPECT_FLOAT_EQ(0.9f, v[0].z);
    EXPECT_FLOAT_EQ(19.5f, v[0].x);
    EXPECT_FLOAT_EQ(22.7f, v[0].y);
    EXPECT_EQ(0xff00ff00u, v[6].colour);
    EXPECT_FLOAT_EQ(19.5f, v[6].x);
    EXPECT_FLOAT_EQ(21.5f, v[6].y);
    m_device->UnlockVertexBuffer(buffer);
}

}  // namespace
