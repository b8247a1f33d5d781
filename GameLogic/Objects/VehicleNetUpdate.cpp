// Vehicle: the network passes. A vehicle another machine drives follows the snapshots it sends,
// replayed net_vehicleInterpolationLatency behind the server's clock: the position, velocities, aim
// point and wheel travel along a Catmull-Rom spline through the snapshot before, the two around
// the time and the later one again, the rotation by SQUAD, the turrets' yaw the short way round.
// The server records each vehicle's snapshot every pass and keeps three seconds of them.
//
// Snapshots come from a peer: a gun prototype it names goes into a slot only when it is of that
// slot's multiplayer list and makes a vehicle part.
#include "Core/Log.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/math/CatmullRom.h"
#include "Engine/net/NetTime.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/GameManagers.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Guns/Gun.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Objects/Wheel.h"
#include "GameLogic/RealTime.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ai {

namespace {

// The span of snapshots the server keeps of its own.
constexpr uint32_t kKeptSpan = 3000;
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kGunAimStep = 0.01f;

// The cast keeps the 32 bits, so sums and differences of times wrap modulo 2^32 where signed ones
// could overflow: -1 becomes 4294967295, and one millisecond later is 0.
uint32_t NetTime(int32_t time)
{
    return uint32_t(time);
}

// Needs a current multiplayer type to be set, since the pointer is dereferenced without a test.
const MultiplayerType& NetType()
{
    return *g_GlobalProperties.GetCurrentMultiplayerType();
}

// Resolves the slot's listed names to prototype ids one by one until one matches. An empty list,
// or no prototype manager, refuses the gun. SwapNetGun has ruled out -1 before it asks.
bool IsNetGunOfSlot(int slot, int prototypeId)
{
    const PrototypeManager* prototypes = GetPrototypeManager();
    if (!prototypes)
        return false;
    const tkx::Vector<CStr>& list = NetType().GetGunSlotPrototypes(slot);
    return std::any_of(list.begin(), list.end(),
                       [&](const CStr& name) { return prototypes->FindPrototypeId(name) == prototypeId; });
}

Gun* AsGun(Obj* part)
{
    return part && part->IsKindOf(Gun::StaticClass()) ? static_cast<Gun*>(part) : nullptr;
}

// A negative setting counts as no latency. Cast straight to unsigned, -1 would become 4294967295
// ms.
uint32_t InterpolationLatency()
{
    return uint32_t(std::max(0, CVAR(net_vehicleInterpolationLatency).GetI()));
}

// The yaws of two snapshots, the one across the ±pi seam moved by a full turn.
void UnwrapYaws(float& a, float& b)
{
    if (std::fabs(a - b) <= kPi)
        return;
    // Two yaws within ±pi that differ by more than pi have opposite signs, so one of them is
    // moved. For 3.0 and -3.0 the second becomes about 3.28, and the blend covers 0.28 rad instead
    // of 6.0. The result may lie beyond pi.
    if (a < 0.0f)
        a += 2.0f * kPi;
    if (b < 0.0f)
        b += 2.0f * kPi;
}

}  // namespace

bool Vehicle::IsDrivenByLocalPlayer() const
{
    const LiveWorldServices& services = GetLiveWorldServices();
    const Obj* player = services.localPlayer ? services.localPlayer() : nullptr;
    return player && GetParent() == player;
}

void Vehicle::UpdateOnClient(float)
{
    // The local player's own vehicle does not follow snapshots; they would pull it back to where
    // it was one latency ago.
    if (IsDrivenByLocalPlayer())
        return;
    const INetwork* network = g_GameLogic ? g_GameLogic->GetNetwork() : nullptr;
    // The offset turns the local clock into the server's. Cast to unsigned, a negative offset
    // still subtracts by wrapping: 1000 plus an offset of -200 gives 800.
    FollowServerStates(RealTime() + static_cast<uint32_t>(network ? network->GetClockOffset() : 0));
}

