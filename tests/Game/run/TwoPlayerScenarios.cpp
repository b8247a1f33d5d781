// A LAN game of two players, each a process of the game of its own: LanTwoPlayers.Server, as
// the profile "alpha", opens the game on mp_arena through the network object and
// LanTwoPlayers.Client, as "bravo", joins it at 127.0.0.1. Both run on the wall clock, as the
// game does (the vehicles' states are stamped and replayed on it), in their own copy of the game
// folder. They meet only through the network and through marker files in the output folders
// below the --out they share: the server's "open" once its vehicle plays, each one's "shot" once
// it took its picture of the other, the client's "driven" once its hauler, held on the accelerate
// key, came forward and stopped, the client's "respawned" once it plays again after its death,
// so that neither leaves while the other still looks. Both play through the chase camera, which
// takes the driving keys. The server's pictures are A0 (alone), A1 (5 s after the client joined)
// and A2 (once the client plays again), the client's B1 (5 s after it plays) and B2 (its new
// hauler); A1 and B1 show the other's hauler ahead, in its player's paint, and A2 and B2 the own
// hauler's painted cab while the wreck's parts fade out. The server sees its
// copy of the client's hauler come as far as the client drove it. Then the server's hauler, given
// a machine gun as a pick-up gives it and put beside the client's, holds its fire key with the
// cursor on the client's hauler until that hauler dies; both status tables count the kill and the
// death, and the client plays again in a new hauler. The driver lan_two_players (two_players/)
// starts both in one private network namespace; by hand two commands do (README).
#include "Core/Log.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Net/Network.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Basket.h"
#include "GameLogic/Objects/Cabin.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Profile.h"
#include "GameLogic/ProfileManager.h"
#include "LanGame.h"

#include <SDL_scancode.h>

#include <algorithm>

