// Submarines and the player's hauler: the berth from the platform's load point (and without it),
// the sailing and its arrival, a standing submarine, the platform and the boarding path, the
// passage by arrival, skip and end of the cinematic, and the element's entry path and next map.
#include "VehicleWorldFixture.h"

#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "Engine/skelModel/AnimatedModelInstance.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/DummyObject.h"
#include "GameLogic/Objects/Monsters/Submarine.h"
#include "GameLogic/Objects/Monsters/SubmarinePrototypeInfo.h"
#include "GameLogic/Objects/PhysicBodies/SimplePhysicBody.h"
#include "GameLogic/PassageData.h"
#include "GameLogic/PathRequest.h"
#include "support/XmlTestUtil.h"

#include <string>
#include <vector>

namespace submarinetest {
namespace {

using ai::Submarine;

// Drives submarines through their motion states in a small vehicle world, by hand and frame by
// frame. The fixture registers the submarine class, loads four prototypes and answers the game's
// question for the player's vehicle from one static pointer. A test normally places the vehicle
// first with PlayerAt, then gets a built submarine from Load, sets a motion state and steps it
// with RunWhile or Update. Results are read from the state, the position, the vehicle's external
// path and the global passage data, which has to be discarded between cases.
constexpr float kStep = 0.05f;
const CVector kPlace(20.0f, 0.0f, 20.0f);
// The port lies 80 straight along z from the place, so the sail direction is plain +z and berth
// offsets can be read off one axis.
const CVector kPort(20.0f, 0.0f, 100.0f);

ai::PrototypeInfo* MakeRecord(const CStr& className)
{
    // Only the submarine needs a record of its own here; other class names, such as the hauler's,
    // fall through to the vehicle world's factory.
    if (className == "Submarine")
        return new ai::SubmarinePrototypeInfo;
    return vehicleworld::MakeVehicleRecord(className);
}

// Returns a reference so that PlayerAt and the destructor can write the pointer. As a static it
// outlives a test, which is why the destructor sets it back to null.
ai::Obj*& PlayerVehicle()
{
    static ai::Obj* vehicle = nullptr;
    return vehicle;
}

// "sub" is the normal case. "stuck" has next to no speed and "lame" next to no acceleration, and
// "plain" uses a model without the platform's load point.
const std::string kSubmarines =
    "<Item Class='Submarine' Name='sub' ModelFile='demo_submarine' Mass='1000' DisablePhysics='1' "
    "  MaxLinearVelocity='72' LinearAcceleration='4'/>"
    "<Item Class='Submarine' Name='stuck' ModelFile='demo_submarine' Mass='1000' DisablePhysics='1' "
    "  MaxLinearVelocity='0.0001' LinearAcceleration='4'/>"
    "<Item Class='Submarine' Name='lame' ModelFile='demo_submarine' Mass='1000' DisablePhysics='1' "
    "  MaxLinearVelocity='72' LinearAcceleration='0.0005'/>"
    "<Item Class='Submarine' Name='plain' ModelFile='prim3' Mass='1000' DisablePhysics='1' "
    "  MaxLinearVelocity='72' LinearAcceleration='4'/>";

class Submarines : public vehicleworld::VehicleWorld {
protected:
    // A member, so the class is registered before the constructor body loads the prototypes and is
    // still registered while the destructor body clears the container.
    struct SubmarineClass {
        livetest::ScopedClass submarine{Submarine::StaticClass()};
    } classes;

    Submarines() : VehicleWorld(&MakeRecord)
    {
        ai::SimplePhysicObj::RegisterProperties(nullptr);
        ai::DummyObject::RegisterProperties();
        Submarine::RegisterProperties();
        // The lambda asks PlayerVehicle() on every call, so a vehicle placed after this
        // constructor is still found.
        ai::GetLiveWorldServices().playerVehicle = [] { return PlayerVehicle(); };
        loadLog = LoadVehicles(kSubmarines);
    }
    ~Submarines() override
    {
        // The pending passage is global and would leak into the next test. The container is
        // cleared while the live-world services are still set, and the player pointer goes last
        // because the vehicle it named is gone by then.
        ai::DiscardPendingPassage();
        container->Clear(true);
        ai::GetLiveWorldServices() = ai::LiveWorldServices();
        PlayerVehicle() = nullptr;
    }

