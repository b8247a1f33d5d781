// Vehicle: the guns it carries and the weapon groups' firing of them, the attack roles, the
// bursts, the point others aim at and the enemies around.
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/Random.h"
#include "Core/timer/Timer.h"
#include "Core/AIParam.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/SceneWorld.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "Engine/scene/nodes/SgNode.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/PhysicBodies/Effects.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/GunResourceIds.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjIdTable.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Base/ObjectsInOrder.h"
#include "GameLogic/Objects/Base/PrototypeInfo.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Guns/CompoundGun.h"
#include "GameLogic/Objects/Guns/Gun.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Objects/VehiclePrototypeInfo.h"

namespace ai {
namespace {

// How close a plain gun must be aimed at the aim point before a weapon group starts it.
constexpr float kGroupAimTolerance = 0.05f;
// The aim tolerance of the bursts' attack step and of stopping the guns.
constexpr float kBurstAimTolerance = 0.04f;
constexpr float kStopTolerance = 0.02f;
constexpr const char* kRecollectionPrototype = "vehicleRecollection";
// Relation levels up to and including this one count as enemies.
constexpr int kEnemyRelation = 1;
// The sound parameter of a node's looping.
constexpr int kSoundLoopedParam = 9728;

// The combat state keeps ids rather than pointers, because a role or recollection may be removed
// between frames. A lookup that gives null is an ordinary case for the callers.
Obj* ObjectById(ObjId id)
{
    return id != INVALID_ID && theObjects ? theObjects->GetEntityByObjId(id) : nullptr;
}

uint32_t KernelMilliseconds()
{
    return tkx::g_Kernel->GetTimer()->GetCurrentTime();
}

// MinBurstTime up to, not including, MaxBurstTime; MinBurstTime when the span is not positive.
uint32_t NextBurstLength()
{
    const GlobalProperties& properties = g_GlobalProperties;
    const int span = properties.m_maxBurstTime - properties.m_minBurstTime;
    // The span must be positive, as a remainder by zero is undefined. With 500 and 1500 the extra
    // is 0 to 999, so a burst lasts 500 to 1499 milliseconds.
    const int extra = span > 0 ? tkx::Rand() % span : 0;
    return uint32_t(properties.m_minBurstTime + extra);
}

void StopGuns(Vehicle& vehicle)
{
    if (IGunHelpers* helpers = GetObjServices().gunHelpers)
        helpers->FireGuns(&vehicle, false, CVector(0.0f, 0.0f, 0.0f), nullptr, kStopTolerance);
}

// Judged by the resource type of the prototype, not by the class of the part as in TakeOffAllGuns.
// Without the type service no part counts as a gun.
bool IsGunPart(const VehiclePart* part)
{
    IResourceTypes* types = GetObjServices().resourceTypes;
    const PrototypeInfo* prototype = part ? part->GetPrototypeInfo() : nullptr;
    return types && prototype && types->IsKindOf(prototype->GetResourceType(), GetGunResourceId());
}

}  // namespace

void Vehicle::GetGuns(tkx::Vector<VehiclePart*>& guns) const
{
    guns.clear();
    for (const auto& [slot, part] : GetParts())
        if (IsGunPart(part))
            guns.push_back(part);
}

// False means an empty or unknown slot, or that the gun itself returned false. A part that is no
// gun, and a plain gun that is not yet aimed, give true although nothing was started.
bool Vehicle::SetGunFiring(const CStr& slotName, bool firing)
{
    VehiclePart* part = slotName.IsEmpty() ? nullptr : GetPartByName(slotName);
    if (!part)
        return false;
    // The kinds take different targets: a compound gun gets both the aimed and the locked one, a
    // rocket launcher the locked one, and a plain gun the aimed one.
    if (part->IsKindOf(CompoundGun::StaticClass())) {
        auto* compound = static_cast<CompoundGun*>(part);
        compound->SetTargetId(m_playerDuties.aimTargetId, m_playerDuties.lockedTargetId);
        return compound->SetFiring(firing);
    }
    if (!part->IsKindOf(Gun::StaticClass()))
        return true;
    auto* gun = static_cast<Gun*>(part);
    if (gun->IsKindOf("RocketLauncher")) {
        gun->SetTargetId(m_playerDuties.lockedTargetId);
        return gun->SetFiring(firing);
    }
    gun->SetTargetId(m_playerDuties.aimTargetId);
    // Stopping needs no aim, while starting waits until the gun points at the aim point within the
    // tolerance. The group has to ask again on a later call.
    if (!firing || gun->IsAimedAt(m_playerDuties.aimPoint, kGroupAimTolerance))
        return gun->SetFiring(firing);
    return true;
}

// Returns the ids of the removed guns, taken before the slots are emptied, so that the caller can
// still find them.
tkx::Vector<ObjId> Vehicle::TakeOffAllGuns()
{
    tkx::Vector<ObjId> ids;
    tkx::Vector<CStr> slots;
    for (const auto& [slot, part] : GetParts())
        if (part && (part->IsKindOf(Gun::StaticClass()) || part->IsKindOf(CompoundGun::StaticClass()))) {
            ids.push_back(part->GetId());
            slots.push_back(slot);
        }
    // A second pass, because SetPart changes the part table that the first loop walks through.
    for (const CStr& slot : slots)
        SetPart(slot, nullptr, false);
    return ids;
}

bool Vehicle::IsAnyGunFiring() const
{
    for (const auto& [slot, part] : GetParts())
        if (part && part->IsKindOf(Gun::StaticClass()) && static_cast<const Gun*>(part)->IsFiring())
            return true;
    return false;
}

// Calling this again with the same target and team keeps the running role. Any other call removes
// that role and takes up the kept one or creates one drawn from the prototype's list.
void Vehicle::StartAttack(Obj* target, Obj* team)
{
    if (Obj* role = ObjectById(m_combat.role)) {
        IVehicleRole* current = AsVehicleRole(role);
        if (current && current->GetTarget() == target && current->GetTargetTeam() == team)
            return;
        role->Remove();
        m_combat.role = INVALID_ID;
    } else if ((!m_combat.keepRole || m_combat.saveRoleId == INVALID_ID) && !m_isPlayerVehicle) {
        ResetWheelPenetrationChance();
    }
    ObjId roleId = INVALID_ID;
    // The kept role is taken up once; one that was removed meanwhile is forgotten.
    const Obj* kept = ObjectById(m_combat.saveRoleId);
    if (kept && !kept->IsAlive()) {
        m_combat.saveRoleId = INVALID_ID;
        kept = nullptr;
    }
    if (m_combat.keepRole && kept) {
        roleId = m_combat.saveRoleId;
        m_combat.saveRoleId = INVALID_ID;
    } else {
        const tkx::Vector<int32_t>& roles = GetVehiclePrototype()->GetKeys().roleIds;
        if (!roles.empty() && theObjects) {
            // Scales the random number to an index below the list size. With kRandMax 32767, 3
            // roles and a draw of 20000, it is 60000 / 32768 = 1.
            const int index = int(roles.size()) * tkx::Rand() / (tkx::kRandMax + 1);
            roleId = theObjects->CreateNewObject(roles[size_t(index)], "", INVALID_ID, GetBelong());
        }
    }
    m_combat.role = roleId;
    if (IVehicleRole* role = AsVehicleRole(ObjectById(roleId))) {
        role->SetVehicleId(GetId());
        role->SetTarget(target);
        role->SetTargetTeam(team);
    }
    // Set even if no role could be made, so the status alone does not prove that GetRole returns
    // an object.
    m_combat.attackStatus = 1;
}

void Vehicle::RemoveRole()
{
    // With keepRole the object stays alive and its id moves to saveRoleId for the next
    // StartAttack. The check keeps a second call from overwriting that saved id with INVALID_ID.
    if (m_combat.role != INVALID_ID) {
        if (m_combat.keepRole)
            m_combat.saveRoleId = m_combat.role;
        else if (Obj* role = ObjectById(m_combat.role))
            role->Remove();
    }
    m_combat.role = INVALID_ID;
    m_combat.attackStatus = 0;
    StopGuns(*this);
}

Obj* Vehicle::GetRole() const
{
    return ObjectById(m_combat.role);
}

Obj* Vehicle::GetRoleTarget() const
{
    IVehicleRole* role = AsVehicleRole(GetRole());
    return role ? role->GetTarget() : nullptr;
}

// Status 0 stops the guns but leaves the role in place; RemoveRole is what ends both.
void Vehicle::SetAttackStatus(int status)
{
    m_combat.attackStatus = status;
    if (status == 0)
        StopGuns(*this);
}

// Turns a steady wish to fire into alternating bursts and pauses. The phase moves on only while
// fire is requested, but the helper is called either way, so it also learns when to hold fire.
void Vehicle::FireInBursts(bool fire, float dt, Obj* target)
{
    if (fire) {
        const uint32_t now = KernelMilliseconds();
        // The unsigned difference stays right when the millisecond counter wraps. A phase of 800
        // begun at 1000 ends at 1801, and a long gap between calls still flips the phase just
        // once.
        if (now - m_combat.burstPhaseStart > m_combat.burstPhaseLength) {
            m_combat.burstPhaseStart = now;
            m_combat.burstFiring = !m_combat.burstFiring;
            m_combat.burstPhaseLength =
                m_combat.burstFiring ? NextBurstLength() : uint32_t(g_GlobalProperties.m_timeBetweenBursts);
        }
        fire = m_combat.burstFiring;
    }
    if (IGunHelpers* helpers = GetObjServices().gunHelpers)
        helpers->AttackTarget(this, fire, dt, target, kBurstAimTolerance);
}

void Vehicle::HoldFire(int milliseconds)
{
    // Refused because the cast below would turn -1 into 4294967295 milliseconds, a pause of about
    // 49 days.
    if (milliseconds < 0) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: Vehicle::HoldFire -- negative time for ") + Describe());
        return;
    }
    // Set up as a running pause, so the first FireInBursts that wants to fire after the given time
    // flips it into a burst.
    m_combat.burstFiring = false;
    m_combat.burstPhaseStart = KernelMilliseconds();
    m_combat.burstPhaseLength = uint32_t(milliseconds);
}

