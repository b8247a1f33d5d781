// Vehicle network passes: the snapshot at a time found and blended (the first, the two around it
// and the one before), the records the pass drops, turrets blended through ±pi, shells and guns
// swapped only for prototypes of the slot's list, the first six wheels, the local player's vehicle
// left alone, the server's three seconds of its own snapshots and the received queue's cap, on a
// clock that wraps; the debug view's crosses at the received snapshots.
#include "GunWorldFixture.h"
#include "LevelGameLogic.h"

#include "GameLogic/DebugDraw.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Net/NetVehicleSync.h"
#include "GameLogic/RealTime.h"
#include "support/AssertRecorder.h"
#include "support/CVarOverride.h"
#include "support/LogCapture.h"
#include "support/game/RecordingNetwork.h"

#include <gmock/gmock.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace vehiclenetupdatetest {
namespace {

using ai::Vehicle;
using ai::VehicleNetState;

// Returned by reference, so a test can assign the player. The service installed by the fixture
// asks here at each call and sees the change at once; null means no local player.
ai::Obj*& LocalPlayer()
{
    static ai::Obj* player = nullptr;
    return player;
}

// The time in milliseconds that the game's clock reads. It stands still until Now sets it, and it
// wraps at 32 bits like the real one.
uint32_t g_now = 0;

uint32_t TestClock()
{
    return g_now;
}

// Sets up a vehicle with gun slots, a multiplayer type that lists the guns for them, and a clock
// set by hand. All of this but the vehicle is global state, so the destructor undoes it.
class NetUpdate : public gunworld::GunWorld {
protected:
    NetUpdate()
    {
        // testMG and otherMG are two interchangeable small guns, bigGun belongs to another slot,
        // and eightWheeler has more wheels than a snapshot carries.
        LoadGuns(std::string("<Item Class='TestLauncher' Name='testMG' ModelFile='hauler_cannon' Mass='10' ChargeSize='6' "
                 "  ResourceType='SMALL_GUN'/>"
                 "<Item Class='TestLauncher' Name='otherMG' ModelFile='hauler_cannon' Mass='10' ChargeSize='6' "
                 "  ResourceType='SMALL_GUN'/>"
                 "<Item Class='TestLauncher' Name='bigGun' ModelFile='hauler_cannon' Mass='10' ResourceType='BIG_GUN'/>") +
                 "<Item Class='Cabin' Name='gunCabin' ResourceType='CABIN' ModelFile='hauler_cabin' Mass='25' "
                 "  LoadPoints='LP_GUN01, LP_GUN02'/>" +
                 vehicleworld::VehicleItem("netHauler", vehicleworld::kHaulerEngine,
                                           "<Part id='CHASSIS' Prototype='chassis'/><Part id='CABIN' Prototype='gunCabin'/>"
                                           "<Part id='BASKET' Prototype='basket'/>",
                                           4, gunworld::kCabinGunSlots) +
                 vehicleworld::VehicleItem("eightWheeler", vehicleworld::kHaulerEngine, vehicleworld::kHaulerParts, 8));
        ai::MultiplayerType type;
        type.m_name = "Deathmatch";
        // The position in this list is the index that goes over the network: testMG 0, otherMG 1.
        // gadgetBox is listed although it makes no vehicle part, so that a prototype can pass the
        // list and still be refused.
        type.m_baseGunsPrototypes = {CStr("testMG"), CStr("otherMG"), CStr("gadgetBox")};
        type.m_auxGunsPrototypes = {CStr("bigGun")};
        type.m_baseSlotName = "CABIN_SMALL_GUN";
        type.m_auxSlotName = "CABIN_BIG_GUN";
        ai::g_GlobalProperties.m_multiplayerTypes = {type};
        ai::GetLiveWorldServices().localPlayer = [] { return LocalPlayer(); };
        ai::SetRealTimeClock(&TestClock);
        // Made last, since its prototype has to be loaded first.
        vehicle = NewVehicle("netHauler", CVector(64.0f, 5.0f, 64.0f));
    }
    ~NetUpdate() override
    {
        ai::g_GlobalProperties.m_multiplayerTypes.clear();
        ai::GetLiveWorldServices().localPlayer = nullptr;
        LocalPlayer() = nullptr;
        // Null takes the test's clock out again, as it did the local player's service above.
        ai::SetRealTimeClock(nullptr);
    }
    static void Now(uint32_t milliseconds) { g_now = milliseconds; }
    // A snapshot at the time, at x = 10 x (the record's number + 1) on a line along +x.
    static VehicleNetState At(uint32_t time, int number)
    {
        VehicleNetState state;
        // The time is stored signed, so 0xFFFFFF9C becomes -100. Times have to be compared by
        // their difference, not by their size.
        state.time = int32_t(time);
        state.position = CVector(10.0f * float(number + 1), 5.0f, 64.0f);
        return state;
    }
    int Id(const char* prototype) { return prototypes.GetPrototypeIdByName(prototype); }
    std::vector<int32_t> Times(const ai::VehicleNetStates& states)
    {
        std::vector<int32_t> times;
        for (const VehicleNetState& state : states)
            times.push_back(state.time);
        return times;
    }

