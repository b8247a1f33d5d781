// The colour picker on the widgets' bench: the grid's layout, a choice by a press on a square,
// the toggle styles, one picker open at a time through the station, the defaults before
// creation and outside the list, and the dialog keys.
#include "Engine/ui/ButtonWnd.h"
#include "Engine/ui/WidgetBench.h"
#include "Game/uiWindows/MiscWindows/ColorBoxWnd.h"
#include "support/RepositoryFile.h"

#include <string>
#include <vector>

namespace {

std::vector<float> Rect(const UiRect& r) { return {r.x, r.y, r.width, r.height}; }

class ColorBoxWndTest : public WidgetTest {
protected:
    ColorBoxWndTest()
    {
        for (tkx::Class* cl : {ColorBoxWnd::StaticClass(), ColorListWnd::StaticClass()})
            if (!tkx::g_Kernel->FindClass(cl->m_name))
                tkx::g_Kernel->RegisterClass(cl);
    }
    // A picker 80 x 28 at (100, y) read from a dialog with the grid's margin 2, squares of 16
    // spaced 4, three to a row, and the colours 0xff000000 + i.
    ColorBoxWnd* Picker(float y, int colours, uint32_t comboStyle = 0, int id = 3)
    {
        const std::string keys = "org=\"100 " + std::to_string(int(y)) + " 80 28\" id=\"" + std::to_string(id) +
                                 "\" comboStyle=\"" + std::to_string(comboStyle) +
                                 "\" colorListMargin=\"2\" colorListItemSize=\"16\" colorListSpacing=\"4\" "
                                 "colorListNumItemsInRow=\"3\"";
        ref_ptr<Object> loaded = Load("ColorBoxWnd", keys);
        auto* box = dynamic_cast<ColorBoxWnd*>(loaded.get());
        EXPECT_NE(box, nullptr);
        if (!box)
            return nullptr;
        owner->AddChild(box);
        m_pickers.push_back(loaded);
        for (int i = 0; i < colours; ++i)
            box->AddColor(0xff000000u + uint32_t(i));
        return box;
    }
    void Click(float x, float y)
    {
        Mouse(tkx::AE_LBUTTON, x, y, 1);
        Mouse(tkx::AE_LBUTTON, x, y, 0);
        ASSERT_TRUE(ui.host.DeliverPosted());
    }
    size_t Posted(int type, int serial) const
    {
        size_t count = 0;
        for (const dlgtest::Posted& p : ui.host.log)
            count += p.type == type && p.i0 == serial;
        return count;
    }

private:
    std::vector<ref_ptr<Object>> m_pickers;
};

TEST_F(ColorBoxWndTest, TheGridIsLaidOutRowByRowAndDropsBelowTheField)
{
    ColorBoxWnd* empty = Picker(100, 0);
    empty->Open();
    // A full row is counted, even without squares: 3 x 16 + 2 x 4 + 2 x 2.
    EXPECT_EQ(Rect(empty->GetList()->GetRect()), (std::vector<float> {0, 28, 60, 20}));

    ColorBoxWnd* box = Picker(300, 7);
    EXPECT_EQ(Rect(box->GetList()->GetRect()), (std::vector<float> {0, 0, 0, 0})) << "closed";
    box->Open();
    EXPECT_EQ(Rect(box->GetList()->GetRect()), (std::vector<float> {0, 28, 60, 60}));
    EXPECT_EQ(Rect(box->GetList()->GetItemRect(6)), (std::vector<float> {2, 42, 16, 16}));
    EXPECT_EQ(box->GetRect().height, 88) << "the open control covers its list";
    box->Close();
    EXPECT_EQ(box->GetRect().height, 28);

    // Fewer than one square per row counts as one: a column.
    box->GetList()->SetGrid(2, 16, 4, 0);
    box->InsertColor(0xffffffffu, 0);
    EXPECT_EQ(box->GetList()->GetPreferredSize().x, 20);
    EXPECT_EQ(Rect(box->GetList()->GetItemRect(1)), (std::vector<float> {2, 22, 16, 16}));
}

TEST_F(ColorBoxWndTest, APressOnASquareChoosesItAndClosesAPressBetweenSquaresDoesNothing)
{
    ColorBoxWnd* box = Picker(100, 7);
    owner->TakeTypes(3);
    for (int round = 0; round < 2; ++round) {
        box->Open();
        // Square 4 (second row, middle) lies at (22, 22) in the list, below the 28-high field.
        Click(100 + 22 + 8, 100 + 28 + 22 + 8);
        EXPECT_EQ(box->GetSelected(), 4) << round;
        EXPECT_EQ(box->GetColorField()->GetWndColor(), 0xff000004u) << round;
        EXPECT_EQ(owner->TakeTypes(3), (std::vector<int> {WE_CHANGED})) << "also when chosen already: " << round;
        EXPECT_FALSE(box->IsOpen()) << round;
    }
    box->Open();
    // The spacing between squares 0 and 1, and the margin.
    for (const CVector2 point : {CVector2 {100 + 19, 100 + 28 + 5}, CVector2 {100 + 1, 100 + 28 + 1}}) {
        Click(point.x, point.y);
        EXPECT_TRUE(box->IsOpen());
        EXPECT_EQ(box->GetSelected(), 4);
        EXPECT_EQ(owner->TakeTypes(3), (std::vector<int> {}));
    }
}

TEST_F(ColorBoxWndTest, TheToggleButtonTogglesOnItsClickOrAnyPressOnceAClick)
{
    for (const uint32_t comboStyle : {0u, PickerBoxWnd::kToggleOnPress}) {
        ColorBoxWnd* box = Picker(100, 3, comboStyle);
        const UiRect button = box->GetToggleButton()->GetRect();
        const CVector2 onButton {100 + button.x + 2, 100 + button.y + 2};
        Mouse(tkx::AE_LBUTTON, onButton.x, onButton.y, 1);
        ASSERT_TRUE(ui.host.DeliverPosted());
        EXPECT_EQ(box->IsOpen(), comboStyle != 0) << "the press toggles with style 1 only";
        Mouse(tkx::AE_LBUTTON, onButton.x, onButton.y, 0);
        ASSERT_TRUE(ui.host.DeliverPosted());
        EXPECT_TRUE(box->IsOpen()) << "once per click, style " << comboStyle;
        box->Close();
        if (comboStyle) {
            // A press on the field toggles too.
            Click(100 + 5, 100 + 5);
            EXPECT_TRUE(box->IsOpen());
            // Any report toggles: with Control held the release toggles back.
            Mouse(tkx::AE_LBUTTON, 100 + 5, 100 + 5, 1, 1);
            EXPECT_FALSE(box->IsOpen());
            Mouse(tkx::AE_LBUTTON, 100 + 5, 100 + 5, 0, 1);
            EXPECT_TRUE(box->IsOpen());
        }
        owner->RemoveChild(box);
    }
}

TEST_F(ColorBoxWndTest, OnePickerIsOpenAtATimeAndTheStationHearsOfEachByItsSerial)
{
    ColorBoxWnd* first = Picker(100, 3, 0, 3);
    ColorBoxWnd* second = Picker(300, 3, 0, 4);
    // The creation told the station of the closed state.
    const size_t closed = Posted(UE_COMBO_CLOSED, first->GetSerial());
    EXPECT_EQ(closed, 1u) << "a dialog without \"state\" leaves the state alone";
    first->Open();
    ASSERT_TRUE(ui.host.DeliverPosted());
    EXPECT_EQ(ui.station.GetOpenComboBox(), first);
    EXPECT_EQ(Posted(UE_COMBO_OPENED, first->GetSerial()), 1u);
    second->Open();
    ASSERT_TRUE(ui.host.DeliverPosted());
    EXPECT_FALSE(first->IsOpen()) << "the second closes the first";
    EXPECT_EQ(Posted(UE_COMBO_CLOSED, first->GetSerial()), closed + 1);
    EXPECT_EQ(ui.station.GetOpenComboBox(), second);
    // A press on another window closes the open one.
    Click(700, 700);
    EXPECT_FALSE(second->IsOpen());
    EXPECT_EQ(ui.station.GetOpenComboBox(), nullptr);

    // Detached while open, it tells the station, which keeps no detached popup.
    first->Open();
    ASSERT_TRUE(ui.host.DeliverPosted());
    ref_ptr<ColorBoxWnd> kept(first);
    owner->RemoveChild(first);
    ASSERT_TRUE(ui.host.DeliverPosted());
    EXPECT_FALSE(first->IsOpen());
    EXPECT_EQ(Posted(UE_COMBO_CLOSED, first->GetSerial()), closed + 2);
    EXPECT_EQ(ui.station.GetOpenComboBox(), nullptr);
}

TEST_F(ColorBoxWndTest, OperationsGiveTheirDefaultsBeforeCreationAndOutsideTheList)
{
    ColorBoxWnd unmade;
    EXPECT_EQ(unmade.AddColor(1), -1);
    EXPECT_EQ(unmade.InsertColor(1, 0), 0);
    EXPECT_FALSE(unmade.RemoveColor(0));
    EXPECT_FALSE(unmade.ClearColors());
    EXPECT_EQ(unmade.GetColorCount(), 0);
    EXPECT_EQ(unmade.GetColor(0), 0u);
    EXPECT_EQ(unmade.GetItemValue(0), -1);
    EXPECT_EQ(unmade.GetSelected(), -1);
    EXPECT_FALSE(unmade.SetSelected(0));
    EXPECT_EQ(unmade.ItemFromPoint({0, 0}), -1);
    EXPECT_EQ(unmade.GetFrameColor(), 0u);
    unmade.SetColor(0, 5);
    unmade.Open();
    EXPECT_EQ(unmade.GetColorCount(), 0);

    ColorBoxWnd* box = Picker(100, 3);
    for (const int outside : {-1, 3}) {
        EXPECT_EQ(box->GetColor(outside), 0u);
        EXPECT_EQ(box->GetItemValue(outside), -1);
        EXPECT_FALSE(box->RemoveColor(outside));
        EXPECT_EQ(Rect(box->GetList()->GetItemRect(outside)), (std::vector<float> {0, 0, 0, 0}));
        box->SetColor(outside, 9);
    }
    EXPECT_EQ(box->InsertColor(9, 4), -1);
    EXPECT_EQ(box->GetColorCount(), 3);
    box->SetSelected(5);
    EXPECT_EQ(box->GetSelected(), -1);
    // Removing the selected last square moves the selection onto the new last one, so that the
    // next choice never reads a removed square.
    box->SetSelected(2);
    EXPECT_TRUE(box->RemoveColor(2));
    EXPECT_EQ(box->GetSelected(), 1);
    EXPECT_TRUE(box->ClearColors());
    EXPECT_EQ(box->GetSelected(), -1);
}

TEST_F(ColorBoxWndTest, TheDialogKeysAreReadAndWrittenBackWithoutThePaneNames)
{
    ref_ptr<Object> dialog(LoadDialog(test::RepositoryFile("tests/data/ui/pickers/pickers.xml").c_str()));
    auto* root = dynamic_cast<Wnd*>(dialog.get());
    ASSERT_NE(root, nullptr);
    auto* box = dynamic_cast<ColorBoxWnd*>(root->FindChild("colours"));
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->IsOpen()) << "state 2 is closed";
    EXPECT_EQ(box->GetComboStyle(), 0u) << "-1 keeps the style";
    EXPECT_EQ(box->GetColorField()->GetPaneName(), CStr("fieldPane"));
    EXPECT_EQ(box->GetToggleButton()->GetPaneName(), CStr("openPane"));
    const char* keys[] = {"state", "comboStyle", "maxListHeight", "toggleBtnOpenPane", "toggleBtnClosePane",
                          "colorListMargin", "colorListItemSize", "colorListSpacing", "colorListNumItemsInRow"};
    std::string written;
    for (const char* key : keys)
        written += std::string(key) + "=\"" + Written(*box, key) + "\" ";
    EXPECT_EQ(Written(*box, "paneSelcolor"), "(none)");
    EXPECT_EQ(Written(*box, "paneFrame"), "(none)");
    // Read again, the keys give the same values.
    ref_ptr<Object> again = Load("ColorBoxWnd", written);
    auto* copy = dynamic_cast<ColorBoxWnd*>(again.get());
    ASSERT_NE(copy, nullptr);
    for (const char* key : keys)
        EXPECT_EQ(Written(*copy, key), Written(*box, key)) << key;
    EXPECT_EQ(Written(*box, "colorListNumItemsInRow"), "3");
    EXPECT_EQ(Written(*box, "maxListHeight"), "50.000");
}

}  // namespace
