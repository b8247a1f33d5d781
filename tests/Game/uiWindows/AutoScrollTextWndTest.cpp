// The scrolling text window on a window station of doubles whose text measures 20 pixels a
// line: where the text starts, how fast it moves, what a font change does, where it ends, and
// its making from a placeholder of a dialog.
#include "Engine/ui/DialogFile.h"
#include "Game/GameFixture.h"
#include "Game/uiWindows/MiscWindows/AutoScrollTextWnd.h"
#include "support/ui/UiDoubles.h"

#include <algorithm>

namespace {

// Steps a scrolling text window by hand with Advance and compares its position, speed and state
// with exact numbers. The graphics double gives a text the size held in textExtent and records the
// strings drawn. Make leaves the text at the bottom edge, and DrawnStrings then tells whether a
// line is visible. The last test scrolls nothing: it loads a small dialog and swaps one of its
// controls for the scrolling window.
class AutoScrollTextWndTest : public gametest::GameTest {
protected:
    AutoScrollTextWndTest()
    {
        host.sendTo = &station;
        station.SetGfx(&gfx);
        // The height is one line's: at the 2 lines a second expected below it gives 40 pixels a
        // second.
        gfx.textExtent = {200, 20};
    }

    // A window of 300 x 100 at (100, 50) on the station, its text at the bottom edge.
    ref_ptr<AutoScrollTextWnd> Make()
    {
        ref_ptr<AutoScrollTextWnd> text(new AutoScrollTextWnd);
        EXPECT_TRUE(text->Create(CStr("Closing titles"), Wnd::kDefaultStyle, {100, 50, 300, 100}, 7));
        station.AddChild(text.get());
        text->SetFont(1);
        text->Restart(false);
        return text;
    }
    // The strings drawn by one DrawText of the window over its whole rectangle.
    size_t DrawnStrings(AutoScrollTextWnd& text)
    {
        gfx.ClearDraws();
        UiDrawContext context;
        context.window = &text;
        // The window covers y 50 to 150 on the station; with all four rectangles alike the context
        // itself clips nothing.
        context.rect = context.visibleRect = context.clientRect = context.visibleClientRect = {100, 50, 300, 100};
        text.DrawText(context);
        return gfx.strings.size();
    }
    bool Logged(const std::string& line) const
    {
        const std::vector<std::string> texts = log.texts();
        return std::find(texts.begin(), texts.end(), line) != texts.end();
    }