    ai::Vehicle* PlayerAt(const CVector& at)
    {
        ai::Vehicle* vehicle = NewVehicle("hauler", at);
        PlayerVehicle() = vehicle;
        return vehicle;
    }
    // A submarine of the prototype loaded as a level holds it, with its element's extra content.
    Submarine* Load(const char* prototype, const CVector& port = kPort, const std::string& entryPath = "",
                    const char* nextMap = "demo2")
    {
        // The entry path is pasted in as child XML, so an empty string gives an element without
        // one. The location is the same for every load, while the next map may be empty.
        auto document = test::ParseDocument("<Object Prototype='" + std::string(prototype) + "' NextMap='" +
                                            nextMap + "' NextMapLocation='arrive'>" + entryPath + "</Object>");
        auto element = test::NewHandle(*document);
        document->FirstChild(element.get(), "Object");
        const ai::ObjId id = scene->LoadObject(document.get(), element.get());
        // The cast is unchecked: the prototype must be one of the Submarine items.
        auto* submarine = static_cast<Submarine*>(container->GetEntityByObjId(id));
        tkx::AIParam value;
        value.SetVector(kPlace);
        // Property 86 takes the place and 87 the port. Both are set before Build, so the returned
        // submarine already has its berth without a single update.
        submarine->SetPropertyById(86, value);
        value.SetVector(port);
        submarine->SetPropertyById(87, value);
        submarine->Build();
        submarine->PostBuildIfNeeded();
        return submarine;
    }
    // Frames of the submarine and its model's animation while it stays in the state.
    static int RunWhile(Submarine& submarine, int state, int most)
    {
        int frames = 0;
        // Returns the number of frames run. A result equal to most means the state never changed,
        // so the callers check for less than their limit.
        for (; frames < most && submarine.GetMotionState() == state; ++frames) {
            // The model's animation is advanced by hand, 0.05 s becoming 50 ms, ahead of the
            // submarine's own update, which then sees this frame's animation.
            if (SgAnimatedModelNode* node = submarine.GetPhysicBody()->GetNode())
                node->GetInstance()->Update(int(kStep * 1000.0f));
            submarine.Update(kStep, 0);
        }
        return frames;
    }
    // Gives an empty list when the vehicle has no external path. The points are flat: x is the
    // world's x and y is the world's z.
    static std::vector<CVector2> PathOf(const ai::Vehicle& vehicle)
    {
        std::vector<CVector2> points;
        if (const ai::PathRequest* path = vehicle.GetExternalPath())
            for (uint32_t i = 0; i < path->GetNumPoints(); ++i) {
                CVector2 point{0.0f, 0.0f};
                path->GetPoint(i, point.x, point.y);
                points.push_back(point);
            }
        return points;
    }
    static ai::GameEvent EventFrom(int eventId, ai::ObjId sender)
    {
        ai::GameEvent event;
        event.m_eventId = eventId;
        event.m_sender = sender;
        return event;
    }

