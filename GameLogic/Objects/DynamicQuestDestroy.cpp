/*
 * Runs the hunt for a single wanted vehicle. SpawnTargetVehicle makes that vehicle and serves two
 * callers: ComputeReward, which prices a throwaway candidate and removes it, and OnTake, which
 * places a new one in the zone and makes it the target. The target's death comes through
 * ProcessEvent to OnTargetDied, which settles the reward and then the status, while Update forgets
 * the quest when hirer or target is gone. SetStatus keeps the player's quest item in step with the
 * status.
 */
#include "GameLogic/Objects/DynamicQuestDestroy.h"

#include "Core/Log.h"
#include "Core/Random.h"
#include "Core/xml/XmlNode.h"
#include "GameLogic/DynamicQuestLists.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/CombatQuestVehicles.h"
#include "GameLogic/Objects/InfectionZone.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Objects/RadioManager.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Utils.h"
#include "platform/Truncate.h"

namespace ai {

tkx::Class DynamicQuestDestroy::s_class = {"DynamicQuestDestroy", sizeof(DynamicQuestDestroy), &CannotCreateDirectly,
                                           &DynamicQuest::StaticClass};

namespace {

constexpr const char* kWantedItem = "quest_wanted";
// A limit above this counts as set, 0 included, while one such as -1 is left alone. The gap
// between them avoids comparing floats for equality.
constexpr float kNoDestroyTimeLimit = -0.5f;
// Makes the limit a time per 1000 units of distance.
constexpr float kDestroyTimePerUnit = 0.001f;
// Numbered names are drawn this many times at most when each is taken already.
constexpr size_t kNumberedNameAttempts = 8;

// Only the container is tested here. INVALID_ID is passed on, and the callers count on getting
// null back for it.
Obj* DestroyQuestObject(ObjId id)
{
    return theObjects ? theObjects->GetEntityByObjId(id) : nullptr;
}

}  // namespace

bool DynamicQuestDestroyPrototypeInfo::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!DynamicQuestPrototypeInfo::LoadFromXml(file, node))
        return false;
    ReadFloatAttribute(m_targetSchwarzPart, node, "TargetSchwarzPart");
    ReadFloatAttribute(m_partForCompleteByOther, node, "PartForCompleteByOther");
    ReadIntAttribute(m_soundOnCompleteId, node, "SoundOnCompleteId");
    return true;
}

Obj* DynamicQuestDestroyPrototypeInfo::CreateObject() const
{
    return new DynamicQuestDestroy(this);
}

const DynamicQuestDestroyPrototypeInfo* DynamicQuestDestroy::GetDestroyPrototype() const
{
    return static_cast<const DynamicQuestDestroyPrototypeInfo*>(GetPrototypeInfo());
}

// Draws names until one is free, and each draw uses a name up. The number of attempts is fixed
// before the loop, since the list can shrink as names are taken: with 3 names left there are 3 + 8
// = 11 draws. If the last draw is taken too, that name is returned all the same.
CStr DynamicQuestDestroy::TakeTargetName()
{
    // Two objects of one name would make a trigger watching it hear the wrong death.
    const size_t attempts = GetDestroyQuestTargetNames().size() + kNumberedNameAttempts;
    CStr name;
    for (size_t attempt = 0; attempt < attempts; ++attempt) {
        name = TakeDestroyQuestTargetName();
        if (!theObjects || theObjects->GetObjIdByName(name.c_str()) == INVALID_ID)
            break;
        tkx::LogLine(tkx::LOG_INFO, "Target name for destroy '" + name + "' is taken by an object, passed over");
    }
    return name;
}

// Although const, this changes the world: it creates a vehicle and spends a target name. The
// caller owns the outcome and must either place the vehicle or remove it.
ObjId DynamicQuestDestroy::SpawnTargetVehicle() const
{
    const InfectionZone* zone = GetQuestZone(*this);
    if (!zone)
        return INVALID_ID;
    // OnTake relies on this test as well, because it later takes a random number modulo the count
    // of these points, which must not be 0.
    if (zone->GetDropOutPoints().empty()) {
        tkx::LogLine(tkx::LOG_ERROR, "Error: empty infection zone for DQ destroy: '" + GetTargetName() + "'");
        return INVALID_ID;
    }
    const tkx::Vector<ObjId> vehicles = GenerateQuestVehicles(*zone, GetPlayerSchwarz(), 1);
    auto* vehicle = vehicles.empty() ? nullptr : dynamic_cast<Vehicle*>(DestroyQuestObject(vehicles.front()));
    if (!vehicle)
        return INVALID_ID;
    // theObjects needs no test here, since the vehicle could not have been found without it.
    theObjects->SetObjName(vehicle->GetId(), TakeTargetName());
    vehicle->SetBelong(zone->GetBelong());
    vehicle->SetRandomSkin();
    return vehicle->GetId();
}

