// The separator line on a station of doubles: its thickness from the pane, the direction, the
// forced thickness at drawing and the dialog key.
#include "Core/Kernel.h"
#include "Core/ref_ptr.h"
#include "Core/xml/XmlFile.h"
#include "Engine/ui/DialogFile.h"
#include "Engine/ui/LineWnd.h"
#include "support/TempFolder.h"
#include "support/ui/UiDoubles.h"

#include <gtest/gtest.h>

namespace {


// Checks how a separator line takes its thickness from the frame of the "line3" pane and keeps its
// length when the direction changes. The fixture wires frame, pane and skin table together by
// pointers, so a test can change the texture width or remove the skin and see the effect at the
// next creation or drawing. Creation and drawing apply the thickness, while loading from a dialog
// file leaves the rectangle as written.
class LineTest : public ::testing::Test {
protected:
    LineTest()
    {
        // This width is the thickness expected below. It stays reachable through the pane, so
        // changing it later affects lines that already exist.
        frame.barTexWidth = 3;
        pane.frames[0] = &frame;
        ui.gfx.skins = {{"line3", &pane}};
    }

    dlgtest::UiBench ui;
    tkx::FrameSkin frame;
    tkx::PaneSkin pane;
};

TEST_F(LineTest, CreationGivesThePanesThicknessAcrossTheDirection)
{
    LineWnd fresh;
    EXPECT_EQ(fresh.GetRect().height, 3);
    EXPECT_EQ(fresh.GetPaneFlags(), 1);
    // The pane flags of a line are fixed: the call changes nothing and 1 stays.
    fresh.SetPaneFlags(7);
    EXPECT_EQ(fresh.GetPaneFlags(), 1);

    LineWnd line;
    // The general form of Create uses just the rectangle here: caption, style 0 and id 9 are
    // replaced by the line's own values. The height of 40 gives way to the thickness of 3.
    EXPECT_TRUE(line.Create("ignored", 0, {10, 20, 300, 40}, 9));
    EXPECT_EQ(dlgtest::RectValues(line.GetRect()), (std::vector<float> {10, 20, 300, 3}));
    EXPECT_EQ(line.GetStyle(), uint32_t(WS_VISIBLE | WS_NOT_TARGET));
    EXPECT_EQ(line.GetId(), 0);
    EXPECT_TRUE(line.GetCaption().IsEmpty());

    LineWnd upright;
    // This form keeps the style it is given. For a vertical line the width is the side replaced,
    // 40 by 3, and the length of 200 stays.
    EXPECT_TRUE(upright.Create({0, 0, 40, 200}, WS_VISIBLE, LineWnd::VERTICAL));
    EXPECT_EQ(dlgtest::RectValues(upright.GetRect()), (std::vector<float> {0, 0, 3, 200}));
    EXPECT_EQ(upright.GetStyle(), uint32_t(WS_VISIBLE));

    // No pane: no thickness.
    ui.gfx.skins.clear();
    LineWnd bare;
    bare.Create({0, 0, 50, 50}, 0, LineWnd::HORIZONTAL);
    EXPECT_EQ(bare.GetRect().height, 0);
}

TEST_F(LineTest, AVerticalLineSwapsItsSidesAndDrawingForcesTheThickness)
{
    LineWnd line;
    line.Create({10, 20, 300, 40}, 0, LineWnd::HORIZONTAL);
    // Setting the direction the line already has must not swap the sides.
    line.SetLineDirection(LineWnd::HORIZONTAL);
    EXPECT_EQ(dlgtest::RectValues(line.GetRect()), (std::vector<float> {10, 20, 300, 3}));
    // The value 5 is taken as vertical. Turning the line swaps width and height, 300 x 3 to 3 x
    // 300, and keeps its origin.
    line.SetLineDirection(5);
    EXPECT_TRUE(line.IsVertical());
    EXPECT_EQ(dlgtest::RectValues(line.GetRect()), (std::vector<float> {10, 20, 3, 300}));

    // The skin grows after the line was created. The window keeps its 3 until Draw, which sets the
    // width to 6 before painting.
    frame.barTexWidth = 6;
    line.SetWndColor(0xff808080);
    line.Draw({});
    EXPECT_EQ(dlgtest::RectValues(line.GetRect()), (std::vector<float> {10, 20, 6, 300}));
    ASSERT_EQ(ui.gfx.panes.size(), 1u);
    const dlgtest::PaneDraw& drawn = ui.gfx.panes[0];
    EXPECT_EQ(dlgtest::RectValues(drawn.rect), (std::vector<float> {0, 0, 6, 300}));
    EXPECT_EQ((std::vector<int> {drawn.flags, drawn.state}), (std::vector<int> {1, 1}));
    EXPECT_EQ(drawn.pane, "line3");
    EXPECT_EQ(drawn.colour, 0xff808080u);
    EXPECT_TRUE(ui.gfx.strings.empty());

    line.SetLineDirection(LineWnd::HORIZONTAL);
    // A disabled line is drawn with state 0 and colour 3 in place of state 1 and the window
    // colour.
    line.Enable(false);
    ui.gfx.ClearDraws();
    line.Draw({});
    EXPECT_EQ(dlgtest::RectValues(line.GetRect()), (std::vector<float> {10, 20, 300, 6}));
    EXPECT_EQ((std::vector<uint32_t> {uint32_t(ui.gfx.panes[0].state), ui.gfx.panes[0].colour}),
              (std::vector<uint32_t> {0, 3}));

    // Without a pane there is nothing to paint, as the line has no caption or fill to show
    // instead.
    line.SetStyle(line.GetStyle() | WS_NOPANE);
    ui.gfx.ClearDraws();
    line.Draw({});
    EXPECT_TRUE(ui.gfx.panes.empty());
}

TEST_F(LineTest, TheDialogKeyKeepsTheFilesRectangle)
{
    test::TempFolder folder;
    const std::string path =
        folder.Write("lines.xml", "<Prefabs><Node name=\"top\" class=\"Wnd\">"
                                  "<Node name=\"v\" class=\"LineWnd\" org=\"5 6 7 80\" lineDirection=\"1\"/>"
                                  "<Node name=\"h\" class=\"LineWnd\" org=\"5 6 90 8\"/>"
                                  "</Node></Prefabs>");
    ref_ptr<Object> top = LoadDialog(path.c_str());
    ASSERT_TRUE(top);
    auto* vertical = dynamic_cast<LineWnd*>(top->FindChild("v"));
    auto* horizontal = dynamic_cast<LineWnd*>(top->FindChild("h"));
    ASSERT_TRUE(vertical && horizontal);
    EXPECT_TRUE(vertical->IsVertical());
    // The width of 7 from the file survives although the pane's thickness is 3. The same holds for
    // the height of 8 of the horizontal line.
    EXPECT_EQ(dlgtest::RectValues(vertical->GetRect()), (std::vector<float> {5, 6, 7, 80}));
    EXPECT_FALSE(horizontal->IsVertical());
    EXPECT_EQ(dlgtest::RectValues(horizontal->GetRect()), (std::vector<float> {5, 6, 90, 8}));
    EXPECT_EQ(horizontal->GetPaneFlags(), 1);

    ref_ptr<tkx::cmn::XmlFile> document = tkx::g_Kernel->CreateXmlFile();
    ref_ptr<tkx::cmn::XmlNode> node = document->CreateNode(tkx::cmn::XML_ELEMENT, "Node");
    ASSERT_TRUE(vertical->WriteToXmlNode(document.get(), node.get()));
    EXPECT_STREQ(node->GetAttribute("lineDirection"), "1");
}

}  // namespace
