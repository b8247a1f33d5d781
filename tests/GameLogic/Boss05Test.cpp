// The ship boss on the demo hauler's parts: the counted cabin hits and their radio samples, the
// basket's half turns, the lead-keeping speed, the drive without a path, the player-driven boss,
// the prototype's sample list and the runtime element.
#include "VehicleWorldFixture.h"

#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Cabin.h"
#include "GameLogic/Objects/Base/DamageInfo.h"
#include "GameLogic/Objects/Monsters/Boss05.h"
#include "GameLogic/Objects/Monsters/Boss05PrototypeInfo.h"
#include "GameLogic/Objects/RadioManager.h"
#include "support/EventRecordingApplication.h"
#include "support/LogCapture.h"
#include "support/XmlTestUtil.h"

#include <cmath>
#include <string>
#include <vector>

namespace boss05test {
namespace {

using ai::Boss05;

constexpr float kPi = 3.1415927f;

// Adds the boss's class to those the vehicle fixture can make; other names go on to that fixture's
// own function.
ai::PrototypeInfo* MakeRecord(const CStr& className)
{
    if (className == "Boss05")
        return new ai::Boss05PrototypeInfo;
    return vehicleworld::MakeVehicleRecord(className);
}

// A static behind a reference lets a test set the vehicle while the captureless service function
// reads it. It outlives the test, so the destructor has to reset it.
ai::Obj*& PlayerVehicle()
{
    static ai::Obj* vehicle = nullptr;
    return vehicle;
}

std::string BossItem(const std::string& name, const std::string& attributes)
{
    std::string item = vehicleworld::VehicleItem(name, vehicleworld::kHaulerEngine + " " + attributes,
                                                 vehicleworld::kHaulerParts, 4);
    // The count of 15 is the length of the text being replaced and must change with it. If the
    // text weren't found, replace() would throw.
    item.replace(item.find("Class='Vehicle'"), 15, "Class='Boss05'");
    return item;
}

// The first boss has a sample for each of its three hits. The second has one hit and no sample,
// which makes loading it report an error.
const std::string kBosses = BossItem("boss", "NumHitsToDie='3' HitRadioSampleIds='(501, 502, 503)' "
                                             "BasketRotatingTime='2' ShootTime='1' Acceleration='36' MinSpeed='18'") +
                            BossItem("silent", "NumHitsToDie='1'");

class Bosses : public vehicleworld::VehicleWorld {
protected:
    // As a member this is built before the constructor's body loads the prototypes and destroyed
    // after the destructor's body has cleared the container, so the class is registered while any
    // boss exists.
    struct BossClass {
        livetest::ScopedClass boss{Boss05::StaticClass()};
    } classes;

    Bosses() : VehicleWorld(&MakeRecord)
    {
        Boss05::RegisterProperties();
        // The vehicle is looked up at each call, so a test may set or change it after the fixture
        // is built.
        ai::GetLiveWorldServices().playerVehicle = [] { return PlayerVehicle(); };
        loadLog = LoadVehicles(kBosses);
        // "silent" has no sample for its one hit.
        EXPECT_EQ(asserts.texts(), (std::vector<std::string> {"!\"Critical error, see log\""}));
        // Drops the expected assert, so that what is found later belongs to the test itself.
        asserts.clear();
    }
    ~Bosses() override
    {
        // The objects go first, while the services and the player's vehicle are still set. Both of
        // those are global and are reset so that the next test starts without them.
        container->Clear(true);
        ai::GetLiveWorldServices() = ai::LiveWorldServices();
        PlayerVehicle() = nullptr;
    }

