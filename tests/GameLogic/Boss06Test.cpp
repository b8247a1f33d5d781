// The radar boss and its body near the player's hauler: the radar's phases from full durability,
// the controls swapped and kept when the hauler is lost, a throw at exactly the throwing height,
// a body lacking a part, throws stopped with every location removed, the solved launch angle, the
// throws refused without prototypes or speed, the health bar and the saved phase.
#include "GunWorldFixture.h"

#include "Core/Random.h"
#include "GameLogic/GameClasses.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/DamageInfo.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/Modifier.h"
#include "GameLogic/Objects/Location.h"
#include "GameLogic/Objects/Monsters/Boss06.h"
#include "GameLogic/Objects/Monsters/Boss06Body2.h"
#include "GameLogic/Objects/Monsters/Boss06PrototypeInfo.h"
#include "support/XmlTestUtil.h"

#include <cmath>
#include <string>
#include <vector>

namespace boss06test {
namespace {

using ai::Boss06;
using ai::Boss06Body2;

// A quarter is exact in binary, so sums of steps meet whole seconds exactly: four frames are
// precisely 1 s.
constexpr float kStep = 0.25f;

// Names the fixture below doesn't know are handled here, and the rest goes on to the gun fixture.
// Location uses the game's own factory because it needs no special record.
ai::PrototypeInfo* MakeRecord(const CStr& className)
{
    if (className == "Boss06")
        return new ai::Boss06PrototypeInfo;
    if (className == "Boss06Body2")
        return new ai::Boss06Body2PrototypeInfo;
    if (className == "Location")
        return ai::CreatePrototypeInfo(className);
    return gunworld::MakeGunRecord(className);
}

ai::Obj*& PlayerVehicle()
{
    static ai::Obj* vehicle = nullptr;
    return vehicle;
}

// Keeps every call in order and not just the last state, so that a repeated or a missing swap
// shows up in the comparison.
std::vector<bool>& Swaps()
{
    static std::vector<bool> swaps;
    return swaps;
}

const std::string kBodyTree =
    "<MainPartDescription id='RADAR' partResourceType='CABIN'>"
    "  <PartDescription id='POISON_GUN' partResourceType='SMALL_GUN' lpName='LP_GUN01'/>"
    "  <PartDescription id='SHIFTING_GUN' partResourceType='BIG_GUN' lpName='LP_GUN02'/></MainPartDescription>";
// The items hold the odd cases: "nowhere" names no object, "gunless" has no part for SHIFTING_GUN,
// "empty" has nothing to throw and "still" has no speed to throw it with. The radar's durability
// of 10 is the measure for the phase ends.
const std::string kBossItems =
    "<Item Class='Crate' Name='junk'/>"
    "<Item Class='Location' Name='spot' LookRadius='1'/>"
    "<Item Class='VehiclePart' Name='radarDish' ModelFile='hauler_cabin' Mass='50' Durability='10'/>"
    "<Item Class='TestLauncher' Name='bossGun' ModelFile='hauler_cannon' Mass='10' Durability='100' FiringRate='600' "
    "  FiringRange='100' ChargeSize='100' FiringType='MachineGun'/>"
    "<Item Class='Boss06Body2' Name='body'>" + kBodyTree +
    "  <Parts><Part id='RADAR' Prototype='radarDish'/><Part id='POISON_GUN' Prototype='bossGun'/>"
    "    <Part id='SHIFTING_GUN' Prototype='bossGun'/></Parts></Item>"
    "<Item Class='Boss06Body2' Name='gunless'>" + kBodyTree +
    "  <Parts><Part id='RADAR' Prototype='radarDish'/><Part id='POISON_GUN' Prototype='bossGun'/></Parts></Item>"
    "<Item Class='Boss06' Name='boss' ThrowingPrototypes='junk' LocationNames='pit, nowhere' HeightToAppear='30' "
    "  HeightToThrow='40' TimeBeforeThrow='1' ThrowingInterval='2' TimeToPoison='0.5'/>"
    "<Item Class='Boss06' Name='empty' LocationNames='pit' ThrowingInterval='0'/>"
    "<Item Class='Boss06' Name='still' ThrowingPrototypes='junk' LocationNames='pit' ThrowingVelocity='0' "
    "  ThrowingInterval='0'/>";

class Boss06s : public gunworld::GunWorld {
protected:
    // Built before the constructor's body loads the items and destroyed after the destructor's
    // body has cleared the container, so the three classes are registered as long as their objects
    // live.
    struct BossClasses {
        livetest::ScopedClass location{ai::Location::StaticClass()};
        livetest::ScopedClass boss{Boss06::StaticClass()};
        livetest::ScopedClass body{Boss06Body2::StaticClass()};
    } classes;

