/*
 * Turns the taking of the quest into a fight and follows it to its end. OnTake draws a number of
 * enemies, places them in the target zone and sets a time limit that grows with that number. Their
 * deaths come back through ProcessEvent to OnEnemyDied, which pays the player's kills and counts
 * m_remainingEnemies down. The last death and the time limit both end in DQS_COMPLETE, so
 * m_completeNotifyId is what tells the two apart.
 */
#include "GameLogic/Objects/DynamicQuestHunt.h"

#include "Core/Log.h"
#include "Core/Random.h"
#include "Core/xml/XmlNode.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/CombatQuestVehicles.h"
#include "GameLogic/Objects/InfectionZone.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Utils.h"
#include "platform/Truncate.h"

#include <algorithm>

namespace ai {

tkx::Class DynamicQuestHunt::s_class = {"DynamicQuestHunt", sizeof(DynamicQuestHunt), &CannotCreateDirectly,
                                        &DynamicQuest::StaticClass};

namespace {

// Values for m_completeNotifyId.
constexpr int kHuntCompleteNotification = 1;
constexpr int kHuntTimeOutNotification = 2;
// The time limit is the prototype's for each two enemies.
constexpr float kTimePerEnemy = 0.5f;

}  // namespace

bool DynamicQuestHuntPrototypeInfo::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!DynamicQuestPrototypeInfo::LoadFromXml(file, node))
        return false;
    ReadFloatAttribute(m_playerSchwarzPart, node, "PlayerSchwarzPart");
    ReadIntAttribute(m_minNumOfEnemies, node, "MinNumOfEnemies");
    ReadIntAttribute(m_maxNumOfEnemies, node, "MaxNumOfEnemies");
    return true;
}

Obj* DynamicQuestHuntPrototypeInfo::CreateObject() const
{
    return new DynamicQuestHunt(this);
}

DynamicQuestHunt::DynamicQuestHunt(const DynamicQuestHuntPrototypeInfo* prototype) : DynamicQuest(prototype)
{
    // Each kill adds its own money, so the quest keeps the money notification off.
    m_notifyOnMoney = false;
    // The time-out is the default and OnTimeOut leaves it alone; just the last enemy's death
    // replaces it.
    m_completeNotifyId = kHuntTimeOutNotification;
}

const DynamicQuestHuntPrototypeInfo* DynamicQuestHunt::GetHuntPrototype() const
{
    // The cast is unchecked; it holds because the constructor takes no other prototype type.
    return static_cast<const DynamicQuestHuntPrototypeInfo*>(GetPrototypeInfo());
}

int DynamicQuestHunt::ComputeReward() const
{
    const int minReward = GetDynamicQuestPrototype()->GetMinReward();
    // Without a live vehicle the minimum is used alone, with neither the schwarz share nor the
    // perk.
    if (!GetLivePlayerVehicle())
        return RoundUpTo5(minReward);
    if (!Player::GetLocal())
        return 0;
    // The greater of minimum and share counts, and the perk multiplies it before the rounding.
    // With a minimum of 100, schwarz 1010, part 0.25 and perk 1.5: the share 252.5 is cut to 252,
    // times 1.5 is 378, and rounding up to a multiple of 5 gives 380.
    const int share = platform::TruncateToInt(float(GetPlayerSchwarz()) * GetHuntPrototype()->GetPlayerSchwarzPart());
    const int reward = minReward >= share ? minReward : share;
    return RoundUpTo5(platform::TruncateToInt(float(reward) * GetRewardPerk()));
}

int DynamicQuestHunt::DrawEnemyCount(size_t dropOutPoints) const
{
    const DynamicQuestHuntPrototypeInfo* prototype = GetHuntPrototype();
    const int64_t least = prototype->GetMinNumOfEnemies();
    const int64_t most = prototype->GetMaxNumOfEnemies();
    // Both ends are included: for 2 and 5 the remainder is taken by 4, so a draw of 7 gives 2 + 3
    // = 5. A maximum below the minimum yields the minimum, which also keeps the divisor above
    // zero. The 64-bit type keeps the difference of two extreme 32-bit values from overflowing.
    const int64_t count = most < least ? least : least + tkx::Rand() % (most - least + 1);
    // One drop-out point allows at most 2 enemies, whatever the prototype asks for; a negative
    // minimum ends as 0.
    return int(std::clamp<int64_t>(count, 0, int64_t(dropOutPoints) * 2));
}