    std::string loadLog;
};

TEST_F(Submarines, TheBerthPutsThePlatformsLoadPointOnThePortAndWithoutItThePortItself)
{
    EXPECT_NE(loadLog.find("Error: LoadPoint not found: LP_PART01 for prim3"), std::string::npos) << loadLog;
    EXPECT_EQ(loadLog.find("for demo_submarine"), std::string::npos) << loadLog;
    PlayerAt(CVector(40.0f, 1.0f, 100.0f));
    Submarine* submarine = Load("sub");
    EXPECT_NEAR(submarine->GetSailDirection().z, 1.0f, 1e-4f);
    // The berth is 10.5 short of the port and 0.4 below it: with the load point that far ahead and
    // above, 89.5 + 10.5 = 100 and -0.4 + 0.4 = 0.
    EXPECT_NEAR((submarine->GetBerthPosition() - CVector(20.0f, -0.4f, 89.5f)).Length(), 0.0f, 1e-3f);
    EXPECT_NEAR((submarine->GetPosition() - kPlace).Length(), 0.0f, 1e-3f);
    EXPECT_NEAR(submarine->GetDirection().z, 1.0f, 1e-3f);
    EXPECT_NEAR((Load("plain")->GetBerthPosition() - kPort).Length(), 0.0f, 1e-3f);
}

TEST_F(Submarines, WithoutSpeedOrAccelerationASubmarineNeverLeavesAndStaysSailing)
{
    PlayerAt(CVector(40.0f, 1.0f, 100.0f));
    for (const char* prototype : {"stuck", "lame"}) {
        Submarine* submarine = Load(prototype);
        submarine->SetMotionState(ai::SUBMARINE_SAILING);
        // 400 frames are 20 s. Even a steady 0.0005 per second squared would add up to 0.1 in that
        // time, a hundred times the tolerance below, so the submarine must stand still and not
        // just creep.
        RunWhile(*submarine, ai::SUBMARINE_SAILING, 400);
        EXPECT_EQ(submarine->GetMotionState(), ai::SUBMARINE_SAILING) << prototype;
        EXPECT_NEAR((submarine->GetPosition() - kPlace).Length(), 0.0f, 1e-3f) << prototype;
    }
}

TEST_F(Submarines, ItSailsToTheBerthOpensThePlatformAndDrivesTheVehicleBeyondThePortAndOntoIt)
{
    ai::Vehicle* vehicle = PlayerAt(CVector(40.0f, 1.0f, 100.0f));
    Submarine* submarine = Load("sub");
    submarine->SetMotionState(ai::SUBMARINE_SAILING);
    // The brake is on as soon as sailing starts, before any update.
    EXPECT_TRUE(vehicle->IsHandBrake());
    // The limit of 2000 frames is 100 s; reaching it would mean the submarine never arrived.
    EXPECT_LT(RunWhile(*submarine, ai::SUBMARINE_SAILING, 2000), 2000);
    EXPECT_EQ(submarine->GetMotionState(), ai::SUBMARINE_OPENING_PLATFORM);
    EXPECT_NEAR((submarine->GetPosition() - submarine->GetBerthPosition()).Length(), 0.0f, 1e-2f);
    EXPECT_EQ(submarine->GetPhysicBody()->GetNodeAction(), 1);
    EXPECT_LT(RunWhile(*submarine, ai::SUBMARINE_OPENING_PLATFORM, 400), 400);
    EXPECT_EQ(submarine->GetMotionState(), ai::SUBMARINE_BOARDING);
    const std::vector<CVector2> path = PathOf(*vehicle);
    // Three points: the vehicle's own place, a point 30 beyond the port along the sail direction
    // (100 + 30 = 130), and the port. The vehicle therefore turns back and comes onto the platform
    // facing the submarine.
    ASSERT_EQ(path.size(), 3u);
    EXPECT_NEAR(path[0].x, 40.0f, 0.1f);
    EXPECT_NEAR(path[1].x, 20.0f, 1e-3f);
    EXPECT_NEAR(path[1].y, 130.0f, 1e-3f);
    EXPECT_NEAR(path[2].y, 100.0f, 1e-3f);
    EXPECT_NEAR(vehicle->GetMaxSpeed(), 20.0f, 1e-3f);
}

TEST_F(Submarines, EntryPathPointsLeadTheVehicleOntoThePort)
{
    ai::Vehicle* vehicle = PlayerAt(CVector(40.0f, 1.0f, 100.0f));
    Submarine* submarine =
        Load("sub", kPort, "<EntryPath><Point Pos='50 110'/><Point Pos='30 120'/></EntryPath>");
    // Boarding is set directly, since the path does not depend on having sailed first.
    submarine->SetMotionState(ai::SUBMARINE_BOARDING);
    const std::vector<CVector2> path = PathOf(*vehicle);
    ASSERT_EQ(path.size(), 3u);
    // The path starts at the first given point, x 50, and not at the vehicle's x 40. The two
    // points replace both the start and the detour beyond the port, and the port is added as the
    // end.
    EXPECT_NEAR(path[0].x, 50.0f, 1e-3f);
    EXPECT_NEAR(path[1].y, 120.0f, 1e-3f);
    EXPECT_NEAR(path[2].x, 20.0f, 1e-3f);
    EXPECT_NEAR(path[2].y, 100.0f, 1e-3f);
}

TEST_F(Submarines, ABerthWithinAHundredthIsReachedAtOnce)
{
    PlayerAt(CVector(40.0f, 1.0f, 100.0f));
    // "plain" has no load point, so its berth is the port itself, here 0.005 from where it stands.
    // One update is enough to arrive.
    Submarine* submarine = Load("plain", kPlace + CVector(0.0f, 0.0f, 0.005f));
    submarine->SetMotionState(ai::SUBMARINE_SAILING);
    submarine->Update(kStep, 0);
    EXPECT_EQ(submarine->GetMotionState(), ai::SUBMARINE_OPENING_PLATFORM);
}

TEST_F(Submarines, WithoutThePlayersVehicleStartMotionToPortDoesNothing)
{
    Submarine* submarine = Load("sub");
    submarine->SetMotionState(ai::SUBMARINE_SAILING);
    // No PlayerAt in this test, so the request to sail is dropped and the state stays idle.
    EXPECT_EQ(submarine->GetMotionState(), ai::SUBMARINE_IDLE);
    submarine->Update(kStep, 0);
    EXPECT_NEAR((submarine->GetPosition() - kPlace).Length(), 0.0f, 1e-3f);
}

TEST_F(Submarines, ThePassageComesWithTheVehiclesArrivalOrAtOnceWithTheCinematicsSkipOrEnd)
{
    struct Case {
        const char* name;
        int eventId;
        bool fromVehicle;
        const char* nextMap;
        bool passes;
        bool immediate;
    };
    // Arrival counts only when the player's vehicle sent it. Skip and end need no sender but do
    // need a next map.
    const Case cases[] = {
        {"arrival", ai::GE_TARGET_REACHED, true, "demo2", true, false},
        {"another's arrival", ai::GE_TARGET_REACHED, false, "demo2", false, false},
        {"skip", ai::GE_SKIP_CINEMATIC, false, "demo2", true, true},
        {"end", ai::GE_END_CINEMATIC, false, "demo2", true, true},
        {"skip without a next map", ai::GE_SKIP_CINEMATIC, false, "", false, false},
    };
    for (const Case& c : cases) {
        ai::Vehicle* vehicle = PlayerAt(CVector(40.0f, 1.0f, 100.0f));
        Submarine* submarine = Load("sub", kPort, "", c.nextMap);
        submarine->SetMotionState(ai::SUBMARINE_SAILING);
        // The low limit is a marker: a passage lifts it, so the maximum speed tells whether one
        // was made.
        vehicle->LimitMaxSpeed(5.0f);
        // The event is reported as handled in all five cases, including the two that make no
        // passage.
        EXPECT_TRUE(submarine->ProcessEvent(EventFrom(c.eventId, c.fromVehicle ? vehicle->GetId() : ai::INVALID_ID)));
        ASSERT_EQ(ai::g_PassageData != nullptr, c.passes) << c.name;
        EXPECT_EQ(vehicle->GetMaxSpeed() > 5.0f, c.passes) << c.name;
        if (c.passes) {
            EXPECT_STREQ(ai::g_PassageData->GetMapName().c_str(), "demo2");
            EXPECT_STREQ(ai::g_PassageData->GetLocationName().c_str(), "arrive");
            // After an arrival the passage is still waiting to depart; after a skip or an end it
            // has departed already.
            EXPECT_EQ(ai::g_PassageData->HasDeparted(), c.immediate) << c.name;
        }
        // Without this the next case, which expects no passage, would find the one left by the
        // arrival.
        ai::DiscardPendingPassage();
    }
}

TEST_F(Submarines, TheElementKeepsTheEntryPathAndTheNextMapAndALoadedSubmarineWaitsAtItsPlace)
{
    PlayerAt(CVector(40.0f, 1.0f, 100.0f));
    Submarine* submarine = Load("sub", kPort, "<EntryPath><Point Pos='50 110'/><CameraPoint Pos='0 30 -20'/></EntryPath>");
    submarine->SetMotionState(ai::SUBMARINE_SAILING);
    // One second of sailing, so the save is taken from a submarine under way.
    for (int frame = 0; frame < 20; ++frame)
        submarine->Update(kStep, 0);
    auto document = test::NewDocument();
    auto element = test::NewHandle(*document, tkx::cmn::XML_ELEMENT, "Object");
    submarine->SaveToXml(document.get(), element.get());
    const auto attributes = test::AttributesOf(element.get());
    EXPECT_EQ(attributes.at("NextMap"), "demo2");
    EXPECT_EQ(attributes.at("NextMapLocation"), "arrive");
    // The angle was never given, and the save leaves it out instead of writing a default.
    EXPECT_EQ(attributes.count("NextMapAngle"), 0u);

    const ai::ObjId id = scene->LoadObject(document.get(), element.get());
    // Unlike Load, nothing sets the place by hand here, so the position checked at the end must
    // come from the saved element.
    auto* loaded = static_cast<Submarine*>(container->GetEntityByObjId(id));
    loaded->BuildIfNeeded();
    EXPECT_EQ(loaded->GetMotionState(), ai::SUBMARINE_IDLE);
    EXPECT_EQ(loaded->GetNextMap(), CStr("demo2"));
    ASSERT_EQ(loaded->GetEntryPath().GetVehiclePath().size(), 1u);
    EXPECT_FLOAT_EQ(loaded->GetEntryPath().GetVehiclePath()[0].y, 110.0f);
    ASSERT_EQ(loaded->GetEntryPath().GetCameraPath().size(), 1u);
    EXPECT_NEAR((loaded->GetPosition() - kPlace).Length(), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace submarinetest