namespace gamerun {

namespace {

// The profile parameter of the player's three colours in network games.
constexpr int kPlayerColorsParam = 33;
// The server's machine gun wears the client's hauler down in about 30 s (one shot a frame at most:
// longer in a slow build).
constexpr double kKillSeconds = 120.0;
// The game milliseconds both play before their pictures of each other, and before the picture
// of the server alone and of the client's new hauler; the chase camera starts behind the own
// hauler when play starts.
constexpr uint32_t kPlayMilliseconds = 5000;
constexpr uint32_t kChaseMilliseconds = 2000;
// The chase camera looks down on the own hauler from behind, which fills rows 116 to 178 of the
// 240; the ground ahead, where the other hauler stands 20 or 30 units off, shows in the band
// above it (20 units off in rows 35 to 101, 30 units off head-on in rows 0 to 64), and so do the
// pick-up crates 100 units off and more.
constexpr int kAheadFirstRow = 0, kAheadLastRow = 115;
// Fewer pixels of the hauler's body are no hauler: 20 units ahead it shows with 330 to 690 of
// them, 30 units off head-on with 120 to 160; a far pick-up crate with 55 at most.
constexpr int kHaulerPixels = 60;

// The client's hauler, held on the accelerate key, comes this far forward within the seconds;
// the server sees its copy come as far, less the slack, once the copy has had the time to follow.
constexpr float kDriveUnits = 8.0f, kFollowSlack = 1.0f;
constexpr double kDriveSeconds = 10.0;
constexpr uint32_t kFollowMilliseconds = 1000;

CVector Horizontal(CVector v)
{
    v.y = 0.0f;
    return v;
}

// The hauler's red-brown cab and orange cargo bed in the light: warm colours of a saturation
// (red less blue, over red) of 0.5 and more; its cab and wheels in shade, as a hauler seen
// head-on against the sun shows them: no channel above 50. The arena's grey-brown ground stays
// below a saturation of 0.3 and above 60 in its lightest channel, its pool is blue; the camera,
// looking down on the own hauler, shows no sky.
bool IsHaulerBody(const uint8_t* rgb)
{
    const int red = rgb[0], green = rgb[1], blue = rgb[2];
    const bool lit = red >= 35 && red >= green && green >= blue && 2 * (red - blue) >= red;
    const bool shaded = std::max({red, green, blue}) < 50;
    return lit || shaded;
}

// The red of the players' paint on a cab in the light: both profiles wear the default paint, whose
// first colour is red. A hauler ahead shows 60 such pixels 20 or 30 units off, an unpainted or
// black one none, and neither does the ground.
bool IsPaintRed(const uint8_t* rgb)
{
    const int red = rgb[0], green = rgb[1], blue = rgb[2];
    return red >= 60 && red >= 2 * green && red >= 2 * blue;
}
constexpr int kPaintPixels = 20;

struct HaulerAhead {
    int body = 0;
    int paint = 0;
};

// The own hauler, seen from behind and above, and its cab in the player's paint: the cab shows
// 80 to 90 pixels of that red, a hauler drawn without its cab (the olive chassis where the cab
// stands, the gun above it) none.
constexpr int kOwnFirstRow = 116, kOwnLastRow = 178;
constexpr int kOwnCabPaintPixels = 40;

// Logged with the picture's name.
int OwnCabPaint(const Picture& picture, const char* name)
{
    const int paint = CountPixels(picture, kOwnFirstRow, kOwnLastRow, &IsPaintRed);
    tkx::LogLine(tkx::LOG_INFO, CStr("scenario: ") + name + " shows " + CStr(paint) + " pixels of the own cab's paint");
    return paint;
}

// Logged with the picture's name.
HaulerAhead HaulerPixelsAhead(const Picture& picture, const char* name)
{
    const HaulerAhead ahead{CountPixels(picture, kAheadFirstRow, kAheadLastRow, &IsHaulerBody),
                            CountPixels(picture, kAheadFirstRow, kAheadLastRow, &IsPaintRed)};
    tkx::LogLine(tkx::LOG_INFO, CStr("scenario: ") + name + " shows " + CStr(ahead.body) + " pixels of a hauler ahead, " +
                                    CStr(ahead.paint) + " of them its paint");
    return ahead;
}

// The cursor of the server's player, on the vehicle of this id: on its cargo bed while that
// has durability, then on its cab. Cab and bed share the armour of a hit (a piercing hit takes
// nine tenths from the part hit while the two have any left), so the bed goes first.
ai::ObjId g_cursorTarget = ai::INVALID_ID;

bool CursorOnTarget(ai::CursorAim& aim)
{
    auto* target = ai::theObjects ? dynamic_cast<ai::Vehicle*>(ai::theObjects->GetEntityByObjId(g_cursorTarget)) : nullptr;
    if (!target || !target->IsAlive())
        return false;
    ai::VehiclePart* basket = target->GetBasket();
    ai::VehiclePart* part = basket && basket->GetDurability().GetValue() > 0.01f ? basket : target->GetCabin();
    if (!part)
        return false;
    aim = ai::CursorAim();
    aim.node = part->GetNode();
    aim.hit = part->GetPosition() + CVector(0.0f, part == basket ? 0.25f : 0.7f, 0.0f);
    aim.rayOrigin = aim.hit + CVector(0.0f, 10.0f, 0.0f);
    aim.rayDirection = CVector(0.0f, -1.0f, 0.0f);
    return true;
}

// The kills and deaths of the player of the server id in the status table; -1 each without an
// entry.
std::pair<int, int> KillsAndDeaths(const ai::Network& network, ai::ObjId player)
{
    const tkx::NetPacketGameStats& table = network.GetGameStats();
    for (int i = 0; i < table.count; ++i)
        if (table.players[i].serverId == static_cast<uint32_t>(player))
            return {int(int16_t(table.players[i].kills)), int(table.players[i].deaths)};
    return {-1, -1};
}

void LogTable(const ai::Network& network, const char* whose, ai::ObjId player)
{
    const auto [kills, deaths] = KillsAndDeaths(network, player);
    tkx::LogLine(tkx::LOG_INFO, CStr("scenario: the status table counts ") + whose + " player " + CStr(kills) +
                                    " kills and " + CStr(deaths) + " deaths");
}

}  // namespace

class LanTwoPlayers : public LanGame {
protected:
    // The server's hauler gets the machine gun as a pick-up gives it (into the base slot, or
    // into the cargo and then mounted with the next-gun key) and moves to the victim's side.
    void ArmAndFace(ai::Vehicle& own, const ai::Vehicle& victim)
    {
        const int gun = ai::GetPrototypeManager()->GetPrototypeId(CStr("haulerMachineGun"));
        ASSERT_TRUE(own.GiveGun(gun, 0.0f));
        if (!own.GetPartByName(CStr("CABIN_SMALL_GUN"))) {
            PressKey(SDL_SCANCODE_RIGHTBRACKET, true);
            Step();
            PressKey(SDL_SCANCODE_RIGHTBRACKET, false);
            Step();
        }
        const ai::VehiclePart* mounted = own.GetPartByName(CStr("CABIN_SMALL_GUN"));
        ASSERT_NE(mounted, nullptr) << "no base gun mounted";
        EXPECT_EQ(mounted->GetPrototypeInfo()->GetName(), CStr("haulerMachineGun"));
        // 20 units off the victim's side, facing it, where its bed shows beside its cab.
        CVector heading = victim.GetDirection();
        heading.y = 0.0f;
        heading = heading * (1.0f / heading.Length());
        own.SetDirection(CVector(heading.z, 0.0f, -heading.x) * -1.0f);
        own.SetGamePositionOnGround(victim.GetPosition() + CVector(heading.z, 0.0f, -heading.x) * 20.0f);
        LogVehicle("the server's armed", own);
        Step();
    }
};

TEST_F(LanTwoPlayers, Server)
{
    ASSERT_NO_FATAL_FAILURE(OpenServer("lan demo"));
    ai::Network* network = GameNetwork();
    ai::Vehicle* own = PlayerVehicle();
    LogVehicle("the server's", *own);
    // The local player of a network game wears the profile's paint: its scheme and colours.
    const ai::CustomSkinInfo& paint = static_cast<const ai::Player*>(own->GetParent())->GetCustomSkin();
    tkx::AIParam colours;
    ASSERT_TRUE(ai::GetCurrentProfile() && ai::GetCurrentProfile()->GetParam(kPlayerColorsParam, colours));
    const tkx::AIParam::NumList profileColours = colours.AsNumList();
    ASSERT_GE(profileColours.size(), 3u);
    EXPECT_NE(paint.skin, -1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(paint.colors[i], uint32_t(profileColours[size_t(i)])) << "colour " << i;
    PlayFor(kChaseMilliseconds);
    const HaulerAhead aheadAlone = HaulerPixelsAhead(Shot("A0", false), "A0");
    Mark("Server", "open");

    const bool joined = StepFor([&] { return !OtherVehicle(own); }, kMeetingSeconds);
    ASSERT_TRUE(joined) << "no client played";
    LogVehicle("the client's", *OtherVehicle(own));
    PlayFor(kPlayMilliseconds);
    const HaulerAhead aheadTogether = HaulerPixelsAhead(Shot("A1", false), "A1");
    const CVector clientBefore = OtherVehicle(own)->GetPosition();
    Mark("Server", "shot");
    EXPECT_TRUE(StepFor([&] { return !Marked("Client", "driven"); }, kMeetingSeconds));
    // The client's copy follows its drive a replay latency behind.
    PlayFor(kFollowMilliseconds);
    const float clientDriven = OtherVehicle(own) ? Horizontal(OtherVehicle(own)->GetPosition() - clientBefore).Length() : 0.0f;
    tkx::LogLine(tkx::LOG_INFO, CStr("scenario: the client's hauler came ") + CStr(clientDriven) + " units");

    ai::Vehicle* victim = OtherVehicle(own);
    ASSERT_NE(victim, nullptr);
    const ai::ObjId clientPlayer = victim->GetParent() ? victim->GetParent()->GetServerId() : ai::INVALID_ID;
    const ai::ObjId serverPlayer = own->GetParent()->GetServerId();
    ArmAndFace(*own, *victim);
    g_cursorTarget = victim->GetId();
    ai::LiveWorldServices& services = ai::GetLiveWorldServices();
    bool (*gameCursor)(ai::CursorAim&) = services.cursorAim;
    services.cursorAim = &CursorOnTarget;
    PressKey(SDL_SCANCODE_1, true);
    const bool killed = StepFor([&] { return victim == OtherVehicle(own) && victim->IsAlive(); }, kKillSeconds);
    PressKey(SDL_SCANCODE_1, false);
    services.cursorAim = gameCursor;
    EXPECT_TRUE(killed) << "the client's hauler lives on, health " << victim->GetHealthValue().GetValue();
    tkx::LogLine(tkx::LOG_INFO, "scenario: the client's hauler died");
    const bool counted = StepFor([&] { return KillsAndDeaths(*network, serverPlayer).first != 1; }, kMeetingSeconds);
    LogTable(*network, "the server's", serverPlayer);
    LogTable(*network, "the client's", clientPlayer);
    const bool respawned = StepFor([&] { return !OtherVehicle(own); }, kMeetingSeconds);
    if (respawned)
        LogVehicle("the client's new", *OtherVehicle(own));
    const int ownCabAfterTheKill = OwnCabPaint(Shot("A2", false), "A2");
    EXPECT_TRUE(StepFor([&] { return !Marked("Client", "respawned"); }, kMeetingSeconds));
    // The client's record goes with its leaving.
    EXPECT_TRUE(StepFor([&] { return network->GetConnections().size() > 1; }, kLeavingSeconds))
        << "the client did not leave";
    Finish();

    EXPECT_LT(aheadAlone.body, kHaulerPixels) << "A0 shows a hauler ahead";
    EXPECT_GE(aheadTogether.body, kHaulerPixels) << "A1 shows no hauler ahead";
    EXPECT_GE(aheadTogether.paint, kPaintPixels) << "A1 shows the client's hauler without its paint";
    EXPECT_GE(clientDriven, kDriveUnits - kFollowSlack) << "the client's hauler did not come on the server";
    EXPECT_TRUE(counted) << "the server's table counts no kill";
    EXPECT_TRUE(respawned) << "the client did not play again";
    EXPECT_GE(ownCabAfterTheKill, kOwnCabPaintPixels) << "A2 shows the server's hauler without its cab";
    EXPECT_TRUE(LoggedInOrder({"net: server opened at port 23500", "net: map mp_arena loaded",
                               "scenario: the server's vehicle", "net: Time synchronized",
                               "scenario: the client's vehicle", "scenario: the client's hauler died",
                               "scenario: the status table counts the server's player 1 kills and 0 deaths",
                               "scenario: the status table counts the client's player 0 kills and 1 deaths",
                               "scenario: the client's new vehicle", "net: client bravo ("}));
    ExpectNoErrors();
}

TEST_F(LanTwoPlayers, Client)
{
    ASSERT_NO_FATAL_FAILURE(JoinServer());
    ai::Network* network = GameNetwork();
    ai::Vehicle* own = PlayerVehicle();
    LogVehicle("the client's", *own);
    LogVehicle("the server's", *OtherVehicle(own));
    const ai::ObjId clientPlayer = own->GetParent()->GetServerId();
    const ai::Vehicle* server = OtherVehicle(own);
    const ai::ObjId serverPlayer = server->GetParent() ? server->GetParent()->GetServerId() : ai::INVALID_ID;
    PlayFor(kPlayMilliseconds);
    const HaulerAhead aheadTogether = HaulerPixelsAhead(Shot("B1", false), "B1");
    Mark("Client", "shot");
    EXPECT_TRUE(StepFor([&] { return !Marked("Server", "shot"); }, kMeetingSeconds));
    const CVector start = own->GetPosition();
    const CVector heading = Horizontal(own->GetDirection());
    const auto driven = [&] { return Horizontal(own->GetPosition() - start); };
    PressKey(SDL_SCANCODE_W, true);
    StepFor([&] { return driven().Length() < kDriveUnits; }, kDriveSeconds);
    PressKey(SDL_SCANCODE_W, false);
    const CVector way = driven();
    PressKey(SDL_SCANCODE_SPACE, true);
    StepFor([&] { return own->GetLinearVelocity().Length() > 0.5f; }, kDriveSeconds);
    PressKey(SDL_SCANCODE_SPACE, false);
    LogVehicle("the client's driven", *own);
    Mark("Client", "driven");

    const bool died = StepFor([&] { return PlayerVehicle() == own; }, kKillSeconds + kMeetingSeconds);
    EXPECT_TRUE(died) << "the client's hauler did not die";
    tkx::LogLine(tkx::LOG_INFO, "scenario: the client's hauler died");
    const bool respawned = StepFor([&] { return !PlayerVehicle(); }, kMeetingSeconds);
    if (respawned) {
        LogVehicle("the client's new", *PlayerVehicle());
        PlayFor(kChaseMilliseconds);
    }
    const int newCab = OwnCabPaint(Shot("B2", false), "B2");
    const bool counted = StepFor([&] { return KillsAndDeaths(*network, clientPlayer).second != 1; }, kMeetingSeconds);
    LogTable(*network, "the server's", serverPlayer);
    LogTable(*network, "the client's", clientPlayer);
    const std::pair<int, int> serverScore = KillsAndDeaths(*network, serverPlayer);
    Mark("Client", "respawned");
    Finish();

    EXPECT_GE(aheadTogether.body, kHaulerPixels) << "B1 shows no hauler ahead";
    EXPECT_GE(aheadTogether.paint, kPaintPixels) << "B1 shows the server's hauler without its paint";
    EXPECT_GE(way.Length(), kDriveUnits) << "the accelerate key did not move the hauler";
    EXPECT_GT(way.Dot(heading), 0.9f * way.Length()) << "the hauler did not go forward";
    EXPECT_TRUE(respawned) << "the client did not play again";
    EXPECT_GE(newCab, kOwnCabPaintPixels) << "B2 shows the client's new hauler without its cab";
    EXPECT_TRUE(counted) << "the client's table counts no death";
    EXPECT_EQ(serverScore, std::make_pair(1, 0)) << "the server's kills and deaths";
    EXPECT_TRUE(LoggedInOrder({"net: connected to 127.0.0.1, setting up session...",
                               "-- Loading Level: data\\maps\\mp_arena.ssl --", "Load server end",
                               "scenario: the client's vehicle", "scenario: the client's hauler died",
                               "scenario: the client's new vehicle",
                               "scenario: the status table counts the server's player 1 kills and 0 deaths",
                               "scenario: the status table counts the client's player 0 kills and 1 deaths",
                               "net: client is closing..."}));
    ExpectNoErrors();
}

}  // namespace gamerun
