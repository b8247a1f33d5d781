// The hit indicator on the game without a start-up, its post effects recorded: which hits start
// which effect, the added-up damage checked every tenth frame, and its window's texture. The
// attackers here are ids without objects: they make no marks (the running game's UiHitMarks shows
// the marks).
#include "Core/AIParam.h"
#include "Engine/ApplicationEvent.h"
#include "Game/UiManager/UiEvents.h"
#include "Game/uiWindows/MainWindows/IgrokaMochatWnd.h"
#include "GameLogic/GameLogicEnums.h"
#include "support/FixedStepClock.h"
#include "tests/Game/GameFixture.h"

#include <string>
#include <utility>
#include <vector>

namespace igrokamochatwndtest {
namespace {

// Feeds the indicator hits and shown frames as interface events and compares the post effects the
// game recorded, each with its name and strength. A hit either starts an effect at once, is added
// to a sum that is checked every tenth frame, or does nothing, depending on its attacker, kind and
// amount. The tests of a mark's fading and direction call static functions and need no game.
constexpr int kAttacker = 5, kNoAttacker = -1;
using Effects = std::vector<std::pair<std::string, float>>;

class IgrokaMochatWndTest : public gametest::GameTest {
protected:
    IgrokaMochatWndTest()
    {
        EXPECT_TRUE(StartMedia());
        game.recordPostEffects = true;
        EXPECT_TRUE(marks.Init());
        // The frame counter is shared by every indicator: start from a check.
        for (int frame = 0; frame < IgrokaMochatWnd::kFramesPerCheck; ++frame)
            Frame();
        // Forgets what the setup itself may have started, so the record holds the test's own
        // effects.
        game.postEffects.clear();
    }

    // The event carries the attacker in slot 0, the kind in slot 2 and the amount in slot 3; the
    // indicator must report it as handled.
    void Hit(int attacker, int kind, int amount)
    {
        tkx::ApplicationEvent event;
        event.m_type = 66561;
        event.m_payload.i[0] = attacker;
        event.m_payload.i[2] = kind;
        event.m_payload.i[3] = amount;
        UiEventParam param;
        param.message = &event;
        EXPECT_TRUE(marks.OnInterfaceEvent(param, UIE_APP_66561));
    }
    void Frame() { marks.OnInterfaceEvent(UiEventParam{}, UIE_FRAME_SHOWN); }

