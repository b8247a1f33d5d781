// The gun and gadget panel on a station of doubles: the gadget slots found in the dialog, their
// gap, and the packing from the right as slots leave and come back.
#include "Core/Kernel.h"
#include "Engine/ui/DialogFile.h"
#include "Game/UiWindows_kq/GGPanel.h"
#include "Game/UiWindows_kq/GGSlot.h"
#include "support/TempFolder.h"
#include "support/ui/UiDoubles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ggpaneltest {

// The panel is built by the dialog loader from generated XML, so the tests exercise the slot
// search as well as the packing.
class GGPanelTest : public ::testing::Test {
protected:
    GGPanelTest()
    {
        // The loader creates windows by class name, so both classes must be known to the kernel.
        // The kernel is shared between tests, hence the check before registering.
        for (tkx::Class* cl : {GGPanel::StaticClass(), GGSlot::StaticClass()})
            if (!tkx::g_Kernel->FindClass(cl->m_name))
                tkx::g_Kernel->RegisterClass(cl);
    }
    // A panel with a main gun slot and gadget slots of the types at x 200, 140, 80, ... (50 wide,
    // 10 apart).
    ref_ptr<GGPanel> Load(const std::vector<const char*>& gadgets)
    {
        std::string slots = "<Node name='main' class='GGSlot' org='300 0 72 80' ggType='MAIN'/>";
        // The cast keeps the arithmetic signed: with an unsigned index a fifth slot would get a
        // huge wrapped number instead of 200 - 240 = -40.
        for (size_t i = 0; i < gadgets.size(); ++i)
            slots += "<Node name='" + std::string(gadgets[i]) + "' class='GGSlot' org='" + std::to_string(200 - 60 * int(i)) +
                     " 10 50 64' ggType='" + gadgets[i] + "' hideOnInvalidObj='1'/>";
        const std::string path = folder.Write(
            "panel.xml", "<Prefabs><Node name='panel' class='GGPanel' org='0 0 400 96'>" + slots + "</Node></Prefabs>");
        // A window of another class makes the cast null, so callers check the result before using
        // it.
        return ref_ptr<GGPanel>(dynamic_cast<GGPanel*>(LoadDialog(path.c_str())));
    }
    // Lists the positions in slot order, including a slot that is currently off the panel.
    static std::vector<float> Xs(const GGPanel& panel)
    {
        std::vector<float> xs;
        for (const ref_ptr<GGSlot>& slot : panel.GetGadgetSlots())
            xs.push_back(slot->GetRect().x);
        return xs;
    }

    test::TempFolder folder;
    dlgtest::UiBench ui;
};

TEST_F(GGPanelTest, OneGadgetSlotHasNoGapAndStaysWhereItIs)
{
    ref_ptr<GGPanel> panel = Load({"NITRO"});
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->GetGadgetSlots().size(), 1u) << "the main gun is no gadget";
    EXPECT_EQ(panel->GetGadgetGap(), 0.0f);
    EXPECT_EQ(Xs(*panel), std::vector<float>{200});
}

TEST_F(GGPanelTest, GadgetSlotsCloseUpFromTheRightWhenOneLeavesAndMakeRoomWhenItComesBack)
{
    ref_ptr<GGPanel> panel = Load({"MINES", "THORNS", "NITRO", "JUMPER"});
    ASSERT_TRUE(panel);
    ASSERT_EQ(panel->GetGadgetSlots().size(), 4u);
    EXPECT_EQ(panel->GetGadgetAnchorX(), 200.0f);
    // The first slot is the anchor at 200. The next spans 140 to 190, which leaves 200 - 190 = 10.
    EXPECT_EQ(panel->GetGadgetGap(), 10.0f);
    // The panel's slot list keeps its own reference, so this pointer stays valid while the slot is
    // removed.
    GGSlot* thorns = panel->GetGadgetSlots()[1].get();
    panel->RemoveChild(thorns);
    // NITRO moves from 80 to 140 and JUMPER from 20 to 80. The second 140 is the absent THORNS,
    // whose rectangle is not touched.
    EXPECT_EQ(Xs(*panel), (std::vector<float>{200, 140, 140, 80})) << "the left one keeps its place while away";
    panel->AddChild(thorns);
    EXPECT_EQ(Xs(*panel), (std::vector<float>{200, 140, 80, 20}));
    Wnd* main = dynamic_cast<Wnd*>(panel->FindChild("main"));
    ASSERT_NE(main, nullptr);
    panel->RemoveChild(main);
    panel->AddChild(main);
    EXPECT_EQ(main->GetRect().x, 300.0f) << "gun slots are never moved";
}

}  // namespace ggpaneltest
