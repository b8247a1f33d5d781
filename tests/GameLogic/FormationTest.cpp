// Formations: the slot table of the straight shape for one, three and five vehicles and its
// headings, a shape anchored at its first point, slots that do not exist, the speed that halves
// for a lagging vehicle and grows again up to twice the slowest cruising speed, the turn at the
// angular velocity, driving along a path, a sixth vehicle and the saved state.
#include "FormationWorldFixture.h"

#include "GameLogic/PathRequest.h"
#include "support/AssertRecorder.h"
#include "support/TestLog.h"
#include "support/XmlTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace formationtest {
namespace {

using namespace ai;

class Formations : public formationworld::FormationWorld {
protected:
    Formations() { LoadVehicles(formationworld::kFormations); }

    // A hauler at (x, z) with the cruising speed and its place in the formation.
    Vehicle* Member(Formation& formation, float x, float z, float cruising)
    {
        // The index is read before the vehicle is added, so the first member gets 0, the second 1
        // and so on; adding first would shift them all by one.
        Vehicle* vehicle = NewVehicle("hauler", CVector(x, 0.0f, z));
        vehicle->SetCruisingSpeed(cruising);
        vehicle->SetFormationIndex(formation.GetNumVehicles());
        formation.AddVehicle(vehicle);
        return vehicle;
    }
};

// The height is expected to be 0 in every use, so a position set at another height must come back
// flat.
void ExpectAt(const CVector& p, float x, float z, const char* what)
{
    EXPECT_NEAR(p.x, x, 1e-3f) << what;
    EXPECT_NEAR(p.y, 0.0f, 1e-3f) << what;
    EXPECT_NEAR(p.z, z, 1e-3f) << what;
}

TEST_F(Formations, SlotsAlongTheShapeTurnedToTheHeadingAndAnchored)
{
    struct Case {
        const char* prototype;
        CVector heading;
        int count;
        std::vector<CVector> slots;
    };
    // Neighbours stand 30 apart. With three vehicles the "line" shape is centred: 100 - 30, 100
    // and 100 + 30 along x. Heading along +x turns the row, so the slot that was at x - 30 moves
    // to z + 30 and the first vehicle stands at z 230. "lead" is anchored at its first point, so
    // slot 0 is the position itself and the others follow on one side.
    const Case cases[] = {
        {"line", {0, 0, 1}, 1, {{100, 0, 200}}},
        {"line", {0, 0, 1}, 3, {{70, 0, 200}, {100, 0, 200}, {130, 0, 200}}},
        {"line", {0, 0, 1}, 5, {{40, 0, 200}, {70, 0, 200}, {100, 0, 200}, {130, 0, 200}, {160, 0, 200}}},
        {"line", {1, 0, 0}, 3, {{100, 0, 230}, {100, 0, 200}, {100, 0, 170}}},
        {"lead", {0, 0, 1}, 3, {{100, 0, 200}, {130, 0, 200}, {160, 0, 200}}},
    };
    for (const Case& c : cases) {
        Formation* formation = NewFormation(c.prototype);
        ASSERT_NE(formation, nullptr);
        // The height of 7 is there to be ignored: the slots are expected at height 0.
        formation->SetPosition(CVector(100.0f, 7.0f, 200.0f));
        formation->SetDirection(c.heading);
        for (int i = 0; i < c.count; ++i) {
            CVector slot, heading;
            formation->GetSlotPosition(i, c.count, slot, heading);
            ExpectAt(slot, c.slots[size_t(i)].x, c.slots[size_t(i)].z, c.prototype);
            EXPECT_EQ(heading.x, c.heading.x);
        }
    }
}

TEST_F(Formations, AnIndexWithoutASlotGivesThePosition)
{
    struct Case {
        const char* prototype;
        int index;
        int count;
    };
    // "line" is asked just outside its range of 0 to 2. "dot" has no slot for either of two
    // vehicles, even though both indices are below the count.
    for (const Case& c : {Case{"dot", 0, 2}, Case{"dot", 1, 2}, Case{"line", -1, 3}, Case{"line", 3, 3}}) {
        Formation* formation = NewFormation(c.prototype);
        formation->SetPosition(CVector(5.0f, 0.0f, 6.0f));
        formation->SetDirection(CVector(1.0f, 0.0f, 0.0f));
        // Preset to a point that is not expected, so the check fails if the call leaves the slot
        // unwritten.
        CVector slot(-1, -1, -1), heading;
        formation->GetSlotPosition(c.index, c.count, slot, heading);
        ExpectAt(slot, 5.0f, 6.0f, c.prototype);
        ExpectAt(heading, 1.0f, 0.0f, c.prototype);
    }
}

TEST_F(Formations, ALaggingVehicleHalvesTheSpeedDownToOneAndItGrowsBackToTwiceTheSlowest)
{
    Formation* formation = NewFormation("line");
    formation->SetDistBetweenVehicles(30.0f);
    // With a spacing of 30, this vehicle is 40 behind along the heading and counts as lagging; at
    // 29 behind, further down, it no longer does.
    Vehicle* lagging = Member(*formation, 0.0f, -40.0f, 10.0f);
    const CVector ahead(0.0f, 0.0f, 1.0f);
    std::vector<float> speeds;
    for (int i = 0; i < 8; ++i) {
        formation->AdjustSpeed(ahead);
        speeds.push_back(formation->GetLinearVelocity());
    }
    // Each call halves the speed, so the first 50 comes from a speed of 100. Half of 1.5625 would
    // be about 0.78, which the lower limit raises to 1.
    EXPECT_EQ(speeds, (std::vector<float>{50.0f, 25.0f, 12.5f, 6.25f, 3.125f, 1.5625f, 1.0f, 1.0f}));

    lagging->SetPosition(CVector(0.0f, 0.0f, -29.0f));
    Member(*formation, 30.0f, 0.0f, 12.0f);
    formation->AdjustSpeed(ahead);
    // With nobody lagging, one call takes the speed from 1 to 1.2. At a fifth more per call it
    // passes 20 after some 16 further calls, so the 30 below are enough to reach the limit.
    EXPECT_FLOAT_EQ(formation->GetLinearVelocity(), 1.2f);
    for (int i = 0; i < 30; ++i)
        formation->AdjustSpeed(ahead);
    EXPECT_FLOAT_EQ(formation->GetLinearVelocity(), 20.0f) << "twice the slowest cruising speed";

    // The formation itself is not told of the removal. The slowest remaining cruising speed is 12,
    // so the limit becomes 24 and cuts the 100 set next in a single call.
    lagging->Remove();
    formation->SetLinearVelocity(100.0f);
    formation->AdjustSpeed(ahead);
    EXPECT_FLOAT_EQ(formation->GetLinearVelocity(), 24.0f) << "a removed vehicle no longer counts";
}

TEST_F(Formations, AQuarterTurnTakesAboutPiSecondsAndAnOvershootEndsOnTheTarget)
{
    Formation* formation = NewFormation("line");
    const CVector right(1.0f, 0.0f, 0.0f);
    float seconds = 0.0f;
    // The limit of 10 seconds makes a formation that does not turn fail the test instead of
    // looping forever.
    while (formation->GetDirection().z > 0.0f && seconds < 10.0f) {
        formation->TurnTowards(0.01f, right);
        seconds += 0.01f;
    }
    // A quarter turn is pi/2 radians, which at half a radian per second takes pi seconds. The
    // tolerance leaves room for the steps of 0.01.
    EXPECT_NEAR(seconds, std::numbers::pi_v<float>, 0.02f);
    ExpectAt(formation->GetDirection(), 1.0f, 0.0f, "the last step lands on the target direction");

    formation->SetDirection(CVector(0.0f, 0.0f, 1.0f));
    formation->TurnTowards(0.1f, right);
    EXPECT_NEAR(formation->GetDirection().x, std::sin(0.05f), 1e-5f) << "turns the positive way, +z towards +x";
    // Four seconds allow 2 radians, while the target is only about 1.62 away the short way round
    // (0.05 back to +z and pi/2 on to -x), so the turn has to stop at the target.
    formation->TurnTowards(4.0f, CVector(-1.0f, 0.0f, 0.0f));
    ExpectAt(formation->GetDirection(), -1.0f, 0.0f, "an overshooting turn");
}

TEST_F(Formations, PassingAPathPointPutsTheFormationOnItAndAimsAtTheNext)
{
    const PathRequest path(tkx::Vector<PathPoint>{{0.0f, 0.0f}, {0.0f, 10.0f}, {10.0f, 10.0f}});
    const PathRequest single(tkx::Vector<PathPoint>{{3.0f, 3.0f}});
    Formation* formation = NewFormation("line");
    // A path of one point has no leg to drive, so even a restart leaves the index at -1.
    formation->SetPath(&single, true);
    EXPECT_EQ(formation->GetNumPathPoint(), -1);
    // No restart is asked for, yet the drive begins at index 1, because the index was -1 and there
    // was no progress to keep. The index names the point being driven to, not the last one passed.
    formation->SetPath(&path, false);
    EXPECT_EQ(formation->GetNumPathPoint(), 1);
    EXPECT_TRUE(formation->IsMovingAlongPath());

    formation->SetLinearVelocity(6.0f);
    formation->Update(1.0f, 0);
    ExpectAt(formation->GetPosition(), 0.0f, 6.0f, "on the way");
    // Another 6 units would reach z 12, beyond the point at 10. The formation is put on the point
    // and the 2 left over are not carried into the next leg.
    formation->Update(1.0f, 0);
    ExpectAt(formation->GetPosition(), 0.0f, 10.0f, "onto the point passed");
    EXPECT_EQ(formation->GetNumPathPoint(), 2);
    formation->SetPath(&path, false);
    EXPECT_EQ(formation->GetNumPathPoint(), 2) << "attached again without restart it goes on";
    formation->Update(1.0f, 0);
    EXPECT_GT(formation->GetPosition().x, 5.0f) << "towards the next point";
    formation->Update(1.0f, 0);
    // Index 3 equals the number of points, which marks the path as finished; further updates leave
    // the formation where it is.
    EXPECT_EQ(formation->GetNumPathPoint(), 3);
    EXPECT_FALSE(formation->IsMovingAlongPath());
    const CVector end = formation->GetPosition();
    formation->Update(1.0f, 0);
    ExpectAt(formation->GetPosition(), end.x, end.z, "stands at the end");
    formation->SetPath(nullptr, false);
    EXPECT_EQ(formation->GetNumPathPoint(), -1);
}

TEST_F(Formations, ASixthVehicleIsLoggedAssertedAndAddedAnyway)
{
    testlog::Open();
    Formation* formation = NewFormation("line");
    for (int i = 0; i < 5; ++i)
        Member(*formation, float(i), 0.0f, 10.0f);
    // The mark and the recorder come after the first five vehicles, so what they hold was caused
    // by the sixth alone.
    const size_t mark = testlog::Mark();
    test::AssertRecorder asserts;
    Member(*formation, 9.0f, 0.0f, 10.0f);
    EXPECT_EQ(asserts.texts(), std::vector<std::string>{"!\"Critical error, see log\""});
    EXPECT_NE(testlog::Since(mark).find("Error: maximum vehicles count exceeded: 5 for "), std::string::npos);
    EXPECT_EQ(formation->GetNumVehicles(), 6);
}

TEST_F(Formations, TheSavedStateReadsBack)
{
    Formation* formation = NewFormation("line");
    formation->SetDistBetweenVehicles(12.5f);
    formation->SetPosition(CVector(1.0f, 9.0f, 2.0f));
    formation->SetDirection(CVector(0.6f, 0.0f, 0.8f));
    formation->SetLinearVelocity(7.0f);
    formation->SetAngularVelocity(0.25f);
    const PathRequest path(tkx::Vector<PathPoint>{{0.0f, 0.0f}, {0.0f, 10.0f}, {10.0f, 10.0f}});
    formation->SetPath(&path, true);
    // Two seconds at speed 7 allow 14 units, more than the way to the second point, so the saved
    // state is in the middle of the path: on (0, 10) with index 2.
    formation->Update(2.0f, 0);
    auto document = test::NewDocument();
    auto element = test::NewHandle(*document, tkx::cmn::XML_ELEMENT, "Object");
    formation->SaveToXml(document.get(), element.get());
    EXPECT_STREQ(element->GetAttribute("Pos"), "0.000 0.000 10.000");
    EXPECT_STREQ(element->GetAttribute("NumPathPoint"), "2");

    Formation* loaded = NewFormation("line");
    loaded->LoadFromXml(document.get(), element.get());
    // The path is attached again after loading, without restart, so that the index read from the
    // XML survives; a restart would lose the progress.
    loaded->SetPath(&path, false);
    EXPECT_EQ(loaded->GetNumPathPoint(), 2);
    EXPECT_FLOAT_EQ(loaded->GetDistBetweenVehicles(), 12.5f);
    ExpectAt(loaded->GetPosition(), 0.0f, 10.0f, "loaded");
    EXPECT_FLOAT_EQ(loaded->GetLinearVelocity(), formation->GetLinearVelocity());
    EXPECT_FLOAT_EQ(loaded->GetAngularVelocity(), 0.25f);
    // The direction is written with three decimals, so it can come back only to about that
    // precision.
    EXPECT_NEAR(loaded->GetDirection().x, formation->GetDirection().x, 1e-3f) << "three decimals";
}

}  // namespace
}  // namespace formationtest
