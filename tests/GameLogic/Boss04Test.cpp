// Boss04 on its arena of three stations: the stations' places, the drone timer and its limit,
// the states, the stations' reports breaking off their bound fins and killing the boss with its
// drones, a loaded dead boss, the station parts' critical groups and hits, the boss parts' lock
// and break-off, and the drones' flight, custom control, damage and hovering.
#include "FlyingBossWorldFixture.h"

#include "Core/Random.h"
#include "GameLogic/Objects/Base/DamageInfo.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "support/XmlTestUtil.h"

#include <cmath>
#include <string>
#include <vector>

namespace boss04test {
namespace {

using ai::Boss04;
using ai::Boss04Drone;
using ai::Boss04Station;

// At this step 20 frames make one second, so the tests' frame counts can be read as times: 60
// frames are 3 s and 200 are 10 s.
constexpr float kStep = 0.05f;
const CVector kBossPlace(64.0f, 0.0f, 64.0f);
// A loop of three points about the boss, well above it.
const std::string kLoop = "<Path Name='loop'><Point coord='54 20 64'/><Point coord='64 20 74'/>"
                          "<Point coord='74 20 64'/></Path>";

// Fixture for the boss, its stations and its drones. Tests step the world with Frames() or step
// single objects by hand, and call Deliver() when a queued event has to reach its receiver.
class Boss04s : public flyingbossworld::FlyingBossWorld {
protected:
    Boss04s()
    {
        // A fixed seed makes whatever is drawn from the engine's random numbers come out the same
        // in every run.
        tkx::SRand(7);
        // The path has to be known before a test names it, because a drone given an unknown name
        // ends up with no path at all.
        Paths(kLoop);
    }