// Asks the recollection for a position at a random time from 0 to seconds, so the aim point varies
// from call to call. A vehicle without one is aimed at where it is now.
CVector Vehicle::GetAimPoint(float seconds) const
{
    if (IVehicleRecollection* recollection = AsVehicleRecollection(ObjectById(m_combat.recollectionId)))
        return recollection->GetPositionAt(float(tkx::Rand()) / float(tkx::kRandMax) * seconds);
    return GetPosition();
}

// Can be called repeatedly: it creates the recollection once, and drops it when the vehicle is no
// longer the player's or the game is a live network one.
void Vehicle::UpdateRecollection()
{
    if (!m_isPlayerVehicle || IsLiveNetworkGame()) {
        if (Obj* recollection = ObjectById(m_combat.recollectionId))
            recollection->Remove();
        m_combat.recollectionId = INVALID_ID;
        return;
    }
    if (m_combat.recollectionId != INVALID_ID || !theObjects)
        return;
    const PrototypeManager* prototypes = GetPrototypeManager();
    const int prototype = prototypes ? prototypes->FindPrototypeId(CStr(kRecollectionPrototype)) : -1;
    // Without the prototype the id stays invalid, so the next call tries again.
    if (prototype < 0)
        return;
    m_combat.recollectionId = theObjects->CreateNewObject(prototype, "", INVALID_ID, GetBelong());
    if (IVehicleRecollection* recollection = AsVehicleRecollection(ObjectById(m_combat.recollectionId)))
        recollection->Attach(this);
}

