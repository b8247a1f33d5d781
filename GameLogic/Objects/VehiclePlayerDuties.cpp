// Vehicle: the duties of the player's vehicle. The aim point (the cursor's target, or straight
// ahead), the smart cursor's lock on the object held under the cursor, the notice of enemies
// close by, the request to get out of a difficult place with its time-out, the distance driven
// and the first taken-items message; and for a vehicle under the script's weapons control, the
// guns aimed at its target and the events of their pointing.
#include "Core/cvar/EngineConfig.h"
#include "Engine/scene/nodes/SgNode.h"
#include "Engine/tkxapp.h"
#include "GameLogic/DynamicScene.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/ContainerServices.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Guns/Gun.h"
#include "GameLogic/Objects/PhysicBodies/PhysicBody.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Objects/Wheel.h"
#include "GameLogic/Statistic/FloatStatistic.h"
#include "GameLogic/Statistic/StatisticManager.h"

#include <cmath>

namespace ai {

namespace {

// Distance along the vehicle's own direction to the aim point used when no cursor aim is
// available.
constexpr float kStraightAhead = 1000.0f;
constexpr float kFarAlongTheView = 1000000.0f;
constexpr int AE_TAKEN_ITEMS = 66563;
constexpr int kTakenItemsKind = 10;
constexpr float kPointingTolerance = 0.02f;

const tkx::Class* StaticAutoGunClass()
{
    return tkx::g_Kernel->FindClass("StaticAutoGun");
}

// Kind test, so classes derived from Vehicle pass too. When no StaticAutoGun class is registered
// the lookup gives null and vehicles alone count.
bool IsAimable(const Obj& obj)
{
    const tkx::Class* autoGun = StaticAutoGunClass();
    return obj.IsKindOf(Vehicle::StaticClass()) || (autoGun && obj.IsKindOf(autoGun));
}

// The owner of the body the node stands for; a wheel stands for its vehicle. Null for a body
// word whose object is gone.
Obj* AimedObject(SgNode* node)
{
    int32_t word = INVALID_ID;
    if (!node || !node->GetParam(PhysicBody::kBodyWordParam, &word) || !theObjects)
        return nullptr;
    // The node holds an object id, not a pointer, so an object that has been removed shows up here
    // as a failed lookup.
    Obj* body = theObjects->GetEntityByObjId(word);
    if (!body)
        return nullptr;
    Obj* owner = GetPartOwner(body);
    Obj* obj = owner ? owner : body;
    if (obj->IsKindOf(Wheel::StaticClass()))
        return static_cast<Wheel*>(obj)->GetVehicle();
    return obj;
}

// Inside UnlockRegion around the screen centre; outside without an application.
bool IsInUnlockRegion(const CVector& point)
{
    if (!tkx::APP0)
        return false;
    // The camera's world origin is subtracted because the projection takes camera-relative points.
    // The region is a half-extent on each side of the centre: at a width of 1920 and a region of
    // 200, x from 760 to 1160 is inside, ends included.
    const CVector screen = tkx::APP0->WorldToScreen(point - tkx::APP0->GetCamera().WorldOrigin);
    const float halfWidth = 0.5f * float(CVAR(r_width).GetI()), halfHeight = 0.5f * float(CVAR(r_height).GetI());
    return std::fabs(screen.x - halfWidth) <= g_GlobalProperties.m_unlockRegion[0] &&
           std::fabs(screen.y - halfHeight) <= g_GlobalProperties.m_unlockRegion[1];
}

}  // namespace

void Vehicle::UpdatePlayerUpkeep(float dt)
{
    VehiclePlayerDuties& duties = m_playerDuties;
    // Despite its name this counts down to the next permitted get-out. A request made during the
    // wait stays pending: with a pause of 5 seconds, one made 2 seconds after the last get-out is
    // served about 3 seconds later.
    duties.timeFromLastGetOut -= dt;
    if (duties.getOutOfDifficultPlaceRequested && duties.timeFromLastGetOut <= 0.0f) {
        GetOutOfDifficultPlace();
        duties.getOutOfDifficultPlaceRequested = false;
        duties.timeFromLastGetOut = g_GlobalProperties.m_timeBetweenGetOutsOfDifficultPlace;
    }
    // Distance is summed as speed times step, so 20 units per second over 0.05 s adds 1. The
    // statistic's key ends in the level name, which gives each level its own total.
    if (g_StatisticManager)
        if (FloatStatistic* path = g_StatisticManager->GetStatistic<FloatStatistic>(
                CStr("PathElapsed") + GetContainerServices().levelName))
            path->Add(GetLinearVelocity().Length() * dt);
    ShowTakenItemsMessage();
}

void Vehicle::UpdatePlayerAim(float dt)
{
    if (!m_isPlayerVehicle || !GetParent())
        return;
    const LiveWorldServices& services = GetLiveWorldServices();
    // In a live network game this aims just the vehicle that the services name as the player's;
    // without that service nothing is aimed.
    if (IsLiveNetworkGame() && (!services.playerVehicle || services.playerVehicle() != this))
        return;
    VehiclePlayerDuties& duties = m_playerDuties;
    CursorAim aim;
    CVector point = GetPosition() + GetDirection() * kStraightAhead;
    if (services.cursorAim && services.cursorAim(aim)) {
        // Cleared before the test, so a cursor that has left its target, or g_collideCamera being
        // off, leaves no target for UpdateTargetLock to work on.
        duties.aimTargetId = INVALID_ID;
        if (CVAR(g_collideCamera).GetB())
            if (const Obj* target = AimedObject(aim.node); target && target != this && IsAimable(*target))
                duties.aimTargetId = target->GetId();
        // A ray that meets no node has no hit point, so a point very far along it stands in and
        // the guns turn parallel to the view.
        point = aim.node ? aim.hit : aim.rayOrigin + aim.rayDirection * kFarAlongTheView;
    }
    AimAt(point, dt);
}

void Vehicle::AimAt(const CVector& point, float dt)
{
    // Stored before the guns are turned, and kept even when the vehicle carries none.
    m_playerDuties.aimPoint = point;
    for (const auto& [slot, part] : GetParts())
        if (part->IsKindOf(Gun::StaticClass()))
            static_cast<Gun*>(part)->AimAt(point, dt);
}

// Mode 1 gives the fixed point, mode 2 the current position of the target object. Another mode, or
// an object that is gone or not physical, gives the world origin, which callers can't tell from a
// real target there.
CVector Vehicle::GetCustomTarget() const
{
    if (m_combat.customControlWeapons == 1)
        return m_combat.customControlWeaponsTarget;
    if (m_combat.customControlWeapons == 2)
        if (const Obj* target = theObjects ? theObjects->GetEntityByObjId(m_combat.customControlWeaponsTargetObj)
                                           : nullptr;
            target && target->IsKindOf(PhysicObj::StaticClass()))
            return static_cast<const PhysicObj*>(target)->GetPosition();
    return CVector(0.0f, 0.0f, 0.0f);
}

void Vehicle::UpdateCustomGunPointing()
{
    const CVector target = GetCustomTarget();
    for (const auto& [slot, part] : GetParts()) {
        if (!part->IsKindOf(Gun::StaticClass()))
            continue;
        const bool pointed = static_cast<const Gun*>(part)->IsAimedAt(target, kPointingTolerance);
        // A gun seen for the first time gets a false entry here. It therefore sends nothing until
        // it first points at the target, and after that one event per change rather than one per
        // update.
        bool& was = m_combat.gunPointed[part->GetId()];
        if (pointed == was)
            continue;
        was = pointed;
        SendEvent(pointed ? GE_CUSTOM_GUN_POINTED : GE_CUSTOM_GUN_DISPOINTED, 0.0f, tkx::AIParam(GetId()),
                  tkx::AIParam(part->GetId()));
    }
}

// Turns the aim target into a lock once it has been held for lockTime. It reads the aimTargetId
// left by UpdatePlayerAim, so it should run after it to see the current target.
void Vehicle::UpdateTargetLock(float dt)
{
    VehiclePlayerDuties& duties = m_playerDuties;
    if (!duties.smartCursorEnabled) {
        duties.lockCandidateId = duties.lockedTargetId = INVALID_ID;
        duties.lockHoldTime = 0.0f;
        return;
    }
    const ObjId aimed = duties.aimTargetId;
    // Looking away, or back at the locked object, drops the candidate but not the lock, so the
    // hold for a new target has to be continuous.
    if (aimed == INVALID_ID || aimed == duties.lockedTargetId) {
        duties.lockCandidateId = INVALID_ID;
        duties.lockHoldTime = 0.0f;
    } else {
        if (aimed != duties.lockCandidateId) {
            duties.lockCandidateId = aimed;
            duties.lockHoldTime = 0.0f;
        }
        // The step in which a candidate appears already counts: with a lockTime of 1 s and steps
        // of 0.25 s the lock comes on the fourth update. A lockTime of 0 locks at once.
        if (duties.lockHoldTime < duties.lockTime)
            duties.lockHoldTime += dt;
        if (duties.lockHoldTime >= duties.lockTime) {
            duties.lockedTargetId = aimed;
            duties.lockCandidateId = INVALID_ID;
            duties.lockHoldTime = 0.0f;
        }
    }
    if (duties.lockedTargetId == INVALID_ID)
        return;
    const Obj* locked = theObjects ? theObjects->GetEntityByObjId(duties.lockedTargetId) : nullptr;
    // Checked in the same update that takes the lock, so a target outside the unlock region is
    // released straight away. Death and removal release it as well.
    const bool keeps = locked && locked->IsAlive() && locked->IsKindOf(PhysicObj::StaticClass()) &&
                       IsInUnlockRegion(static_cast<const PhysicObj*>(locked)->GetPosition());
    if (!keeps)
        duties.lockedTargetId = INVALID_ID;
}

ObjId Vehicle::GetPlayerTargetId() const
{
    // The cast gives null both for a missing parent and for one that isn't a Player, and either
    // way the answer is INVALID_ID.
    const auto* player = dynamic_cast<const Player*>(GetParent());
    return player ? player->GetInfoObjectId() : INVALID_ID;
}

void Vehicle::NoticeEnemies()
{
    const tkx::Class* autoGun = StaticAutoGunClass();
    for (const ref_ptr<IntersectionShape>& shape : m_taking.nearbyShapes) {
        const Obj* owner = shape->GetOwnerObj();
        if (!owner || owner == this || !owner->IsAlive())
            continue;
        // Exact class comparison, unlike IsAimable: objects of classes derived from Vehicle or
        // StaticAutoGun are passed over.
        if (owner->GetClass() != StaticClass() && (!autoGun || owner->GetClass() != autoGun))
            continue;
        if (IsHostileSide(owner->GetBelong()))
            SendEvent(GE_NOTICE_ENEMY, 0.0f, tkx::AIParam(owner->GetId()), tkx::AIParam());
    }
}

void Vehicle::RequestGetOutOfDifficultPlace()
{
    m_playerDuties.getOutOfDifficultPlaceRequested = true;
}

void Vehicle::ShowTakenItemsMessage()
{
    VehicleTaking& taking = m_taking;
    if (!taking.allowInventoryMessage)
        return;
    // Fires on the step from nothing taken to something taken. The permission is then withdrawn
    // even without an application, so the message can't come later for the same items.
    if (taking.takenCount > 0 && taking.prevTakenCount == 0) {
        if (tkx::APP0)
            tkx::APP0->PostEvent(AE_TAKEN_ITEMS, kTakenItemsKind);
        taking.allowInventoryMessage = false;
    } else if (taking.takenCount == 0 && taking.prevTakenCount != 0) {
        // Going from some items back to none also uses up the permission, without a message.
        taking.allowInventoryMessage = false;
    }
}

}  // namespace ai