    // The position is set after creation, and the stations have to follow it: the first test
    // measures their places from kBossPlace.
    Boss04* NewBoss(const char* prototype = "b4boss")
    {
        auto* boss = New<Boss04>(prototype);
        boss->SetPosition(kBossPlace);
        boss->SetPathNamesForDrones({CStr("loop")});
        return boss;
    }
    // The drone starts without a path. A test that wants it to fly calls SetFlyPath() after this,
    // because the flight begins at the place where the drone then stands.
    Boss04Drone* NewDrone(const char* prototype, const CVector& at)
    {
        auto* drone = New<Boss04Drone>(prototype);
        drone->SetPosition(at);
        return drone;
    }
    // Hit point and directions stay at their defaults here. Tests that need the hit to strike the
    // model fill them in themselves.
    static ai::DamageInfo Damage(const char* part, float amount, int type = ai::DT_PIERCING)
    {
        ai::DamageInfo damage;
        damage.partName = CStr(part);
        damage.damage = amount;
        damage.damageType = type;
        return damage;
    }
    // A hit straight through the pylon of the group (Core1 on the station's left, Core2 on its
    // right) of an unturned station.
    static ai::DamageInfo PylonHit(const Boss04Station& station, float side, int type = ai::DT_PIERCING)
    {
        ai::DamageInfo damage = Damage("MAIN", 1000.0f, type);
        // For a station at (64, 0, 65) and a side of -1 the hit point is (63, 2.3, 73), 8 in front
        // of the station. Both directions then lead back along -z through the pylon.
        damage.hitPoint = station.GetPosition() + CVector(side, 2.3f, 8.0f);
        damage.direction = CVector(0.0f, 0.0f, -1.0f);
        damage.secondDirection = CVector(0.0f, 0.0f, -1.0f);
        return damage;
    }
    // Group 1 answers to a PylonHit with side -1 and group 2 to one with side 1. The index isn't
    // checked, so the MAIN part must have that many groups.
    static float GroupHealth(const Boss04Station& station, int group)
    {
        return station.FindPart(CStr("MAIN"))->GetGroups()[size_t(group)].health;
    }
    // Counts what lies in the queue, not what a receiver did with it, so read it before Deliver().
    int EventsSent(int eventId) const
    {
        int count = 0;
        for (const ai::GameEvent& event : events.GetQueue())
            count += event.m_eventId == eventId ? 1 : 0;
        return count;
    }
    static float Durability(const ai::ComplexPhysicObj& object, const char* slot)
    {
        return object.FindPart(CStr(slot))->GetDurability().GetValue();
    }
    // The cast isn't checked: the drone's GUN slot must hold a TestLauncher, whose barrels list
    // serves as the count of shots.
    static int Shots(const Boss04Drone& drone)
    {
        return int(static_cast<test::TestLauncher*>(drone.FindPart(CStr("GUN")))->barrels.size());
    }
};

TEST_F(Boss04s, ANewBossStandsAmidThreeStationsTurnedByTheirAngles)
{
    EXPECT_EQ(loadLog, "");
    Boss04* boss = NewBoss();
    ASSERT_EQ(boss->GetStations().size(), 3u);
    for (size_t k = 0; k < 3; ++k) {
        const Boss04Station* station = boss->GetStations()[k];
        // A third of a full turn, 2π/3, lies between neighbours. Station 1 therefore stands at 120
        // degrees, with the offset (0.87, 0, -0.5) and a distance of 1 from the boss.
        const float angle = float(k) * 2.0943952f;
        const CVector offset = station->GetPosition() - kBossPlace;
        EXPECT_NEAR(offset.x, std::sin(angle), 1e-4f) << k;
        EXPECT_NEAR(offset.y, 0.0f, 1e-4f) << k;
        EXPECT_NEAR(offset.z, std::cos(angle), 1e-4f) << k;
        // The station's own forward axis must point the same way as its offset, so each station
        // looks outwards from the boss.
        const CVector facing = station->GetRotation().Rotate(CVector(0.0f, 0.0f, 1.0f));
        EXPECT_NEAR(facing.x, std::sin(angle), 1e-4f) << k;
        EXPECT_NEAR(facing.z, std::cos(angle), 1e-4f) << k;
        EXPECT_EQ(station->GetParentId(), boss->GetId());
    }
    // A quarter turn about the vertical carries station 0 from (0, 0, 1) to (1, 0, 0). Turning the
    // boss must therefore move the stations as well as moving it does.
    Quaternion quarter;
    quarter.FromAxisAngle(CVector(0.0f, 1.0f, 0.0f), 1.5707964f);
    boss->SetRotation(quarter);
    const CVector turned = boss->GetStations()[0]->GetPosition() - kBossPlace;
    EXPECT_NEAR(turned.x, 1.0f, 1e-4f);
    EXPECT_NEAR(turned.z, 0.0f, 1e-4f);
}

TEST_F(Boss04s, TheDroneTimerLaunchesUpToMaxDronesAndRunsOnAtTheLimit)
{
    struct Case {
        const char* prototype;
        bool paths;
        size_t drones;
    };
    // The last case takes the prototype that launches two drones and clears its path names: the
    // launches must go on, with drones that have no path.
    for (const Case c : {Case{"b4quiet", true, 0}, Case{"b4boss", true, 2}, Case{"b4lonely", true, 0},
                         Case{"b4boss", false, 2}}) {
        Boss04* boss = NewBoss(c.prototype);
        if (!c.paths)
            boss->SetPathNamesForDrones({});
        // These 3 s are longer than the longest timeout of 2 s, so a timer running in a dormant
        // boss would have launched something by now.
        Frames(60, kStep);
        EXPECT_TRUE(boss->GetDrones().empty()) << c.prototype << ": dormant";
        boss->NextState();
        int expiries = 0;
        float last = boss->GetTimeout();
        EXPECT_GE(last, 1.0f);
        EXPECT_LE(last, 2.0f);
        // In 10 s a timeout of at most 2 s runs out about five times. The test asks for four,
        // which leaves room for what is lost to whole frames.
        for (int frame = 0; frame < 200; ++frame) {
            Frames(1, kStep);
            const float now = boss->GetTimeout();
            // The timeout falls from frame to frame, so a rise means that it ran out and was drawn
            // anew. The new value is seen before any step is taken off it, hence the full range of
            // 1 to 2.
            if (now > last) {
                ++expiries;
                EXPECT_GE(now, 1.0f) << c.prototype;
                EXPECT_LE(now, 2.0f) << c.prototype;
            }
            last = now;
        }
        EXPECT_GE(expiries, 4) << c.prototype;
        // There were at least four expiries but no more than two launches, so an expiry at the
        // limit restarts the timer without adding a drone.
        EXPECT_EQ(boss->GetDrones().size(), c.drones) << c.prototype;
        for (const Boss04Drone* drone : boss->GetDrones()) {
            EXPECT_EQ(drone->GetFlyPathName(), c.paths ? "loop" : "");
            EXPECT_EQ(drone->GetCurrentFlyPath() != nullptr, c.paths);
        }
    }
}

TEST_F(Boss04s, EachStationBreaksOffItsFinAndTheLastKillsTheBossAndItsDrones)
{
    Boss04* boss = NewBoss();
    boss->NextState();
    boss->SpawnDrone();
    boss->SpawnDrone();
    // This list and the one of stations are copies. The boss empties its own lists when it dies,
    // and the checks below still need the objects.
    const tkx::Vector<Boss04Drone*> drones = boss->GetDrones();
    ASSERT_EQ(drones.size(), 2u);
    const tkx::Vector<Boss04Station*> stations = boss->GetStations();
    const char* const fins[] = {"FIN1", "FIN2", "FIN3"};
    for (int k = 0; k < 2; ++k) {
        // SetDestroyed() leaves the report in the event queue, and the boss acts on it in
        // Deliver(), so the fins are looked at after that.
        stations[size_t(k)]->SetDestroyed();
        Deliver();
        // After report k the fins up to k are gone and the later ones still hang: with k = 0, FIN1
        // is missing while FIN2 and FIN3 are there.
        for (int f = 0; f < 3; ++f)
            EXPECT_EQ(boss->FindPart(CStr(fins[f])) == nullptr, f <= k) << k << " " << fins[f];
        EXPECT_EQ(boss->GetBossState(), ai::BOSS04_FIGHTING);
    }
    stations[2]->SetDestroyed();
    Deliver();
    EXPECT_EQ(boss->FindPart(CStr("FIN3")), nullptr);
    EXPECT_EQ(boss->GetBossState(), ai::BOSS04_DEAD);
    EXPECT_TRUE(boss->IsDead());
    EXPECT_TRUE(boss->GetStations().empty());
    EXPECT_TRUE(boss->GetDrones().empty());
    // The dead boss lets go of its stations but leaves them alive, unlike its drones, which are
    // let go and then die.
    for (const Boss04Station* station : stations) {
        EXPECT_EQ(station->GetParentId(), ai::INVALID_ID);
        EXPECT_TRUE(station->IsAlive());
    }
    for (Boss04Drone* drone : drones) {
        ASSERT_EQ(drone->GetParentId(), ai::INVALID_ID);
        // The part goes first: its update brings the durability down to 0, and the drone's own
        // update after it ends the drone.
        drone->FindPart(CStr("MAIN"))->Update(kStep, 0);
        EXPECT_EQ(Durability(*drone, "MAIN"), 0.0f);
        drone->Update(kStep, 0);
        EXPECT_FALSE(drone->IsAlive());
    }
}

TEST_F(Boss04s, AReportFromAStationBeyondTheBindingsBreaksNothingOffButStillCounts)
{
    Boss04* boss = NewBoss("b4lonely");
    const tkx::Vector<Boss04Station*> stations = boss->GetStations();
    stations[0]->SetDestroyed();
    Deliver();
    EXPECT_EQ(boss->FindPart(CStr("FIN1")), nullptr);
    // A report doesn't wake the boss. It stays dormant, and the last report below takes it
    // straight from there to dead.
    EXPECT_EQ(boss->GetBossState(), ai::BOSS04_DORMANT);
    // Both reports arrive in one Deliver(). Death follows from the number of stations lost, so
    // FIN2 and FIN3 are still in place when the boss is dead.
    stations[1]->SetDestroyed();
    stations[2]->SetDestroyed();
    Deliver();
    for (const char* fin : {"FIN2", "FIN3"})
        EXPECT_NE(boss->FindPart(CStr(fin)), nullptr) << fin;
    EXPECT_EQ(boss->GetBossState(), ai::BOSS04_DEAD);
}

TEST_F(Boss04s, NextStateWakesKillsAndThenOnlyWarns)
{
    Boss04* boss = NewBoss();
    EXPECT_EQ(boss->GetBossState(), ai::BOSS04_DORMANT);
    boss->NextState();
    EXPECT_EQ(boss->GetBossState(), ai::BOSS04_FIGHTING);
    boss->NextState();
    EXPECT_EQ(boss->GetBossState(), ai::BOSS04_DEAD);
    // The mark limits the search to what the third call logs, so the warning can't come from an
    // earlier step.
    const size_t mark = testlog::Mark();
    boss->NextState();
    EXPECT_EQ(boss->GetBossState(), ai::BOSS04_DEAD);
    EXPECT_NE(testlog::Since(mark).find("Warning: setting DEAD state for Boss04 twice"), std::string::npos);
}

TEST_F(Boss04s, ABossReadFromAFileMakesItsStationsUnlessItIsDead)
{
    // State 0 is a boss still to be fought, which needs its three stations. State 2 is a dead one,
    // which must not get new stations on loading.
    for (const auto& [state, stations] : {std::pair{"0", 3u}, std::pair{"2", 0u}}) {
        auto document = test::NewDocument();
        auto element = test::NewHandle(*document, tkx::cmn::XML_ELEMENT, "Object");
        element->SetAttribute("Prototype", "b4boss");
        // The list is written in brackets with commas, and the space after a comma must not become
        // part of a name. The name "other" is kept although kLoop defines no such path.
        element->SetAttribute("PathNamesForDrones", "(loop, other)");
        auto runtime = test::NewHandle(*document, tkx::cmn::XML_ELEMENT, "Runtime");
        runtime->SetAttribute("Boss04State", state);
        element->AppendChild(runtime.get());
        auto* boss = dynamic_cast<Boss04*>(container->GetEntityByObjId(scene->LoadObject(document.get(), element.get())));
        // The cast gives null if the loaded object is of another class, and the test stops here
        // before using it.
        ASSERT_NE(boss, nullptr);
        EXPECT_EQ(boss->GetStations().size(), stations) << state;
        EXPECT_EQ(boss->GetPathNamesForDrones(), (tkx::Vector<CStr>{CStr("loop"), CStr("other")}));
    }
}

TEST_F(Boss04s, AStationFallsWhenBothItsPylonsAreBrokenAndReportsOnce)
{
    Boss04* boss = NewBoss();
    Boss04Station* station = boss->GetStations()[0];
    // The part's node where the part stands, as the scene's frame puts it.
    station->ReattachParts(false);
    const float whole = GroupHealth(*station, 1);
    ASSERT_GT(whole, 0.0f);
    // Neither water, however strong, nor a hit as small as 0.005 may wear a pylon, so the health
    // is compared exactly with its first value.
    station->TakeDamage(PylonHit(*station, -1.0f, ai::DT_WATER));
    station->TakeDamage(Damage("MAIN", 0.005f));
    EXPECT_EQ(GroupHealth(*station, 1), whole);
    station->TakeDamage(PylonHit(*station, -1.0f));
    // The hit of 1000 stops at 0 instead of running below it, and it leaves the other pylon whole.
    EXPECT_EQ(GroupHealth(*station, 1), 0.0f);
    EXPECT_EQ(GroupHealth(*station, 2), whole);
    EXPECT_EQ(Durability(*station, "MAIN"), 60.0f);
    // One frame with a single broken pylon shows that the station needs both to be gone before it
    // falls.
    Frames(1, kStep);
    EXPECT_FALSE(station->IsDestroyed());
    station->TakeDamage(PylonHit(*station, 1.0f));
    // This steps the objects without a Deliver(), so the report is still in the queue to be
    // counted.
    container->Update(kStep, 0, false);
    EXPECT_TRUE(station->IsDestroyed());
    EXPECT_EQ(EventsSent(ai::GE_BOSS04_STATION_DESTROYED), 1);
    // A further update and an explicit SetDestroyed() on a fallen station must not add a second
    // report, or the boss would count one station twice.
    container->Update(kStep, 0, false);
    station->SetDestroyed();
    EXPECT_EQ(EventsSent(ai::GE_BOSS04_STATION_DESTROYED), 1);
    Deliver();
    EXPECT_EQ(boss->FindPart(CStr("FIN1")), nullptr);
}

TEST_F(Boss04s, AStationPartWithoutCriticalGroupsFallsAtItsFirstFullStep)
{
    auto* station = New<Boss04Station>("b4bare");
    ai::VehiclePart* part = station->FindPart(CStr("MAIN"));
    // A step of 0.0009 s is too short for the part to act on, while exactly 0.001 s is enough, so
    // the bound itself belongs to the full steps.
    part->Update(0.0009f, 0);
    EXPECT_FALSE(station->IsDestroyed());
    part->Update(0.001f, 0);
    EXPECT_TRUE(station->IsDestroyed());
}

TEST_F(Boss04s, ABossFinKeepsItsDurabilityWhileLockedAndBreaksOffOnlyAtNothing)
{
    Boss04* boss = NewBoss();
    auto* fin = static_cast<ai::Boss04Part*>(boss->FindPart(CStr("FIN1")));
    // The change made while the fin is locked must be dropped, not put off: if it came through
    // later, the first "- 30" below would take the fin from 20 to nothing.
    fin->AddModifier("dur", "- 30");
    fin->Update(kStep, 0);
    EXPECT_EQ(fin->GetDurability().GetValue(), 50.0f);
    fin->SetDamageable(true);
    // The durability runs from 50 to 20, back to 50 and down to 30. None of these is 0, so the fin
    // stays on; the "- 30" after the loop reaches 0 and breaks it off.
    for (const char* change : {"- 30", "+ 30", "- 20"}) {
        fin->AddModifier("dur", change);
        fin->Update(kStep, 0);
        EXPECT_EQ(boss->FindPart(CStr("FIN1")), fin) << change;
    }
    fin->AddModifier("dur", "- 30");
    fin->Update(kStep, 0);
    EXPECT_EQ(boss->FindPart(CStr("FIN1")), nullptr);
    EXPECT_NE(boss->FindPart(CStr("FIN2")), nullptr);
}

TEST_F(Boss04s, ADroneAtItsPathsEndStartsItAgainFromWhereItIs)
{
    Boss04Drone* drone = NewDrone("b4drone", CVector(64.0f, 20.0f, 54.0f));
    drone->SetFlyPath(CStr("loop"));
    const CameraPath* first = drone->GetCurrentFlyPath();
    ASSERT_NE(first, nullptr);
    // The time is copied out now because the drone starts a path anew at the end. It is the length
    // divided by a speed of 10.
    const float fullTime = first->m_fullTime;
    EXPECT_NEAR(fullTime, first->m_fullLength / 10.0f, 1e-4f);
    // The flight's start is the point at index 1, not 0, and it is the drone's place when
    // SetFlyPath() was called.
    EXPECT_NEAR((first->m_points[1].coord - CVector(64.0f, 20.0f, 54.0f)).Length(), 0.0f, 1e-5f);
    int frames = 0;
    // Stops one step short of the end, so that the next update is the one that crosses it. The
    // limit of 1000 frames keeps a drone whose time stands still from hanging the test.
    while (drone->GetCurrentFlyTime() + kStep < fullTime && frames++ < 1000)
        drone->Update(kStep, 0);
    const CVector before = drone->GetPosition();
    drone->Update(kStep, 0);
    EXPECT_EQ(drone->GetCurrentFlyTime(), 0.0f);
    // The path is fetched again, since the new one starts at the drone's present place near (74,
    // 20, 64), not at the old start.
    EXPECT_NEAR((drone->GetCurrentFlyPath()->m_points[1].coord - drone->GetPosition()).Length(), 0.0f, 1e-5f);
    // The frame of the restart must still move the drone: at a speed of 10 a step covers about
    // 0.5.
    EXPECT_GT((drone->GetPosition() - before).Length(), 0.1f);
    EXPECT_NEAR((drone->GetPosition() - CVector(74.0f, 20.0f, 64.0f)).Length(), 0.0f, 1.0f);
}

TEST_F(Boss04s, ADroneUnderCustomControlStaysSilentButStillDies)
{
    PlayerAt(CVector(64.0f, 1.0f, 90.0f));
    Boss04Drone* drone = NewDrone("b4drone", CVector(64.0f, 20.0f, 54.0f));
    drone->SetFlyPath(CStr("loop"));
    drone->SetCustomControl(true);
    const CVector place = drone->GetPosition();
    const Quaternion turn = drone->GetRotation();
    // The player's vehicle stands where the hovering test has it, and there 20 frames are enough
    // for shots. Silence here therefore comes from the custom control.
    Frames(20, kStep);
    EXPECT_NEAR((drone->GetPosition() - place).Length(), 0.0f, 1e-5f);
    EXPECT_EQ(drone->GetRotation().w, turn.w);
    EXPECT_EQ(Shots(*drone), 0);
    drone->TakeDamage(Damage("MAIN", 100.0f));
    // Two frames give the part time to take the damage and the drone time to find itself
    // destroyed.
    Frames(2, kStep);
    EXPECT_FALSE(drone->IsAlive());
}

TEST_F(Boss04s, WaterWearsADroneDownWithoutStrikingItsModel)
{
    Boss04Drone* drone = NewDrone("b4pylonDrone", CVector(64.0f, 20.0f, 54.0f));
    drone->ReattachParts(false);
    ai::VehiclePart* main = drone->FindPart(CStr("MAIN"));
    const float whole = main->GetGroups()[1].health;
    ai::DamageInfo hit = Damage("MAIN", 5.0f, ai::DT_WATER);
    // The hit runs through a pylon just as PylonHit() does for a station, so the unchanged group
    // is due to the damage type and not to a miss.
    hit.hitPoint = drone->GetPosition() + CVector(-1.0f, 2.3f, 8.0f);
    hit.direction = hit.secondDirection = CVector(0.0f, 0.0f, -1.0f);
    drone->TakeDamage(hit);
    main->Update(kStep, 0);
    EXPECT_EQ(Durability(*drone, "MAIN"), 55.0f);
    EXPECT_EQ(main->GetGroups()[1].health, whole);
    // The same hit as piercing costs 5 of durability again, from 55 to 50, but now also takes 5
    // from the group it strikes.
    hit.damageType = ai::DT_PIERCING;
    drone->TakeDamage(hit);
    main->Update(kStep, 0);
    EXPECT_EQ(Durability(*drone, "MAIN"), 50.0f);
    EXPECT_EQ(main->GetGroups()[1].health, whole - 5.0f);

    const size_t mark = testlog::Mark();
    // An empty or unknown part name must end in a logged error, each with its own text.
    drone->TakeDamage(Damage("", 1.0f));
    drone->TakeDamage(Damage("WING", 1.0f));
    const std::string log = testlog::Since(mark);
    EXPECT_NE(log.find("Error: vehicle part with empty name damaged"), std::string::npos);
    EXPECT_NE(log.find("Error: unknown vehicle part damaged: 'WING'"), std::string::npos);
}

TEST_F(Boss04s, ADroneWithNoPathToFlyHoversTurnsFiresAndDies)
{
    struct Case {
        const char* prototype;
        const char* path;
    };
    PlayerAt(CVector(64.0f, 1.0f, 90.0f));
    // Three ways to be without a path: no name given, a name that no path has, and a prototype
    // that gets no path even from a good name.
    for (const Case c : {Case{"b4drone", ""}, Case{"b4drone", "nowhere"}, Case{"b4stillDrone", "loop"}}) {
        Boss04Drone* drone = NewDrone(c.prototype, CVector(64.0f, 20.0f, 54.0f));
        if (*c.path)
            drone->SetFlyPath(CStr(c.path));
        EXPECT_EQ(drone->GetCurrentFlyPath(), nullptr) << c.prototype << " " << c.path;
        Frames(20, kStep);
        EXPECT_NEAR((drone->GetPosition() - CVector(64.0f, 20.0f, 54.0f)).Length(), 0.0f, 0.01f) << c.path;
        const CVector facing = drone->GetDirection();
        const CVector wanted = (static_cast<ai::PhysicObj*>(flyingbossworld::PlayerVehicle())->GetPosition() - drone->GetPosition()).Normalized();
        // Both vectors have length 1, so the product is the cosine of the angle between them. More
        // than 0.99 means within about 8 degrees of the player.
        EXPECT_GT(facing.Dot(wanted), 0.99f) << c.prototype << " " << c.path;
        EXPECT_GT(Shots(*drone), 0) << c.prototype << " " << c.path;
        drone->TakeDamage(Damage("MAIN", 20.0f));
        Frames(2, kStep);
        EXPECT_FALSE(drone->IsAlive()) << c.prototype << " " << c.path;
    }
}

}  // namespace
}  // namespace boss04test