// The list is emptied first, so without the container or the relation table the caller gets no
// enemies instead of old ones.
void Vehicle::CollectEnemiesInRadius(float radius, tkx::Vector<ObjId>& enemies) const
{
    enemies.clear();
    IRelationTable* relations = GetObjServices().relations;
    if (!theObjects || !relations)
        return;
    const CVector position = GetPosition();
    for (Obj* obj : ObjectsOf<Obj>()) {
        if (!(obj->IsKindOf(Vehicle::StaticClass()) || obj->IsKindOf("StaticAutoGun")) || !obj->IsAlive())
            continue;
        // A vehicle can be destroyed while still counted as alive, so IsAlive alone would let
        // wrecks in.
        if (obj->IsKindOf(Vehicle::StaticClass()) && static_cast<Vehicle*>(obj)->IsDestroyed())
            continue;
        if (relations->GetRelation(GetBelong(), obj->GetBelong()) > kEnemyRelation)
            continue;
        // Position belongs to PhysicObj, so an object of another kind is left out. The radius
        // itself is exclusive.
        const auto* physic = dynamic_cast<const PhysicObj*>(obj);
        if (physic && (physic->GetPosition() - position).Length() < radius)
            enemies.push_back(obj->GetId());
    }
}

// Acts only when the state changes, so holding the horn does not stack sounds.
void Vehicle::SetHorn(bool on, bool looped)
{
    if (on && !m_combat.horn) {
        const CStr& sound = GetVehiclePrototype()->GetKeys().hornSound;
        SgNode* node = sound.IsEmpty() ? nullptr : CreateEffect(sound, -1, CVector(1.0f, 1.0f, 1.0f), GetId(), false);
        SgNode* chassisNode = GetChassis() ? GetChassis()->GetNode() : nullptr;
        // The sound must be a sound source and needs a chassis node to hang on. If either is
        // missing, the node just created is removed from the scene graph, so it is not left
        // without a user.
        if (node && node->IsKindOf("SgSoundSourceNode") && chassisNode) {
            const int flag = looped ? 1 : 0;
            node->SetParam(kSoundLoopedParam, &flag);
            chassisNode->AddChild(node);
            m_hornSound = node;
        } else if (node) {
            if (SceneGraph* graph = GetSceneGraph())
                graph->RemoveNode(&node);
        }
    } else if (!on && m_combat.horn) {
        // The event goes out when the horn is released, not when it starts, and even if no sound
        // was playing.
        if (m_isPlayerVehicle)
            SendEvent(GE_PLAYER_VEHICLE_HORN, 0.0f, tkx::AIParam(), tkx::AIParam());
        if (m_hornSound)
            if (SceneGraph* graph = GetSceneGraph())
                graph->RemoveNode(&m_hornSound);
        // Cleared even without a scene graph, so that no pointer to an old node is kept for the
        // next release.
        m_hornSound = nullptr;
    }
    m_combat.horn = on;
}

}  // namespace ai