int DynamicQuestDestroy::ComputeReward() const
{
    // Once the target is a vehicle the quest has been taken, so the agreed reward stands and no
    // further candidate is made.
    if (dynamic_cast<const Vehicle*>(DestroyQuestObject(GetTargetObjId())))
        return RoundUpTo5(GetReward());
    Obj* candidate = DestroyQuestObject(SpawnTargetVehicle());
    if (!candidate)
        return 0;
    const DynamicQuestDestroyPrototypeInfo* prototype = GetDestroyPrototype();
    const int minReward = prototype->GetMinReward();
    const int share =
        platform::TruncateToInt(float(unsigned(candidate->GetSchwarz())) * prototype->GetTargetSchwarzPart());
    // The larger of minimum and share counts, then the perk. A candidate worth 4000 with a part of
    // 0.25 gives 1000, which beats a minimum of 600; a perk of 1.5 makes it 1500.
    int reward = minReward >= share ? minReward : share;
    // The candidate served only to be priced. Left in place, each calculation would add another
    // vehicle to the world.
    candidate->Remove();
    if (Player::GetLocal())
        reward = platform::TruncateToInt(float(reward) * GetRewardPerk());
    return RoundUpTo5(reward);
}

// Makes its own vehicle instead of reusing the priced candidate, so the two may differ in worth.
// Without a vehicle it stops after the base's part, and no target is set.
void DynamicQuestDestroy::OnTake()
{
    DynamicQuest::OnTake();
    auto* vehicle = dynamic_cast<Vehicle*>(DestroyQuestObject(SpawnTargetVehicle()));
    if (!vehicle)
        return;
    Team* team = CreateQuestTeam(*this, vehicle->GetBelong());
    const InfectionZone* zone = GetQuestZone(*this);
    if (!zone)
        return;
    const size_t point = size_t(tkx::Rand()) % zone->GetDropOutPoints().size();
    PlaceQuestVehicle(*vehicle, DropOutPosition(*zone, point), team, *this);
    // The name was given in SpawnTargetVehicle, so it can be read back from the vehicle here.
    SetTarget(vehicle->GetId(), vehicle->GetName());
    const Player* player = Player::GetLocal();
    const Vehicle* own = player ? player->GetVehicle() : nullptr;
    // Measured only after PlaceQuestVehicle, because the vehicle has no meaningful position before
    // that. A limit of 120 at 3000 units becomes 3000 * 120 * 0.001 = 360.
    if (GetTimeLimit() > kNoDestroyTimeLimit && own)
        SetTimeLimit((own->GetPosition() - vehicle->GetPosition()).Length() * GetTimeLimit() * kDestroyTimePerUnit);
}

void DynamicQuestDestroy::OnTargetDied(ObjId target)
{
    const int status = GetStatus();
    // A death before the quest was taken, or after it was forgotten, earns nothing and ends as
    // forgotten.
    if (status != DQS_NOT_TAKEN && status != DQS_FORGOTTEN) {
        const Obj* dead = DestroyQuestObject(target);
        Player* player = Player::GetLocal();
        const Vehicle* own = player ? player->GetVehicle() : nullptr;
        // The reward is cut only when the last damage provably came from something other than the
        // player's vehicle. If the dead object or that vehicle can't be found, the full reward
        // stands. With a part of 0.5, a reward of 1000 becomes 500.
        if (dead && own && dead->GetLastDamageSource() != own->GetId()) {
            const DynamicQuestDestroyPrototypeInfo* prototype = GetDestroyPrototype();
            SetReward(RoundUpTo5(platform::TruncateToInt(float(GetReward()) * prototype->GetPartForCompleteByOther())));
            if (auto* radio = dynamic_cast<RadioManager*>(DestroyQuestObject(player->GetRadioManagerId())))
                radio->PlaySample(prototype->GetSoundOnCompleteId());
        }
        // Comes after the reward is adjusted, so that the base completes the quest with the final
        // amount.
        SetStatus(DQS_COMPLETE);
    } else {
        SetStatus(DQS_FORGOTTEN);
    }
    QueueSubscription(GE_UNSUBSCRIBE, GetId(), GetTargetObjId(), GE_OBJECT_DIE);
}

void DynamicQuestDestroy::SetStatus(int status)
{
    // Without a local player there is no one to carry the item, but the base's change still
    // happens.
    if (Player* player = Player::GetLocal()) {
        if (status >= DQS_COMPLETE)
            player->RemoveQuestItem(CStr(kWantedItem));
        else if (status == DQS_PROCESSING)
            player->AddQuestItem(CStr(kWantedItem), false);
    }
    DynamicQuest::SetStatus(status);
}

void DynamicQuestDestroy::Update(float dt, int updateKind)
{
    DynamicQuest::Update(dt, updateKind);
    const Obj* hirer = DestroyQuestObject(GetHirerObjId());
    // A missing target means its object can no longer be found; a target killed in the ordinary
    // way is handled by OnTargetDied.
    if (!hirer || !hirer->IsAlive() || !DestroyQuestObject(GetTargetObjId()))
        SetStatus(DQS_FORGOTTEN);
}

bool DynamicQuestDestroy::ProcessEvent(const GameEvent& event)
{
    const bool handled = DynamicQuest::ProcessEvent(event);
    if (event.m_eventId != GE_OBJECT_DIE)
        return handled;
    // The sender is taken to be the target without comparing ids, which relies on the quest
    // listening for no other object's death.
    OnTargetDied(event.m_sender);
    return true;
}

void DynamicQuestDestroy::SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime)
{
    DynamicQuest::SaveRuntimeToXml(file, runtime);
    runtime->SetAttribute("TargetLocationId", CStr(m_targetLocationId).c_str());
}

void DynamicQuestDestroy::LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime)
{
    DynamicQuest::LoadRuntimeFromXml(file, runtime);
    ReadIntAttribute(m_targetLocationId, runtime, "TargetLocationId");
}

}  // namespace ai
