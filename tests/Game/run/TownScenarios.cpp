// Dust Town on the demo level: the hauler drives into the town's entry zone and is offered the
// entry; the horn key sounds the horn, and its release starts the entry: the gate swings open,
// the drive through it under the camera flight, then the town view over the yard, which driving
// out of the entry zone ends, the gate swinging shut.
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/script/ScriptServer.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/GeomRepository.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Location.h"
#include "GameLogic/Objects/LocationKind.h"
#include "GameLogic/Objects/Town.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Objects/Workshop.h"
#include "GameLogic/Placement.h"
#include "GameRun.h"

#include <SDL_scancode.h>

#include <algorithm>
#include <cstdio>

namespace gamerun {

namespace {

constexpr int kDriveLimitFrames = 200;
constexpr const char* kTownScript = R"(local objects = GET_GLOBAL_OBJECT("g_ObjContainer")
local town = objects:GetEntityByObjName("DustTown")
town:SetRuined(true)
local ruined = town:IsRuined()
town:SetRuined(false)
town:SetOpenGateToPlayer(false)
local closed = town:GetOpenGateToPlayer()
town:SetOpenGateToPlayer(true)
LOG("Dust Town: ruined " .. tostring(ruined) .. ", then " .. tostring(town:IsRuined()) ..
    "; gate open to the player " .. tostring(closed) .. ", then " .. tostring(town:GetOpenGateToPlayer())))";
constexpr int kHornFrames = 3;
// 3.5 s of the 7-second flight; the flight's end and the path's end come within 8 s.
constexpr int kHalfFlightFrames = 88;
constexpr int kEntryLimitFrames = 200;
// The chase camera's mode, which the town view replaces and its end brings back.
constexpr int kChaseCameraMode = 6;

ai::Town* DustTown()
{
    return dynamic_cast<ai::Town*>(ai::theObjects->GetEntityByObjName("DustTown"));
}

bool WasSent(const std::vector<SentEvent>& events, const SentEvent& wanted)
{
    return std::find(events.begin(), events.end(), wanted) != events.end();
}

int CountSent(const std::vector<SentEvent>& events, const SentEvent& wanted)
{
    return int(std::count(events.begin(), events.end(), wanted));
}

int ShopGunsAndGadgets(const ai::Town& town)
{
    const auto* shop = dynamic_cast<const ai::Workshop*>(town.GetShop());
    const ai::GeomRepository* repository = shop ? shop->GetRepository(ai::RT_GUNS_AND_GADGETS) : nullptr;
    return repository ? repository->GetItemsCount() : -1;
}

}  // namespace