    dlgtest::HostDouble host;
    dlgtest::GfxDouble gfx;
    // Declared after the host whose address it takes, so it is destroyed before the host.
    dlgtest::TestStation station{&host};
};

TEST_F(AutoScrollTextWndTest, TheTextEntersFromTheBottomAtLinesPerSecond)
{
    ref_ptr<AutoScrollTextWnd> text = Make();
    EXPECT_EQ(text->GetTextTop(), 100.0f) << "the client area's bottom";
    EXPECT_EQ(DrawnStrings(*text), 0u) << "nothing is visible at first";
    EXPECT_EQ(text->GetSpeed(), 40.0f) << "2 lines of 20 pixels a second";

    // Steps of 0.125 s are exact in binary, so EXPECT_EQ on floats holds: 4 x 0.125 s x 40 = 20
    // pixels, from 100 to 80.
    for (int frame = 0; frame < 4; ++frame)
        text->Advance(0.125f);
    EXPECT_EQ(text->GetTextTop(), 80.0f) << "half a second in short frames";
    text->Advance(0.5f);
    EXPECT_EQ(text->GetTextTop(), 60.0f) << "half a second in one frame";
    ASSERT_EQ(DrawnStrings(*text), 1u);
    // GetTextTop counts from the window's top, drawing from the station's: 50 + 60 = 110.
    EXPECT_EQ(gfx.strings[0].context.visibleClientRect.y, 110.0f) << "the line drawn where it has scrolled to";
    EXPECT_TRUE(text->IsScrolling());
}

TEST_F(AutoScrollTextWndTest, AFontChangeKeepsThePlaceAndChangesTheSpeed)
{
    ref_ptr<AutoScrollTextWnd> text = Make();
    text->Advance(1.0f);
    // The new extent is set before SetFont, so that a measuring done there sees 30 pixels. The
    // speed is then 2 x 30 = 60, and 1 x 30 = 30 at one line a second.
    gfx.textExtent = {200, 30};
    text->SetFont(2);
    EXPECT_EQ(text->GetTextTop(), 60.0f);
    EXPECT_EQ(text->GetSpeed(), 60.0f);
    text->SetLinesPerSecond(1.0f);
    EXPECT_EQ(text->GetSpeed(), 30.0f);

    // A font that measures nothing gives no speed: the text stays, drawable.
    gfx.textExtent = {0, 0};
    text->SetFont(3);
    // At the former 30 pixels a second these 10 s would carry the text 300 pixels up and out, so
    // an unchanged 60 shows that it stands still.
    text->Advance(10.0f);
    EXPECT_EQ(text->GetTextTop(), 60.0f);
    EXPECT_FALSE(text->IsFinished());
}

TEST_F(AutoScrollTextWndTest, AFinishedTextStaysWhereItEnded)
{
    ref_ptr<AutoScrollTextWnd> text = Make();
    text->Advance(2.5f);
    EXPECT_EQ(text->GetTextTop(), 0.0f);
    EXPECT_FALSE(text->IsFinished()) << "its line is at the top edge";
    // Finished means the whole line is above the edge: 0.5 s x 40 takes the top from 0 to -20, one
    // line height.
    text->Advance(0.5f);
    EXPECT_TRUE(text->IsFinished());
    EXPECT_FALSE(text->IsScrolling());
    text->Advance(1.0f);
    EXPECT_EQ(text->GetTextTop(), -20.0f);
    EXPECT_EQ(DrawnStrings(*text), 0u);

    text->Stop();
    text->ResetPosition();
    EXPECT_FALSE(text->IsScrolling()) << "reset keeps it stopped";
    text->Restart(true);
    EXPECT_TRUE(text->IsScrolling());
    EXPECT_EQ(text->GetTextTop(), 100.0f);
}

TEST_F(AutoScrollTextWndTest, APlaceholderIsReplacedOnlyInsideADialog)
{
    ref_ptr<Wnd> dialog(new Wnd);
    ASSERT_TRUE(LoadExistingDialog(
        dialog.get(), CStr(folder.Write("panel.xml", "<Prefabs><Node name='panel' class='Wnd' org='0 0 400 300'>"
                                                     "<Node name='message' class='Wnd' org='10 20 300 100' id='9'"
                                                     " caption='Hello' format='0'/></Node></Prefabs>")
                               .c_str())));
    Wnd* pattern = dynamic_cast<Wnd*>(dialog->FindChild("message"));
    ASSERT_NE(pattern, nullptr);
    ref_ptr<AutoScrollTextWnd> text(new AutoScrollTextWnd);
    ASSERT_TRUE(text->CreateFromPattern(pattern, true));
    EXPECT_EQ(dialog->FindChild("message"), text.get()) << "the copy took the placeholder's place and name";
    EXPECT_EQ(text->GetId(), 9);
    EXPECT_EQ(text->GetCaption(), CStr("Hello"));
    EXPECT_EQ(text->GetFormat(), 0);
    EXPECT_TRUE(text->HasStateFlag(Wnd::kStateValid));

    // Created in full, so that the missing parent is what the refusal is about.
    ref_ptr<Wnd> loose(new Wnd);
    ASSERT_TRUE(loose->Create(CStr("alone"), Wnd::kDefaultStyle, {0, 0, 10, 10}, 3));
    ref_ptr<AutoScrollTextWnd> orphan(new AutoScrollTextWnd);
    EXPECT_FALSE(orphan->CreateFromPattern(loose.get(), true));
    // Logged compares whole lines, so the spelling here has to match the logged text to the
    // letter.
    EXPECT_TRUE(Logged("AutoScrollTextWnd::CreateFromPattern error - null parent for paternWnd"));
    EXPECT_FALSE(ref_ptr<AutoScrollTextWnd>(new AutoScrollTextWnd)->CreateFromPattern(nullptr, false));
    EXPECT_TRUE(Logged("AutoScrollTextWnd::CreateFromPattern error - null patternWnd"));
}

}  // namespace
