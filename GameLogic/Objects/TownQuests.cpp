// Town: the dynamic quests it hires the player for, their kinds and targets from its name lists,
// the list its barman offers and the flag of its open quests.
#include "Core/Assert.h"
#include "Core/Log.h"
#include "Core/Random.h"
#include "GameLogic/DynamicQuestLists.h"
#include "GameLogic/GameLogicEnums.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjectsInOrder.h"
#include "GameLogic/Objects/DynamicQuest.h"
#include "GameLogic/Objects/DynamicQuestConvoy.h"
#include "GameLogic/Objects/InfectionZone.h"
#include "GameLogic/Objects/Location.h"
#include "GameLogic/Objects/LocationKind.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Objects/Town.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Perks/PerkProps.h"

namespace ai {

namespace {

// The order is part of the logic: the first three kinds are the combat draws and the three from
// TQ_REACH on are the trade draws of ChooseKind. The same numbers reach GenerateDynamicQuests from
// scripts, so a moved entry changes both.
enum TownQuestKind : int { TQ_DESTROY, TQ_HUNT, TQ_DRUGS, TQ_REACH, TQ_CONVOY, TQ_TREASURE, TQ_COUNT };

// Draws per roll of TryGenerateDynamicQuest; a kind that can't be made now uses up one of them.
constexpr int kAttempts = 5;
// A limit above this counts as timed, so a limit of 0 does too, while -1 does not.
constexpr float kNoTimeLimit = -0.5f;
constexpr float kDistanceScale = 0.001f;
constexpr const char* kDrugsItem = "quest_drugs";

// n x rand() / 32768: 0 to n - 1.
int RandomKind(int n)
{
    // Multiplies before dividing, as the integer quotient would otherwise be 0. With n = 6 a draw
    // of 32767 gives 196602 / 32768 = 5, the highest kind.
    return n * tkx::Rand() / (tkx::kRandMax + 1);
}

// The kind of the next attempt, weighted by the local player's perks.
int ChooseKind()
{
    Player* player = Player::GetLocal();
    if (!player)
        return RandomKind(TQ_COUNT);
    const PerkValues& perks = player->GetPerks().GetValues();
    // Tested before onlyTradeDQ, so combat wins if both perks are set.
    if (perks.onlyCombatDQ) {
        if (!perks.preferDrugsDQ)
            return RandomKind(3);
        // Draws 0 to 3 and folds 3 into drugs, which then come up two times in four instead of one
        // in three.
        const int kind = RandomKind(4);
        return kind == 3 ? TQ_DRUGS : kind;
    }
    // 0 to 2 shifted by TQ_REACH gives reach, convoy or treasure; preferDrugsDQ has no effect
    // here.
    if (perks.onlyTradeDQ)
        return RandomKind(3) + TQ_REACH;
    if (perks.preferDrugsDQ) {
        // The draws 6 and 7 lie past the last kind and become drugs, so drugs get three chances in
        // eight and the other kinds one each.
        const int kind = RandomKind(8);
        return kind >= TQ_COUNT ? TQ_DRUGS : kind;
    }
    return RandomKind(TQ_COUNT);
}

// A random entry of the list; null for an empty list.
const CStr* RandomEntry(const tkx::Vector<CStr>& names)
{
    // Points into the list itself, so the result holds only while the list is unchanged.
    return names.empty() ? nullptr : &names[tkx::Rand() % int(names.size())];
}

Obj* ObjectNamed(const CStr& name)
{
    return theObjects ? theObjects->GetEntityByObjName(name.c_str()) : nullptr;
}

// The message must end in an open quote, which is closed here after the name.
void LogBadName(const char* message, const CStr& name)
{
    tkx::LogLine(tkx::LOG_ERROR, CStr(message) + name + "'");
}

float Distance(const PhysicObj& a, const PhysicObj& b)
{
    return (a.GetPosition() - b.GetPosition()).Length();
}

// The prototype's time limit scaled by the distance in kilometres, one time in two.
void MaybeLimitByDistance(DynamicQuest& quest, float distance)
{
    // On the other half of the draws the quest's limit is left as it was. A prototype limit of 60
    // over a distance of 3000 gives 3000 * 60 * 0.001 = 180.
    if (tkx::Rand() % 2 == 0)
        quest.SetTimeLimit(distance * quest.GetDynamicQuestPrototype()->GetTimeLimit() * kDistanceScale);
}

// Null for a null name, without a log line, since an empty list is a normal state. A name that
// finds no object, or one that is no infection zone, is logged.
InfectionZone* ZoneNamed(const CStr* name, const char* message)
{
    if (!name)
        return nullptr;
    auto* zone = dynamic_cast<InfectionZone*>(ObjectNamed(*name));
    if (!zone)
        LogBadName(message, *name);
    return zone;
}

}  // namespace

// Rolls once for a new quest and returns null if none came of it. The flag is set before the roll,
// so a failed roll also blocks further ones until UpdateHasDynamicQuestsFlag clears it.
DynamicQuest* Town::TryGenerateDynamicQuest()
{
    if (m_questsGenerated)
        return nullptr;
    m_questsGenerated = true;
    // Scales the draw to a range of 0 to about 1, to compare it with the configured probability.
    const float chance = float(tkx::Rand()) * 3.0518509e-05f;
    if (chance > g_GlobalProperties.m_probabilityToGenerateDynamicQuestInTown)
        return nullptr;
    // The kind is drawn anew each time, so one with no usable target can give way to another,
    // though the same kind may come up again.
    for (int attempt = 0; attempt < kAttempts; ++attempt)
        if (DynamicQuest* quest = GenerateDynamicQuests(ChooseKind()))
            return quest;
    return nullptr;
}

// Makes a quest of exactly this kind, or returns null if the town has no valid target for it. The
// chance, the perks and m_questsGenerated are not looked at here; TryGenerateDynamicQuest deals
// with them.
DynamicQuest* Town::GenerateDynamicQuests(int kind)
{
    switch (kind) {
    case TQ_DESTROY: {
        if (GetDestroyQuestTargetNames().empty())
            return nullptr;
        InfectionZone* zone =
            ZoneNamed(RandomEntry(m_destroyLocations), "Error: invalid target infection zone name for DQ destroy: '");
        DynamicQuest* quest = zone ? CreateDynamicQuest(DQT_DESTROY, zone->GetId(), GetId()) : nullptr;
        // A destroy quest gets the prototype's limit one time in two, a hunt quest below gets it
        // whenever it is created.
        if (quest && tkx::Rand() % 2 == 0)
            quest->SetTimeLimit(quest->GetDynamicQuestPrototype()->GetTimeLimit());
        return quest;
    }
    case TQ_HUNT: {
        // Hunts draw from the same m_destroyLocations as destroy quests, but don't need any
        // destroy target names.
        InfectionZone* zone =
            ZoneNamed(RandomEntry(m_destroyLocations), "Error: invalid target infection zone name for DQ hunt: '");
        DynamicQuest* quest = zone ? CreateDynamicQuest(DQT_HUNT, zone->GetId(), GetId()) : nullptr;
        if (quest)
            quest->SetTimeLimit(quest->GetDynamicQuestPrototype()->GetTimeLimit());
        return quest;
    }
    case TQ_DRUGS: return GenerateDrugsQuest();
    case TQ_REACH: return GenerateReachQuest();
    case TQ_CONVOY: return GenerateConvoyQuest();
    case TQ_TREASURE: {
        const CStr* name = RandomEntry(m_treasureLocations);
        if (!name)
            return nullptr;
        auto* location = dynamic_cast<Location*>(ObjectNamed(*name));
        if (!location) {
            LogBadName("Error: invalid location name for treasure: '", *name);
            return nullptr;
        }
        return CreateDynamicQuest(DQT_TREASURE, location->GetId(), GetId());
    }
    default: tkx::Assert(false, "0"); return nullptr;
    }
}

DynamicQuest* Town::GenerateDrugsQuest()
{
    Player* player = Player::GetLocal();
    const Vehicle* vehicle = player ? player->GetVehicle() : nullptr;
    // A vehicle implies a player, so the later tests may use the player without a check of their
    // own. The item test keeps a player who already carries the drugs from getting a second load.
    if (!vehicle || !m_isSellingDrugs || player->IsQuestItemPresent(CStr(kDrugsItem)))
        return nullptr;
    DynamicQuest* quest = CreateDynamicQuest(DQT_DRUGS, vehicle->GetId(), GetId());
    // The count serves only the log line; the quest is returned whatever it is.
    int buyers = 0;
    for (const Town* town : ObjectsInOrder<Town>())
        if (town != this && town->IsBuyingDrugs())
            ++buyers;
    if (buyers == 0)
        tkx::LogLine(tkx::LOG_ERROR, "No towns to buy drugs on whole map!");
    return quest;
}

DynamicQuest* Town::GenerateReachQuest()
{
    const CStr* name = RandomEntry(m_reachLocations);
    if (!name)
        return nullptr;
    auto* target = dynamic_cast<Town*>(ObjectNamed(*name));
    if (!target) {
        LogBadName("Error: invalid target town name for DQ reach: '", *name);
        return nullptr;
    }
    // A town can't send the player to itself, nor to a ruined or dead town. This is no data error,
    // so nothing is logged.
    if (target->GetRuined() || target == this || !target->IsAlive())
        return nullptr;
    DynamicQuest* quest = CreateDynamicQuest(DQT_REACH, target->GetId(), GetId());
    if (quest)
        MaybeLimitByDistance(*quest, Distance(*this, *target));
    return quest;
}

// m_caravanLocations and m_caravanPaths run in parallel: one index picks the target and the path
// to it. The hiring town needs a deploy location, and a target town needs a caravan location.
DynamicQuest* Town::GenerateConvoyQuest()
{
    if (m_caravanLocations.empty() || !GetLocation(LK_DEPLOY))
        return nullptr;
    const size_t entry = size_t(tkx::Rand()) % m_caravanLocations.size();
    // The path list may be shorter than the location list; an entry without a path makes no quest.
    if (entry >= m_caravanPaths.size())
        return nullptr;
    const CStr& name = m_caravanLocations[entry];
    auto* target = dynamic_cast<PhysicObj*>(ObjectNamed(name));
    auto* town = dynamic_cast<Town*>(target);
    // Also catches a name that found nothing, as both casts of a null target give null. From here
    // on the target is valid.
    if (!town && !dynamic_cast<Location*>(target)) {
        LogBadName("Error: invalid target location name for DQ convoy: '", name);
        return nullptr;
    }
    if (town && (!town->IsAlive() || town->GetRuined()))
        return nullptr;
    if (town && !town->GetLocation(LK_CARAVAN)) {
        LogBadName("Error: town for dynamic quest hasn't caravan location: '", name);
        return nullptr;
    }
    DynamicQuest* quest = CreateDynamicQuest(DQT_CONVOY, target->GetId(), GetId());
    if (quest)
        MaybeLimitByDistance(*quest, Distance(*this, *target));
    // The cast gives null for a null quest as well, so no other check is needed before the path is
    // set.
    if (auto* convoy = dynamic_cast<DynamicQuestConvoy*>(quest))
        convoy->SetPathName(m_caravanPaths[entry]);
    return quest;
}

// Fills the list with this town's quests that the local player may be offered, replacing what it
// held. Without a player neither the time limit nor the perks filter anything.
void Town::GetDynamicQuests(tkx::Vector<ObjId>& quests) const
{
    quests.clear();
    Player* player = Player::GetLocal();
    const PerkValues* perks = player ? &player->GetPerks().GetValues() : nullptr;
    for (const DynamicQuest* quest : ObjectsInOrder<DynamicQuest>()) {
        // While the player has a timed quest taken, other timed quests are held back.
        if (quest->GetTimeLimit() > kNoTimeLimit && player && player->IsTimeLimitedQuestTaken())
            continue;
        const bool combat = quest->GetDynamicQuestPrototype()->IsCombatQuest();
        if (perks && ((perks->onlyTradeDQ && combat) || (perks->onlyCombatDQ && !combat)))
            continue;
        if (quest->GetHirerObjId() == GetId())
            quests.push_back(quest->GetId());
    }
}

// Derives the flag afresh from the quests that exist. A town with no quest that is untaken or in
// progress gets it cleared, which allows TryGenerateDynamicQuest another roll.
void Town::UpdateHasDynamicQuestsFlag()
{
    m_questsGenerated = false;
    for (const DynamicQuest* quest : ObjectsInOrder<DynamicQuest>())
        if (quest->GetHirerObjId() == GetId() &&
            (quest->GetStatus() == DQS_NOT_TAKEN || quest->GetStatus() == DQS_PROCESSING)) {
            m_questsGenerated = true;
            return;
        }
}

}  // namespace ai
