// Bat clouds and bats near the player's hauler: waves of MaxBatsNum from a pool, the pauses and
// where they run down, the sides that launch, the flight's phases and the firing pass, deaths
// from the player's vehicle only, the vanishing target, the saved pool and flight, and a cloud
// without its location.
#include "BatWorldFixture.h"

#include "Core/Random.h"
#include "GameLogic/Objects/Base/DamageInfo.h"
#include "GameLogic/Objects/Base/ObjectsInOrder.h"

#include <cmath>

namespace battest {
namespace {

using ai::Bat;
using ai::BatCloud;

constexpr float kStep = 0.1f;
const CVector kSpot(64.0f, 0.0f, 64.0f);

// Steps clouds and bats by hand, so a bat launched by a cloud moves only if the test updates it.
// Being in the update list is what counts as active, and taking a bat out of the list is how the
// tests end its flight.
class Bats : public batworld::BatWorld {
protected:
    // Pauses and spawn points are drawn at random, so the seed makes each test repeat the same
    // sequence.
    Bats() { tkx::SRand(5); }

    // Cloud frames until the count of active bats reaches the number; the frames run.
    int RunUntilActive(BatCloud& cloud, int bats, int most = 200)
    {
        int frames = 0;
        for (; frames < most && ActiveBats(cloud) < bats; ++frames)
            cloud.Update(kStep, 0);
        return frames;
    }
    // An active bat of "bat" at the point, of no side as the cloud makes it, reset there.
    Bat* FlyingBat(const CVector& at)
    {
        auto* bat = New<Bat>("bat");
        bat->SetBelong(-1);
        bat->SetPosition(at);
        bat->AddToUpdateList();
        bat->Reset();
        return bat;
    }
    static ai::DamageInfo HitFrom(ai::ObjId source)
    {
        ai::DamageInfo damage;
        damage.damage = 1.0f;
        damage.source = source;
        return damage;
    }
    // Counts the rag dolls in the whole world, including those of earlier cases, so callers
    // compare the counts before and after a hit.
    int RagDolls() const
    {
        int count = 0;
        for (ai::Obj* obj : ai::ObjectsOf<ai::Obj>(container->GetAllObjects()))
            count += obj->IsKindOf(ai::RagDollObj::StaticClass()) ? 1 : 0;
        return count;
    }
};

TEST_F(Bats, AWaveOfTwoLaunchesAgainOnlyOnceBothAreOutOfPlayFromTheSamePool)
{
    PlayerAt(kSpot + CVector(10.0f, 1.0f, 0.0f));
    BatCloud* cloud = Cloud();
    // The first pause may be anything from 0 to 7 seconds. After a launch the next one is drawn
    // from 2 to 7.
    EXPECT_GE(cloud->GetTimeToNextSpawn(), 0.0f);
    EXPECT_LE(cloud->GetTimeToNextSpawn(), 7.0f);
    EXPECT_NE(cloud->GetEffectObjId(), ai::INVALID_ID);

    RunUntilActive(*cloud, 1);
    ASSERT_EQ(ActiveBats(*cloud), 1);
    EXPECT_GE(cloud->GetTimeToNextSpawn(), 2.0f);
    EXPECT_LE(cloud->GetTimeToNextSpawn(), 7.0f);
    const CVector point = cloud->GetSpawnPoint();
    EXPECT_FLOAT_EQ(point.y, 10.0f);
    // The spawn point is spread over a circle of radius 10 around the spot, at a height of 10. The
    // extra 0.001 allows for float rounding.
    EXPECT_LE(std::hypot(point.x - kSpot.x, point.z - kSpot.z), 10.001f);
    RunUntilActive(*cloud, 2);
    ASSERT_EQ(ActiveBats(*cloud), 2);
    // 200 frames are 20 seconds, far more than the longest pause of 7. A third bat would have
    // appeared by now if the limit of two did not hold.
    for (int frame = 0; frame < 200; ++frame)
        cloud->Update(kStep, 0);
    EXPECT_FALSE(cloud->IsLaunching());
    EXPECT_EQ(cloud->GetBatIds().size(), 2u);

    // One bat out of play is not enough: the cloud waits through another 20 seconds with a single
    // active bat.
    BatOf(cloud->GetBatIds()[0])->RemoveFromUpdateList();
    for (int frame = 0; frame < 200; ++frame)
        cloud->Update(kStep, 0);
    EXPECT_EQ(ActiveBats(*cloud), 1);
    BatOf(cloud->GetBatIds()[1])->RemoveFromUpdateList();
    cloud->Update(kStep, 0);
    EXPECT_TRUE(cloud->IsLaunching());
    RunUntilActive(*cloud, 2);
    EXPECT_EQ(ActiveBats(*cloud), 2);
    // The pool still has two ids after the second wave, so the bats were used again and no new
    // ones were made.
    EXPECT_EQ(cloud->GetBatIds().size(), 2u);
}

TEST_F(Bats, ThePauseRunsDownOnlyWhileAnEnemyVehicleIsWithinAttackDistance)
{
    struct Case {
        CVector vehicleOffset;
        int cloudSide;
        bool runsDown;
    };
    // 29 and 31 lie on either side of the attack distance. Close by, a neutral cloud does not
    // count down, while a cloud of side -1 treats the vehicle as an enemy.
    const Case cases[] = {
        {CVector(29.0f, 0.0f, 0.0f), batworld::kCloudSide, true},
        {CVector(31.0f, 0.0f, 0.0f), batworld::kCloudSide, false},
        {CVector(5.0f, 0.0f, 0.0f), batworld::kNeutralSide, false},
        {CVector(5.0f, 0.0f, 0.0f), -1, true},
    };
    for (const Case& c : cases) {
        PlayerAt(kSpot + c.vehicleOffset);
        BatCloud* cloud = Cloud("pair", c.cloudSide);
        const float pause = cloud->GetTimeToNextSpawn();
        // The pause must be longer than one frame. Otherwise the first update could use it up and
        // draw a new, longer one, and the comparison below would fail.
        ASSERT_GT(pause, kStep);
        cloud->Update(kStep, 0);
        EXPECT_EQ(cloud->GetTimeToNextSpawn() < pause, c.runsDown) << c.vehicleOffset.x << " " << c.cloudSide;
        // Another 10 seconds outlast the longest pause, so a cloud that counts down has launched
        // by then and one that does not still has an empty pool.
        for (int frame = 0; frame < 100; ++frame)
            cloud->Update(kStep, 0);
        EXPECT_EQ(cloud->GetBatIds().empty(), !c.runsDown) << c.vehicleOffset.x << " " << c.cloudSide;
    }
}

TEST_F(Bats, ABatSwoopsMakesAStraightFiringPassClimbsAwayAndDropsOutOfPlay)
{
    ai::Vehicle* vehicle = PlayerAt(kSpot);
    Bat* bat = FlyingBat(kSpot + CVector(0.0f, 10.0f, -60.0f));
    auto* gun = dynamic_cast<gunworld::Launcher*>(bat->FindPart("GUN"));
    ASSERT_NE(gun, nullptr);
    // One frame counter runs through all three phases, so the limits 100, 200 and 400 are totals
    // from the start of the flight.
    int frames = 0;
    for (; frames < 100 && bat->GetPhase() == ai::BAT_APPROACH; ++frames) {
        bat->Update(kStep, 0);
        // The gun is stepped together with the bat, as nothing else updates it here.
        gun->Update(kStep, 0);
    }
    ASSERT_EQ(bat->GetPhase(), ai::BAT_FIRING_PASS);
    EXPECT_TRUE(gun->barrels.empty());
    // The pass begins at 15 from the target. One frame at a speed of 20 covers 2 more, so the bat
    // may be noticed up to 17 away.
    EXPECT_LT(std::fabs(bat->GetPrevPos().z - kSpot.z), 15.0f + 20.0f * kStep);
    // The course is fixed when the pass begins. Only the horizontal heading is compared, through
    // atan2 of x and z.
    const CVector course = bat->GetFlyDir();
    for (; frames < 200 && bat->GetPhase() == ai::BAT_FIRING_PASS; ++frames) {
        bat->Update(kStep, 0);
        gun->Update(kStep, 0);
        EXPECT_NEAR(std::atan2(bat->GetFlyDir().x, bat->GetFlyDir().z), std::atan2(course.x, course.z), 1e-4f);
    }
    ASSERT_EQ(bat->GetPhase(), ai::BAT_FLYING_AWAY);
    EXPECT_FALSE(gun->barrels.empty());
    EXPECT_GT(bat->GetPrevPos().z, kSpot.z);
    float height = bat->GetPosition().y;
    for (; frames < 400 && bat->IsActive(); ++frames) {
        bat->Update(kStep, 0);
        // The height may stay level but may not drop while the bat flies away.
        EXPECT_GE(bat->GetPosition().y, height);
        height = bat->GetPosition().y;
    }
    EXPECT_FALSE(bat->IsActive());
    const CVector at = bat->GetPosition();
    EXPECT_GT(std::hypot(at.x - vehicle->GetPosition().x, at.z - vehicle->GetPosition().z), 15.0f);
}

TEST_F(Bats, ABatOfASideThatIsNoEnemyFliesItsPassWithoutFiring)
{
    PlayerAt(kSpot);
    Bat* bat = FlyingBat(kSpot + CVector(0.0f, 10.0f, -60.0f));
    // FlyingBat leaves the side at -1, for which the bat does fire, so the neutral side is set
    // afterwards. The phases run as usual and only the shots are missing.
    bat->SetBelong(batworld::kNeutralSide);
    auto* gun = dynamic_cast<gunworld::Launcher*>(bat->FindPart("GUN"));
    ASSERT_NE(gun, nullptr);
    for (int frame = 0; frame < 100 && bat->GetPhase() != ai::BAT_FLYING_AWAY; ++frame) {
        bat->Update(kStep, 0);
        gun->Update(kStep, 0);
    }
    EXPECT_EQ(bat->GetPhase(), ai::BAT_FLYING_AWAY);
    EXPECT_TRUE(gun->barrels.empty());
}

TEST_F(Bats, OnlyAHitFromThePlayersVehicleKillsAnActiveBatIntoARagDoll)
{
    ai::Vehicle* vehicle = PlayerAt(kSpot);
    ai::Vehicle* other = NewHauler(kSpot + CVector(20.0f, 0.0f, 0.0f));
    struct Case {
        ai::ObjId source;
        bool active;
        bool dies;
    };
    // One case differs from the first in each condition: another vehicle, no source at all, and a
    // bat that is already out of play.
    const Case cases[] = {
        {vehicle->GetId(), true, true},
        {other->GetId(), true, false},
        {ai::INVALID_ID, true, false},
        {vehicle->GetId(), false, false},
    };
    for (const Case& c : cases) {
        Bat* bat = FlyingBat(kSpot + CVector(0.0f, 10.0f, -30.0f));
        if (!c.active)
            bat->RemoveFromUpdateList();
        const int ragDolls = RagDolls();
        bat->TakeDamage(HitFrom(c.source));
        EXPECT_EQ(bat->IsActive(), c.active && !c.dies) << c.source;
        EXPECT_EQ(RagDolls() - ragDolls, c.dies ? 1 : 0) << c.source;
        // A killed bat leaves play but is not marked as removed.
        EXPECT_FALSE(bat->GetFlags() & ai::OF_REMOVED);
    }
}

TEST_F(Bats, ABatWhoseTargetVanishesDropsOutOfPlayAtOnceInEveryPhase)
{
    for (int phase : {ai::BAT_APPROACH, ai::BAT_FIRING_PASS, ai::BAT_FLYING_AWAY}) {
        // The player's vehicle is placed again in every round because the round before set the
        // pointer to null.
        PlayerAt(kSpot);
        Bat* bat = FlyingBat(kSpot + CVector(0.0f, 10.0f, -60.0f));
        for (int frame = 0; frame < 200 && bat->GetPhase() != phase; ++frame)
            bat->Update(kStep, 0);
        ASSERT_EQ(bat->GetPhase(), phase);
        ASSERT_TRUE(bat->IsActive());
        // Only the pointer to the player's vehicle is cleared. The very next update must take the
        // bat out of play, whatever its phase.
        batworld::PlayerVehicle() = nullptr;
        bat->Update(kStep, 0);
        EXPECT_FALSE(bat->IsActive()) << phase;
    }
}

TEST_F(Bats, TheSavedPoolLaunchingAndFlightComeBackAndAnInactiveBatKeepsItsDefaults)
{
    PlayerAt(kSpot + CVector(10.0f, 1.0f, 0.0f));
    BatCloud* cloud = Cloud();
    RunUntilActive(*cloud, 2);
    // RunUntilActive returns in the frame of the second launch. One more frame lets the cloud
    // notice that the wave is complete.
    cloud->Update(kStep, 0);
    ASSERT_FALSE(cloud->IsLaunching());
    auto document = test::NewDocument();
    auto runtime = test::NewHandle(*document, tkx::cmn::XML_ELEMENT, "Runtime");
    cloud->SaveRuntimeToXml(document.get(), runtime.get());
    BatCloud* again = Cloud();
    again->LoadRuntimeFromXml(document.get(), runtime.get());
    // The cloud saves the ids of its bats, so the second cloud refers to the very same bats.
    EXPECT_EQ(again->GetBatIds(), cloud->GetBatIds());
    EXPECT_FALSE(again->IsLaunching());

    Bat* flying = BatOf(cloud->GetBatIds()[0]);
    // Half a second of flight moves the values away from those of a fresh reset, so that the
    // comparison after loading means something.
    for (int frame = 0; frame < 5; ++frame)
        flying->Update(kStep, 0);
    auto flight = test::NewHandle(*document, tkx::cmn::XML_ELEMENT, "Runtime");
    flying->SaveRuntimeToXml(document.get(), flight.get());
    // The bat has to be active before the load, as an inactive one ignores the saved flight.
    Bat* restored = FlyingBat(kSpot);
    restored->LoadRuntimeFromXml(document.get(), flight.get());
    EXPECT_EQ(restored->GetPhase(), flying->GetPhase());
    EXPECT_NEAR(restored->GetFlightSpeed(), flying->GetFlightSpeed(), 1e-3f);
    EXPECT_NEAR((restored->GetPrevPos() - flying->GetPrevPos()).Length(), 0.0f, 1e-2f);
    EXPECT_NEAR((restored->GetFlyDir() - flying->GetFlyDir()).Length(), 0.0f, 1e-2f);

    flying->RemoveFromUpdateList();
    auto idle = test::NewHandle(*document, tkx::cmn::XML_ELEMENT, "Runtime");
    flying->SaveRuntimeToXml(document.get(), idle.get());
    const auto attributes = test::AttributesOf(idle.get());
    for (const char* key : {"Phase", "FlyDir", "LinearVelocity", "PrevPos", "HeightOverPlayer"})
        EXPECT_EQ(attributes.count(key), 0u) << key;
    auto* fresh = New<Bat>("bat");
    // The same flight data as above is loaded into a bat out of play. It keeps the approach phase,
    // zero speed and its default distances.
    fresh->RemoveFromUpdateList();
    fresh->LoadRuntimeFromXml(document.get(), flight.get());
    EXPECT_EQ(fresh->GetPhase(), ai::BAT_APPROACH);
    EXPECT_FLOAT_EQ(fresh->GetFlightSpeed(), 0.0f);
    EXPECT_FLOAT_EQ(fresh->GetHeightOverPlayer(), 5.0f);
    EXPECT_FLOAT_EQ(fresh->GetDistanceToHide(), 20.0f);
}

TEST_F(Bats, ACloudWhoseLocationNamesNoObjectLogsAssertsAndStaysInert)
{
    PlayerAt(kSpot);
    const size_t mark = testlog::Mark();
    BatCloud* cloud = Cloud("cloud", batworld::kCloudSide, "nowhere");
    EXPECT_NE(testlog::Since(mark).find("Error: wrong location set for BatCloud"), std::string::npos);
    ASSERT_FALSE(asserts.texts().empty());
    EXPECT_EQ(asserts.texts().back(), "!\"Critical error, see log\"");
    // The player stands on the spot for 20 seconds, which would be enough for a working cloud to
    // launch. This one has neither bats nor an effect.
    for (int frame = 0; frame < 200; ++frame)
        cloud->Update(kStep, 0);
    EXPECT_TRUE(cloud->GetBatIds().empty());
    EXPECT_EQ(cloud->GetEffectObjId(), ai::INVALID_ID);
}

}  // namespace
}  // namespace battest
