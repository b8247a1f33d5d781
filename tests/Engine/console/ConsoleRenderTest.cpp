/*
 * Renders a console into a FrameApplication that records texts, rectangles, fonts and device
 * calls, then checks positions, colours and counts in those records. Characters are recorded one
 * by one, so rows and cells are recognised by their y and x, and the kind of text by its colour.
 * The records grow with every Render, so a test that renders twice clears the texts or looks at
 * the newest entries.
 */
#include "Core/Kernel.h"
#include "Core/timer/Timer.h"
#include "Engine/console/ConsoleImp.h"
#include "../FrameDrawingDoubles.h"
#include "support/CVarOverride.h"

#include <algorithm>
#include <set>

namespace frametest {
namespace {

constexpr uint32_t kScrollBackColour = 0xFFA0A0A0;
constexpr uint32_t kEditColour = 0xFFE0E0E0;

// Sets up a 1024 by 768 screen and a size variable of 0.5, so the open panel is 384 high. The 60
// printed lines are more than the panel can show, so its rows are all filled.
class ConsoleRender : public ::testing::Test {
protected:
    ConsoleRender()
    {
        testlog::Open();
        console.Init(1024, 768);
        app.SetConsole(&console);
        for (int i = 0; i < 60; ++i)
            console.Print(FormatStr("line%d\n", i));
    }
    // Detaches the console while it still exists: app is declared first and so outlives it.
    ~ConsoleRender() override { app.SetConsole(nullptr); }

    // The rows of scroll-back text drawn (distinct y of the grey characters).
    std::set<float> ScrollBackRows() const
    {
        // The set is ordered, so its last element is the lowest row, which holds the newest line.
        std::set<float> rows;
        for (const Text& t : app.ui.texts)
            if (t.colour == kScrollBackColour)
                rows.insert(t.y);
        return rows;
    }
    std::vector<Text> WithColour(uint32_t colour) const
    {
        // Keeps the order of drawing, so front and back are the first and last character drawn in
        // that colour.
        std::vector<Text> found;
        for (const Text& t : app.ui.texts)
            if (t.colour == colour)
                found.push_back(t);
        return found;
    }