    Boss06s() : GunWorld(&MakeRecord)
    {
        tkx::SRand(3);
        ai::SimplePhysicObj::RegisterProperties(nullptr);
        ai::Location::RegisterProperties(nullptr);
        ai::GetLiveWorldServices().playerVehicle = [] { return PlayerVehicle(); };
        ai::GetLiveWorldServices().setControlsSwapped = [](bool swapped) { Swaps().push_back(swapped); };
        Load(vehicleworld::kVehicleParts +
             vehicleworld::VehicleItem("hauler", vehicleworld::kHaulerEngine, vehicleworld::kHaulerParts, 4) +
             kBossItems);
        // The location comes before any boss, since a boss is expected to know its id straight
        // after NewBoss().
        pit = container->CreateNewObject(prototypes.GetPrototypeIdByName("spot"), "pit", ai::INVALID_ID, -1);
        static_cast<ai::PhysicObj*>(container->GetEntityByObjId(pit))->SetPosition(CVector(40.0f, 0.0f, 40.0f));
        // The hauler stands 50 from the pit along +x. A throw towards it must therefore have a
        // positive x velocity.
        PlayerVehicle() = NewHauler(CVector(90.0f, 1.0f, 40.0f));
        // The list is static and may still hold the calls of an earlier test.
        Swaps().clear();
    }
    ~Boss06s() override
    {
        // The objects are cleared while the services are still in place; after that the global
        // state is put back for the next test.
        container->Clear(true);
        ai::GetLiveWorldServices() = ai::LiveWorldServices();
        PlayerVehicle() = nullptr;
    }
    Boss06* NewBoss(const char* prototype = "boss")
    {
        auto* boss = New<Boss06>(prototype);
        // Build() completes the boss after its creation; the tests use the throwing locations and
        // phases from here on.
        boss->Build();
        return boss;
    }
    // A hit on the radar, queued as a modifier of the radar.
    static void HitRadar(Boss06Body2& body)
    {
        // The 50 is five times the radar's whole durability, yet the first phase ends at 7. The
        // amount of a hit is thus not taken off as it stands.
        ai::DamageInfo damage;
        damage.damage = 50.0f;
        damage.partName = "RADAR";
        body.TakeDamage(damage);
    }
    static float RadarDurability(Boss06Body2& body)
    {
        return body.FindPart("RADAR")->GetDurability().GetValue();
    }
    // Destroying a vehicle is seen as a queued change of its "hp", which can be checked without
    // stepping the vehicle.
    static bool HasHpModifier(const ai::Obj& obj)
    {
        for (const ai::Modifier& modifier : obj.GetModifiers())
            if (modifier.GetPropertyName() == CStr("hp"))
                return true;
        return false;
    }

