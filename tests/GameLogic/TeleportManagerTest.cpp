// Teleport managers on a network server: a vehicle entering a teleport location leaves the exit
// along one of its four out-directions at the speed it came, radius + 10 from the exit, facing
// the way out, and its player's view (the application camera's for the local player) turns with
// it; the enter events it cannot act on, and a game that is no server, move nothing.
#include "LevelGameLogic.h"
#include "PlayerWorldFixture.h"

#include "Core/AIParam.h"
#include "Core/Random.h"
#include "GameLogic/Objects/Location.h"
#include "GameLogic/Objects/LocationKind.h"
#include "GameLogic/Objects/LocationPrototypeInfo.h"
#include "GameLogic/Objects/TeleportManager.h"
#include "support/AssertRecorder.h"
#include "support/game/RecordingNetwork.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace gltest {
namespace {

using ai::Location;
using ai::TeleportManager;
using ai::Vehicle;

// PlayerWorld calls this for the class names in its XML. "Location" has to be caught here to get a
// location record, and other names fall through to the player records.
ai::PrototypeInfo* MakeTeleportRecord(const CStr& className)
{
    if (className == "Location")
        return new ai::LocationPrototypeInfo;
    return playerworld::MakePlayerRecord(className);
}

// Held in a base class because bases are built in the order they are listed: the network class
// exists before the game logic and the player world are constructed, and outlives both.
struct TeleportClasses {
    test::RecordingNetworkClass network;
};

// The exit's four out-points: east, north, west and south-west of it.
const CVector kExitPosition(100.0f, 0.0f, 60.0f);
// These are absolute points, not offsets. Only their direction from the exit counts: the first
// three lie 30 away and the last about 28.3, yet with a radius of 6 the vehicle lands 16 from the
// exit on any of them.
const CVector kOutPoints[4] = {{130, 0, 60}, {100, 0, 90}, {70, 0, 60}, {80, 0, 40}};

class Teleports : protected TeleportClasses,
                  protected levelgamelogic::LevelGameLogic,
                  public playerworld::PlayerWorld {
protected:
    Teleports()
        : PlayerWorld("<Item Class='Location' Name='place' LookRadius='5'/>", &MakeTeleportRecord)
    {
        Location::RegisterProperties(nullptr);
        // Set before the manager is made, so tests start as a server; a test that wants a client
        // changes the mode afterwards.
        test::Network().mode = ai::SERVER_GAME;
        entry = NewLocation("arena_mp_tp_a", CVector(64, 0, 64));
        exit = NewLocation("arena_mp_tp_b", kExitPosition);
        exit->SetRadius(6.0f);
        entry->SetKind(ai::LK_MP_TELEPORT);
        exit->SetKind(ai::LK_MP_TELEPORT);
        // The exit is linked by object name, so this string must match the name given to the exit
        // above.
        entry->SetPropertyById(entry->GetPropertyId("ExitLocation"), tkx::AIParam(CStr("arena_mp_tp_b")));
        for (int i = 0; i < 4; ++i) {
            tkx::AIParam point;
            point.SetVector(kOutPoints[i]);
            // Adding i to the id of the first direction relies on the four direction properties
            // having consecutive ids.
            exit->SetPropertyById(exit->GetPropertyId("OutObjectDirection1") + i, point);
        }
        manager = new TeleportManager(nullptr);
        container->AddObject(manager);
        player = NewPlayer();
        hauler = NewHauler();
        // The hauler has to be the player's child: the tests expect the view of this player to
        // turn when the hauler is teleported.
        player->AddChild(hauler);
        hauler->SetDirection(CVector(0, 0, 1));
        hauler->SetLinearVelocity(CVector(0, 0, 12));
        // Discards what the set-up raised, so a test counts just the events of its own teleport.
        application->TakeEvents();
    }

    Location* NewLocation(const char* name, const CVector& position)
    {
        auto* location = New<Location>("place");
        container->SetObjName(location->GetId(), CStr(name));
        location->SetPosition(position);
        return location;
    }
    // Delivers the event straight to the manager, with the location as sender and the entering
    // object's id first. The result is true even when nothing moved, as on a client, so callers
    // must check the position as well.
    bool Enter(const ai::Obj* obj, const Location* location)
    {
        ai::GameEvent event;
        event.m_eventId = ai::GE_OBJECT_ENTERS_LOCATION;
        event.m_sender = location->GetId();
        event.m_param1 = tkx::AIParam(obj->GetId());
        event.m_param2 = tkx::AIParam(location->GetKind());
        return manager->ProcessEvent(event);
    }
    // The out-direction on the ground that the vehicle's place shows, or -1.
    int ChosenWay() const
    {
        // Compares the hauler's place with the landing spot of each way. For the last, the offset
        // (-20, -20) normalises to (-0.707, -0.707), and 16 along it from (100, 60) gives about
        // (88.69, 48.69). The spots lie over 12 apart, so the small tolerance cannot match two of
        // them. Height is not compared.
        for (int i = 0; i < 4; ++i) {
            CVector way = kOutPoints[i] - kExitPosition;
            way.Normalize();
            const CVector expected = kExitPosition + way * (exit->GetRadius() + 10.0f);
            const CVector at = hauler->GetPosition();
            if (std::fabs(at.x - expected.x) < 1e-3f && std::fabs(at.z - expected.z) < 1e-3f)
                return i;
        }
        return -1;
    }

public:
    test::AssertRecorder asserts;
    Location* entry = nullptr;
    Location* exit = nullptr;
    TeleportManager* manager = nullptr;
    ai::Player* player = nullptr;
    Vehicle* hauler = nullptr;
};

TEST_F(Teleports, AVehicleLeavesTheExitAtItsSpeedAndItsPlayersViewTurns)
{
    // Records which ways were taken; over the twelve seeds all four must turn up at least once.
    std::vector<bool> seen(4, false);
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        // A fixed seed makes the random choice of a way repeatable, so a failing round can be run
        // again.
        tkx::SRand(seed);
        hauler->SetDirection(CVector(0, 0, 1));
        hauler->SetLinearVelocity(CVector(0, 0, 12));
        // Both views start afresh in each round, so turns do not add up. Their yaws differ, which
        // shows that each is turned from its own value and not copied from the other.
        CameraParams view = player->GetCamera();
        view.RotYaw = 0.25f;
        player->SetControlInput(view);
        application->GetCamera().RotYaw = -0.5f;

        EXPECT_TRUE(Enter(hauler, entry));

        const int way = ChosenWay();
        ASSERT_GE(way, 0);
        seen[way] = true;
        CVector out = kOutPoints[way] - kExitPosition;
        out.Normalize();
        const CVector velocity = hauler->GetLinearVelocity();
        // A length of 12 together with a projection of 12 on the way out leaves no room for
        // sideways speed.
        EXPECT_NEAR(velocity.Length(), 12.0f, 1e-3f);
        EXPECT_NEAR(velocity.Dot(out), 12.0f, 1e-3f);
        const CVector facing = hauler->GetDirection();
        EXPECT_NEAR(facing.x, out.x, 1e-3f);
        EXPECT_NEAR(facing.z, out.z, 1e-3f);
        EXPECT_NEAR(hauler->GetAngularVelocity().Length(), 0.0f, 1e-5f);
        // From facing +z: the turn on the ground, counter-clockwise positive in (x, z).
        const float turn = std::atan2(-out.x, out.z);
        // East is out = (1, 0, 0), so the turn is atan2(-1, 0), about -1.571, and the player's yaw
        // goes from 0.25 to about -1.321.
        EXPECT_NEAR(player->GetCamera().RotYaw, 0.25f + turn, 1e-4f);
        EXPECT_NEAR(application->GetCamera().RotYaw, -0.5f + turn, 1e-4f);
        const auto events = application->TakeEvents();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(std::get<0>(events[0]), ai::AE_TELEPORTED);
    }
    EXPECT_EQ(seen, std::vector<bool>(4, true));
    EXPECT_TRUE(asserts.texts().empty());
}