    test::FixedStepClock clock;
    IgrokaMochatWnd marks;
};

TEST_F(IgrokaMochatWndTest, LightHitsAddUpToTheIntegratedEffectAtTheTenthFrame)
{
    for (int hit = 0; hit < 5; ++hit)
        Hit(kAttacker, ai::DT_PIERCING, 10);
    EXPECT_FLOAT_EQ(marks.GetDamageSum(), 50.0f);
    // Nine frames must leave the sum alone; the tenth starts the effect with 50 and empties it.
    for (int frame = 0; frame < IgrokaMochatWnd::kFramesPerCheck - 1; ++frame)
        Frame();
    EXPECT_TRUE(game.postEffects.empty());
    Frame();
    EXPECT_EQ(game.postEffects, (Effects{{"DamageIntegrated", 50.0f}}));
    EXPECT_FLOAT_EQ(marks.GetDamageSum(), 0.0f);
    // A sum that is too small is dropped, not carried over, so light hits add up only within one
    // span of ten frames.
    Hit(kAttacker, ai::DT_PIERCING, 40);
    for (int frame = 0; frame < IgrokaMochatWnd::kFramesPerCheck; ++frame)
        Frame();
    EXPECT_EQ(game.postEffects.size(), 1u) << "40 is not above the threshold";
    EXPECT_FLOAT_EQ(marks.GetDamageSum(), 0.0f) << "emptied at every check";
}

TEST_F(IgrokaMochatWndTest, HeavyHitsStartTheirKindsEffectAndHitsWithoutAttackerTheStatic)
{
    // With an attacker, 100 is still added to the sum while 101 counts as heavy and is never
    // added; a heavy piercing hit starts no effect either. Without an attacker the kind does not
    // matter: 5 does nothing and 6 starts the static effect.
    const struct {
        int attacker, kind, amount;
        Effects effects;
        float added;
    } cases[] = {
        {kAttacker, ai::DT_PIERCING, 100, {}, 100.0f},
        {kAttacker, ai::DT_BLAST, 101, {{"DamageBlast", 101.0f}}, 0.0f},
        {kAttacker, ai::DT_ENERGY, 150, {{"DamageEnergy", 150.0f}}, 0.0f},
        {kAttacker, ai::DT_PIERCING, 101, {}, 0.0f},
        {kAttacker, ai::DT_BLAST, 0, {}, 0.0f},
        {kNoAttacker, ai::DT_BLAST, 5, {}, 0.0f},
        {kNoAttacker, ai::DT_BLAST, 6, {{"DamageStatic", 6.0f}}, 0.0f},
    };
    for (const auto& c : cases) {
        game.postEffects.clear();
        // The sum is not emptied between the rows, so each row checks the difference: after the
        // first it stands at 100 and has to stay there.
        const float before = marks.GetDamageSum();
        Hit(c.attacker, c.kind, c.amount);
        EXPECT_EQ(game.postEffects, c.effects) << c.attacker << " " << c.kind << " " << c.amount;
        EXPECT_FLOAT_EQ(marks.GetDamageSum() - before, c.added) << c.attacker << " " << c.kind << " " << c.amount;
    }
    EXPECT_TRUE(marks.GetMarks().empty()) << "no object, no mark";
}

TEST_F(IgrokaMochatWndTest, BeforeItsInitTheIndicatorTakesNoEvents)
{
    IgrokaMochatWnd fresh;
    EXPECT_FALSE(fresh.OnInterfaceEvent(UiEventParam{}, UIE_FRAME_SHOWN));
    EXPECT_EQ(fresh.GetMarkTexture(), -1) << "nothing to release";
}

TEST(HitMark, AMarkHoldsHalfASecondThenFadesToOneAndGoesAt1500)
{
    // The fade takes the 1000 ms after the first 500, so 1000 ms is its middle and gives 128. The
    // alpha stays 1 at the end, so IsMarkOver() and not the alpha tells when a mark goes.
    const struct {
        int sinceHit;
        int alpha;
        bool over;
    } cases[] = {{0, 255, false}, {500, 255, false}, {1000, 128, false}, {1499, 1, false}, {1500, 1, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(IgrokaMochatWnd::MarkAlpha(c.sinceHit), c.alpha) << c.sinceHit << " ms";
        EXPECT_EQ(IgrokaMochatWnd::IsMarkOver(c.sinceHit), c.over) << c.sinceHit << " ms";
    }
}

// The bearing from the vehicle at (10, 0, 10), with the camera's yaw added.
TEST(HitMark, AMarkPointsTheAttackersWayFromTheVehicle)
{
    constexpr float kQuarter = 1.5707964f;
    const CVector vehicle {10.0f, 0.0f, 10.0f};
    // Straight along +z is 0 and +x a quarter turn: the attacker at (30, 0, 10) lies 20 along x
    // and 0 along z. The first row is 3 higher than the vehicle, which must not change the angle.
    const struct {
        CVector attacker;
        float angle;
    } cases[] = {{{10.0f, 3.0f, 30.0f}, 0.0f},
                 {{30.0f, 0.0f, 10.0f}, kQuarter},
                 {{-5.0f, 0.0f, 10.0f}, -kQuarter},
                 {{10.0f, 0.0f, -2.0f}, 2.0f * kQuarter}};
    for (const auto& c : cases) {
        EXPECT_NEAR(IgrokaMochatWnd::MarkAngle(0.0f, c.attacker, vehicle), c.angle, 1e-5f) << c.attacker.x;
        // The yaw is added without wrapping: for the attacker behind, the result is half a turn
        // plus 0.5, beyond half a turn.
        EXPECT_NEAR(IgrokaMochatWnd::MarkAngle(0.5f, c.attacker, vehicle), c.angle + 0.5f, 1e-5f) << c.attacker.x;
    }
}

}  // namespace
}  // namespace igrokamochatwndtest
