// Vehicle: the surroundings. Every vehicle refills the objects its intersection sphere touches
// on a randomised timer; the player's vehicle widens that sphere to the radar radius, notices
// vehicles coming into it and losing it (the notice event and the radio manager's
// subscriptions) and counts the non-empty chests its taking sphere reaches.
#include "Core/Random.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/math/MathUtil.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Chest.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Objects/Vehicle.h"

#include <algorithm>
#include <cmath>

namespace ai {

namespace {

// Floor for the radius read from the cvar: a value of 0 or below still leaves the look sphere a
// positive size.
constexpr float kLeastRadarRadius = 1.0f;
constexpr float kRadiusTolerance = 0.01f;
constexpr float kSimulatedInterval = 0.1f;
// With r = 0.5 a vehicle outside the physics update waits 0.2 + 0.5 * 0.3 = 0.35 before its next
// refresh, a simulated one only 0.05.
constexpr float kRestingIntervalBase = 0.2f, kRestingIntervalSpread = 0.3f;
constexpr int kRadioWatches[] = {GE_OBJECT_DIE, GE_PART_BROKEN, GE_CRITICAL_HIT};

// The local player's radio manager; INVALID_ID without a player or its radio.
ObjId LocalRadioManager()
{
    // The service is a function pointer that may be unset, so it is tested before the call.
    Obj* (*localPlayer)() = GetLiveWorldServices().localPlayer;
    Obj* player = localPlayer ? localPlayer() : nullptr;
    if (!player || !player->IsKindOf(Player::StaticClass()))
        return INVALID_ID;
    return static_cast<Player*>(player)->GetRadioManagerId();
}

Vehicle* FindVehicle(ObjId id)
{
    Obj* obj = theObjects ? theObjects->GetEntityByObjId(id) : nullptr;
    return obj && obj->IsKindOf(Vehicle::StaticClass()) ? static_cast<Vehicle*>(obj) : nullptr;
}

// A chest that is in the world, not in a repository and holds something.
bool IsTakeableChest(const Obj& obj)
{
    if (!obj.IsKindOf(Chest::StaticClass()) || obj.IsDead() || (obj.GetFlags() & OF_REMOVED) ||
        obj.GetParentRepository())
        return false;
    return !static_cast<const Chest&>(obj).IsEmpty();
}

}  // namespace

// Counts down and refreshes only when the timer stands exactly at its minimum, which relies on
// Advance stopping there instead of overshooting.
void Vehicle::AdvanceSurroundingsTimer(float dt)
{
    RatedValue& timer = m_taking.surroundingsTimer;
    timer.Advance(dt);
    if (timer.GetValue() != timer.GetMin())
        return;
    const float r = float(tkx::Rand()) / 32767.0f;
    // The random interval keeps vehicles from settling into refreshing on the same frame.
    timer.Value().Set(IsUpdatedByPhysics() ? r * kSimulatedInterval
                                           : kRestingIntervalBase + r * kRestingIntervalSpread);
    UpdateSurroundings();
}

// Works by comparing two sets of ids: the last refresh's and the one just gathered. Ids only in
// the new set are arrivals, ids only in the old one are losses. Vehicles other than the player's
// stop once their own set is refilled.
void Vehicle::UpdateSurroundings()
{
    VehicleTaking& taking = m_taking;
    if (m_isPlayerVehicle) {
        // Has to be copied before the set is cleared below, or each vehicle in range would count
        // as newly arrived at each refresh.
        taking.prevObjectsInRange = taking.objectsInRange;
        if (m_takingSphere)
            taking.pastTakingPos = m_takingSphere->GetPosition();
        taking.prevTakenCount = taking.takenCount;
        taking.takenCount = 0;
        taking.allowInventoryMessage = true;
        const float radius = std::max(kLeastRadarRadius, CVAR(currentRadarScanRadius).GetF());
        // The sphere is resized only for a real change of radius, not for float noise.
        if (IntersectionSphere* sphere = GetLookSphere())
            if (std::fabs(sphere->GetRadius() - radius) > kRadiusTolerance)
                sphere->SetRadius(radius);
    }
    GetIntersectingShapes(taking.nearbyShapes);
    taking.objectsInRange.clear();
    // An object can own several touched shapes; the set keeps its id once, and shapes without an
    // owner are dropped.
    for (const ref_ptr<IntersectionShape>& shape : taking.nearbyShapes)
        if (shape->GetOwnerId() != INVALID_ID)
            taking.objectsInRange.insert(shape->GetOwnerId());
    if (!m_isPlayerVehicle)
        return;
    for (ObjId id : taking.objectsInRange) {
        // An id may no longer resolve to an object, in which case it is skipped.
        Obj* obj = theObjects ? theObjects->GetEntityByObjId(id) : nullptr;
        if (!obj)
            continue;
        // With {5, 7} before and {7, 9} now, 9 is told it was noticed, 7 hears nothing and 5 is
        // told below that it was lost, provided they are vehicles.
        if (obj->IsKindOf(Vehicle::StaticClass()) && !taking.prevObjectsInRange.contains(id))
            static_cast<Vehicle*>(obj)->OnNoticedBy(GetId());
        if (m_takingSphere && IsTakeableChest(*obj)) {
            const auto& chest = static_cast<const Chest&>(*obj);
            CVector centre;
            chest.GetMassCenter(centre);
            const IntersectionShape* shape = chest.GetIntersectionShape();
            // A chest without a shape is tested as a point at its mass centre.
            const float radius = shape ? shape->GetRadius() : 0.0f;
            if (SpheresIntersect(centre, radius, m_takingSphere->GetPosition(), m_takingSphere->GetRadius()))
                ++taking.takenCount;
        }
    }
    for (ObjId id : taking.prevObjectsInRange)
        if (!taking.objectsInRange.contains(id))
            if (Vehicle* lost = FindVehicle(id))
                lost->OnLostBy(GetId());
}

// Runs on the vehicle that was seen, so the event and the subscriptions are its own. Without a
// local radio manager neither is posted.
void Vehicle::OnNoticedBy(ObjId playerVehicle)
{
    if (LocalRadioManager() == INVALID_ID)
        return;
    SendEvent(GE_NOTICE_SOMEONE, 0.0f, tkx::AIParam(playerVehicle), tkx::AIParam());
    PostRadioSubscriptions(GE_SUBSCRIBE, kRadioWatches);
}

void Vehicle::OnLostBy(ObjId)
{
    if (LocalRadioManager() != INVALID_ID)
        PostRadioSubscriptions(GE_UNSUBSCRIBE, kRadioWatches);
}

// Reports each other vehicle in range as lost and empties the set, so that the next refresh
// notices afresh those still there. The vehicle's own id is put back, otherwise that refresh would
// make it notice itself: {3, 5, 8} on vehicle 3 becomes {3}.
void Vehicle::ForgetNoticedVehicles()
{
    tkx::Set<ObjId>& seen = m_taking.objectsInRange;
    for (ObjId id : seen)
        if (Vehicle* vehicle = id == GetId() ? nullptr : FindVehicle(id))
            vehicle->OnLostBy(GetId());
    const bool seesItself = seen.contains(GetId());
    seen.clear();
    if (seesItself)
        seen.insert(GetId());
}

// Queues one event per watched id, addressed to this vehicle with the radio manager as sender.
// Subscribing and unsubscribing pass the same list, so that one undoes the other.
void Vehicle::PostRadioSubscriptions(int subscription, std::span<const int> watched) const
{
    const ObjId radio = LocalRadioManager();
    IGameEventQueue* queue = GetObjServices().events;
    if (radio == INVALID_ID || !queue)
        return;
    for (int watchedEvent : watched) {
        GameEvent event;
        event.m_eventId = subscription;
        event.m_recipient = GetId();
        event.m_sender = radio;
        event.m_frameDelay = 0;
        event.m_param1 = tkx::AIParam(watchedEvent);
        queue->AddEvent(event);
    }
}

}  // namespace ai
