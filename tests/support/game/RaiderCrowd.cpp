#include "support/game/RaiderCrowd.h"

#include "Core/Kernel.h"
#include "Core/Random.h"
#include "Core/math/Quaternion.h"
#include "Engine/landscape/CollisionCells.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Objects/Team.h"
#include "GameLogic/Objects/Vehicle.h"
#include "support/demos/HeadlessHauler.h"
#include "support/game/BenchGame.h"

#include <algorithm>
#include <numbers>

namespace testsupport {

namespace {

constexpr int kSides[2] = {1001, 1002};
const char* const kRaiderKinds[] = {"raiderSniper", "raiderMeat", "raiderRam", "raiderSideAttack"};
const char* const kRocketGun = "testRocket";
const char* const kRocketSlot = "CABIN_BIG_GUN";

ai::Vehicle* PlayerVehicle()
{
    if (!ai::g_GameLogic || ai::g_GameLogic->GetPlayers().size() == 0)
        return nullptr;
    auto* player = dynamic_cast<ai::Player*>(ai::g_GameLogic->GetPlayers()[0]);
    return player ? player->GetVehicle() : nullptr;
}

// The demo level's open ground: the strip of the southern road, level at 20 from the west edge to
// the east and from z 396 to 440, clear of the town, the hills and the scenery. The sides face each
// other along it, the raiders east of the centre and the traders west; each team stands abreast
// across the strip, its rows staggered so that a rear row fires through the gaps of the one ahead.
// The player's vehicle watches from the strip's southern side, facing north across it.
const CVector kFieldCentre(125.0f, 20.0f, 418.0f);
const CVector kWatchSpot(125.0f, 20.0f, 398.0f);
constexpr float kFrontGap = 40.0f;
constexpr float kRowStep = 10.0f;
constexpr float kAbreast = 7.0f;
// The game's random sequence restarts from it before each crowd's level loads, so that neither
// the level's own traffic nor the fight depends on the runs before it or on the clock.
constexpr unsigned kSeed = 216;

CVector FieldSpot(int side, int row, int k)
{
    const float east = side == 0 ? 1.0f : -1.0f;
    const float stagger = row % 2 == 0 ? 0.0f : 0.5f * kAbreast;
    return kFieldCentre + CVector(east * (0.5f * kFrontGap + kRowStep * float(row)), 0.0f,
                                  kAbreast * float(k - RaiderCrowd::kTeamSize / 2) + stagger);
}

// A turn about the up axis from facing north (+z); a quarter turn faces east.
Quaternion Heading(float angle)
{
    Quaternion rotation;
    rotation.FromAxisAngle(CVector(0.0f, 1.0f, 0.0f), angle);
    return rotation;
}

}  // namespace

ai::Vehicle* FreshDemo(BenchGame& game)
{
    if (!game.IsRunning())
        return nullptr;
    game.Console("/map demo");
    if (!game.PassLoadingWait(100))
        return nullptr;
    for (int frame = 0; frame < 10; ++frame)
        game.Step();
    ai::Vehicle* player = PlayerVehicle();
    if (player)
        player->SetGodMode(true);
    return player;
}

ai::Obj* MakeObject(const char* prototype, int belong)
{
    const int id = ai::GetPrototypeManager()->FindPrototypeId(prototype);
    return ai::theObjects->GetEntityByObjId(ai::theObjects->CreateNewObject(id, "", ai::INVALID_ID, belong));
}

ai::Vehicle* MakeRaider(int kind, int belong, const CVector& spot)
{
    auto* vehicle = dynamic_cast<ai::Vehicle*>(MakeObject(kRaiderKinds[kind % 4], belong));
    if (!vehicle)
        return nullptr;
    vehicle->SetBelong(belong);
    vehicle->SetGamePositionOnGround(spot);
    vehicle->AddToUpdateList();
    if (!MountGameGun(*vehicle, kRocketGun, kRocketSlot))
        return nullptr;
    return vehicle;
}

void StepGameLogic()
{
    tkx::g_Kernel->Update();
    ai::g_GameLogic->Update(RaiderCrowd::kFrame, true);
    if (CollisionCells* cells = GetCollisionCells())
        cells->Update();
}

bool RaiderCrowd::Start(BenchGame& game, int count, int warmUpFrames)
{
    tkx::SRand(kSeed);
    player = FreshDemo(game);
    if (!player)
        return false;
    player->SetGamePositionOnGround(kWatchSpot);
    player->SetRotation(Heading(0.0f));
    std::vector<ai::Team*> teams[2];
    std::vector<ai::Vehicle*> leaders[2];
    for (int t = 0; t < count / kTeamSize; ++t) {
        const int side = t % 2, row = t / 2;
        const Quaternion facing = Heading(side == 0 ? -0.5f * std::numbers::pi_v<float> : 0.5f * std::numbers::pi_v<float>);
        auto* team = dynamic_cast<ai::Team*>(MakeObject("team", kSides[side]));
        if (!team)
            return false;
        teams[side].push_back(team);
        for (int k = 0; k < kTeamSize; ++k) {
            ai::Vehicle* vehicle = MakeRaider(t * kTeamSize + k, kSides[side], FieldSpot(side, row, k));
            if (!vehicle)
                return false;
            vehicle->SetRotation(facing);
            team->AddChild(vehicle);
            vehicles.push_back(vehicle);
            ids.push_back(vehicle->GetId());
            if (k == 0)
                leaders[side].push_back(vehicle);
        }
    }
    StepGameLogic();
    for (int side = 0; side < 2; ++side)
        for (size_t t = 0; t < teams[side].size(); ++t)
            teams[side][t]->AttackObject(leaders[1 - side][std::min(t, leaders[1 - side].size() - 1)]->GetId());
    for (int frame = 0; frame < warmUpFrames; ++frame)
        StepGameLogic();
    return true;
}

float RaiderCrowd::Health() const
{
    float sum = 0.0f;
    for (ai::ObjId id : ids)
        if (const auto* vehicle = dynamic_cast<const ai::Vehicle*>(ai::theObjects->GetEntityByObjId(id)))
            sum += vehicle->GetHealthValue().GetValue();
    return sum;
}

int RaiderCrowd::Attacking() const
{
    int attacking = 0;
    for (ai::ObjId id : ids)
        if (const auto* vehicle = dynamic_cast<const ai::Vehicle*>(ai::theObjects->GetEntityByObjId(id)))
            attacking += vehicle->GetRole() && vehicle->GetAttackStatus() == 1 ? 1 : 0;
    return attacking;
}

int RaiderCrowd::Alive() const
{
    int alive = 0;
    for (ai::ObjId id : ids)
        alive += ai::theObjects->GetEntityByObjId(id) ? 1 : 0;
    return alive;
}

}  // namespace testsupport