    Vehicle* vehicle = nullptr;
    // Constructed before the fixture's body runs, so it holds the lines since the loading and
    // gathers them over all the cases of a test.
    test::LogCapture log;
};

TEST_F(NetUpdate, TheVehicleIsPlacedFromTheSnapshotsAroundTheTime)
{
    struct Case {
        const char* name;
        std::vector<uint32_t> times;
        uint32_t t;
        float x;  // 0: not moved
        // The number of records at the front that are no longer needed. The pass on the client
        // drops that many.
        uint32_t result;
    };
    // At 250 the records 20 and 30 lie around the time and 10 before them. A straight blend gives
    // 25; the expected value agrees with a Catmull-Rom curve that uses the newest record twice:
    // (-10 + 9 x 20 + 9 x 30 - 30) / 16 = 25.625. At 350 the same sum over 20, 30 and 40 gives
    // 35.625, and the record at 100 is free to go.
    const Case cases[] = {
        {"one record after t", {100}, 50, 10.0f, 0},
        {"one record at t", {100}, 100, 10.0f, 0},
        {"t before the first of several", {100, 200, 300}, 50, 10.0f, 0},
        {"every record older", {100, 200}, 500, 0.0f, 0},
        {"t between the second and third", {100, 200, 300}, 250, 25.625f, 0},
        {"t between the third and fourth", {100, 200, 300, 400}, 350, 35.625f, 1},
        {"times across the wrap", {0xFFFFFF9Cu, 0, 100}, 50, 25.625f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One vehicle serves all the cases, so the queue and the position are reset; otherwise
        // "not moved" could not be told from the case before.
        vehicle->ClearServerStates();
        vehicle->SetPosition(CVector(64.0f, 5.0f, 64.0f));
        for (size_t i = 0; i < c.times.size(); ++i)
            vehicle->AddServerState(At(c.times[i], int(i)));
        EXPECT_EQ(vehicle->InterpolateNetState(c.t, false), c.result);
        // When all the records are older than the time, the vehicle keeps its place: nothing is
        // extrapolated.
        EXPECT_NEAR(vehicle->GetPosition().x, c.x == 0.0f ? 64.0f : c.x, 1e-4f);
        // The interpolation reports what can go but leaves the queue as it is.
        EXPECT_EQ(vehicle->GetServerStates().size(), c.times.size());
    }
}

// The client pass replays latency behind the server's clock and drops what it no longer needs.
TEST_F(NetUpdate, TheClientPassDropsTheRecordsBeforeTheOneItStillNeeds)
{
    test::CVarOverride latency(CVAR(net_vehicleInterpolationLatency), "100");
    for (uint32_t time : {100u, 200u, 300u, 400u})
        vehicle->AddServerState(At(time, int(time / 100 - 1)));
    // 450 less the latency of 100 replays the time 350, between the third and the fourth record.
    Now(450);
    vehicle->UpdateOnClient(0.04f);
    EXPECT_NEAR(vehicle->GetPosition().x, 35.625f, 1e-4f);
    // The record at 200 stays, although it is older than the pair around 350, because the curve
    // still needs the one before them.
    EXPECT_EQ(Times(vehicle->GetServerStates()), (std::vector<int32_t>{200, 300, 400}));
}

// A base class rather than a member: bases are constructed in the order they are listed, so the
// network is there before the level logic and the vehicle's fixture, and goes after them.
struct ClientNetwork {
    test::RecordingNetworkClass network;
};

// A client whose clock runs behind its server's by the offset its handshake measured.
class ClientPass : protected ClientNetwork, protected levelgamelogic::LevelGameLogic, public NetUpdate {
protected:
    ClientPass() { test::Network().clockOffset = 300; }
    // The recording network's state is shared, so the offset is cleared for the next test.
    ~ClientPass() override { test::Network() = {}; }
};

TEST_F(ClientPass, TheSnapshotsAreReplayedOnTheServersClock)
{
    test::CVarOverride latency(CVAR(net_vehicleInterpolationLatency), "100");
    for (uint32_t time : {100u, 200u, 300u, 400u})
        vehicle->AddServerState(At(time, int(time / 100 - 1)));
    // 150 on the client's clock is 450 on the server's with the offset of 300. Less the latency
    // this is 350 again, so the results equal those of the test above.
    Now(150);
    vehicle->UpdateOnClient(0.04f);
    EXPECT_NEAR(vehicle->GetPosition().x, 35.625f, 1e-4f);
    EXPECT_EQ(Times(vehicle->GetServerStates()), (std::vector<int32_t>{200, 300, 400}));
}

TEST_F(NetUpdate, TurretsBlendTheShortWayAndShellsAndChargeFollow)
{
    gunworld::Launcher* gun = NewGun("testMG");
    vehicle->SetPart(CStr("CABIN_SMALL_GUN"), gun, false);
    VehicleNetState a = At(100, 0), b = At(200, 1);
    // Both snapshots name the gun that is already mounted, so it is kept as the same object and
    // takes the new values.
    a.guns[0] = {Id("testMG"), 2, 5};
    b.guns[0] = {Id("testMG"), 1, 2};
    // From 3.0 to -3.0 the short way leads through pi and is about 0.28 long. Halfway lies pi
    // itself; a plain average would turn the turret to 0.
    a.gunAngles[0] = {3.0f, 0.0f};
    b.gunAngles[0] = {-3.0f, 0.0f};
    vehicle->AddServerState(a);
    vehicle->AddServerState(b);
    vehicle->InterpolateNetState(150, false);
    ASSERT_EQ(vehicle->GetPartByName(CStr("CABIN_SMALL_GUN")), gun);
    float yaw = 0.0f, pitch = 0.0f;
    gun->GetAngles(yaw, pitch);
    // The middle may come out as pi or -pi, which are the same direction, so the sign is ignored.
    EXPECT_NEAR(std::fabs(yaw), std::numbers::pi_v<float>, 1e-4f);
    // Halfway between 5 and 2 is 3.5, which comes out as 3 shells. The charge state is not blended
    // but taken from the earlier snapshot.
    EXPECT_EQ(gun->GetShellsInCurrentCharge(), 3u);
    EXPECT_EQ(gun->GetChargeState(), 2);
}

// A snapshot's gun of another prototype of the slot's list replaces the gun, -1 takes it off;
// a prototype outside the list, or one that makes no vehicle part, changes nothing.
TEST_F(NetUpdate, OnlyAGunOfTheSlotsListTakesTheSlot)
{
    struct Case {
        // Null stands for the prototype id -1, no gun.
        const char* named;
        const char* holds;  // "" empty
        const char* error;
    };
    const Case cases[] = {
        {"otherMG", "otherMG", nullptr},
        {nullptr, "", nullptr},
        {"bigGun", "testMG", "is not of the multiplayer list of slot CABIN_SMALL_GUN"},
        {"gadgetBox", "testMG", "makes no vehicle part"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named ? c.named : "-1");
        gunworld::Launcher* gun = NewGun("testMG");
        vehicle->SetPart(CStr("CABIN_SMALL_GUN"), gun, false);
        // Whatever the new gun displaced from the slot goes now, so the count below starts from
        // settled contents.
        container->DeleteMarkedObjects();
        const int count = container->GetCount();
        VehicleNetState state = At(100, 0);
        state.guns[0].prototypeId = c.named ? Id(c.named) : -1;
        // The aux slot is empty in this test, and -1 leaves it so.
        state.guns[1].prototypeId = -1;
        vehicle->ClearServerStates();
        vehicle->AddServerState(state);
        vehicle->InterpolateNetState(100, false);
        const ai::VehiclePart* part = vehicle->GetPartByName(CStr("CABIN_SMALL_GUN"));
        EXPECT_EQ(part ? std::string(part->GetPrototypeInfo()->GetName().c_str()) : "", c.holds);
        // The old gun is marked exactly when it no longer sits in the slot. Its flags are read
        // before the deletion below, while the pointer is still good.
        EXPECT_EQ((gun->GetFlags() & ai::OF_REMOVED) != 0, part != gun);
        container->DeleteMarkedObjects();
        // A swap takes one object and brings one, and a refusal changes nothing, so the count
        // stays the same. When the gun is taken off, it falls by one.
        EXPECT_EQ(container->GetCount(), count - (part ? 0 : 1));
        if (c.error) {
            // The log is not emptied between the cases, so the text is looked for among all its
            // lines.
            EXPECT_THAT(log.texts(), testing::Contains(testing::HasSubstr(c.error)));
        }
    }
}

TEST_F(NetUpdate, OnlyTheFirstSixWheelsTravel)
{
    Vehicle* eight = NewVehicle("eightWheeler", CVector(30.0f, 5.0f, 30.0f));
    ASSERT_EQ(eight->GetNumWheels(), 8);
    const CVector farWheel = eight->GetWheel(7)->GetPosition();
    VehicleNetState state = At(100, 0);
    // The snapshot holds the vehicle's present place, so the eighth wheel stays put unless its own
    // travel is touched.
    state.position = eight->GetPosition();
    for (float& travel : state.wheelTravel)
        travel = 0.1f;
    eight->AddServerState(state);
    eight->InterpolateNetState(100, false);
    for (int k = 0; k < 6; ++k) {
        const ai::Wheel* wheel = eight->GetWheel(k);
        // The wheel's offset is turned back into the vehicle's axes, where its height over the
        // rest offset is the travel.
        const float y = eight->GetRotation().GetInverse().Rotate(wheel->GetPosition() - eight->GetPosition()).y;
        EXPECT_NEAR(y, wheel->GetRestOffset().y + 0.1f, 1e-4f) << k;
    }
    EXPECT_NEAR((eight->GetWheel(7)->GetPosition() - farWheel).Length(), 0.0f, 1e-4f);

    // The way back: recording measures the travel that the snapshot has just set, up to the sixth
    // wheel.
    eight->RecordNetState();
    const VehicleNetState& recorded = eight->GetServerLastStates().back();
    EXPECT_NEAR(recorded.wheelTravel[0], 0.1f, 1e-4f);
    EXPECT_NEAR(recorded.wheelTravel[5], 0.1f, 1e-4f);
}

TEST_F(NetUpdate, ARecordedSnapshotHoldsThePoseAndTheGunsOfTheSlots)
{
    gunworld::Launcher* gun = NewGun("testMG");
    vehicle->SetPart(CStr("CABIN_SMALL_GUN"), gun, false);
    gun->SetAngles(0.5f, 0.0f);
    Now(1234);
    vehicle->RecordNetState();
    const VehicleNetState& state = vehicle->GetServerLastStates().back();
    EXPECT_EQ(state.time, 1234);
    EXPECT_NEAR((state.position - vehicle->GetPosition()).Length(), 0.0f, 1e-5f);
    EXPECT_EQ(state.guns[0].prototypeId, Id("testMG"));
    EXPECT_NEAR(state.gunAngles[0].yaw, 0.5f, 1e-4f);
    // The aux slot holds no gun and the type gives the third slot no name; both are recorded as
    // -1.
    EXPECT_EQ(state.guns[1].prototypeId, -1);
    EXPECT_EQ(state.guns[2].prototypeId, -1);
    EXPECT_NEAR(state.linearVelocity.Length(), 0.0f, 1e-9f);
}

// The host's own vehicle is recorded but never moved.
TEST_F(NetUpdate, TheLocalPlayersVehicleIsRecordedButNeverMoved)
{
    // Any object can be the local player. The vehicle counts as the player's own through its
    // parent, so a crate will do.
    LocalPlayer() = NewCrate(CVector(10.0f, 5.0f, 10.0f));
    vehicle->SetParent(LocalPlayer()->GetId(), false);
    const CVector standing = vehicle->GetPosition();
    vehicle->AddServerState(At(100, 0));
    Now(150);
    vehicle->UpdateOnClient(0.04f);
    vehicle->UpdateOnServer(0.04f);
    EXPECT_NEAR((vehicle->GetPosition() - standing).Length(), 0.0f, 1e-5f);
    // The pass on the server still records the vehicle, since the other machines need its place.
    EXPECT_EQ(vehicle->GetServerLastStates().size(), 1u);
    // The received snapshot has been neither applied nor dropped.
    EXPECT_EQ(vehicle->GetServerStates().size(), 1u);
}

// At most one own record goes a pass, and the kept span stays near three seconds, across the wrap.
TEST_F(NetUpdate, TheServerKeepsThreeSecondsOfItsOwnSnapshots)
{
    for (uint32_t time : {0u, 100u, 200u}) {
        Now(time);
        vehicle->UpdateOnServer(0.1f);
    }
    // A jump of almost ten seconds makes all three records too old, but the pass drops just the
    // one at 0.
    Now(10000);
    vehicle->UpdateOnServer(0.1f);
    EXPECT_EQ(Times(vehicle->GetServerLastStates()), (std::vector<int32_t>{100, 200, 10000}));

    // A new vehicle starts with an empty queue, so the records from the jump do not disturb the
    // count.
    vehicle->Remove();
    vehicle = NewVehicle("netHauler", CVector(64.0f, 5.0f, 64.0f));
    // 4096 ms before the wrap. With 100 ms a pass, the clock passes zero at the 42nd of the 60
    // passes.
    const uint32_t start = 0xFFFFF000u;
    size_t most = 0;
    for (uint32_t pass = 0; pass < 60; ++pass) {
        Now(start + pass * 100);
        vehicle->UpdateOnServer(0.1f);
        most = std::max(most, vehicle->GetServerLastStates().size());
    }
    // 31 records have 30 gaps of 100 ms between them, exactly three seconds.
    EXPECT_EQ(most, 31u);
    const ai::VehicleNetStates& own = vehicle->GetServerLastStates();
    // Unsigned subtraction gives the right span across the wrap: here the oldest record lies
    // before it and the newest after it.
    EXPECT_EQ(uint32_t(own.back().time) - uint32_t(own.front().time), 3000u);
}

// A peer's clock that runs ahead cannot grow the received queue without end.
TEST_F(NetUpdate, TheReceivedQueueKeepsABoundedSpanAndCount)
{
    // A thousand records one millisecond apart span less than a second, so it is the limit on
    // their count that acts. The oldest go and the newest stays.
    for (uint32_t i = 0; i < 1000; ++i)
        vehicle->AddServerState(At(100000 + i, 0));
    EXPECT_EQ(vehicle->GetServerStates().size(), Vehicle::kMaxServerStates);
    EXPECT_EQ(vehicle->GetServerStates().back().time, 100999);
    vehicle->ClearServerStates();
    EXPECT_TRUE(vehicle->GetServerStates().empty());
    // Now the records are few but span ten seconds, and the limit on the span acts: 10000 - 3000 =
    // 7000 is the oldest kept.
    for (uint32_t time = 0; time <= 10000; time += 100)
        vehicle->AddServerState(At(time, 0));
    EXPECT_EQ(vehicle->GetServerStates().front().time, 7000);
    vehicle->ClearServerStates();
    // Clearing a queue that is already empty is allowed.
    vehicle->ClearServerStates();
    EXPECT_TRUE(vehicle->GetServerStates().empty());
}

// Records the lines; nothing is on screen.
class LineCanvas : public ai::IDebugCanvas {
public:
    void DrawLine(const CVector& a, const CVector& b, uint32_t colour) override { lines.push_back({a, b, colour}); }
    // A negative depth puts the point behind the viewer, so texts tied to world points have no
    // place on the screen.
    CVector WorldToScreen(const CVector&) override { return CVector(0.0f, 0.0f, -1.0f); }
    void SetOverlayTextStates() override {}
    void RestoreOverlayTextStates() override {}
    void SelectFont(const char*, float, int) override {}
    void PrintText(float, float, uint32_t, const CStr&) override {}

    struct Line {
        CVector a, b;
        uint32_t colour;
    };
    std::vector<Line> lines;
};

TEST_F(NetUpdate, TheDebugViewMarksTheReceivedSnapshots)
{
    LineCanvas canvas;
    // The services hold a plain pointer to the local canvas, so they are reset right after the
    // drawing, before the canvas goes out of scope.
    ai::GetDebugDrawServices() = {&canvas, nullptr};
    vehicle->AddServerState(At(100, 0));
    vehicle->AddServerState(At(200, 2));
    vehicle->DrawDebugInfo();
    ai::GetDebugDrawServices() = ai::DebugDrawServices();
    std::vector<CVector> centres;
    // The debug view draws other lines too; the colour picks out those of the received snapshots.
    for (const LineCanvas::Line& line : canvas.lines)
        if (line.colour == 0xFFFF8000u)
            centres.push_back((line.a + line.b) * 0.5f);
    ASSERT_EQ(centres.size(), 6u);
    for (size_t i = 0; i < centres.size(); ++i) {
        const CVector expected = i < 3 ? CVector(10.0f, 5.0f, 64.0f) : CVector(30.0f, 5.0f, 64.0f);
        EXPECT_NEAR((centres[i] - expected).Length(), 0.0f, 1e-5f) << i;
    }
}

// The vehicle's update as a sender gathers it, with the type's gun lists.
class NetUpdateRecord : public NetUpdate {
protected:
    NetUpdateRecord()
    {
        // Gives the vehicle the server id by which an update names it.
        container->AddServerObject(vehicle, ai::INVALID_ID);
        // Ties the slots' prototypes to their indices in the type's lists. Sender and receiver
        // have to use the same table for an index to mean the same gun.
        guns = tkx::MakeNetGunSlotPrototypes(Type(), prototypes);
    }
    static const ai::MultiplayerType& Type() { return *ai::g_GlobalProperties.GetCurrentMultiplayerType(); }
    // The caller may pass an update already filled, which shows what FillVehicleUpdate writes and
    // what it leaves alone.
    tkx::NetPacketUpdateVehicle Fill(tkx::NetPacketUpdateVehicle update = {})
    {
        tkx::FillVehicleUpdate(*vehicle, 4321, Type(), guns, update);
        return update;
    }

    tkx::NetGunSlotPrototypes guns;
};

TEST_F(NetUpdateRecord, VelocitiesAbove100AreZeroedOnTheVehicleBeforeTheyAreSent)
{
    // Each velocity is judged by itself, so one can be zeroed while the other stays. Exactly 100
    // is still allowed.
    const struct {
        float linear, angular;
        bool linearKept, angularKept;
    } cases[] = {{150.0f, 2.0f, false, true}, {50.0f, 101.0f, true, false}, {100.0f, 0.0f, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.linear);
        vehicle->SetLinearVelocity(CVector(c.linear, 0.0f, 0.0f));
        // Names the base class's method to set the velocity directly, without any override of the
        // vehicle.
        vehicle->ai::PhysicObj::SetAngularVelocity(CVector(0.0f, c.angular, 0.0f));
        const tkx::NetPacketUpdateVehicle update = Fill();
        // Gathering the update changes the vehicle: a velocity over the limit is gone from the
        // body too, not just from the packet.
        EXPECT_NEAR(vehicle->GetLinearVelocity().Length(), c.linearKept ? c.linear : 0.0f, 1e-3f);
        EXPECT_NEAR(vehicle->GetAngularVelocity().Length(), c.angularKept ? c.angular : 0.0f, 1e-3f);
        EXPECT_NEAR(update.linearVelocity.ToVector().Length(), c.linearKept ? c.linear : 0.0f, 1e-2f);
        EXPECT_NEAR(update.angularVelocity.ToVector().Length(), c.angularKept ? c.angular : 0.0f, 1e-2f);
    }
}

TEST_F(NetUpdateRecord, TheUpdateHoldsThePoseGearAimAndTheGunsOfTheSlots)
{
    gunworld::Launcher* gun = NewGun("otherMG");
    vehicle->SetPart(CStr("CABIN_SMALL_GUN"), gun, false);
    gun->SetAngles(0.5f, -0.2f);
    gun->SetShellsInCurrentCharge(4);
    vehicle->SetCurrentGear(3);
    // Filled with recognisable values, so that a field the gathering does not write can be told by
    // what it still holds.
    tkx::NetPacketUpdateVehicle before;
    before.teleporting = true;
    before.gunAngles[2] = 0x1234;
    before.guns[1] = {0, 1, 9};
    before.wheelOffsets = {1, 2, 3, 4, 5, 6};
    const tkx::NetPacketUpdateVehicle update = Fill(before);

    EXPECT_EQ(update.time, 4321u);
    EXPECT_EQ(update.vehicleServerId, uint32_t(vehicle->GetServerId()));
    EXPECT_NEAR((update.position.ToVector() - vehicle->GetPosition()).Length(), 0.0f, 1e-2f);
    EXPECT_EQ(update.gear, 3);
    EXPECT_TRUE(update.teleporting);
    // otherMG is the second of the base list, hence index 1.
    EXPECT_EQ(update.guns[0].index, 1);
    EXPECT_EQ(update.guns[0].shellsInCharge, 4);
    // Two angles go with each slot, yaw and then pitch, so the aux slot's yaw is number 2.
    EXPECT_NEAR(tkx::DecodeAngle16(update.gunAngles[0]), 0.5f, 1e-3f);
    EXPECT_NEAR(tkx::DecodeAngle16(update.gunAngles[1]), -0.2f, 1e-3f);
    // The empty aux slot and the special slot the type leaves unnamed send no gun and keep the rest.
    EXPECT_EQ(update.guns[1].index, tkx::kNoGunIndex);
    EXPECT_EQ(update.guns[1].shellsInCharge, 9);
    EXPECT_EQ(update.gunAngles[2], 0x1234);
    EXPECT_EQ(update.guns[2].index, tkx::kNoGunIndex);
    // The hauler's four wheels are sent; the fields of the fifth and sixth keep what they held.
    EXPECT_EQ(update.wheelOffsets[4], 5);
    EXPECT_EQ(update.wheelOffsets[5], 6);
    EXPECT_NEAR(tkx::DecodeUnit16(update.wheelOffsets[0]), 0.0f, 1e-3f);

    ai::VehicleNetState state;
    // Back through the written bytes: index 1 turns into otherMG's prototype id again, and the
    // mark for no gun into -1.
    tkx::UnpackVehicleUpdate(update.Write(), guns, state);
    EXPECT_EQ(state.guns[0].prototypeId, Id("otherMG"));
    EXPECT_EQ(state.guns[1].prototypeId, -1);
}

TEST_F(NetUpdateRecord, AGunOffItsSlotsListAssertsAndIsSentAsNone)
{
    vehicle->SetPart(CStr("CABIN_SMALL_GUN"), NewGun("bigGun"), false);
    // Made after the gun is mounted, so it records what the gathering alone asserts.
    test::AssertRecorder asserts;
    EXPECT_EQ(Fill().guns[0].index, tkx::kNoGunIndex);
    EXPECT_EQ(asserts.texts(), (std::vector<std::string>{"it != protosNames.end()"}));
}

TEST_F(NetUpdateRecord, AFarAimPointIsScaledToTheLongestItsFieldHolds)
{
    vehicle->AimAt(CVector(0.0f, 0.0f, 50000.0f), 0.0f);
    const CVector aim = vehicle->GetAimPointRef();
    // Makes sure that the point really is too long for the field; otherwise the scaling would not
    // be tested.
    ASSERT_GT(aim.Length(), tkx::kNetMaxAimPointLength);
    const CVector sent = Fill().aimPoint.ToVector();
    EXPECT_NEAR(sent.Length(), tkx::kNetMaxAimPointLength, 1.0f);
    // The unit vectors agree: the whole vector is shortened and its direction kept, rather than
    // each component being cut to a limit.
    EXPECT_NEAR((sent * (1.0f / sent.Length()) - aim * (1.0f / aim.Length())).Length(), 0.0f, 1e-3f);
}

// An update gathered from one vehicle and applied to another of the same prototype puts it in the
// first one's place with its gun, angles and wheels; an update that names no vehicle does nothing.
TEST_F(NetUpdateRecord, AnAppliedUpdateSetsTheVehicleItNames)
{
    gunworld::Launcher* gun = NewGun("otherMG");
    vehicle->SetPart(CStr("CABIN_SMALL_GUN"), gun, false);
    gun->SetAngles(0.7f, 0.1f);
    vehicle->SetRotation(Quaternion(0.0f, 0.6f, 0.0f, 0.8f));
    vehicle->SetCurrentGear(2);
    // The rotation above is about y, so raising the wheel by 0.2 in the world is also 0.2 of
    // travel in the vehicle's own axes.
    vehicle->GetWheel(1)->SetPosition(vehicle->GetWheel(1)->GetPosition() + CVector(0.0f, 0.2f, 0.0f));
    tkx::NetPacketUpdateVehicle update = Fill();

    Vehicle* other = NewVehicle("netHauler", CVector(20.0f, 5.0f, 20.0f));
    container->AddServerObject(other, ai::INVALID_ID);
    // A different gun from the sender's, so the update has to swap it.
    other->SetPart(CStr("CABIN_SMALL_GUN"), NewGun("testMG"), false);
    // The update was gathered from the first vehicle; changing the id turns it on the second.
    update.vehicleServerId = uint32_t(other->GetServerId());
    tkx::ApplyVehicleUpdate(update, guns);

    EXPECT_NEAR((other->GetPosition() - vehicle->GetPosition()).Length(), 0.0f, 1e-2f);
    // A quaternion and its negative are the same rotation, so the sign of w does not matter.
    EXPECT_NEAR(std::fabs(other->GetRotation().w), 0.8f, 1e-3f);
    EXPECT_EQ(other->GetCurrentGear(), 2);
    const ai::VehiclePart* mounted = other->GetPartByName(CStr("CABIN_SMALL_GUN"));
    ASSERT_TRUE(mounted);
    EXPECT_EQ(mounted->GetPrototypeId(), Id("otherMG"));
    float yaw = 0.0f, pitch = 0.0f;
    static_cast<const ai::Gun*>(mounted)->GetAngles(yaw, pitch);
    EXPECT_NEAR(yaw, 0.7f, 1e-3f);
    float travel = 0.0f;
    ASSERT_TRUE(other->GetNetWheelTravel(1, travel));
    EXPECT_NEAR(travel, 0.2f, 1e-3f);

    // No gun named: the mounted one stays.
    update.guns[0].index = tkx::kNoGunIndex;
    tkx::ApplyVehicleUpdate(update, guns);
    EXPECT_EQ(other->GetPartByName(CStr("CABIN_SMALL_GUN")), mounted);

    const CVector place = other->GetPosition();
    // An id that neither vehicle has. The position is changed as well, so an update applied by
    // mistake would show.
    update.vehicleServerId = 0x3FFF;
    update.position = tkx::NetVector(CVector(1.0f, 1.0f, 1.0f));
    tkx::ApplyVehicleUpdate(update, guns);
    EXPECT_NEAR((other->GetPosition() - place).Length(), 0.0f, 1e-6f);
}

}  // namespace
}  // namespace vehiclenetupdatetest
