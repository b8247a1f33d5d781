// The HUD's blink of its effect icons: opaque until the last phase, then visible parts falling
// from 255 to 50 with nearly transparent pauses; a period that is no period keeps the icon
// opaque, a phase of one period blinks at 50. Its controls on a station of doubles: held off the
// screen, and destroyed once with the HUD even while one is on it.
#include "Core/Kernel.h"
#include "Engine/ui/DialogFile.h"
#include "Game/UiWindows_kq/HUD.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/ui/UiDoubles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace hudtest {

int Alpha(uint32_t colour) { return int(colour >> 24); }

TEST(HUD, IconsBlinkWithFallingStrengthInTheirLastPhase)
{
    // An effect of 10 s whose last 2 s blink with 0.3 s visible and 0.2 s paused: four periods.
    const struct {
        float elapsed;
        int alpha;
    } cases[] = {{0.0f, 255},  {7.9f, 255}, {8.1f, 255}, {8.4f, 1},   {8.6f, 187},
                 {8.9f, 1},    {9.1f, 118}, {9.6f, 50},  {9.85f, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(Alpha(HUD::BlinkColour(10, c.elapsed, 2, 0.3f, 0.2f)), c.alpha) << "at " << c.elapsed << " s";
    EXPECT_EQ(HUD::BlinkColour(10, 9, 2, 0.3f, 0.2f) & 0xFFFFFFu, 0xFFFFFFu) << "only the alpha changes";
}

TEST(HUD, ABlinkWithoutAPeriodStaysOpaqueAndOnePeriodBlinksAtFifty)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const auto& [twinkle, pause] : {std::pair {0.0f, 0.0f}, std::pair {-0.3f, 0.1f}, std::pair {nan, 0.2f}})
        EXPECT_EQ(HUD::BlinkColour(10, 9, 2, twinkle, pause), 0xFFFFFFFFu) << twinkle << " + " << pause;
    EXPECT_EQ(HUD::BlinkColour(10, nan, 2, 0.3f, 0.2f), 0xFFFFFFFFu);
    // Counts beyond any integer stay floats (the sanitizer build sees no overflow).
    const int huge = Alpha(HUD::BlinkColour(1e30f, 1e30f, 1e30f, 0.3f, 0.2f));
    EXPECT_TRUE(huge == 1 || (huge >= 50 && huge <= 255)) << huge;
    EXPECT_EQ(Alpha(HUD::BlinkColour(10, 9.7f, 0.5f, 0.3f, 0.2f)), 50) << "one period";
}

TEST(HUD, WithoutTheFadingListsItHoldsItsControlsOffTheScreenAndDestroysThemOnce)
{
    if (!tkx::g_Kernel->FindClass(HUD::StaticClass()->m_name))
        tkx::g_Kernel->RegisterClass(HUD::StaticClass());
    test::TempFolder folder;
    dlgtest::UiBench ui;
    const std::string path = folder.Write(
        "hud.xml", "<Prefabs><Node name='hud' class='HUD' org='0 0 1024 768' twinkleTime='0.3'>"
                   "<Node name='pbEnemyHP' class='ProgressBarWnd' org='0 0 80 8'/>"
                   "<Node name='quadDamageIco' class='ImageWnd' org='16 16 48 48'/>"
                   "<Node name='wheelPenetrationIco' class='ImageWnd' org='72 16 48 48'/></Node></Prefabs>");
    ref_ptr<HUD> hud(dynamic_cast<HUD*>(LoadDialog(path.c_str())));
    ASSERT_TRUE(hud);
    const test::LogCapture log;
    hud->Init();
    EXPECT_FALSE(hud->HasStateFlag(Wnd::kStateValid)) << "no interface manager, no fading lists";
    EXPECT_EQ(log.LetterOf("HUD inited with errors"), 'I');
    ASSERT_TRUE(hud->GetEnemyBar() && hud->GetQuadDamageIcon() && hud->GetWheelPenetrationIcon());
    EXPECT_FALSE(hud->GetEnemyBar()->GetParent()) << "held off the screen";
    EXPECT_FALSE(hud->GetFirstChild());
    // One control back on the HUD when it goes: the sanitizer build sees a second deletion.
    hud->AddChild(hud->GetQuadDamageIcon());
    hud = nullptr;
}

}  // namespace hudtest