    FrameApplication app;
    tkx::ConsoleImp console;
    test::CVarOverride size{tkx::g_Kernel->GetEngineCfg()->consoleScreenSize, "0.5"};
};

TEST_F(ConsoleRender, HalfScreenPanelDrawsTwentyFiveLinesAndOneLessScrolledBack)
{
    console.SetOpen(true);
    console.Render();
    EXPECT_EQ(console.GetDrawnHeight(), 384);
    ASSERT_GE(app.ui.rects.size(), 2u);
    EXPECT_EQ(app.ui.rects[0].kind, "spriteUV");
    EXPECT_EQ(app.ui.rects[0].y1, 384.0f);
    EXPECT_EQ(app.ui.rects[0].v0, 0.5f);
    EXPECT_EQ(app.ui.rects[0].colour, 0xA0000000u);
    // The strip along the lower edge starts two pixels above it.
    EXPECT_EQ(app.ui.rects[1].y0, 382.0f);
    EXPECT_EQ(app.ui.rects[1].colour, 0x70FFFFFFu);
    EXPECT_EQ(ScrollBackRows().size(), 25u);
    EXPECT_TRUE(WithColour(0xFFFFFFFF).empty());
    EXPECT_EQ(app.ui.fonts.front(), "Lucida Console 9.0 0 1 " + std::to_string(app.GetCodePageInfo().codePage));
    // The caption in its colour, its last character in the last cell.
    const std::vector<Text> caption = WithColour(0xFFA8D6FD);
    ASSERT_FALSE(caption.empty());
    EXPECT_EQ(caption.back().x, 1024.0f - 10.0f + 5.0f - 4.0f);
    EXPECT_EQ(caption.back().y, 384.0f - 12.0f - 3.0f);
    // The newest line sits three lines above the panel's edge.
    EXPECT_EQ(*ScrollBackRows().rbegin(), float(384 - 3 * 14));

    app.ui.texts.clear();
    console.ScrollUp(3);
    console.Render();
    // Once scrolled back, one of the 25 rows gives way to a row of white signs.
    EXPECT_EQ(ScrollBackRows().size(), 24u);
    const std::vector<Text> signs = WithColour(0xFFFFFFFF);
    ASSERT_EQ(signs.size(), 25u);  // every fourth of the 100 cells
    // Cells are 10 apart and the first starts at 10, so the second sign, in cell 4, starts from
    // 50.
    EXPECT_EQ(signs[1].x, 50.0f + 5.0f - 4.0f);
    EXPECT_EQ(signs[0].y, float(384 - 3 * 14 + 4));
}

TEST_F(ConsoleRender, PanelFollowsTheSizeVariableWithinItsLimits)
{
    console.SetOpen(true);
    // 0.1 of 768 would be 76 and 2 would be 1536; the panel is held to 153 at least and to the
    // screen's height at most.
    for (const auto& [text, height] : {std::pair{"0.1", 153}, std::pair{"2", 768}, std::pair{"0.5", 384}}) {
        tkx::g_Kernel->GetEngineCfg()->consoleScreenSize.SetFromString(text, true);
        console.Render();
        EXPECT_EQ(console.GetDrawnHeight(), height) << text;
    }
}

TEST_F(ConsoleRender, BytesOutsidePrintableAsciiLeaveEmptyCells)
{
    console.Print("a\xC0\xFF b\x7F\n");
    console.SetOpen(true);
    console.Render();
    std::vector<Text> newest;
    const float newestY = *ScrollBackRows().rbegin();
    for (const Text& t : WithColour(kScrollBackColour))
        if (t.y == newestY)
            newest.push_back(t);
    ASSERT_EQ(newest.size(), 3u);
    EXPECT_EQ(newest[0].text, "a");
    EXPECT_EQ(newest[1].text, "b");
    // The two high bytes and the blank take up cells 1 to 3 without being drawn, so "b" stands in
    // cell 4: 10 + 45 - 4 = 51.
    EXPECT_EQ(newest[1].x, 10.0f + 4.5f * 10.0f - 4.0f);
    EXPECT_EQ(newest[2].text, "\x7F");
}

TEST_F(ConsoleRender, EditLineScrollsToKeepTheCaretInTheLastCell)
{
    std::string typed;
    // Neighbouring characters differ, so a view shifted by one cell would show up in the first
    // character: index 31 is "f".
    for (int i = 0; i < 130; ++i)
        typed += char('a' + i % 26);
    for (char c : typed)
        console.KeyDown(c);
    console.SetOpen(true);
    console.Render();
    const std::vector<Text> edit = WithColour(kEditColour);
    ASSERT_FALSE(edit.empty());
    // 100 cells: shown from caret - 100 + 1 = 31.
    EXPECT_EQ(edit[0].text, std::string(1, typed[31]));
    EXPECT_EQ(edit[0].y, float(384 - 2 * 14));
    // The caret blinks with one bit of the frame's start time, so the test works out which phase
    // it is in and accepts either.
    const bool caretShown = (tkx::g_Kernel->GetTimer()->GetRealFrameStart() & 0x100) != 0;
    const auto caret = std::find_if(edit.begin(), edit.end(), [](const Text& t) { return t.text == "_"; });
    EXPECT_EQ(caret != edit.end(), caretShown);
    if (caretShown) {
        EXPECT_EQ(caret->x, 100.0f * 10.0f + 5.0f - 4.0f);
    }
}

TEST_F(ConsoleRender, ClosedConsoleOverlayShowsTheLastFiveLinesWithoutPanel)
{
    console.Render();
    EXPECT_TRUE(app.ui.texts.empty());
    console.SetDebug(true);
    console.Render();
    EXPECT_TRUE(app.ui.rects.empty());
    EXPECT_EQ(console.GetDrawnHeight(), 70);
    // Searching backwards from position 0 can only match at the start, which leaves the end of the
    // font text open.
    EXPECT_EQ(app.ui.fonts.back().rfind("Impact 9.0 0 0 ", 0), 0u);
    ASSERT_EQ(ScrollBackRows().size(), 5u);
    // Newest at the bottom: "line59" starts at y = 70, "line55" at 14.
    std::vector<Text> digits;
    // The x of cell 5, which holds the last digit of "line55" to "line59". The newest row is drawn
    // first, so the digits run from 9 down to 5, with rows 14 apart.
    for (const Text& t : app.ui.texts)
        if (t.x == 3.0f + 5.5f * 10.0f - 4.0f)
            digits.push_back(t);
    ASSERT_EQ(digits.size(), 5u);
    EXPECT_EQ(digits[0].text, "9");
    EXPECT_EQ(digits[0].y, 70.0f);
    EXPECT_EQ(digits[4].text, "5");
    EXPECT_EQ(digits[4].y, 14.0f);
}

TEST_F(ConsoleRender, RenderFramePresentsOnlyWhenTheDeviceCanDraw)
{
    console.SetOpen(true);
    EXPECT_TRUE(console.RenderFrame());
    EXPECT_EQ(app.device.Count("Present"), 1);
    app.device.checkResult = 0;
    // When the device check yields 0 the frame is given up before Present, so the count stays at
    // 1.
    EXPECT_FALSE(console.RenderFrame());
    EXPECT_EQ(app.device.Count("Present"), 1);
}

}  // namespace
}  // namespace frametest
