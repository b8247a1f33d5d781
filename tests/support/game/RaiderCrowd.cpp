#include "support/game/RaiderCrowd.h"

#include "Core/Kernel.h"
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

struct Placement {
    CVector centre;
    CVector across{1.0f, 0.0f, 0.0f};
    CVector along{0.0f, 0.0f, 1.0f};

    CVector Spot(int side, int group, int k) const
    {
        const float out = (12.0f + 7.0f * float(k)) * (side == 0 ? 1.0f : -1.0f);
        return centre + across * out + along * (-60.0f + 12.0f * float(group));
    }
};

Placement PlaceAround(const ai::Vehicle& player, float ahead)
{
    Placement place;
    place.centre = player.GetPosition();
    if (ahead <= 0.0f)
        return place;
    CVector heading = player.GetDirection();
    heading.y = 0.0f;
    heading.Normalize();
    place.centre += heading * ahead;
    place.along = heading;
    place.across = CVector(heading.z, 0.0f, -heading.x);
    return place;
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

bool RaiderCrowd::Start(BenchGame& game, int count, int warmUpFrames, float ahead)
{
    player = FreshDemo(game);
    if (!player)
        return false;
    const Placement place = PlaceAround(*player, ahead);
    std::vector<ai::Team*> teams[2];
    std::vector<ai::Vehicle*> leaders[2];
    for (int t = 0; t < count / kTeamSize; ++t) {
        const int side = t % 2, group = t / 2;
        auto* team = dynamic_cast<ai::Team*>(MakeObject("team", kSides[side]));
        if (!team)
            return false;
        teams[side].push_back(team);
        for (int k = 0; k < kTeamSize; ++k) {
            ai::Vehicle* vehicle = MakeRaider(t * kTeamSize + k, kSides[side], place.Spot(side, group, k));
            if (!vehicle)
                return false;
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
