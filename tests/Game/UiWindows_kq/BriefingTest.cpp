// The briefing on the widgets' bench with the icons of two levels: the target's icon alone is
// shown and flashes (rising in one second, away for two; no flash without a rising time), a new
// target takes the flash over, and an undescribed target reads "NO_NAME" and "NO_DIZ".
#include "Core/Kernel.h"
#include "Core/ref_ptr.h"
#include "Engine/ui/DialogFile.h"
#include "Engine/ui/TextBoxWnd.h"
#include "Game/UiWindows_kq/Briefing.h"
#include "Game/UiWindows_kq/BriefingIco.h"
#include "support/TempFolder.h"
#include "support/ui/UiDoubles.h"

#include <string>

namespace briefingtest {

// Builds the dialog from a small file with two icons, "valley" and "pass", and the two text
// fields. The tests differ only in the flash times they put into it.
class BriefingTest : public ::testing::Test {
protected:
    ref_ptr<Briefing> Load(const std::string& flash)
    {
        // Both classes must be known to the kernel before LoadDialog creates the nodes by class
        // name. An earlier test may have registered them already, hence the check.
        for (tkx::Class* cl : {Briefing::StaticClass(), BriefingIco::StaticClass()})
            if (!tkx::g_Kernel->FindClass(cl->m_name))
                tkx::g_Kernel->RegisterClass(cl);
        const std::string path = folder.Write(
            "briefing.xml",
            "<Prefabs><Node name='briefing' class='Briefing' org='0 0 800 600'><LevelIcoInfo " + flash +
                " />"
                "<Node name='a' class='BriefingIco' org='10 10 32 32' levelName='valley'/>"
                "<Node name='b' class='BriefingIco' org='90 10 32 32' levelName='pass'/>"
                "<Node name='levelName' class='Wnd' org='0 100 200 20'/>"
                "<Node name='levelDiz' class='TextBoxWnd' org='0 130 200 200'/></Node></Prefabs>");
        // The cast gives null if the dialog is no Briefing, so Init is skipped and the caller's
        // assertion reports it.
        ref_ptr<Briefing> briefing(dynamic_cast<Briefing*>(LoadDialog(path.c_str())));
        if (briefing)
            briefing->Init();
        return briefing;
    }

    test::TempFolder folder;
    dlgtest::UiBench ui;
};

TEST_F(BriefingTest, TheTargetsIconFlashesRisingForItsTimeThenAwayForThePause)
{
    ref_ptr<Briefing> briefing = Load("flashTime='1' flashPauseTime='2'");
    ASSERT_TRUE(briefing);
    ASSERT_EQ(briefing->GetIcons().size(), 2u);
    EXPECT_EQ(briefing->FindChild("a"), nullptr) << "the icons leave the dialog at Init";
    // Setting the target is followed by Refresh, after which the icons' places and current marks
    // are checked.
    briefing->SetTargetLevel("pass");
    briefing->Refresh();
    BriefingIco* pass = briefing->FindIcon("pass");
    ASSERT_NE(pass, nullptr);
    EXPECT_TRUE(pass->IsCurrent());
    EXPECT_EQ(pass->GetParent(), briefing.get());
    EXPECT_EQ(briefing->FindIcon("valley")->GetParent(), nullptr) << "neither visited, loaded nor the target";
    // Elapsed time -> alpha: 1 to 255 over a second, then 1 for two seconds, then again.
    const struct {
        float dt;
        int alpha;
    } steps[] = {{0.5f, 128}, {0.49f, 252}, {0.02f, 1}, {1.9f, 1}, {0.1f, 1}, {0.25f, 64}};
    // The steps add up within one phase: 0.5 gives 1 + 254 * 0.5 = 128, and 0.99 gives 252. The
    // step to 1.01 starts the pause, and 1.9 + 0.1 ends it. What runs over a phase is not carried
    // on: the new rise starts at 1, and 0.25 later stands at 1 + 63.5, cut to 64.
    for (const auto& step : steps) {
        pass->AdvanceFlash(step.dt);
        EXPECT_EQ(pass->GetFlashAlpha(), step.alpha) << step.dt;
    }
    briefing->SetTargetLevel("valley");
    briefing->Refresh();
    EXPECT_EQ(pass->GetParent(), nullptr) << "the old target is off the map";
    EXPECT_TRUE(briefing->FindIcon("valley")->IsCurrent());
}

TEST_F(BriefingTest, NoRisingTimeNoFlashAndAnUndescribedTargetHasNoNameNorDescription)
{
    ref_ptr<Briefing> briefing = Load("flashTime='0' flashPauseTime='2'");
    ASSERT_TRUE(briefing);
    ASSERT_TRUE(briefing->HasStateFlag(Wnd::kStateValid));
    // No icon and no description carries this level name, so both texts fall back.
    briefing->SetTargetLevel("nowhere");
    briefing->Refresh();
    EXPECT_EQ(dynamic_cast<Wnd*>(briefing->FindChild("levelName"))->GetCaption(), "NO_NAME");
    EXPECT_EQ(dynamic_cast<Wnd*>(briefing->FindChild("levelDiz"))->GetCaption(), "NO_DIZ");
    BriefingIco* pass = briefing->FindIcon("pass");
    // Marked by hand, because the target above matches no icon and none would be current.
    pass->SetCurrent(true);
    // 100 steps of 0.04 make four seconds, longer than the pause of two, so a flash starting after
    // the pause would be seen too.
    for (int frame = 0; frame < 100; ++frame) {
        pass->AdvanceFlash(0.04f);
        ASSERT_EQ(pass->GetFlashAlpha(), 1) << frame;
    }
}

}  // namespace briefingtest