void Vehicle::UpdateOnServer(float)
{
    // Recording comes first, so the deque holds at least one snapshot when back() and front() are
    // read below.
    RecordNetState();
    // One snapshot comes and at most one goes per pass. With the oldest at 1000, a newest at 4000
    // drops nothing, and one at 4016 drops the oldest.
    if (tkx::NetTimeGreater(NetTime(m_serverLastStates.back().time),
                            NetTime(m_serverLastStates.front().time) + kKeptSpan))
        m_serverLastStates.pop_front();
    if (!IsDrivenByLocalPlayer())
        FollowServerStates(RealTime());
}

void Vehicle::FollowServerStates(uint32_t serverTime)
{
    // The wanted time lies one latency in the past, so that a later snapshot has usually arrived
    // to blend towards. The returned count is what may leave the front of the queue; 0 erases
    // nothing.
    const uint32_t consumed = InterpolateNetState(serverTime - InterpolationLatency(), false);
    m_serverStates.erase(m_serverStates.begin(), m_serverStates.begin() + std::ptrdiff_t(consumed));
}

// Appends the vehicle's present state to m_serverLastStates. The velocities are left at zero,
// which is why InterpolateNetState skips them for these snapshots.
void Vehicle::RecordNetState()
{
    VehicleNetState state;
    state.time = int32_t(RealTime());
    state.position = GetPosition();
    state.rotation = GetRotation();
    state.controlFlags = uint8_t(m_driving.controlFlags);
    state.currentGear = uint8_t(m_driving.currentGear);
    state.aimPoint = m_playerDuties.aimPoint;
    for (int k = 0; k < kNetGunSlots; ++k) {
        const CStr& slot = NetType().GetGunSlotName(k);
        // A slot without a name or a part keeps prototype -1, which ApplyNetGuns reads as an empty
        // slot.
        VehiclePart* part = slot.IsEmpty() ? nullptr : GetPartByName(slot);
        if (!part)
            continue;
        state.guns[k].prototypeId = part->GetPrototypeId();
        if (const Gun* gun = AsGun(part)) {
            gun->GetAngles(state.gunAngles[k].yaw, state.gunAngles[k].pitch);
            state.guns[k].chargeState = uint8_t(gun->GetChargeState());
            state.guns[k].shellsInCharge = uint8_t(gun->GetShellsInCurrentCharge());
        }
    }
    // A wheel that is missing leaves its travel at the default 0, the rest position.
    for (size_t k = 0; k < size_t(kNetWheels); ++k)
        GetNetWheelTravel(k, state.wheelTravel[k]);
    m_serverLastStates.push_back(state);
}

bool Vehicle::GetNetWheelTravel(size_t wheel, float& travel) const
{
    if (wheel >= m_wheels.size() || !m_wheels[wheel].present || !m_wheels[wheel].wheel)
        return false;
    const Wheel* w = m_wheels[wheel].wheel;
    // The wheel's world offset is turned back into the vehicle's frame and its height compared
    // with the rest height: at -0.4 with a rest of -0.5 the travel is 0.1. ApplyNetWheels does the
    // reverse.
    travel = GetRotation().GetInverse().Rotate(w->GetPosition() - GetPosition()).y - w->GetRestOffset().y;
    return true;
}

// Puts the vehicle into one snapshot's state at once, without blending.
void Vehicle::ApplyNetState(const VehicleNetState& state)
{
    SetPosition(state.position);
    SetRotation(state.rotation);
    m_driving.controlFlags = state.controlFlags;
    SetLinearVelocity(state.linearVelocity);
    PhysicObj::SetAngularVelocity(state.angularVelocity);
    m_driving.currentGear = state.currentGear;
    m_playerDuties.aimPoint = state.aimPoint;
    for (int k = 0; k < kNetGunSlots; ++k) {
        const CStr& slot = NetType().GetGunSlotName(k);
        if (slot.IsEmpty())
            continue;
        VehiclePart* current = GetPartByName(slot);
        const int wanted = state.guns[k].prototypeId;
        Gun* gun = AsGun(current);
        // Here -1 leaves the slot's part in place, while ApplyNetGuns takes -1 as an order to
        // empty the slot.
        if (wanted != -1 && wanted != (current ? current->GetPrototypeId() : -1))
            gun = SwapNetGun(slot, k, wanted);
        if (!gun)
            continue;
        gun->SetAngles(state.gunAngles[k].yaw, state.gunAngles[k].pitch);
        gun->SetChargeState(state.guns[k].chargeState);
        gun->SetShellsInCurrentCharge(state.guns[k].shellsInCharge);
    }
    // With the same snapshot as all three keys the spline stays on its values, so the blending
    // code serves here too. The pose must be set before, since the wheels are placed from it.
    const VehicleNetState* keys[3] = {&state, &state, &state};
    ApplyNetWheels(keys, 0.0f);
}

