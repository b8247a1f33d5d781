// The paint-scheme picker on the widgets' bench: the rows that fit the dropped list, the squares'
// places, the keys, keeping the selection in view, the look of list flag 1, the face after a
// choice and after clearing, the game's schemes and the dialog keys.
#include "Engine/ui/ButtonWnd.h"
#include "Engine/ui/ScrollWnd.h"
#include "Engine/ui/WidgetBench.h"
#include "Game/uiWindows/MiscWindows/ColorBoxWnd.h"
#include "Game/uiWindows/MiscWindows/ShemeBoxWnd.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "support/RepositoryFile.h"

#include <string>
#include <vector>

namespace {

// Runs the paint-scheme picker on the widget bench and reads back what it did. Picker() loads a
// ShemeBoxWnd from dialog keys, hands it to the bench's owner as control 3 and fills it with
// numbered schemes. The tests then open it, select, press keys or draw, and compare positions, the
// fills and strings recorded by ui.gfx, and the events the owner received. Those events are
// posted, so they have to be delivered before they are read, which Changes() does.
constexpr int kUpKey = 27, kDownKey = 28;

// The number goes into both the first colour and the name, so a recorded fill or caption tells
// which scheme it came from: Scheme(2) has 0xff000002 and "s2".
ColorScheme Scheme(int i) { return {{0xff000000u + uint32_t(i), 0xff100000u, 0xff200000u}, CStr(("s" + std::to_string(i)).c_str())}; }

class ShemeBoxWndTest : public WidgetTest {
protected:
    // The fixture is built anew for each test, so a class the kernel already knows is skipped
    // here.
    ShemeBoxWndTest()
    {
        // The fixture dialog holds a colour picker too.
        for (tkx::Class* cl : {ShemeBoxWnd::StaticClass(), ShemeListWnd::StaticClass(), ShemeTitleWnd::StaticClass(),
                               ColorBoxWnd::StaticClass(), ColorListWnd::StaticClass()})
            if (!tkx::g_Kernel->FindClass(cl->m_name))
                tkx::g_Kernel->RegisterClass(cl);
    }
    // A picker 200 x 28 at (100, 100) read from a dialog: rows of squares 16 spaced 4 (24 high),
    // 200 wide, and the list's height limit; with the schemes "s0" ...
    ShemeBoxWnd* Picker(int schemes, float maxListHeight = 100)
    {
        // The id must stay 3, since the owner's events are taken by that number here and in
        // Changes().
        const std::string keys = "org=\"100 100 200 28\" id=\"3\" maxListHeight=\"" + std::to_string(maxListHeight) +
                                 "\" shemeListItemSize=\"16\" shemeListSpacing=\"4\" shemeListItemWidth=\"200\"";
        // Storing the new picker releases the one before, so a test that calls Picker() again
        // first removes the old box from the owner.
        m_picker = Load("ShemeBoxWnd", keys);
        auto* box = dynamic_cast<ShemeBoxWnd*>(m_picker.get());
        EXPECT_NE(box, nullptr);
        if (!box)
            return nullptr;
        owner->AddChild(box);
        for (int i = 0; i < schemes; ++i)
            box->AddScheme(Scheme(i));
        // What filling the list has sent to the owner is thrown away, so that a test sees the
        // events of its own steps.
        owner->TakeTypes(3);
        return box;
    }
    std::vector<int> Changes()
    {
        // Without the delivery the owner would not have the change notices yet. Taking them also
        // empties the record, so each call reports the steps since the last one.
        EXPECT_TRUE(ui.host.DeliverPosted());
        return owner->TakeTypes(3);
    }

private:
    // Keeps the picker alive after RemoveChild(), while the tests still hold a plain pointer to
    // it.
    ref_ptr<Object> m_picker;
};

TEST_F(ShemeBoxWndTest, TheDroppedListHoldsTheWholeRowsThatFitAndItsFrame)
{
    ui.gfx.frameSize = 3;
    // The limit of 100 holds four rows of 24, which is 96; a fifth would need 120. Four schemes
    // fill the list exactly and eight get the same height, with the rest left to scrolling. The
    // frame of 3 at top and bottom comes on top of the limit.
    for (const int schemes : {4, 8}) {
        ShemeBoxWnd* box = Picker(schemes);
        box->Open();
        EXPECT_EQ(box->GetList()->GetItemRect(1).height, 24);
        EXPECT_EQ(box->GetList()->GetRect().height, 96 + 2 * 3) << schemes << " schemes";
        // An open box grows by its list: the face's 28 plus 96 + 6 makes 130.
        EXPECT_EQ(box->GetRect().height, 28 + 102);
        owner->RemoveChild(box);
    }
    // A dialog without the key shows only the frame.
    ShemeBoxWnd* box = Picker(8, 0);
    box->Open();
    EXPECT_EQ(box->GetList()->GetRect().height, 6);
}

TEST_F(ShemeBoxWndTest, TheSquaresStartFromTheRowsWidth)
{
    ShemeBoxWnd* box = Picker(2);
    box->Open();
    box->SetSelected(1);
    ui.gfx.fills.clear();
    box->GetList()->Draw({});
    // Row 0: three squares, the colour inside a 2 frame; row 1 first its highlight bar.
    ASSERT_EQ(ui.gfx.fills.size(), 7u);
    EXPECT_EQ(ui.gfx.fills[0].rect.x, 106 + 2);
    EXPECT_EQ(ui.gfx.fills[0].rect.y, 4 + 2);
    // The next square starts 20 further on: its size of 16 and the spacing of 4.
    EXPECT_EQ(ui.gfx.fills[1].rect.x, 106 + 20 + 2);
    EXPECT_EQ(ui.gfx.fills[3].colour, 1u) << "the highlight bar in schema colour 1";
    EXPECT_EQ(ui.gfx.fills[3].rect.y, 24);
    // The bar took index 3, so row 1's first square is at 4, and its colour is the first one of
    // Scheme(1).
    EXPECT_EQ(ui.gfx.fills[4].colour, 0xff000001u);
    ui.gfx.fills.clear();
    box->GetTitle()->Draw({});
    ASSERT_EQ(ui.gfx.fills.size(), 3u);
    EXPECT_EQ(ui.gfx.fills[0].rect.x, 110 + 2);
    // The face centres its squares in its height of 28: (28 - 16) / 2 = 6, and the 2 frame puts
    // the colour at 8.
    EXPECT_EQ(ui.gfx.fills[0].rect.y, (28 - 16) / 2 + 2);
    EXPECT_EQ(ui.gfx.fills[0].colour, 0xff000001u) << "the face shows the choice";
}

TEST_F(ShemeBoxWndTest, UpAndDownMoveTheSelectionWithinTheListAndReportIt)
{
    ShemeBoxWnd* box = Picker(3);
    box->GetList()->OnKey(kDownKey, 0, true);
    EXPECT_EQ(box->GetSelected(), 0) << "Down without a selection";
    EXPECT_EQ(Changes(), (std::vector<int> {WE_CHANGED}));
    box->GetList()->OnKey(kUpKey, 0, true);
    EXPECT_EQ(box->GetSelected(), 0) << "Up at the first row stays";
    // The selection did not move from row 0, yet the key press is reported as a change again.
    EXPECT_EQ(Changes(), (std::vector<int> {WE_CHANGED}));
    EXPECT_TRUE(box->GetList()->OnKey(kDownKey, 0, false)) << "a release is handled and moves nothing";
    EXPECT_EQ(box->GetSelected(), 0);
    EXPECT_FALSE(box->GetList()->OnKey('a', 0, true));
    box->GetList()->OnWheel(-1, {5, 5});
    EXPECT_EQ(box->GetSelected(), 1) << "the wheel down";
    EXPECT_EQ(box->GetPrevSelected(), 0);
}

TEST_F(ShemeBoxWndTest, ASelectionOutsideTheMiddleHalfComesToTheMiddle)
{
    ShemeBoxWnd* box = Picker(8);
    box->Open();
    ScrollWnd* bar = box->GetList()->GetVScroll();
    ASSERT_NE(bar, nullptr);
    // The view is 96 of 192: row 7 (top 168) lies below three quarters; its top goes to the
    // middle as far as the range allows.
    box->SetSelected(7);
    // Centring row 7 would need 168 - 48 = 120, but the range ends at 192 - 96 = 96.
    EXPECT_EQ(bar->GetPos(), 96);
    // Row 3's bottom (96 - 96) lies above the first quarter.
    box->Open();
    // Row 3 spans 72 to 96. That it gets centred at all shows that the scroll position of 96
    // survived the reopening: seen from position 0 its top would be at 72, just inside the middle
    // half.
    box->SetSelected(3);
    EXPECT_EQ(bar->GetPos(), 72 - 48);
    // Row 4 (top 72 in the view) lies in the middle half: the view stays.
    box->Open();
    // Row 4 starts at 96, so at position 24 its top is at 72, exactly three quarters of the view.
    // The limit itself still counts as inside.
    box->SetSelected(4);
    EXPECT_EQ(bar->GetPos(), 24);
    box->SetSelected(-1);
    EXPECT_EQ(bar->GetPos(), 0);
}

TEST_F(ShemeBoxWndTest, WithoutHighlightTheOtherRowsAreDrawnDisabled)
{
    ShemeBoxWnd* box = Picker(3);
    box->SetTextColor(0xff00ff00u);
    // The flag is added to those already set, so the list's other flags stay as they were.
    box->SetListFlags(box->GetListFlags() | ShemeListWnd::kNoHighlight);
    box->Open();
    box->SetSelected(1);
    ui.gfx.fills.clear();
    ui.gfx.strings.clear();
    box->GetList()->Draw({});
    // Three rows of three squares make 9; a highlight bar would be the tenth fill.
    EXPECT_EQ(ui.gfx.fills.size(), 9u) << "squares only, no bar";
    ASSERT_EQ(ui.gfx.strings.size(), 3u);
    // A row's text is drawn with a colour prefix in front. The selected row must carry the normal
    // one and the others must not contain it.
    const std::string normal = box->GetList()->GetTextColorPrefix().c_str();
    EXPECT_EQ(ui.gfx.strings[1].text, normal + "s1");
    for (const int other : {0, 2})
        EXPECT_EQ(ui.gfx.strings[other].text.find(normal), std::string::npos) << other;
}

TEST_F(ShemeBoxWndTest, AChoiceShowsOnTheFaceAndClearingBlanksIt)
{
    ShemeBoxWnd* box = Picker(3);
    box->SetSelected(2);
    EXPECT_EQ(box->GetTitle()->GetCaption(), CStr("s2"));
    EXPECT_EQ(box->GetTitle()->GetColors()[0], 0xff000002u);
    EXPECT_EQ(Changes(), (std::vector<int> {WE_CHANGED}));
    // Removing the last row selects the new last one.
    EXPECT_TRUE(box->RemoveScheme(2));
    EXPECT_EQ(box->GetSelected(), 1);
    EXPECT_TRUE(box->ClearSchemes());
    EXPECT_EQ(box->GetTitle()->GetCaption(), CStr(""));
    EXPECT_EQ(box->GetTitle()->GetColors(), (std::array<uint32_t, 3> {ShemeTitleWnd::kBlack, ShemeTitleWnd::kBlack,
                                                                        ShemeTitleWnd::kBlack}));
    EXPECT_EQ(box->GetSelected(), -1);
    // Outside the list and before creation: the defaults.
    EXPECT_EQ(box->GetScheme(5).colors[0], ShemeTitleWnd::kBlack);
    EXPECT_EQ(box->GetItemValue(-1), -1);
    EXPECT_FALSE(box->RemoveScheme(0));
    ShemeBoxWnd unmade;
    EXPECT_EQ(unmade.AddScheme(Scheme(0)), -1);
    // The 0 returned here does not mean that a row was added: the count below is still 0.
    EXPECT_EQ(unmade.InsertScheme(Scheme(0), 0), 0);
    EXPECT_EQ(unmade.GetSchemeCount(), 0);
    EXPECT_EQ(unmade.GetScheme(0).name, CStr(""));
    EXPECT_EQ(unmade.GetSelected(), -1);
    EXPECT_EQ(unmade.GetListFlags(), 0u);
    EXPECT_EQ(unmade.GetTitleColor(), 0u);
}

TEST_F(ShemeBoxWndTest, TheGameSchemesAreOfferedUnderTheirNumberedNames)
{
    // The schemes are global, so they are put back right after FillSchemes(), before the first
    // ASSERT, which would leave the test early and pass the changed list on to later tests.
    const tkx::Vector<ai::TeamColorScheme> saved = ai::g_GlobalProperties.m_teamColorSchemes;
    ai::g_GlobalProperties.m_teamColorSchemes.assign(3, ai::TeamColorScheme {});
    ai::g_GlobalProperties.m_teamColorSchemes[2].m_colors[0] = 0xff123456u;
    ShemeBoxWnd* box = Picker(5);
    box->SetSelected(4);
    ShemeBoxWnd::FillSchemes(*box);
    ai::g_GlobalProperties.m_teamColorSchemes = saved;
    // The three game schemes replace the five the picker held, and the selection of row 4, which
    // no longer exists, is cleared.
    ASSERT_EQ(box->GetSchemeCount(), 3);
    EXPECT_EQ(box->GetSelected(), -1);
    // Searching backwards from position 0 can match at the start alone, so this checks the
    // beginning of the name and leaves the rest open.
    EXPECT_EQ(std::string(box->GetScheme(2).name.c_str()).rfind("ColorScheme_2", 0), 0u);
    EXPECT_EQ(box->GetScheme(2).colors[0], 0xff123456u);
    EXPECT_EQ(box->GetItemValue(2), 2);
}

TEST_F(ShemeBoxWndTest, TheDialogKeysAreReadAndWrittenBackWithoutTheFacesPane)
{
    ref_ptr<Object> dialog(LoadDialog(test::RepositoryFile("tests/data/ui/pickers/pickers.xml").c_str()));
    auto* root = dynamic_cast<Wnd*>(dialog.get());
    ASSERT_NE(root, nullptr);
    auto* box = dynamic_cast<ShemeBoxWnd*>(root->FindChild("schemes"));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsOpen());
    EXPECT_EQ(box->GetComboStyle(), PickerBoxWnd::kButtonNotInset);
    EXPECT_EQ(box->GetTitle()->GetPaneName(), CStr("titlePane"));
    EXPECT_EQ(box->GetTitle()->GetSquaresLeft(), 110);
    const char* keys[] = {"state", "comboStyle", "maxListHeight", "toggleBtnOpenPane", "toggleBtnClosePane",
                          "shemeListMargin", "shemeListItemSize", "shemeListSpacing", "shemeListItemWidth"};
    // The values written by the first picker become the keys of a second one. If reading and
    // writing agree, both write the same text for each key.
    std::string written;
    for (const char* key : keys)
        written += std::string(key) + "=\"" + Written(*box, key) + "\" ";
    EXPECT_EQ(Written(*box, "paneSelsheme"), "(none)");
    ref_ptr<Object> again = Load("ShemeBoxWnd", written);
    auto* copy = dynamic_cast<ShemeBoxWnd*>(again.get());
    ASSERT_NE(copy, nullptr);
    for (const char* key : keys)
        EXPECT_EQ(Written(*copy, key), Written(*box, key)) << key;
    EXPECT_EQ(Written(*box, "shemeListItemWidth"), "200.000");
}

}  // namespace