void DynamicQuestHunt::OnTake()
{
    DynamicQuest::OnTake();
    const InfectionZone* zone = GetQuestZone(*this);
    if (!zone)
        return;
    const size_t points = zone->GetDropOutPoints().size();
    // This must come before the draw of a point below, whose modulo needs at least one point.
    if (points == 0) {
        tkx::LogLine(tkx::LOG_ERROR, "Error: empty infection zone for DQ destroy: '" + GetTargetName() + "'");
        return;
    }
    m_remainingEnemies = DrawEnemyCount(points);
    Team* team = CreateQuestTeam(*this, zone->GetBelong());
    tkx::Vector<int> uses(points, 0);
    for (ObjId id : GenerateQuestVehicles(*zone, GetPlayerSchwarz(), m_remainingEnemies)) {
        auto* vehicle = dynamic_cast<Vehicle*>(theObjects->GetEntityByObjId(id));
        if (!vehicle)
            continue;
        // At most twice as many enemies as points, three at a point: a point is always free.
        size_t point = size_t(tkx::Rand()) % points;
        while (uses[point] >= kMostEnemiesAtOnePoint)
            point = size_t(tkx::Rand()) % points;
        ++uses[point];
        PlaceQuestVehicle(*vehicle, DropOutPosition(*zone, point), team, *this);
        vehicle->SetRandomSkin();
    }
    // For example, 5 enemies and a prototype TimeLimit of 60 give 5 * 60 * 0.5 = 150.
    SetTimeLimit(float(m_remainingEnemies) * GetDynamicQuestPrototype()->GetTimeLimit() * kTimePerEnemy);
}

// Counts a death whoever caused it, but pays just when the last damage came from the player's
// current vehicle.
void DynamicQuestHunt::OnEnemyDied(ObjId enemy)
{
    const int status = GetStatus();
    if (status != DQS_NOT_TAKEN && status != DQS_FORGOTTEN) {
        // The dead object is looked up for its last damage source; if it is already gone, the
        // death still counts but pays nothing.
        const Obj* dead = theObjects ? theObjects->GetEntityByObjId(enemy) : nullptr;
        Player* player = Player::GetLocal();
        const Vehicle* own = player ? player->GetVehicle() : nullptr;
        if (dead && own && dead->GetLastDamageSource() == own->GetId())
            player->AddMoney(GetReward(), true);
        // The test is for exactly 0, so deaths counted below it do not complete the quest again.
        if (--m_remainingEnemies == 0) {
            // The kills are already paid one by one, the last of them just above. Reward and
            // notification must be set before the status, so that the completion finds no further
            // reward and the right notification.
            SetReward(0);
            m_completeNotifyId = kHuntCompleteNotification;
            SetStatus(DQS_COMPLETE);
        }
    }
    // Stands outside the status check, so the watch on this enemy is dropped even when the quest
    // no longer counts it.
    QueueSubscription(GE_UNSUBSCRIBE, GetId(), enemy, GE_OBJECT_DIE);
}

void DynamicQuestHunt::OnTimeOut()
{
    const int status = GetStatus();
    // A quest that was not under way is forgotten; any other status goes on to completion with the
    // reward cleared first.
    if (status == DQS_NOT_TAKEN || status == DQS_FORGOTTEN) {
        SetStatus(DQS_FORGOTTEN);
        return;
    }
    SetReward(0);
    SetStatus(DQS_COMPLETE);
}

void DynamicQuestHunt::Abandon()
{
    const int status = GetStatus();
    // Any other status passes, so a completed or failed quest is removed here as well.
    if (status == DQS_NOT_TAKEN || status == DQS_FORGOTTEN)
        return;
    SetReward(0);
    SetStatus(DQS_FORGOTTEN);
    Remove();
}

bool DynamicQuestHunt::ProcessEvent(const GameEvent& event)
{
    const bool handled = DynamicQuest::ProcessEvent(event);
    if (event.m_eventId != GE_OBJECT_DIE)
        return handled;
    // The sender is not checked against a list of enemies. The count therefore relies on the quest
    // being subscribed to the deaths of its own enemies and of nothing else.
    OnEnemyDied(event.m_sender);
    return true;
}

void DynamicQuestHunt::SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime)
{
    DynamicQuest::SaveRuntimeToXml(file, runtime);
    runtime->SetAttribute("FragsAtStart", CStr(m_fragsAtStart).c_str());
    // The count is saved so that deaths after loading continue from it instead of from the initial
    // -1.
    runtime->SetAttribute("RemainingEnemies", CStr(m_remainingEnemies).c_str());
}

void DynamicQuestHunt::LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime)
{
    DynamicQuest::LoadRuntimeFromXml(file, runtime);
    ReadIntAttribute(m_fragsAtStart, runtime, "FragsAtStart");
    ReadIntAttribute(m_remainingEnemies, runtime, "RemainingEnemies");
}

}  // namespace ai