    ai::ObjId pit = ai::INVALID_ID;
};

TEST_F(Boss06s, ARadarOfTenHitEveryFrameEndsItsPhasesAtSevenFourOneAndFallsAtZero)
{
    Boss06* boss = NewBoss();
    auto* body = New<Boss06Body2>("body");
    boss->StartMindShifting(body);
    ASSERT_EQ(boss->GetPhase(), ai::BOSS06_MIND_SHIFTING);
    EXPECT_EQ(Swaps(), std::vector<bool>{true});
    EXPECT_FLOAT_EQ(boss->GetHealthForBar(), 10.0f);
    EXPECT_FLOAT_EQ(boss->GetMaxHealthForBar(), 10.0f);
    std::vector<float> ends;
    // The game's order: the hit, then the boss, then its radar, which applies what is queued.
    for (int frame = 0; frame < 200 && boss->GetPhase() != ai::BOSS06_DEFEATED; ++frame) {
        // The phase is noted before the frame, so that the radar's durability is recorded in the
        // very frame in which mind shifting ends.
        const int phase = boss->GetPhase();
        HitRadar(*body);
        boss->Update(kStep, 0);
        body->FindPart("RADAR")->Update(kStep, 0);
        if (phase == ai::BOSS06_MIND_SHIFTING && boss->GetPhase() != phase)
            ends.push_back(RadarDurability(*body));
        // The hits go on during poisoning, so the radar has to refuse them. Otherwise the next
        // phase would start below the value where the last one ended.
        if (boss->GetPhase() == ai::BOSS06_POISONING)
            EXPECT_FALSE(body->IsRadarVulnerable());
    }
    EXPECT_EQ(ends, (std::vector<float>{7.0f, 4.0f, 1.0f, 0.0f}));
    EXPECT_EQ(boss->GetPhase(), ai::BOSS06_DEFEATED);
    // The last call gives the controls back, so the player isn't left with swapped ones after the
    // boss's defeat.
    EXPECT_FALSE(Swaps().back());
    // Defeat and removal are two steps: one more update marks both the boss and its body as
    // removed.
    boss->Update(kStep, 0);
    EXPECT_TRUE(boss->GetFlags() & ai::OF_REMOVED);
    EXPECT_TRUE(body->GetFlags() & ai::OF_REMOVED);
}

TEST_F(Boss06s, LosingThePlayersVehicleInMindShiftingSendsTheBossIdleWithTheControlsStillSwapped)
{
    Boss06* boss = NewBoss();
    boss->StartMindShifting(New<Boss06Body2>("body"));
    // The boss asks for the vehicle through the service, so clearing the pointer is enough to make
    // it lost.
    PlayerVehicle() = nullptr;
    boss->Update(kStep, 0);
    EXPECT_EQ(boss->GetPhase(), ai::BOSS06_IDLE);
    // Still the single call from the start: going idle this way doesn't swap the controls back.
    EXPECT_EQ(Swaps(), std::vector<bool>{true});
    // Once idle, the bar shows 100 and no longer the radar's 10.
    EXPECT_FLOAT_EQ(boss->GetHealthForBar(), 100.0f);
}

TEST_F(Boss06s, AVehicleReachingTheThrowingHeightExactlyIsThrownInThatFrameAtThePlayer)
{
    Boss06* boss = NewBoss();
    // The prototype lists two locations, but "nowhere" doesn't exist and is left out without
    // disturbing the other.
    EXPECT_EQ(boss->GetThrowLocationIds(), tkx::Vector<ai::ObjId>{pit});
    boss->StartThrowing();
    int frames = 0;
    // The 40 frames are 10 s, well past the throwing interval of 2 s, and they end the loop if no
    // vehicle appears.
    for (; frames < 40 && boss->GetVehicleToBeThrown() == ai::INVALID_ID; ++frames)
        boss->Update(kStep, 0);
    const ai::ObjId rising = boss->GetVehicleToBeThrown();
    ASSERT_NE(rising, ai::INVALID_ID);
    auto* vehicle = static_cast<ai::PhysicObj*>(container->GetEntityByObjId(rising));
    // The climb from 30 to 40 takes TimeBeforeThrow, 1 s, so a frame lifts by 2.5. The vehicle is
    // made and lifted in the same frame and already stands at 32.5.
    EXPECT_NEAR(vehicle->GetPosition().y, 32.5f, 1e-3f) << "made and lifted for the frame";
    for (int frame = 0; frame < 2; ++frame)
        boss->Update(kStep, 0);
    EXPECT_EQ(boss->GetVehicleToBeThrown(), rising) << "three quarters of the way up";
    // Two more frames brought it to 37.5, and this one brings it to 40 exactly. Reaching the
    // height is enough: a test for being above it would throw one frame later.
    boss->Update(kStep, 0);
    EXPECT_EQ(boss->GetVehicleToBeThrown(), ai::INVALID_ID);
    EXPECT_EQ(boss->GetThrownVehicles(), tkx::Vector<ai::ObjId>{rising});
    EXPECT_NEAR(vehicle->GetPosition().y, 40.0f, 1e-3f);
    EXPECT_GT(vehicle->GetLinearVelocity().x, 0.0f) << "towards the hauler";
}

TEST_F(Boss06s, ABodyLackingAPartOnlyDestroysTheThrownVehicles)
{
    Boss06* boss = NewBoss();
    boss->StartThrowing();
    for (int frame = 0; frame < 40 && boss->GetThrownVehicles().empty(); ++frame)
        boss->Update(kStep, 0);
    ASSERT_EQ(boss->GetThrownVehicles().size(), 1u);
    // The vehicle is fetched now because StartMindShifting() empties the list that holds its id.
    ai::Obj* thrown = container->GetEntityByObjId(boss->GetThrownVehicles()[0]);
    boss->StartMindShifting(New<Boss06Body2>("gunless"));
    // Without all its parts the body is refused: the phase stays and the controls aren't swapped,
    // but the thrown vehicles have been given up by then.
    EXPECT_EQ(boss->GetPhase(), ai::BOSS06_THROWING);
    EXPECT_TRUE(boss->GetThrownVehicles().empty());
    EXPECT_TRUE(HasHpModifier(*thrown));
    EXPECT_TRUE(Swaps().empty());
}

TEST_F(Boss06s, WithEveryLocationRemovedNoVehicleRisesWhileTheTimerRuns)
{
    Boss06* boss = NewBoss();
    boss->StartThrowing();
    // With "nowhere" left out from the start, removing the pit leaves no location at all.
    boss->RemoveThrowingLocation("pit");
    EXPECT_TRUE(boss->GetThrowLocationIds().empty());
    float previous = boss->GetTimeOut();
    bool reset = false;
    for (int frame = 0; frame < 40; ++frame) {
        boss->Update(kStep, 0);
        // The timer counts down, so a rise shows that the interval ran out and was started again
        // although nothing could be thrown.
        reset = reset || boss->GetTimeOut() > previous;
        previous = boss->GetTimeOut();
        EXPECT_EQ(boss->GetVehicleToBeThrown(), ai::INVALID_ID);
    }
    EXPECT_TRUE(reset) << "the interval starts again";
}

TEST_F(Boss06s, TheLaunchAngleLandsAThrowFiftyAwayWithinTheAccuracy)
{
    const Boss06* boss = NewBoss();
    const float gravity = ai::g_GlobalProperties.m_gravity;
    for (const float dy : {0.0f, 10.0f, -10.0f, -30.0f}) {
        const float angle = boss->FindThrowAngle(50.0f, dy);
        // The speed is 50 and so is the distance, so the flight lasts 1/cos(angle) seconds, for
        // example 2 s at 60 degrees. The boss item sets no ThrowingVelocity, so this relies on the
        // default being 50.
        const float time = 50.0f / (std::cos(angle) * 50.0f);
        // Gravity is added with its sign, so it has to be negative for the throw to come down. The
        // height reached is then compared with dy, to within 1.
        const float landed = 50.0f * std::sin(angle) * time + 0.5f * gravity * time * time;
        EXPECT_NEAR(landed, dy, 1.0f) << dy;
    }
}

TEST_F(Boss06s, WithoutPrototypesOrSpeedNothingIsThrownAndTheLogSaysWhy)
{
    for (const char* prototype : {"empty", "still"}) {
        Boss06* boss = NewBoss(prototype);
        boss->StartThrowing();
        const size_t mark = testlog::Mark();
        // Both prototypes have an interval of 0, so a throw is due at once and four frames are
        // enough to meet the refusal.
        for (int frame = 0; frame < 4; ++frame)
            boss->Update(kStep, 0);
        EXPECT_EQ(boss->GetVehicleToBeThrown(), ai::INVALID_ID) << prototype;
        EXPECT_NE(testlog::Since(mark).find("Error: nothing to throw"), std::string::npos) << prototype;
    }
}

TEST_F(Boss06s, TheSavedPhaseTimersAndPartsComeBackWithoutTheirEntryActions)
{
    Boss06* boss = NewBoss();
    auto* body = New<Boss06Body2>("body");
    boss->StartMindShifting(body);
    // Three hits before one update are enough to end the first phase of mind shifting.
    HitRadar(*body);
    HitRadar(*body);
    HitRadar(*body);
    boss->Update(kStep, 0);
    ASSERT_EQ(boss->GetPhase(), ai::BOSS06_POISONING);
    auto document = test::NewDocument();
    auto runtime = test::NewHandle(*document, tkx::cmn::XML_ELEMENT, "Runtime");
    boss->SaveRuntimeToXml(document.get(), runtime.get());
    // Cleared so that a load which entered the phase anew, and touched the controls in doing so,
    // would leave a trace.
    Swaps().clear();
    Boss06* loaded = NewBoss();
    loaded->LoadRuntimeFromXml(document.get(), runtime.get());
    EXPECT_EQ(loaded->GetPhase(), ai::BOSS06_POISONING);
    EXPECT_FLOAT_EQ(loaded->GetTimeOut(), boss->GetTimeOut());
    // The phase's end mark of 8 differs from the 7 on the bar, so a load that filled one from the
    // other would be noticed here.
    EXPECT_FLOAT_EQ(loaded->GetRadarDurabilityEnd(), 8.0f);
    EXPECT_FLOAT_EQ(loaded->GetHealthForBar(), 7.0f);
    EXPECT_TRUE(Swaps().empty());
}

}  // namespace
}  // namespace boss06test