    Boss05* NewBoss(const char* prototype = "boss")
    {
        auto* boss = New<Boss05>(prototype);
        boss->SetPosition(CVector(50.0f, 1.0f, 50.0f));
        return boss;
    }
    static void HitCabin(Boss05& boss, const char* part = "CABIN")
    {
        // The amount is left at its default because the boss counts cabin hits and doesn't weigh
        // them.
        ai::DamageInfo damage;
        damage.partName = part;
        boss.TakeDamage(damage);
    }
    // The radio samples posted since the last call.
    std::vector<int> Samples()
    {
        std::vector<int> samples;
        for (const auto& [type, first, text] : application.TakeEvents())
            if (type == ai::AE_RADIO_REQUEST)
                samples.push_back(first);
        return samples;
    }
    // The runtime element with the drive along a square of side 40 about (50, 1, 50) stopped.
    static std::string SquareRuntime(int status)
    {
        return "<Runtime LiveStatus='" + std::to_string(status) +
               "' IsMovingAlongPath='0'><BasePoints><Point Pos='70 1 30'/><Point Pos='70 1 70'/>"
               "<Point Pos='30 1 70'/><Point Pos='30 1 30'/></BasePoints></Runtime>";
    }
    static void LoadRuntime(Boss05& boss, const std::string& text)
    {
        auto document = test::ParseDocument(text);
        auto runtime = test::NewHandle(*document);
        document->FirstChild(runtime.get(), "Runtime");
        boss.LoadRuntimeFromXml(document.get(), runtime.get());
    }

