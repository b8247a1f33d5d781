// Mines: arming and the time to live, the fall to the ground, the saved timer and the contacts
// that set them off.
#include "RocketWorldFixture.h"

#include "Core/xml/XmlNode.h"
#include "GameLogic/Colliders/ShellContact.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Placement.h"

using rocketworld::RocketWorld;

namespace {

// Loads the rocket prototypes before each test, so that mines can be made by prototype name. Time
// passes for a mine only through the Update calls a test makes, which lets the timers be counted
// in exact steps.
class Mines : public RocketWorld {
protected:
    void SetUp() override { log = LoadGuns(rocketworld::kRockets); }
    // Sets the position right after creation and before any Update, so the fall starts from the
    // given height.
    ai::Mine* NewMine(const char* prototype, const CVector& at)
    {
        auto* mine = New<ai::Mine>(prototype);
        mine->SetPosition(at);
        return mine;
    }
    // The rest height of a mine above the ground there, before a mine lies there.
    static float RestHeight(const CVector& at) { return ai::GetGroundPosition(at, true, 0, false).y + 0.3f; }
    std::string log;
};

TEST_F(Mines, ArmAfterTheActivationTimeAndGoOffAtTheirTimeToLive)
{
    ai::Mine* mine = NewMine("mine", CVector(64.0f, 0.0f, 80.0f));
    EXPECT_EQ(mine->GetArmed(), ai::MINE_NOT_ARMED);
    mine->Update(0.5f, 0);
    EXPECT_EQ(mine->GetMineState(), ai::MINE_ARMED);
    // Arming restarts the timer at zero, so the time to live is counted from the arming and not
    // from the creation.
    EXPECT_FLOAT_EQ(mine->GetStateTimer(), 0.0f);
    for (int step = 0; step < 200; ++step)
        mine->Update(0.5f, 0);
    // 100 s armed: not above the time to live yet.
    EXPECT_TRUE(mine->IsAlive());
    // Taken just before the last step, so the search below finds only waves made by that step. The
    // step brings the timer to 100.5 s, the first value above the limit.
    const ai::ObjId mark = mine->GetId();
    mine->Update(0.5f, 0);
    EXPECT_FALSE(mine->IsAlive());
    const std::vector<ai::BlastWave*> waves = MadeAfter<ai::BlastWave>(mark);
    ASSERT_EQ(waves.size(), 1u);
    EXPECT_LT((waves.front()->GetPosition() - mine->GetPosition()).Length(), 1e-3f);

    ai::Mine* slow = NewMine("slowMine", CVector(70.0f, 0.0f, 80.0f));
    // Four steps make 2.0 s, which is not yet enough for this prototype; the fifth, at 2.5 s, arms
    // it.
    for (int step = 0; step < 4; ++step)
        slow->Update(0.5f, 0);
    EXPECT_EQ(slow->GetMineState(), ai::MINE_NOT_ARMED);
    slow->Update(0.5f, 0);
    EXPECT_EQ(slow->GetMineState(), ai::MINE_ARMED);
}

TEST_F(Mines, FallWithTheGlobalGravityAndRestHalfTheirBoxAboveTheGround)
{
    // Gravity is global, so the old value is put back at the end. The checks in between do not
    // leave the test when they fail, and the restoring line is still reached.
    const float saved = ai::g_GlobalProperties.m_gravity;
    ai::g_GlobalProperties.m_gravity = -4.0f;
    const CVector laid(64.0f, 30.0f, 80.0f);
    const float rest = RestHeight(laid);
    ai::Mine* mine = NewMine("mine", laid);
    mine->Update(0.5f, 0);
    EXPECT_FLOAT_EQ(mine->GetVerticalSpeed(), -2.0f);
    // The speed is updated before the position: 0.5 s at -4 gives -2, and 0.5 s at -2 takes 30
    // down to 29. With the order reversed the mine would still be at 30 after this step.
    EXPECT_NEAR(mine->GetPosition().y, 29.0f, 1e-4f);
    // 10 s is ample for the landing, since a free fall at this gravity would cover about 200 units
    // in that time.
    for (int step = 0; step < 100; ++step)
        mine->Update(0.1f, 0);
    EXPECT_NEAR(mine->GetPosition().y, rest, 1e-3f);
    EXPECT_FLOAT_EQ(mine->GetVerticalSpeed(), 0.0f);
    // It stays there: the ground probe does not meet the mine's own box.
    for (int step = 0; step < 20; ++step)
        mine->Update(0.1f, 0);
    EXPECT_NEAR(mine->GetPosition().y, rest, 1e-3f);
    ai::g_GlobalProperties.m_gravity = saved;
}

// The saved LifeTime is the mine's timer, written over the rocket's.
TEST_F(Mines, SavedTimerAndStateResume)
{
    ai::Mine* mine = NewMine("slowMine", CVector(64.0f, 30.0f, 80.0f));
    // Five steps arm the mine and reset its timer, and the two left over bring it to 1.0 s, the
    // value saved below as 1.000.
    for (int step = 0; step < 7; ++step)
        mine->Update(0.5f, 0);
    ASSERT_EQ(mine->GetMineState(), ai::MINE_ARMED);
    ref_ptr<tkx::cmn::XmlFile> document(tkx::g_Kernel->CreateXmlFile());
    ref_ptr<tkx::cmn::XmlNode> runtime = ai::NewElement(document.get(), "Runtime");
    mine->SaveRuntimeToXml(document.get(), runtime.get());
    EXPECT_STREQ(runtime->GetAttribute("LifeTime"), "1.000");
    EXPECT_STREQ(runtime->GetAttribute("MineState"), "1");

    // This mine has had no Update, so its armed state and its timer can only come from the loaded
    // element.
    ai::Mine* loaded = NewMine("slowMine", CVector(64.0f, 30.0f, 80.0f));
    loaded->LoadRuntimeFromXml(document.get(), runtime.get());
    EXPECT_EQ(loaded->GetMineState(), ai::MINE_ARMED);
    EXPECT_FLOAT_EQ(loaded->GetStateTimer(), 1.0f);
    EXPECT_FLOAT_EQ(loaded->GetVerticalSpeed(), mine->GetVerticalSpeed());
}

TEST_F(Mines, AnUnarmedMinePassesAnArmedOneGoesOffOnContact)
{
    ai::Mine* mine = NewMine("slowMine", CVector(64.0f, 0.0f, 80.0f));
    test::Crate* crate = NewTarget(CVector(64.0f, 0.0f, 81.0f));
    // One contact halfway between the mine and the crate serves for both calls; what changes the
    // outcome is the state of the mine.
    dContact contact = vehicleworld::ContactAt(CVector(64.0f, 0.0f, 80.5f), CVector(0.0f, 1.0f, 0.0f));
    int count = 1;
    // The result is 0 here and also when the mine goes off, so it does not tell the two cases
    // apart; IsAlive does.
    EXPECT_EQ(ai::ShellContact(mine, crate, &contact, &count, false), 0);
    EXPECT_TRUE(mine->IsAlive());
    // 2.5 s, the time this prototype was shown to need for arming.
    for (int step = 0; step < 5; ++step)
        mine->Update(0.5f, 0);
    ASSERT_EQ(mine->GetMineState(), ai::MINE_ARMED);
    // The second mine gets no Update and is still unarmed, yet being touched by an armed one
    // destroys it.
    ai::Mine* other = NewMine("mine", CVector(64.0f, 0.0f, 82.0f));
    const ai::ObjId mark = other->GetId();
    EXPECT_EQ(ai::ShellContact(mine, other, &contact, &count, false), 0);
    EXPECT_FALSE(mine->IsAlive());
    // The mine touched goes off too, with its wave.
    EXPECT_FALSE(other->IsAlive());
    // Counted from the id of the mine made last, there is exactly one wave although both mines are
    // gone.
    EXPECT_EQ(MadeAfter<ai::BlastWave>(mark).size(), 1u);
}

}  // namespace
