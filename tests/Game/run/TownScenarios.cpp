// Dust Town on the demo level: the hauler drives into the town's entry zone and is offered the
// entry; the horn key sounds the horn, and its release starts the entry.
#include "Core/Log.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Location.h"
#include "GameLogic/Objects/LocationKind.h"
#include "GameLogic/Objects/Town.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Placement.h"
#include "GameRun.h"

#include <SDL.h>

#include <algorithm>

namespace gamerun {

namespace {

constexpr int kDriveLimitFrames = 200;
constexpr int kHornFrames = 3;

ai::Town* DustTown()
{
    return dynamic_cast<ai::Town*>(ai::theObjects->GetEntityByObjName("DustTown"));
}

// The hauler on the ground at (x, z), facing the town's gate (-z).
void PlaceHauler(ai::Vehicle& hauler, float x, float z)
{
    hauler.SetDirection(CVector(0.0f, 0.0f, -1.0f));
    hauler.SetPosition(ai::PlaceOnGround(x, z, false) + CVector(0.0f, 1.0f, 0.0f));
    hauler.SetLinearVelocity(CVector(0.0f, 0.0f, 0.0f));
}

bool WasSent(const std::vector<SentEvent>& events, const SentEvent& wanted)
{
    return std::find(events.begin(), events.end(), wanted) != events.end();
}

}  // namespace

TEST_F(GameRun, TheHornAsksDustTownForEntry)
{
    StartTesterOnDemo();
    ai::Town* town = DustTown();
    ai::Vehicle* hauler = PlayerVehicle();
    ASSERT_TRUE(town && hauler);
    const int townId = town->GetId();

    // Ten metres before the entry zone, driving on until the zone reports the hauler.
    PlaceHauler(*hauler, 256.0f, 70.0f);
    game().events.clear();
    PressKey(SDL_SCANCODE_W, true);
    StepWhile([&] { return !town->IsObjectInEnterLocation(hauler->GetId()); }, kDriveLimitFrames);
    PressKey(SDL_SCANCODE_W, false);
    ASSERT_TRUE(town->IsObjectInEnterLocation(hauler->GetId()));
    StepFrames(2);
    EXPECT_TRUE(WasSent(game().events, {ai::AE_TOWN_HINT, ai::kHintEnter, 0}));
    EXPECT_TRUE(WasSent(game().events, {ai::AE_TOWN_ENTRY_OFFER, townId, 1}));

    // The horn sounds while the key is held; its release asks for the entry, which starts the
    // entry path and the camera flight. A second horn meanwhile changes nothing.
    PressKey(SDL_SCANCODE_H, true);
    StepFrames(kHornFrames);
    EXPECT_TRUE(hauler->GetHorn());
    PressKey(SDL_SCANCODE_H, false);
    StepFrames(2);
    EXPECT_FALSE(hauler->GetHorn());
    EXPECT_EQ(town->GetEntryCounter(), 2);
    EXPECT_TRUE(town->GetLocation(ai::LK_ENTER)->IsActive());
    PressKey(SDL_SCANCODE_H, true);
    StepFrames(kHornFrames);
    PressKey(SDL_SCANCODE_H, false);
    StepFrames(2);
    EXPECT_EQ(town->GetEntryCounter(), 2) << "an entry is under way";
}

}  // namespace gamerun
