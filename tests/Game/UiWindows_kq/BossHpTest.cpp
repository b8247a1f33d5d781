// The boss bar over the live gun world with a hauler as its boss: full at full health, the middle
// half of the bar at half health, nothing shown without the HUD, and the bar's boss forgotten the
// frame after the boss is gone or when the id names no boss.
#include "GameLogic/GunWorldFixture.h"
#include "Core/Kernel.h"
#include "Engine/ui/DialogFile.h"
#include "Game/UiManager/UiEvents.h"
#include "Game/UiWindows_kq/BossHp.h"
#include "support/TempFolder.h"
#include "support/ui/UiDoubles.h"

namespace bosshptest {

class BossHpTest : public gunworld::GunWorld {
protected:
    BossHpTest()
    {
        LoadGuns("");
        if (!tkx::g_Kernel->FindClass(BossHp::StaticClass()->m_name))
            tkx::g_Kernel->RegisterClass(BossHp::StaticClass());
        const std::string path = folder.Write(
            "boss.xml", "<Prefabs><Node name='bossHp' class='BossHp' org='212 96 600 40' barBgRect='0 0 600 40' "
                        "barRect='16 10 568 20' barOverlayRect='0 0 600 40'/></Prefabs>");
        bar = ref_ptr<BossHp>(dynamic_cast<BossHp*>(LoadDialog(path.c_str())));
        EXPECT_TRUE(bar);
    }
    void Frame() { bar->OnInterfaceEvent(UiEventParam {}, UIE_FRAME_SHOWN); }

    test::TempFolder folder;
    dlgtest::UiBench ui;
    ref_ptr<BossHp> bar;
};

TEST_F(BossHpTest, TheBarShrinksTowardsItsMiddleWithTheBossHealth)
{
    ai::Vehicle* boss = NewHauler();
    ASSERT_NE(boss, nullptr);
    bar->Setup(int(boss->GetId()));
    bar->Show();
    EXPECT_FALSE(bar->GetParent()) << "without the HUD nothing is shown";
    Frame();
    ASSERT_GT(bar->GetMaxHealth(), 0.0f);
    EXPECT_EQ(bar->GetHealth(), bar->GetMaxHealth());
    EXPECT_EQ(dlgtest::RectValues(bar->BarRectForHealth()), (std::vector<float>{16, 10, 568, 20}));
    ai::RatedValue& health = boss->GetHealthValue();
    health.Value().Set(health.GetMax() / 2);
    Frame();
    const UiRect half = bar->BarRectForHealth();
    EXPECT_NEAR(half.width, 284.0f, 1.0f);
    EXPECT_NEAR(half.x, 16.0f + 142.0f, 0.5f) << "the middle half";
}

TEST_F(BossHpTest, TheBossGoneOrNoBossForgetsIt)
{
    ai::Vehicle* boss = NewHauler();
    ASSERT_NE(boss, nullptr);
    bar->Setup(int(boss->GetId()));
    Frame();
    EXPECT_EQ(bar->GetBossId(), int(boss->GetId()));
    boss->Remove();
    container->DeleteMarkedObjects();
    Frame();
    EXPECT_EQ(bar->GetBossId(), -1);
    EXPECT_EQ(bar->GetMaxHealth(), 0.0f);
    const ai::VehiclePart* cabin = NewHauler()->FindPart("CABIN");
    ASSERT_NE(cabin, nullptr);
    bar->Setup(int(cabin->GetId()));
    Frame();
    EXPECT_EQ(bar->GetBossId(), -1) << "a cabin is no boss";
}

}  // namespace bosshptest
