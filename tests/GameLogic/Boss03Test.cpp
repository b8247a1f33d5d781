// Boss03 over flat ground: the dormant boss, the locks of its phases, the wings
// phase and the blow-apart, the limited turns and straight flights of path
// tracking, the aim's tilt limit, the drone-placing programme with room in its
// team, full or without one, and the damage errors.
#include "FlyingBossWorldFixture.h"

#include "Core/Random.h"
#include "GameLogic/GameLogicNames.h"
#include "GameLogic/Objects/Base/DamageInfo.h"

#include <cmath>
#include <string>
#include <vector>

namespace boss03test {
namespace {

using ai::Boss03;

// Simulated seconds per frame, so 20 frames make one second. The frame counts below are durations
// through it: 40 frames are 2 seconds, 1500 are 75.
constexpr float kStep = 0.05f;
const CVector kHover(64.0f, 20.0f, 64.0f);
// Three points around kHover, each ten units away on the ground plane and at heights 20, 22 and
// 20, so a boss that starts at kHover has to leave it to follow the loop.
const std::string kWingsLoop =
    "<Path Name='wings'><Point coord='54 20 64'/><Point coord='64 22 74'/>"
    "<Point coord='74 20 64'/></Path>";

class Boss03s : public flyingbossworld::FlyingBossWorld {
protected:
    Boss03s()
    {
        // A fixed seed makes random choices drawn from this generator repeat from run to run.
        tkx::SRand(3);
        Paths(kWingsLoop);
    }