TEST_F(Teleports, AnotherPlayersViewTurnsWithoutTheApplicationCamera)
{
    // With no local player, this player counts as somebody else's: the view still turns, but the
    // camera stays and no event is raised.
    playerworld::LocalPlayer() = nullptr;
    // Facing none of the ways out, the vehicle turns whichever it takes.
    hauler->SetDirection(CVector(0.6f, 0.0f, 0.8f));
    application->GetCamera().RotYaw = -0.5f;
    const float before = player->GetCamera().RotYaw;
    ASSERT_TRUE(Enter(hauler, entry));
    ASSERT_GE(ChosenWay(), 0);
    EXPECT_NE(player->GetCamera().RotYaw, before);
    EXPECT_EQ(application->GetCamera().RotYaw, -0.5f);
    EXPECT_TRUE(application->TakeEvents().empty());
}

// One reason for the manager to do nothing. Both references arrive filled with a valid vehicle and
// the entry, so a case changes just the one thing it is about.
struct Refusal {
    const char* what;
    // Changes the world and says who enters from where.
    std::function<void(Teleports&, const ai::Obj*& entering, ai::ObjId& sender)> arrange;
};

TEST_F(Teleports, EventsItCannotActOnMoveNothing)
{
    const Refusal refusals[] = {
        {"no exit",
         [](Teleports& t, const ai::Obj*&, ai::ObjId&) {
             t.entry->SetPropertyById(t.entry->GetPropertyId("ExitLocation"), tkx::AIParam(CStr("nowhere")));
         }},
        {"not a teleport", [](Teleports& t, const ai::Obj*&, ai::ObjId&) { t.entry->SetKind(0); }},
        {"not a vehicle", [](Teleports& t, const ai::Obj*& entering, ai::ObjId&) { entering = t.player; }},
        {"dead vehicle", [](Teleports& t, const ai::Obj*&, ai::ObjId&) { t.hauler->Kill(); }},
        {"sender no location", [](Teleports& t, const ai::Obj*&, ai::ObjId& sender) { sender = t.player->GetId(); }},
    };
    for (const Refusal& refusal : refusals) {
        // A fresh vehicle per round, since one case kills it. It goes into the member because the
        // cases reach it through the fixture.
        hauler = NewHauler();
        hauler->SetLinearVelocity(CVector(0, 0, 12));
        // The kind and the exit name are restored because earlier cases spoil them on the shared
        // entry.
        entry->SetKind(ai::LK_MP_TELEPORT);
        entry->SetPropertyById(entry->GetPropertyId("ExitLocation"), tkx::AIParam(CStr("arena_mp_tp_b")));
        const ai::Obj* entering = hauler;
        ai::ObjId sender = entry->GetId();
        refusal.arrange(*this, entering, sender);
        // Drained after arranging, so events raised by the arranging itself are not taken for a
        // teleport's.
        application->TakeEvents();
        const CVector before = hauler->GetPosition();

        // Built by hand because Enter takes a Location as sender, while one case sends the
        // player's id. The location's kind is not passed here.
        ai::GameEvent event;
        event.m_eventId = ai::GE_OBJECT_ENTERS_LOCATION;
        event.m_sender = sender;
        event.m_param1 = tkx::AIParam(entering->GetId());
        EXPECT_TRUE(manager->ProcessEvent(event)) << refusal.what;

        EXPECT_EQ(hauler->GetPosition().x, before.x) << refusal.what;
        EXPECT_EQ(hauler->GetPosition().z, before.z) << refusal.what;
        EXPECT_NEAR(hauler->GetLinearVelocity().z, 12.0f, 1e-3f) << refusal.what;
        EXPECT_TRUE(application->TakeEvents().empty()) << refusal.what;
    }
    EXPECT_TRUE(asserts.texts().empty());
}

TEST_F(Teleports, AClientOnlyAsserts)
{
    test::Network().mode = ai::CLIENT_GAME;
    const CVector before = hauler->GetPosition();
    EXPECT_TRUE(Enter(hauler, entry));
    EXPECT_EQ(hauler->GetPosition().x, before.x);
    EXPECT_EQ(hauler->GetPosition().z, before.z);
    // Comparing the whole list demands exactly one recorded assertion, with this text.
    EXPECT_EQ(asserts.texts(), std::vector<std::string>{"NETWORK->GetNetworkMode() == SERVER_GAME"});
}

}  // namespace
}  // namespace gltest
