// Relationship: the local player's hits on another side. Each hit lowers the side's tolerance of
// the player's side by four times the share of health it took; a hit that turns a side hostile
// which the relationship file has as neutral or better is a quarrel: the player's perk counter
// counts it, the victim and the player announce the change (GE_RELATION_CHANGED) and the first
// town that still tolerates the player's side offers a peace quest.
#include "Core/AIParam.h"
#include "Core/Assert.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/Base/Obj.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjectsInOrder.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Perks/PerkDefinitions.h"
#include "GameLogic/Relationship.h"

namespace ai {

namespace {

constexpr float kToleranceLostPerShare = 4.0f;
constexpr int kPeaceQuest = 4;

Player* LocalPlayer()
{
    Obj* (*localPlayer)() = GetLiveWorldServices().localPlayer;
    Obj* player = localPlayer ? localPlayer() : nullptr;
    return player && player->IsKindOf(Player::StaticClass()) ? static_cast<Player*>(player) : nullptr;
}

}  // namespace

void Relationship::OnPlayerHitsNeutral(Obj* victim, float share)
{
    if (!tkx::Assert(victim != nullptr, "victim"))
        return;
    Player* player = LocalPlayer();
    const Vehicle* vehicle = player ? player->GetVehicle() : nullptr;
    if (!vehicle)
        return;
    const int victimBelong = victim->GetBelong();
    const int playerBelong = vehicle->GetBelong();
    const int before = GetRelation(victimBelong, playerBelong);
    AddTolerance(victimBelong, playerBelong, -kToleranceLostPerShare * share);
    const int after = GetRelation(victimBelong, playerBelong);
    const int reference = GetReferenceRelation(victimBelong, playerBelong);
    if (reference < RELATION_NEUTRAL || before < RELATION_NEUTRAL || after > RELATION_ENEMY)
        return;
    player->GetPerks().IncCounter(PC_NEUTRALS_QUARRELLED);
    victim->SendEvent(GE_RELATION_CHANGED, 0.0f, tkx::AIParam(playerBelong), tkx::AIParam());
    player->SendEvent(GE_RELATION_CHANGED, 0.0f, tkx::AIParam(victimBelong), tkx::AIParam());
    AskForPeace(victim, playerBelong);
}

void Relationship::AskForPeace(Obj* victim, int playerBelong)
{
    IDynamicQuestFactory* quests = GetObjServices().dynamicQuests;
    if (!quests || !theObjects)
        return;
    for (const Obj* town : ObjectsOf<Obj>()) {
        if (town->IsKindOf("Town") && GetRelation(town->GetBelong(), playerBelong) > RELATION_ENEMY) {
            quests->CreateQuest(kPeaceQuest, victim->GetId(), town->GetId());
            return;
        }
    }
}

}  // namespace ai