// The demo level with the clock stopped between the drives, for the pictures.
TEST_F(GameRun, TheHaulerEntersDustTownThroughItsGate)
{
    ASSERT_TRUE(Start({.variables = {{"autoPlayVideo", "no"}, {"profile", "tester"}, kStoppedClock},
                       .arguments = {"-con", "-map", "demo"},
                       .prepare = WriteTesterProfile}));
    Step();
    ASSERT_EQ(game().GetGameMode(), CTessark3d::kGameModeGame);
    ai::Town* town = DustTown();
    ai::Vehicle* hauler = PlayerVehicle();
    ASSERT_TRUE(town && hauler);
    const int townId = town->GetId();
    // W held, the clock running, until the hauler is in the town's entry zone.
    auto driveIntoEntryZone = [&] {
        Console("/timer_timestepvalue 40");
        PressKey(SDL_SCANCODE_W, true);
        StepWhile([&] { return !town->IsObjectInEnterLocation(hauler->GetId()); }, kDriveLimitFrames);
        PressKey(SDL_SCANCODE_W, false);
        StepFrames(2);
        Console("/timer_timestepvalue 0");
    };
    auto soundHorn = [&] {
        PressKey(SDL_SCANCODE_H, true);
        StepFrames(kHornFrames);
        PressKey(SDL_SCANCODE_H, false);
        StepFrames(2);
    };
    tkx::Vector<SgNode*> townNodes;
    town->CollectNodes(townNodes);
    EXPECT_EQ(townNodes.size(), 1u) << "the walled yard is drawn";

    // The player's vehicle was taken outside every town.
    EXPECT_TRUE(WasSent(game().events, {ai::AE_TOWN_ENTRY_OFFER, -1, 0}));

    // A script ruins the town and mends it again, and keeps its gate open to the player.
    game().events.clear();
    ASSERT_EQ(tkx::g_Kernel->GetScriptServer()->Execute(kTownScript, "town_scenario"), SCRIPT_OK);
    StepFrames(1);
    EXPECT_TRUE(WasSent(game().events, {ai::AE_TOWN_RUINED, townId, 1}));
    EXPECT_TRUE(WasSent(game().events, {ai::AE_TOWN_RUINED, townId, 0}));
    EXPECT_FALSE(town->GetRuined());
    EXPECT_TRUE(town->GetOpenGateToPlayer());
    EXPECT_EQ(CountInLog("Dust Town: ruined 1, then nil; gate open to the player nil, then 1"), 1);

    // Ten metres before the entry zone, driving on until the zone reports the hauler.
    PlaceHauler(*hauler, 256.0f, 64.0f);
    game().events.clear();
    driveIntoEntryZone();
    ASSERT_TRUE(town->IsObjectInEnterLocation(hauler->GetId()));
    EXPECT_TRUE(WasSent(game().events, {ai::AE_TOWN_HINT, ai::kHintEnter, 0}));
    // The client at the entry: the interface hears that characters are there.
    const ai::Obj* client = ai::theObjects->GetEntityByObjName("DustTownClient");
    ASSERT_NE(client, nullptr);
    EXPECT_TRUE(WasSent(game().events, {ai::AE_TOWN_LOCATION_ENTERED, client->GetParent()->GetId(), client->GetId()}));
    EXPECT_TRUE(WasSent(game().events, {ai::AE_TOWN_ENTRY_OFFER, townId, 1}));
    Shot("town_gate_closed", true);

    // The horn sounds while the key is held; its release asks for the entry, which trims the
    // shop's gadgets and starts the entry path and the camera flight. A second horn meanwhile
    // changes nothing.
    EXPECT_EQ(town->GetGateState(), ai::GS_CLOSED);
    const int gadgetsBefore = ShopGunsAndGadgets(*town);
    PressKey(SDL_SCANCODE_H, true);
    StepFrames(kHornFrames);
    EXPECT_TRUE(hauler->GetHorn());
    PressKey(SDL_SCANCODE_H, false);
    StepFrames(2);
    EXPECT_FALSE(hauler->GetHorn());
    std::printf("Dust Town's shop: %d guns and gadgets before the entry, %d after\n", gadgetsBefore,
                ShopGunsAndGadgets(*town));
    EXPECT_EQ(town->GetEntryCounter(), 2);
    soundHorn();
    EXPECT_EQ(town->GetEntryCounter(), 2) << "an entry is under way";
    EXPECT_EQ(town->GetGateState(), ai::GS_OPENING) << "the entry opens the gate";

    StepFramesInTime(kHalfFlightFrames);
    EXPECT_EQ(town->GetEntryCounter(), 2);
    Shot("town_entry_flight", true);

    // The path's end and the flight's end: the town view over the yard.
    Console("/timer_timestepvalue 40");
    StepWhile([&] { return town->GetEntryCounter() > 0; }, kEntryLimitFrames);
    Console("/timer_timestepvalue 0");
    EXPECT_EQ(town->GetEntryCounter(), 0);
    EXPECT_TRUE(town->IsTownViewShown());
    EXPECT_EQ(town->GetGateState(), ai::GS_OPEN);
    EXPECT_EQ(game().GetCameraMode(), ai::kTownViewCameraMode);
    EXPECT_TRUE(town->IsObjectInEnterLocation(hauler->GetId())) << "the path ends in the entry zone";
    StepFrames(1);
    EXPECT_EQ(CountSent(game().events, {ai::AE_TOWN_VIEW, townId, 0}), 1);
    Shot("town_view", true);
    const CVector viewPoint = town->GetPosition() + town->GetPointOfViewInInterface();
    EXPECT_LT((game().GetCamera().WorldOrigin - viewPoint).Length(), 0.01f) << "the camera over the town";

    // Out of the yard and the entry zone onto the road: the chase camera is back.
    game().events.clear();
    PlaceHauler(*hauler, 256.0f, 64.0f);
    StepFramesInTime(kChaseFrames);
    EXPECT_TRUE(WasSent(game().events, {ai::AE_TOWN_ENTRY_OFFER, townId, 0}));
    EXPECT_FALSE(town->IsTownViewShown());
    EXPECT_EQ(game().GetCameraMode(), kChaseCameraMode);
    EXPECT_EQ(town->GetGateState(), ai::GS_CLOSED) << "the gate swung shut behind the hauler";
    Shot("town_left", true);

    // In again: the horn starts a second entry.
    driveIntoEntryZone();
    soundHorn();
    EXPECT_EQ(town->GetEntryCounter(), 2);
}

}  // namespace gamerun