    // The path is set by name only. A test may replace the name afterwards, as long as it does so
    // before the boss enters the wings phase.
    Boss03* NewBoss(const char* prototype = "b3boss")
    {
        auto* boss = New<Boss03>(prototype);
        boss->SetPosition(kHover);
        boss->SetPathNameForFlyingWithWings(CStr("wings"));
        return boss;
    }
    static ai::DamageInfo Damage(const CStr& part, float amount)
    {
        ai::DamageInfo damage;
        damage.partName = part;
        damage.damage = amount;
        damage.damageType = ai::DT_PIERCING;
        return damage;
    }
    // Dereferences the part directly, so it may only be asked about a slot that is still filled;
    // GetBossPart gives null once a part has been shot off.
    static float Durability(const Boss03& boss, const CStr& slot)
    {
        return boss.GetBossPart(slot)->GetDurability().GetValue();
    }
    // Reads the count from the test launcher mounted in the GUN slot. The cast is unchecked, so
    // the prototype must carry a TestLauncher there.
    static int Shots(const Boss03& boss)
    {
        return int(static_cast<test::TestLauncher*>(boss.FindPart(CStr("GUN")))->barrels.size());
    }
    // Hits of the amount on every locked part, applied.
    void HitAll(Boss03& boss, float amount)
    {
        for (const CStr& slot : {ai::BOSS03_CAB04, ai::BOSS03_MAIN, ai::BOSS03_WING01, ai::BOSS03_WING02})
            boss.TakeDamage(Damage(slot, amount));
        // One update after all four hits, so the durabilities read afterwards include them.
        container->Update(kStep, 0, false);
    }
    // Frames until the drone programme reaches the status; the frames run.
    int FramesUntil(Boss03& boss, int status, int most = 2000)
    {
        int frames = 0;
        for (; frames < most && boss.GetDroneSpawningStatus() != status; ++frames)
            Frames(1, kStep);
        return frames;
    }
};

TEST_F(Boss03s, ADormantBossNeitherMovesNorShootsNorTakesHitsUntilItNoticesThePlayer)
{
    EXPECT_EQ(loadLog, "");
    Boss03* boss = NewBoss();
    const CVector ahead = boss->GetDirection().Normalized();
    PlayerAt(kHover + CVector(ahead.x, 0.0f, ahead.z) * 30.0f);  // level with it, before its gun
    ASSERT_NE(boss->GetDroneTeam(), nullptr);
    // With a drone place and a firing place available, the boss has somewhere to go, and only its
    // dormancy can explain that it stays.
    boss->SetPlaces({CVector(90.0f, 10.0f, 64.0f)}, {CVector(40.0f, 10.0f, 64.0f)});
    Frames(40, kStep);
    EXPECT_NEAR((boss->GetPosition() - kHover).Length(), 0.0f, 1e-4f);
    ASSERT_NE(boss->GetDroneTeam(), nullptr) << "its empty drone team stays";
    EXPECT_TRUE(boss->GetDroneTeam()->IsAlive());
    EXPECT_EQ(Shots(*boss), 0);
    HitAll(*boss, 10.0f);
    EXPECT_EQ(Durability(*boss, ai::BOSS03_CAB04), 40.0f);
    EXPECT_EQ(Durability(*boss, ai::BOSS03_WING01), 30.0f);
    EXPECT_EQ(boss->GetHealth(), 50.0f);

    boss->NoticePlayer();
    EXPECT_EQ(boss->GetLiveStatus(), ai::LIVE_PLACING_DRONES);
    // The same four hits as before, but now the cab is unlocked: it falls from 40 to 30 while the
    // wings, the main part and the health keep their values.
    HitAll(*boss, 10.0f);
    EXPECT_EQ(Durability(*boss, ai::BOSS03_CAB04), 30.0f);
    EXPECT_EQ(Durability(*boss, ai::BOSS03_WING01), 30.0f) << "the wings stay locked while placing drones";
    EXPECT_EQ(Durability(*boss, ai::BOSS03_MAIN), 100.0f);
    EXPECT_EQ(boss->GetHealth(), 50.0f);
    Frames(60, kStep);
    EXPECT_GT((boss->GetPosition() - kHover).Length(), 0.5f);
    boss->SetLiveStatus(ai::LIVE_FIGHTING_WITH_WINGS);
    // Noticing the player again in a later phase must not throw the boss back to placing drones.
    boss->NoticePlayer();
    EXPECT_EQ(boss->GetLiveStatus(), ai::LIVE_FIGHTING_WITH_WINGS);
}

TEST_F(Boss03s, WithItsCabGoneItFliesOnItsWingsAimingAtThePlayerUntilBothAreGone)
{
    PlayerAt(CVector(64.0f, 1.0f, 140.0f));
    Boss03* boss = NewBoss();
    boss->NoticePlayer();
    // Exactly the cab's full durability, so a single hit removes it. The wings are unlocked only
    // by the phase that follows, which is why their hits come after the frames.
    boss->TakeDamage(Damage(ai::BOSS03_CAB04, 40.0f));
    Frames(2, kStep);
    EXPECT_EQ(boss->GetBossPart(ai::BOSS03_CAB04), nullptr);
    EXPECT_EQ(boss->GetLiveStatus(), ai::LIVE_FIGHTING_WITH_WINGS);
    ASSERT_NE(boss->GetCurrentFlyPath(), nullptr);
    boss->TakeDamage(Damage(ai::BOSS03_WING01, 30.0f));
    Frames(2, kStep);
    EXPECT_EQ(boss->GetBossPart(ai::BOSS03_WING01), nullptr);
    const CVector before = boss->GetPosition();
    Frames(10, kStep);
    EXPECT_GT((boss->GetPosition() - before).Length(), 0.5f) << "one wing keeps it flying";
    Frames(60, kStep);
    EXPECT_GT(Shots(*boss), 0) << "turned to the player, its gun fires";
    EXPECT_TRUE(boss->IsAlive());
    boss->TakeDamage(Damage(ai::BOSS03_WING02, 30.0f));
    // Only the wing is updated here, not the boss. The boss is still alive after that, and its own
    // update then finds both wings gone and ends it.
    boss->GetBossPart(ai::BOSS03_WING02)->Update(kStep, 0);
    EXPECT_TRUE(boss->IsAlive());
    boss->Update(kStep, 0);
    EXPECT_EQ(boss->GetLiveStatus(), ai::LIVE_DEAD);
    EXPECT_FALSE(boss->IsAlive());
    EXPECT_TRUE(boss->GetParts().empty()) << "every part thrown off";
}

TEST_F(Boss03s, OnItsWingsWithoutAPathOrASpeedItStaysAimsAndShoots)
{
    // Each case takes away one requirement: the first names a path that was never defined, the
    // second has a valid path but uses the b3still prototype. Both must end without a current
    // path.
    const struct {
        const char* prototype;
        const char* path;
    } cases[] = {{"b3boss", "nowhere"}, {"b3still", "wings"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prototype);
        Boss03* boss = NewBoss(c.prototype);
        boss->SetPathNameForFlyingWithWings(CStr(c.path));
        const CVector ahead = boss->GetDirection().Normalized();
        PlayerAt(kHover + CVector(ahead.x, 0.0f, ahead.z) * 30.0f);
        boss->NoticePlayer();
        boss->SetLiveStatus(ai::LIVE_FIGHTING_WITH_WINGS);
        EXPECT_EQ(boss->GetCurrentFlyPath(), nullptr);
        Frames(30, kStep);
        EXPECT_NEAR((boss->GetPosition() - kHover).Length(), 0.0f, 1e-4f);
        EXPECT_GT(Shots(*boss), 0);
        // The missing path is reported through the assert recorder on the way, and no other assert
        // is accepted. The list is cleared so that the second case starts with none.
        EXPECT_FALSE(asserts.texts().empty());
        for (const std::string& text : asserts.texts())
            EXPECT_EQ(text, "m_currentFlyPath");
        asserts.clear();
        // Takes this boss out before the next case puts another at the same spot.
        boss->Remove();
    }
}

TEST_F(Boss03s, PathTrackingFinishesNearTargetsAtOnceAndNeverWithoutSpeed)
{
    struct Case {
        const char* prototype;
        CVector destination;
        bool arrives;
    };
    // An offset of 0.005 counts as already reached, even for b3still. The 20 unit offsets need
    // real flight, which b3still can never finish.
    const Case cases[] = {
        {"b3boss", kHover + CVector(0.0f, 0.0f, 0.005f), true},
        {"b3boss", kHover + CVector(20.0f, 0.0f, 0.0f), true},
        {"b3still", kHover + CVector(0.0f, 0.0f, 0.005f), true},
        {"b3still", kHover + CVector(0.0f, 0.0f, 20.0f), false},
    };
    for (const Case& c : cases) {
        Boss03* boss = NewBoss(c.prototype);
        boss->SetMoveTarget(c.destination, CVector(0.0f, 0.0f, 1.0f));
        int frames = 0;
        // The limit of 400 frames is 20 seconds, ample for 20 units at a speed of up to 10. It
        // also ends the loop for the case that never becomes idle.
        for (; frames < 400 && boss->GetPathTrackingStatus() != ai::TRACK_IDLE; ++frames) {
            boss->TrackPath(kStep);
            if (boss->GetPathTrackingStatus() == ai::TRACK_MOVE)
                EXPECT_LE(boss->GetCurLinearVelocity().Length(), 10.001f);
        }
        EXPECT_EQ(boss->GetPathTrackingStatus() == ai::TRACK_IDLE, c.arrives) << c.prototype << " " << frames;
        // An arrival is measured from its destination, a failure from the starting point, so the
        // same bound also proves that b3still did not creep away.
        const CVector left = boss->GetPosition() - (c.arrives ? c.destination : kHover);
        EXPECT_LT(left.Length(), 0.011f) << c.prototype;
        EXPECT_EQ(boss->GetCurLinearVelocity().Length(), 0.0f) << c.prototype;
        if (!c.arrives) {
            EXPECT_EQ(boss->GetPathTrackingStatus(), ai::TRACK_MOVE);
            continue;
        }
        EXPECT_NEAR(boss->GetDirection().z, 1.0f, 0.01f) << "faced the wanted direction";
    }
    Boss03* boss = NewBoss();
    boss->SetMoveTarget(kHover, CVector(0.005f, 0.0f, 1.0f));
    // A heading about 0.005 radians off the z axis counts as faced: the turn reports done and
    // leaves no yaw speed. The quarter turn to the x axis below is unfinished and starts a
    // positive yaw speed.
    EXPECT_TRUE(boss->TurnYaw(kStep, CVector(0.005f, 0.0f, 1.0f)));
    EXPECT_EQ(boss->GetCurRelAngularVelocity().y, 0.0f);
    EXPECT_FALSE(boss->TurnYaw(kStep, CVector(1.0f, 0.0f, 0.0f)));
    EXPECT_GT(boss->GetCurRelAngularVelocity().y, 0.0f);
}

TEST_F(Boss03s, AimingAtAPlayerFarAboveStopsAtTheTiltAngle)
{
    // The player is 180 units above and 6 to the side, about 88 degrees up, far beyond the 20
    // degree tilt expected below.
    PlayerAt(CVector(64.0f, 200.0f, 70.0f));
    Boss03* boss = NewBoss();
    for (int frame = 0; frame < 200; ++frame)
        boss->AimAtPlayer(kStep);
    // The arcsine of the height share of the facing vector is its pitch in radians; 20 degrees
    // come to about 0.349.
    const CVector facing = boss->GetDirection();
    EXPECT_NEAR(std::asin(facing.y / facing.Length()), 20.0f * 0.017453292f, 0.01f);
}

TEST_F(Boss03s, ADroppedDroneClosesTheCabThreeSecondsLaterAndTheBossGoesToShoot)
{
    PlayerAt(CVector(64.0f, 1.0f, 84.0f));
    Boss03* boss = NewBoss();
    // One place of each kind leaves no choice to chance, so the exact positions can be checked.
    boss->SetPlaces({CVector(70.0f, 6.0f, 64.0f)}, {CVector(58.0f, 10.0f, 64.0f)});
    boss->NoticePlayer();
    FramesUntil(*boss, ai::DRONE_PLACING_NOW);
    ASSERT_EQ(boss->GetDroneSpawningStatus(), ai::DRONE_PLACING_NOW);
    EXPECT_NEAR((boss->GetPosition() - CVector(70.0f, 6.0f, 64.0f)).Length(), 0.0f, 0.02f);
    EXPECT_EQ(boss->GetDroneTeam()->GetNumVehicles(), 1);
    EXPECT_FLOAT_EQ(boss->GetDronePlacingTimeout(), 3.0f);
    // Three seconds are 60 frames of 0.05; one frame either way is tolerated.
    const int closing = FramesUntil(*boss, ai::DRONE_END_PLACING);
    EXPECT_NEAR(float(closing) * kStep, 3.0f, kStep + 0.001f);
    // Emptying the team makes room for another drone, so the firing place chosen next cannot be
    // put down to a full team.
    boss->GetDroneTeam()->RemoveAllVehicles();
    FramesUntil(*boss, ai::DRONE_FLYING_TO_SHOOT);
    EXPECT_NEAR((boss->GetDesiredDestination() - CVector(58.0f, 10.0f, 64.0f)).Length(), 0.0f, 1e-5f)
        << "a firing place although there is room";
}

TEST_F(Boss03s, WithAFullTeamOrNoneTheBossOnlyGoesFromFiringPlaceToFiringPlace)
{
    PlayerAt(CVector(64.0f, 1.0f, 84.0f));
    for (const bool withTeam : {true, false}) {
        Boss03* boss = NewBoss();
        boss->SetPlaces({CVector(70.0f, 6.0f, 64.0f)}, {CVector(58.0f, 10.0f, 64.0f), CVector(64.0f, 10.0f, 50.0f)});
        ai::Team* team = boss->GetDroneTeam();
        if (withTeam)
            team->AddChild(NewHauler(CVector(30.0f, 1.0f, 30.0f)));
        else
            boss->RemoveChild(team);
        boss->NoticePlayer();
        std::vector<int> seen;
        for (int frame = 0; frame < 1500; ++frame) {
            const int before = boss->GetDroneSpawningStatus();
            Frames(1, kStep);
            // Records changes only, comparing the status before and after each frame; a status
            // entered and left within one frame is not seen.
            if (boss->GetDroneSpawningStatus() != before)
                seen.push_back(boss->GetDroneSpawningStatus());
        }
        int shootings = 0;
        for (const int status : seen) {
            EXPECT_TRUE(status == ai::DRONE_DECIDING || status == ai::DRONE_FLYING_TO_SHOOT ||
                        status == ai::DRONE_SHOOTING)
                << status << (withTeam ? " with a full team" : " without a team");
            shootings += status == ai::DRONE_SHOOTING ? 1 : 0;
        }
        // Two shootings show that the boss goes on to another firing place instead of stopping
        // after the first.
        EXPECT_GE(shootings, 2) << (withTeam ? "with a full team" : "without a team");
        if (withTeam)
            continue;
        // Without a team the boss trips the m_droneTeam assert and still carries on; no other
        // assert is accepted.
        EXPECT_FALSE(asserts.texts().empty());
        for (const std::string& text : asserts.texts())
            EXPECT_EQ(text, "m_droneTeam");
        asserts.clear();
    }
}

TEST_F(Boss03s, AHitOnNoPartIsLoggedAndChangesNothing)
{
    Boss03* boss = NewBoss();
    boss->NoticePlayer();
    // Marks the log position, so the searches below see only what these two hits wrote.
    const size_t mark = testlog::Mark();
    boss->TakeDamage(Damage(CStr(""), 10.0f));
    boss->TakeDamage(Damage(CStr("TAIL"), 10.0f));
    // The update gives any hit that was wrongly accepted the chance to take effect before the
    // durability and health are compared.
    container->Update(kStep, 0, false);
    const std::string log = testlog::Since(mark);
    EXPECT_NE(log.find("Error: vehicle part with empty name damaged"), std::string::npos);
    EXPECT_NE(log.find("Error: unknown vehicle part damaged: 'TAIL'"), std::string::npos);
    EXPECT_EQ(Durability(*boss, ai::BOSS03_CAB04), 40.0f);
    EXPECT_EQ(boss->GetHealth(), 50.0f);
}

}  // namespace
}  // namespace boss03test
