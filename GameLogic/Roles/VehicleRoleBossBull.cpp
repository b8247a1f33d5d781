/*
 * Drives a boss vehicle through a cycle of phases: it follows a path, stops and turns to its
 * target, rams it, and returns to a path, or first sits stuck if it hits the landscape during the
 * ram. Update runs the step of the current phase, and SetPhase carries out what entering a phase
 * requires. One timer, m_timeOut, serves all timed phases, and m_path also holds the point being
 * rammed. Build has to fill the path table before a path can be started. The steering aims at the
 * role's target, while the damage coefficients go to the player's vehicle.
 */
#include "GameLogic/Roles/VehicleRoleBossBull.h"

#include "Core/Assert.h"
#include "Core/TextConvert.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "GameLogic/DynamicScene.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/RayGeom.h"
#include "GameLogic/Objects/PhysicBodies/PhysicBody.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Placement.h"
#include "Physics/Geom.h"

#include <ode/contact.h>

#include <algorithm>
#include <cmath>

namespace ai {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

tkx::Class VehicleRoleBossBull::s_class = {"VehicleRoleBossBull", sizeof(VehicleRoleBossBull), &CannotCreateDirectly,
                                           &VehicleRole::StaticClass};

namespace {

constexpr float kDegree = 0.017453292f;
constexpr float kMaxRamTurnDegrees = 90.0f;
constexpr float kMaxTurboValue = 3.0f;
// While the boss keeps to its path, it looks for its target again this often.
constexpr float kLookAgainTime = 2.0f;
// Facing the target within acos of this, the boss rams.
constexpr float kFacingCosine = 0.8f;
// The boss turns on the spot toward a point this far ahead.
constexpr float kTurnPointDistance = 20.0f;
// The ram drives this far beyond where the target stood.
constexpr float kRamOvershoot = 200.0f;
// The ram ends within this distance (squared) of its point, or closer than this to touching.
constexpr float kRamPointReachedSq = 100.0f;
constexpr float kRamTouchingGap = 1.0f;
// The sight ray starts this high above the boss.
constexpr float kEyeHeight = 20.0f;
// Keeps the cosine within the domain of acos, which rounding could otherwise leave by a hair.
constexpr float kMaxAngleCosine = 0.999999f;
// An axis of a squared length below this is degenerate: the turn goes about the up axis.
constexpr float kDegenerateAxisSq = 0.999f;

CVector Flat(const CVector& v)
{
    return CVector(v.x, 0.0f, v.z);
}

float GroundDistance(const CVector& a, const CVector& b)
{
    return std::hypot(a.x - b.x, a.z - b.z);
}

Vehicle* AsVehicle(Obj* obj)
{
    return obj && obj->IsKindOf(Vehicle::StaticClass()) ? static_cast<Vehicle*>(obj) : nullptr;
}

// b turned by at most maxTurn toward a, both horizontal unit vectors, about cross(b, a).
CVector TurnToward(const CVector& b, const CVector& a, float maxTurn)
{
    // For vectors at right angles the full angle is 1.571, so a limit of 0.01 gives a turn of
    // 0.01; once the rest is smaller than the limit, only the rest is turned.
    const float cosine = std::clamp(a.Dot(b), -kMaxAngleCosine, kMaxAngleCosine);
    const float turn = std::min(std::acos(cosine), maxTurn);
    CVector axis = b.Cross(a).Normalized();
    // Equal or opposite vectors have a zero cross product and so no axis of their own. The up axis
    // keeps the turn horizontal.
    if (axis.LengthSq() < kDegenerateAxisSq)
        axis = CVector(0.0f, 1.0f, 0.0f);
    const float c = std::cos(turn);
    const float s = std::sin(turn);
    // This is Rodrigues' rotation formula, which needs an axis of unit length.
    return b * c + axis.Cross(b) * s + axis * (axis.Dot(b) * (1.0f - c));
}

}  // namespace

bool VehicleRoleBossBullPrototypeInfo::LoadFromXml(XmlFile* file, XmlNode* node)
{
    if (!VehicleRolePrototypeInfo::LoadFromXml(file, node))
        return false;
    // Without a node the prototype still counts as loaded and keeps its defaults.
    if (!node || node->IsNull())
        return true;
    ReadFloatAttribute(moveAlongPathTime, node, "MoveAlongPathTime");
    ReadFloatAttribute(waitBeforeRamTime, node, "WaitBeforeRamTime");
    ReadFloatAttribute(waitOnStuckTime, node, "WaitOnStuckTime");
    CStr names;
    if (tkx::cmn::ReadXmlString(names, node, "PathNames"))
        tkx::SplitParamList(names.c_str(), pathNames);
    ReadFloatAttribute(maxSpeedAlongPath, node, "MaxSpeedAlongPath");
    ReadFloatAttribute(maxSpeedRamming, node, "MaxSpeedRamming");
    ReadFloatAttribute(turboAccelerationTime, node, "TurboAccelerationTime");
    ReadFloatAttribute(turboAccelerationValue, node, "TurboAccelerationValue");
    // Only the upper end is limited: 5 becomes 3, while 2 stays.
    turboAccelerationValue = std::min(turboAccelerationValue, kMaxTurboValue);
    // These 20 degrees apply when the attribute is missing, which gives about 0.349 radians per
    // second.
    float degrees = 20.0f;
    ReadFloatAttribute(degrees, node, "MaxRamTurnSpeed");
    // The limit is applied in degrees before the conversion: 120 becomes 90 and is stored as about
    // 1.571 radians per second.
    maxRamTurnSpeed = std::clamp(degrees, 0.0f, kMaxRamTurnDegrees) * kDegree;
    ReadFloatAttribute(dmgCoeffAlongPath, node, "DmgCoeffAlongPath");
    ReadFloatAttribute(dmgCoeffOnStuck, node, "DmgCoeffOnStuck");
    ReadFloatAttribute(additionalDamageOnRam, node, "AdditionalDamageOnRam");
    return true;
}

Obj* VehicleRoleBossBullPrototypeInfo::CreateObject() const
{
    return new VehicleRoleBossBull(this);
}

VehicleRoleBossBull::VehicleRoleBossBull(const VehicleRoleBossBullPrototypeInfo* prototype)
    : VehicleRole(prototype), m_path({"m_externalPath->size() > 1", "m_externalPath && m_externalPath->size() > 1"})
{
}

const VehicleRoleBossBullPrototypeInfo& VehicleRoleBossBull::Prototype() const
{
    return KindRecordOf<VehicleRoleBossBullPrototypeInfo>(GetRolePrototype());
}

void VehicleRoleBossBull::Build()
{
    // Clearing first lets Build run again without doubling the table.
    m_paths.clear();
    for (const CStr& name : Prototype().pathNames) {
        // Each name gets a record, even if its path has no points, so m_paths matches pathNames
        // index for index and a saved ExtPathIndex keeps its meaning while that list is the same.
        PathRecord record{0.0f, 0.0f, {}};
        CopyExternalPath(name, record.points);
        for (const PathPoint& point : record.points) {
            record.centreX += point.x;
            record.centreZ += point.z;
        }
        // The centre is the mean of the points, so (0, 0), (10, 0) and (20, 30) give (10, 10). A
        // path without points skips the division by zero.
        if (!record.points.empty()) {
            record.centreX /= float(record.points.size());
            record.centreZ /= float(record.points.size());
        }
        m_paths.push_back(record);
    }
}

const PathPoints* VehicleRoleBossBull::CurrentPath() const
{
    // The index may come from a save, so it is checked against the table. The pointer leads into
    // m_paths and lasts only until Build refills it.
    if (m_extPathIndex < 0 || m_extPathIndex >= int(m_paths.size()))
        return nullptr;
    return &m_paths[size_t(m_extPathIndex)].points;
}

bool VehicleRoleBossBull::ProcessEvent(const GameEvent& event)
{
    if (event.m_eventId != GE_DAMAGED_FROM_LANDSCAPE)
        return false;
    // The event counts as handled even when OnStuck ignores it because no ram is under way.
    OnStuck();
    return true;
}

bool VehicleRoleBossBull::Update(float dt)
{
    if (!VehicleRole::Update(dt))
        return false;
    Vehicle* player = AsVehicle(GetLivePlayerVehicle());
    if (!player) {
        // The phase is set directly, without any entry steps. Once a player vehicle is back, the
        // idle phase enters the path phase anew through SetPhase.
        m_phase = BULL_IDLE;
        return false;
    }
    Vehicle* vehicle = GetVehicle();
    if (!vehicle && vehicle->IsAlive())
        return false;
    // The subscription waits for the first update because the vehicle's id is given to the role
    // only after construction. The flag is saved, so a loaded role does not subscribe a second
    // time.
    if (!m_subscribed) {
        PostSubscription(vehicle->GetId(), GE_DAMAGED_FROM_LANDSCAPE);
        m_subscribed = true;
    }
    Obj* target = GetTarget();
    const auto* targetBody =
        target && target->IsKindOf(PhysicObj::StaticClass()) ? static_cast<PhysicObj*>(target) : nullptr;
    // For a target without a physical body the boss's own position stands in. The distance is then
    // zero and the ramming step is skipped.
    const CVector targetPosition = targetBody ? targetBody->GetPosition() : vehicle->GetPosition();
    // One step runs per frame, so a phase entered during a step does its first own step on the
    // next update.
    switch (m_phase) {
    case BULL_IDLE:
        vehicle->FireInBursts(false, dt, target);
        if (player->IsAlive())
            SetPhase(BULL_ON_PATH);
        break;
    case BULL_ON_PATH: StepOnPath(*vehicle, targetPosition, dt); break;
    case BULL_WAITING: StepWaiting(*vehicle, targetPosition, dt); break;
    case BULL_RAMMING:
        if (targetBody)
            StepRamming(*vehicle, *targetBody, dt);
        break;
    case BULL_STUCK:
        // The timer is tested before it is reduced: with 0.1 left and frames of 0.06 it goes to
        // 0.04, then to -0.02, and the third frame changes the phase.
        if (m_timeOut < 0.0f)
            SetPhase(BULL_ON_PATH);
        else
            m_timeOut -= dt;
        break;
    default: tkx::Assert(false, "0"); break;
    }
    return true;
}

void VehicleRoleBossBull::StepOnPath(Vehicle& vehicle, const CVector& target, float dt)
{
    if (m_timeOut < 0.0f) {
        // A ram needs both a clear view and enough room to run up. If either is missing, the boss
        // goes on along its path and looks again 2 seconds later.
        if (CanSeeTarget() && (vehicle.GetPosition() - target).Length() > Prototype().minRamDistance)
            SetPhase(BULL_WAITING);
        else
            m_timeOut = kLookAgainTime;
        return;
    }
    // The path is followed only while the timer runs; the frame that looks for the target does not
    // advance it.
    m_timeOut -= dt;
    m_path.MoveAlongPath(CurrentPath(), vehicle, GetTarget(), dt);
}

void VehicleRoleBossBull::StepWaiting(Vehicle& vehicle, const CVector& target, float dt)
{
    if (m_timeOut >= 0.0f) {
        m_timeOut -= dt;
        // Passing false holds the fire but still lets the guns follow the target.
        vehicle.FireInBursts(false, dt, GetTarget());
        return;
    }
    const CVector position = vehicle.GetPosition();
    const CVector facing = Flat(vehicle.GetDirection()).Normalized();
    const CVector toTarget = Flat(target - position).Normalized();
    // A cosine above 0.8 means less than about 37 degrees off the target. The view is checked
    // again here because the target may have gone behind cover during the wait and the turn.
    if (facing.Dot(toTarget) > kFacingCosine)
        SetPhase(CanSeeTarget() ? BULL_RAMMING : BULL_ON_PATH);
    else
        vehicle.SetDestination(position + toTarget * kTurnPointDistance);
}

void VehicleRoleBossBull::StepRamming(Vehicle& vehicle, const PhysicObj& target, float dt)
{
    const CVector position = vehicle.GetPosition();
    const CVector toTarget = target.GetPosition() - position;
    // The current ram point is read back from m_path, where StartRam or the previous frame left
    // it.
    const CVector aim = m_path.GetDestination() - position;
    const float reach = aim.Length();
    // The ram point swings round the boss toward the target by a limited angle per frame: 0.349
    // radians per second over 0.02 seconds allows about 0.007. This limit is what lets a quick
    // target dodge.
    const CVector turned =
        TurnToward(Flat(aim).Normalized(), Flat(toTarget).Normalized(), Prototype().maxRamTurnSpeed * dt);
    // The reach is kept, so the correction changes the direction of the ram and not how far ahead
    // its point lies.
    m_path.SetDestination(GetGroundPosition(position + turned * reach, false, 0, false));
    vehicle.SetDestination(m_path.GetDestination());
    // The squared limit of 100 stands for 10 units. Since the point lies beyond the target, this
    // also ends a ram that has missed.
    const bool reached = (m_path.GetDestination() - position).LengthSq() < kRamPointReachedSq;
    const bool touching =
        toTarget.Length() - vehicle.GetIntersectionRadius() - target.GetIntersectionRadius() < kRamTouchingGap;
    if (reached || touching)
        SetPhase(BULL_ON_PATH);
}

void VehicleRoleBossBull::SetPhase(int phase)
{
    // Entering the current phase again does nothing, so it cannot restart the timer or the path.
    if (phase == m_phase)
        return;
    Vehicle* vehicle = GetVehicle();
    Vehicle* player = AsVehicle(GetLivePlayerVehicle());
    const VehicleRoleBossBullPrototypeInfo& prototype = Prototype();
    if (vehicle) {
        switch (phase) {
        case BULL_ON_PATH:
            // The ram made the vehicle ignore obstacles and raised its speed limits; entering the
            // path phase is what takes both back.
            vehicle->SetIgnoreObstacles(false);
            vehicle->SetKeepRole(true);
            vehicle->SetMaxSpeed(prototype.maxSpeedAlongPath);
            vehicle->SetCruisingSpeed(prototype.maxSpeedAlongPath);
            // The path is started before the timer is set, and StepOnPath relies on both.
            StartPath(*vehicle);
            m_timeOut = prototype.moveAlongPathTime;
            // The coefficient is given for the same length of time as the phase's own timer.
            if (player)
                player->SetQuodDamage(prototype.dmgCoeffAlongPath, prototype.moveAlongPathTime);
            break;
        case BULL_WAITING:
            // A destination at its own position makes the vehicle stop where it is.
            vehicle->SetDestination(vehicle->GetPosition());
            m_timeOut = prototype.waitBeforeRamTime;
            break;
        case BULL_RAMMING: StartRam(*vehicle); break;
        case BULL_STUCK:
            vehicle->SetDestination(vehicle->GetPosition());
            m_timeOut = prototype.waitOnStuckTime;
            if (player)
                player->SetQuodDamage(prototype.dmgCoeffOnStuck, prototype.waitOnStuckTime);
            break;
        default: break;
        }
    }
    // The phase is stored last and also when there is no vehicle, in which case the entry steps
    // are left out.
    m_phase = phase;
}

void VehicleRoleBossBull::StartRam(Vehicle& vehicle)
{
    const VehicleRoleBossBullPrototypeInfo& prototype = Prototype();
    vehicle.SetIgnoreObstacles(true);
    const Obj* target = GetTarget();
    const CVector position = vehicle.GetPosition();
    const CVector targetPosition = target && target->IsKindOf(PhysicObj::StaticClass())
                                       ? static_cast<const PhysicObj*>(target)->GetPosition()
                                       : position;
    const CVector across = Flat(targetPosition - position).Normalized();
    // A target 100 units away on the ground gets a ram point 300 units from the boss, so the boss
    // does not aim to stop where the target stood. StepRamming bends the course from there on.
    const CVector ramPoint = position + across * (GroundDistance(targetPosition, position) + kRamOvershoot);
    m_path.SetDestination(GetGroundPosition(ramPoint, false, 0, false));
    vehicle.SetDestination(m_path.GetDestination());
    // The limit and the cruising speed are set together, here as in the path phase, so neither
    // keeps the value of the other phase.
    vehicle.SetMaxSpeed(prototype.maxSpeedRamming);
    vehicle.SetCruisingSpeed(prototype.maxSpeedRamming);
    vehicle.SetTurboThrottleTime(prototype.turboAccelerationTime);
    vehicle.SetTurboThrottleValue(prototype.turboAccelerationValue);
    vehicle.SetRammingCoeff(prototype.additionalDamageOnRam);
}

void VehicleRoleBossBull::OnStuck()
{
    Vehicle* vehicle = GetVehicle();
    // Hitting the landscape matters only during a ram; in the other phases it changes nothing.
    if (m_phase != BULL_RAMMING || !vehicle)
        return;
    // These steps equal the BULL_STUCK case of SetPhase, so the two have to be changed together.
    vehicle->SetDestination(vehicle->GetPosition());
    m_timeOut = Prototype().waitOnStuckTime;
    if (Vehicle* player = AsVehicle(GetLivePlayerVehicle()))
        player->SetQuodDamage(Prototype().dmgCoeffOnStuck, Prototype().waitOnStuckTime);
    m_phase = BULL_STUCK;
}

void VehicleRoleBossBull::StartPath(Vehicle& vehicle)
{
    m_path.ClearDirection();
    // With no paths at all the boss takes its own position as destination and stays there.
    if (!tkx::Assert(!m_paths.empty(), "m_pathsParameters.size() > 0")) {
        m_path.SetDestination(vehicle.GetPosition());
        return;
    }
    const Obj* player = GetLivePlayerVehicle();
    // Without a player vehicle no path is started and the index keeps its earlier value.
    if (!player || !player->IsKindOf(PhysicObj::StaticClass()))
        return;
    const CVector at = static_cast<const PhysicObj*>(player)->GetPosition();
    // The path whose centre lies nearest to the player is chosen, not the one nearest to the boss.
    // The strict comparison keeps the lower index on a tie: distances of 50, 30 and 30 select
    // index 1.
    m_extPathIndex = 0;
    for (int i = 1; i < int(m_paths.size()); ++i) {
        const PathRecord& record = m_paths[size_t(i)];
        const PathRecord& nearest = m_paths[size_t(m_extPathIndex)];
        if (std::hypot(record.centreX - at.x, record.centreZ - at.z) <
            std::hypot(nearest.centreX - at.x, nearest.centreZ - at.z))
            m_extPathIndex = i;
    }
    m_path.StartPath(CurrentPath(), vehicle);
}

bool VehicleRoleBossBull::CanSeeTarget() const
{
    const Vehicle* vehicle = GetVehicle();
    // The lookup goes through the container because GetTarget is not const.
    const Obj* target = theObjects ? theObjects->GetEntityByObjId(GetTargetId()) : nullptr;
    if (!vehicle || !target || !target->IsKindOf(PhysicObj::StaticClass()) || !gDynamicScene)
        return false;
    const CVector eye = vehicle->GetPosition() + CVector(0.0f, kEyeHeight, 0.0f);
    // At a point the target's radius above its position: a vehicle's position may lie at or
    // below the ground, which a ray coming down at it would meet first.
    const auto* body = static_cast<const PhysicObj*>(target);
    const CVector toTarget = body->GetPosition() + CVector(0.0f, body->GetIntersectionRadius(), 0.0f) - eye;
    // The ray object is fetched rather than made here, so its start, direction and length are all
    // set on each call.
    RayGeom& ray = GetBossSightRay();
    ray.SetStart(eye);
    ray.SetDirection(toTarget.Normalized());
    // The ray ends at the aimed point, so things behind it cannot block the view.
    ray.SetLength(toTarget.Length());
    dContact hit;
    // A ray that meets nothing on its way means a clear view.
    if (!gDynamicScene->TraceRay(&ray, &hit, false, false, false, false, nullptr, false, false))
        return true;
    const auto* object = hit.geom.g2 ? static_cast<const Object*>(phys::GeomGetData(hit.geom.g2)) : nullptr;
    // A hit still counts as seeing when the body that was met belongs to the target. Anything
    // else, including a hit without an object, blocks the view.
    return object && object->IsKindOf(PhysicBody::StaticClass()) &&
           static_cast<const PhysicBody*>(object)->GetOwner() == target;
}

void VehicleRoleBossBull::SaveRuntimeToXml(XmlFile* file, XmlNode* runtime)
{
    VehicleRole::SaveRuntimeToXml(file, runtime);
    runtime->SetAttribute("BullPhase", FormatStr("%d", m_phase).c_str());
    runtime->SetAttribute("TimeOut", FormatStr("%.3f", double(m_timeOut)).c_str());
    runtime->SetAttribute("ExtPathIndex", FormatStr("%d", m_extPathIndex).c_str());
    // The path's own state is saved, which includes the ram point, but the table of paths is not;
    // that comes from Build.
    m_path.SaveToXml(runtime);
    runtime->SetAttribute("Subscribed", m_subscribed ? "1" : "0");
}

void VehicleRoleBossBull::LoadRuntimeFromXml(XmlFile* file, XmlNode* runtime)
{
    VehicleRole::LoadRuntimeFromXml(file, runtime);
    // A save without a phase starts the boss idle, and the first update then begins a path. The
    // other fields keep their values when their attributes are absent.
    m_phase = BULL_IDLE;
    if (!runtime || runtime->IsNull())
        return;
    // The phase is restored without SetPhase, so its entry steps are not repeated and the saved
    // timer goes on from where it stood.
    ReadIntAttribute(m_phase, runtime, "BullPhase");
    ReadFloatAttribute(m_timeOut, runtime, "TimeOut");
    ReadIntAttribute(m_extPathIndex, runtime, "ExtPathIndex");
    m_path.LoadFromXml(runtime);
    tkx::cmn::ReadXmlBool(m_subscribed, runtime, "Subscribed");
}

}  // namespace ai