    test::EventRecordingApplication application;
    std::string loadLog;
};

TEST_F(Bosses, OnlyTheFirstCabinHitOfABasketTurnCountsAndTheThirdKillsAtTheNextUpdate)
{
    Boss05* boss = NewBoss();
    boss->ActivateBoss();
    ASSERT_EQ(boss->GetLiveStatus(), ai::BOSS05_TAKING_OUT_GUNS);
    // Outside a basket turn a cabin hit costs nothing, so three hits are still left afterwards.
    HitCabin(*boss);
    boss->Update(0.1f, 0);
    EXPECT_EQ(boss->GetHitPointsLeft(), 3);
    std::vector<int> samples;
    for (int turn = 0; turn < 3; ++turn) {
        boss->RotateBasket();
        ASSERT_EQ(boss->GetLiveStatus(), ai::BOSS05_ROTATING_BASKET);
        // A hit on the basket neither counts nor uses up the turn's one hit. Of the two cabin hits
        // that follow, the first counts: in the first turn 3 becomes 2, and the second changes
        // nothing.
        HitCabin(*boss, "BASKET");
        EXPECT_EQ(boss->GetHitPointsLeft(), 3 - turn);
        HitCabin(*boss);
        HitCabin(*boss);
        EXPECT_EQ(boss->GetHitPointsLeft(), 2 - turn);
        for (int sample : Samples())
            samples.push_back(sample);
        EXPECT_FALSE(boss->IsDead());
        // The step is as long as BasketRotatingTime, so it ends the turn. After the third turn's
        // hit no hits are left, yet the boss dies in this update and not in the hit.
        boss->Update(2.0f, 0);
        if (turn < 2)
            EXPECT_EQ(boss->GetLiveStatus(), ai::BOSS05_TAKING_OUT_GUNS);
    }
    EXPECT_EQ(samples, (std::vector<int> {501, 502, 503}));
    EXPECT_TRUE(boss->IsDead());
}

TEST_F(Bosses, AnEmptySampleListIsReportedAndACountedHitPlaysNothing)
{
    EXPECT_NE(loadLog.find("Error: invalid number of HitRadioSampleIds for "), std::string::npos);
    EXPECT_NE(loadLog.find(": should be 1"), std::string::npos);
    Boss05* boss = NewBoss("silent");
    boss->ActivateBoss();
    boss->RotateBasket();
    HitCabin(*boss);
    // The hit must count even though there is no sample to play for it.
    EXPECT_EQ(boss->GetHitPointsLeft(), 0);
    EXPECT_TRUE(Samples().empty());
}

TEST_F(Bosses, TheBasketTurnsHalfWayEachTurnAndBackToWhereItStarted)
{
    Boss05* boss = NewBoss();
    boss->ActivateBoss();
    const struct {
        float start;
        float end;
    } turns[] = {{0.0f, kPi}, {-kPi, 0.0f}};
    // The second turn starts at -π, the same attitude as the first one's end at π. The angle can
    // thus keep rising, and it ends at 0 where the basket began.
    for (const auto& turn : turns) {
        boss->RotateBasket();
        // A very short step makes the angle take its starting value almost without moving on.
        boss->Update(0.001f, 0);
        EXPECT_NEAR(boss->GetCurBasketAngle(), turn.start, 0.01f);
        float previous = boss->GetCurBasketAngle();
        // Eight steps of 0.25 s fill the 2 s of a turn, so none may advance the basket by more
        // than π/8, about 0.39.
        for (int step = 0; step < 8; ++step) {
            boss->Update(0.25f, 0);
            EXPECT_GE(boss->GetCurBasketAngle(), previous);
            EXPECT_LE(boss->GetCurBasketAngle() - previous, kPi / 8.0f + 0.01f);
            previous = boss->GetCurBasketAngle();
        }
        EXPECT_NEAR(boss->GetCurBasketAngle(), turn.end, 0.001f);
        EXPECT_EQ(boss->GetLiveStatus(), ai::BOSS05_TAKING_OUT_GUNS);
    }
}

TEST_F(Bosses, TheSpeedKeepsTheLeadOverThePlayer)
{
    // MinSpeed is given in km/h and the boss's speed is in m/s: 18 becomes 5.
    const float minSpeed = 18.0f * 0.2777778f;
    const struct {
        const char* name;
        float lead;  // the player's vehicle this far behind the boss at every update
        // The middle case starts at 2, below the minimum of 5, and must stay there: on the first
        // run-up the boss neither slows down nor is raised to the minimum.
        float startSpeed;
        bool firstRunUp;
        float expected;  // below 0: the vehicle's most
    } cases[] = {
        {"far ahead slows down to MinSpeed and holds", 250.0f, 10.0f, false, minSpeed},
        {"far ahead on the first run-up does not slow down", 250.0f, 2.0f, true, 2.0f},
        {"close ahead speeds up to the most", 5.0f, 10.0f, false, -1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Boss05* boss = NewBoss();
        ai::Vehicle* player = NewVehicle("hauler", CVector(0.0f, 1.0f, 0.0f));
        PlayerVehicle() = player;
        LoadRuntime(*boss, SquareRuntime(ai::BOSS05_SHOOTING));
        boss->StartMoving();
        ASSERT_TRUE(boss->IsMovingAlongPath());
        // This second load comes after StartMoving(), so the case's speed and run-up flag are the
        // ones in force when the steps begin.
        LoadRuntime(*boss, "<Runtime CurSpeed='" + std::to_string(c.startSpeed) +
                               "' AcceleratingFirstTime='" + (c.firstRunUp ? "1" : "0") + "'/>");
        for (int step = 0; step < 100; ++step) {
            // The player is put back behind the boss before each step, so the lead stays the same
            // however the boss's speed changes.
            player->SetPosition(boss->GetPosition() - boss->GetDirection() * c.lead);
            boss->Update(0.1f, 0);
        }
        EXPECT_NEAR(boss->GetCurSpeed(), c.expected < 0.0f ? boss->GetMaxSpeed() : c.expected, 0.01f);
    }
}

TEST_F(Bosses, WithoutTwoPathPointsOrASpeedTheDriveTurnsItselfOff)
{
    Boss05* boss = NewBoss();
    boss->StartMoving();
    EXPECT_FALSE(boss->IsMovingAlongPath());
    boss->ActivateBoss();
    // A single point gives no stretch to drive along, so this is refused just like the empty list
    // above.
    LoadRuntime(*boss, "<Runtime><BasePoints><Point Pos='70 1 30'/></BasePoints></Runtime>");
    boss->StartMoving();
    EXPECT_FALSE(boss->IsMovingAlongPath());

    Boss05* stalled = NewBoss();
    LoadRuntime(*stalled, SquareRuntime(ai::BOSS05_SHOOTING));
    // Here the path is good and the vehicle's top speed is 0, which must switch the drive off as
    // well; the update below then leaves the boss where it is.
    stalled->GetCabin()->SetMaxSpeed(0.0f);
    stalled->StartMoving();
    EXPECT_FALSE(stalled->IsMovingAlongPath());
    const CVector before = stalled->GetPosition();
    stalled->Update(0.1f, 0);
    EXPECT_FLOAT_EQ((stalled->GetPosition() - before).Length(), 0.0f);
}

TEST_F(Bosses, TheDriveFollowsTheLoopAroundItsPoints)
{
    Boss05* boss = NewBoss();
    PlayerVehicle() = NewVehicle("hauler", CVector(50.0f, 1.0f, 45.0f));
    LoadRuntime(*boss, SquareRuntime(ai::BOSS05_SHOOTING));
    boss->StartMoving();
    // The start values are larger than any distance in this test, so the first measurement
    // replaces them.
    float nearest[4] = {1e9f, 1e9f, 1e9f, 1e9f};
    const CVector corners[4] = {{70, 1, 30}, {70, 1, 70}, {30, 1, 70}, {30, 1, 30}};
    // These are 75 s. Even at the minimum speed of 5 the boss covers 375, more than twice round
    // the square of 160.
    for (int step = 0; step < 1500; ++step) {
        boss->Update(0.05f, 0);
        for (int i = 0; i < 4; ++i)
            nearest[i] = std::min(nearest[i], (boss->GetPosition() - corners[i]).Length());
    }
    ASSERT_TRUE(boss->IsMovingAlongPath());
    for (float distance : nearest)
        EXPECT_LT(distance, 5.0f);
}

TEST_F(Bosses, ThePlayerDrivingTheBossGetsAPlainVehicle)
{
    Boss05* boss = NewBoss();
    boss->ActivateBoss();
    boss->SetPlayerVehicle(true);
    boss->RotateBasket();
    // Although 5 s are more than two turns' worth, the phase stays and the basket doesn't move:
    // with the player driving, the update leaves the boss's own behaviour out.
    boss->Update(5.0f, 0);
    EXPECT_EQ(boss->GetLiveStatus(), ai::BOSS05_ROTATING_BASKET);
    EXPECT_NEAR(boss->GetCurBasketAngle(), 0.0f, 0.001f);
}

TEST_F(Bosses, TheRuntimeElementKeepsThePhaseTheTurnAndTheDrive)
{
    Boss05* boss = NewBoss();
    PlayerVehicle() = NewVehicle("hauler", CVector(50.0f, 1.0f, 45.0f));
    LoadRuntime(*boss, SquareRuntime(ai::BOSS05_SHOOTING));
    boss->StartMoving();
    boss->RotateBasket();
    HitCabin(*boss);
    // Half a second is a quarter of the turn, so the state is saved in the middle of both the turn
    // and the drive.
    for (int step = 0; step < 10; ++step)
        boss->Update(0.05f, 0);
    auto document = test::NewDocument();
    auto runtime = test::NewHandle(*document, tkx::cmn::XML_ELEMENT, "Runtime");
    boss->SaveRuntimeToXml(document.get(), runtime.get());
    Boss05* loaded = NewBoss();
    loaded->LoadRuntimeFromXml(document.get(), runtime.get());
    EXPECT_EQ(loaded->GetLiveStatus(), ai::BOSS05_ROTATING_BASKET);
    EXPECT_EQ(loaded->GetHitPointsLeft(), 2);
    EXPECT_TRUE(loaded->IsMovingAlongPath());
    EXPECT_FLOAT_EQ(loaded->GetCurSpeed(), boss->GetCurSpeed());
    EXPECT_EQ(loaded->GetBasePoints().size(), 4u);
    // The saved boss had already taken its hit in this turn. The loaded one must remember that, or
    // saving and loading would allow a second.
    HitCabin(*loaded);
    EXPECT_EQ(loaded->GetHitPointsLeft(), 2);
    // Both bosses run on side by side for the rest of the test, which would show a value of the
    // turn or the drive lost in the file as a growing difference.
    for (int step = 0; step < 10; ++step) {
        boss->Update(0.05f, 0);
        loaded->Update(0.05f, 0);
    }
    EXPECT_NEAR((loaded->GetPosition() - boss->GetPosition()).Length(), 0.0f, 0.05f);
    EXPECT_NEAR(loaded->GetCurBasketAngle(), boss->GetCurBasketAngle(), 0.001f);
}

}  // namespace
}  // namespace boss05test