// Applies the state at the given time and returns how many of the oldest snapshots are no longer
// needed. With snapshots at 100, 150, 200 and 250 and time 210, A is 200, B is 250, P is 150, u is
// 10/50 = 0.2, and 1 is returned to drop the one at 100.
uint32_t Vehicle::InterpolateNetState(uint32_t time, bool fromOwnStates)
{
    const VehicleNetStates& queue = fromOwnStates ? m_serverLastStates : m_serverStates;
    size_t k = 0;
    while (k < queue.size() && !tkx::NetTimeGreaterEqual(NetTime(queue[k].time), time))
        ++k;
    // The queue is empty or the time is past its newest snapshot. Nothing is extrapolated: this
    // call changes nothing and all snapshots stay.
    if (k == queue.size())
        return 0;
    // A time before the oldest snapshot is moved up to it. Otherwise the unsigned difference to
    // A's time would wrap to a huge number and u would clamp to 1 instead of 0.
    const size_t i = k > 0 ? k - 1 : 0;
    if (k == 0)
        time = NetTime(queue[0].time);
    const size_t j = i + 1 < queue.size() ? i + 1 : i;
    const VehicleNetState& a = queue[i];
    const VehicleNetState& b = queue[j];
    const VehicleNetState& p = i > 0 ? queue[i - 1] : a;
    const uint32_t span = NetTime(b.time) - NetTime(a.time);
    // A lone snapshot is both A and B, and two may bear the same time. The length of 1 then avoids
    // a division by zero.
    const float length = span < 1 ? 1.0f : float(span);
    const float u = std::clamp(float(time - NetTime(a.time)) / length, 0.0f, 1.0f);

    // Flags and gear cannot be blended, so they hold A's values until the time passes B.
    m_driving.controlFlags = a.controlFlags;
    m_driving.currentGear = a.currentGear;
    SetPosition(CatmullRom(p.position, a.position, b.position, b.position, u));
    const Quaternion controlA = Quaternion::SquadControlPoint(p.rotation, a.rotation, b.rotation);
    const Quaternion controlB = Quaternion::SquadControlPoint(a.rotation, b.rotation, b.rotation);
    SetRotation(Quaternion::Squad(a.rotation, controlA, controlB, b.rotation, u));
    // The own snapshots carry no velocities.
    if (!fromOwnStates) {
        SetLinearVelocity(CatmullRom(p.linearVelocity, a.linearVelocity, b.linearVelocity, b.linearVelocity, u));
        PhysicObj::SetAngularVelocity(
            CatmullRom(p.angularVelocity, a.angularVelocity, b.angularVelocity, b.angularVelocity, u));
    }
    m_playerDuties.aimPoint = CatmullRom(p.aimPoint, a.aimPoint, b.aimPoint, b.aimPoint, u);
    const VehicleNetState* keys[3] = {&p, &a, &b};
    ApplyNetWheels(keys, u);
    // The guns come after the aim point was blended, because ApplyNetGuns aims at it.
    ApplyNetGuns(a, b, u);
    // The record before A stays as the next pass's first key.
    return i > 0 ? uint32_t(i - 1) : 0;
}

void Vehicle::ApplyNetWheels(const VehicleNetState* keys[3], float u)
{
    const CVector position = GetPosition();
    const Quaternion rotation = GetRotation();
    for (size_t k = 0; k < size_t(kNetWheels) && k < m_wheels.size(); ++k) {
        const WheelInfo& info = m_wheels[k];
        if (!info.present || !info.wheel)
            continue;
        const CVector& rest = info.wheel->GetRestOffset();
        const float travel = CatmullRomScalar(keys[0]->wheelTravel[k], keys[1]->wheelTravel[k],
                                              keys[2]->wheelTravel[k], keys[2]->wheelTravel[k], u);
        // The travel is added along the vehicle's own up axis before the offset is turned into the
        // world, so a tilted vehicle keeps its wheels under it.
        info.wheel->SetPosition(position + rotation.Rotate(CVector(rest.x, rest.y + travel, rest.z)));
    }
}

void Vehicle::ApplyNetGuns(const VehicleNetState& a, const VehicleNetState& b, float u)
{
    for (int k = 0; k < kNetGunSlots; ++k) {
        const CStr& slot = NetType().GetGunSlotName(k);
        if (slot.IsEmpty())
            continue;
        VehiclePart* current = GetPartByName(slot);
        const int currentId = current ? current->GetPrototypeId() : -1;
        // An empty slot has id -1 as well, so a snapshot without a gun leaves it alone. When the
        // ids differ the part is swapped, and for -1 taken out.
        Gun* gun = a.guns[k].prototypeId == currentId ? AsGun(current) : SwapNetGun(slot, k, a.guns[k].prototypeId);
        if (!gun)
            continue;
        float yawA = a.gunAngles[k].yaw, yawB = b.gunAngles[k].yaw;
        UnwrapYaws(yawA, yawB);
        // AimAt goes first, so that the blended angles set next are the ones that remain.
        gun->AimAt(m_playerDuties.aimPoint, kGunAimStep);
        gun->SetAngles(yawA + (yawB - yawA) * u, a.gunAngles[k].pitch + (b.gunAngles[k].pitch - a.gunAngles[k].pitch) * u);
        gun->SetChargeState(a.guns[k].chargeState);
        // The shell count is blended and then cut to a whole number: from 5 to 4 at u = 0.5 it is
        // 4.5, stored as 4.
        const float shells = float(a.guns[k].shellsInCharge) +
                             (float(b.guns[k].shellsInCharge) - float(a.guns[k].shellsInCharge)) * u;
        gun->SetShellsInCurrentCharge(uint8_t(int(shells)));
    }
}

// Returns the gun the slot holds afterwards, or null if there is none. A refused prototype leaves
// the old part in place. With -1, or a slot that takes no part now, the slot is emptied.
Gun* Vehicle::SwapNetGun(const CStr& slot, int slotIndex, int prototypeId)
{
    VehiclePart* current = GetPartByName(slot);
    VehiclePart* part = nullptr;
    if (prototypeId != -1 && CanPartBeAttached(slot)) {
        // Tested before the object is made, so an unlisted prototype creates nothing.
        if (!IsNetGunOfSlot(slotIndex, prototypeId)) {
            tkx::LogLine(tkx::LOG_ERROR, CStr("Error: snapshot gun prototype ") + FormatStr("%d", prototypeId) +
                                             " is not of the multiplayer list of slot " + slot + " for " + Describe());
            return AsGun(current);
        }
        Obj* made = theObjects ? theObjects->GetEntityByObjId(theObjects->CreateNewObject(prototypeId, "", INVALID_ID, -1))
                               : nullptr;
        if (!made || !made->IsKindOf(VehiclePart::StaticClass())) {
            tkx::LogLine(tkx::LOG_ERROR, CStr("Error: snapshot gun prototype ") + FormatStr("%d", prototypeId) +
                                             " makes no vehicle part for " + Describe());
            // The object just made has no slot to go into, so it is removed again instead of
            // staying in the world.
            if (made)
                made->Remove();
            return AsGun(current);
        }
        part = static_cast<VehiclePart*>(made);
    }
    // The slot lets go of the old part before that part is removed.
    SetPart(slot, part, false);
    if (current)
        current->Remove();
    return AsGun(part);
}

}  // namespace ai
