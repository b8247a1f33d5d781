// Boss03's flight: the limited turns and straight flights, path tracking, the
// wings path, aiming at the player and the drone-placing programme.
#include "Core/Assert.h"
#include "Core/Random.h"
#include "GameLogic/GameLogicNames.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Monsters/Boss03.h"
#include "GameLogic/Objects/Monsters/Boss03Part.h"
#include "GameLogic/Objects/Monsters/Boss03PrototypeInfo.h"
#include "GameLogic/Objects/Monsters/BossFlyPath.h"
#include "GameLogic/Objects/PhysicBodies/PhysicHelpers.h"
#include "GameLogic/Objects/Team.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ai {

namespace {

// Flies the boss in two ways: a step-by-step tracker that turns, tilts and flies to one target,
// and a timed path that is rebuilt each time it runs out. The tracker's progress lives in
// m_pathTrackingStatus. HeadFor starts it, TrackPath advances it once per call, and TRACK_IDLE
// tells the drone programme that the flight is over. The programme keeps its own step in
// m_droneSpawningStatus: SetDroneSpawningStatus does the work of entering a step, and
// UpdatePlacingDrones decides when to leave it. The turns share m_curRelAngularVelocity, so speed
// built up in one call carries into the next.
constexpr int kCabOpening = 2;
constexpr int kCabClosing = 3;
constexpr float kDronePlacingTime = 3.0f;
constexpr float kShortestShooting = 0.7f;
constexpr float kLongestShooting = 1.0f;
constexpr float kDropSpeed = 2.0f;
constexpr float kFlatEpsilon = 1.1920929e-7f;
constexpr float kPi = std::numbers::pi_v<float>;

// The kind test must come before the cast. A missing player and a vehicle of another kind both
// give null, which callers take as nobody to aim at.
const PhysicObj* LivePlayer()
{
    const Obj* vehicle = GetLivePlayerVehicle();
    return vehicle && vehicle->IsKindOf(PhysicObj::StaticClass()) ? static_cast<const PhysicObj*>(vehicle) : nullptr;
}

// The angle in (-pi, pi].
float Wrapped(float angle)
{
    return std::remainder(angle, 2.0f * kPi);
}

}  // namespace

// Reads the pitch back from the facing vector, lets the acceleration helper move it towards the
// target, and applies only the difference. Returns true once the target is reached.
bool Boss03::TurnPitch(float dt, float target)
{
    const Boss03Settings& settings = Settings();
    const CVector facing = GetDirection();
    const float length = facing.Length();
    // Rounding can push the ratio slightly past 1, where asin gives NaN, hence the clamp. A facing
    // of zero length counts as level.
    const float current = length > 0.0f ? std::asin(std::clamp(facing.y / length, -1.0f, 1.0f)) : 0.0f;
    float pitch = current;
    const bool reached =
        MoveTowardsWithAcceleration(pitch, m_curRelAngularVelocity.x, dt, target, current, m_curRelAngularVelocity.x,
                                    settings.vertAngularAcceleration, settings.maxVertAngularVelocity);
    Quaternion turn;
    // The axis is minus x so that a larger pitch raises the nose. The turn is multiplied on the
    // right, in the boss's own frame, so pitching leaves the heading alone.
    turn.FromAxisAngle(CVector(-1.0f, 0.0f, 0.0f), pitch - current);
    SetRotation(GetRotation() * turn);
    return reached;
}

// Only the horizontal part of the direction counts. The step starts at 0 and moves towards the
// relative angle, so the helper never sees absolute headings.
bool Boss03::TurnYaw(float dt, const CVector& direction)
{
    const Boss03Settings& settings = Settings();
    const CVector facing = GetDirection();
    // Wrapping picks the shorter way round: facing 170 degrees with a target at -170, the raw
    // difference of -340 becomes 20.
    const float relative = Wrapped(std::atan2(direction.x, direction.z) - std::atan2(facing.x, facing.z));
    float step = 0.0f;
    const bool reached =
        MoveTowardsWithAcceleration(step, m_curRelAngularVelocity.y, dt, relative, 0.0f, m_curRelAngularVelocity.y,
                                    settings.horizAngularAcceleration, settings.maxHorizAngularVelocity);
    Quaternion turn;
    turn.FromAxisAngle(CVector(0.0f, 1.0f, 0.0f), step);
    // Multiplied on the left, so the turn is about the world's vertical and the present tilt is
    // kept.
    SetRotation(turn * GetRotation());
    return reached;
}

// Meant to be called every update: the results of both turns are ignored and their speeds carry
// over. Without a live player the boss keeps its attitude.
void Boss03::AimAtPlayer(float dt)
{
    const PhysicObj* vehicle = LivePlayer();
    if (!vehicle)
        return;
    const CVector d = vehicle->GetPosition() - GetPosition();
    TurnYaw(dt, d);
    const float tilt = Settings().pathTrackTiltAngle;
    // The pitch stays within the tilt limit. With a limit of 20 degrees, a player 10 units away
    // and 30 below asks for about -72 degrees and gets -20.
    TurnPitch(dt, std::clamp(std::atan2(d.y, std::hypot(d.x, d.z)), -tilt, tilt));
}

// Restarts the tracker from its first step, even in the middle of a flight.
void Boss03::SetMoveTarget(const CVector& destination, const CVector& direction)
{
    m_desiredDestination = destination;
    m_desiredDirection = direction;
    m_pathTrackingStatus = TRACK_LEVEL;
}

// Runs one step per call, in the order level, turn, tilt, move, untilt, face, idle. Each step
// waits for the one before, so the boss never travels while still turning towards its target.
void Boss03::TrackPath(float dt)
{
    const auto turned = [&](bool reached, int next) {
        if (!reached)
            return;
        // The angular velocity is cleared between steps so that the next turn, often about another
        // axis, starts from rest.
        m_curRelAngularVelocity = CVector(0.0f, 0.0f, 0.0f);
        m_pathTrackingStatus = next;
    };
    switch (m_pathTrackingStatus) {
    case TRACK_IDLE: break;
    case TRACK_LEVEL: turned(TurnPitch(dt, 0.0f), TRACK_TURN); break;
    case TRACK_TURN: turned(TurnYaw(dt, m_desiredDestination - GetPosition()), TRACK_TILT); break;
    case TRACK_TILT: turned(TurnPitch(dt, -Settings().pathTrackTiltAngle), TRACK_MOVE); break;
    case TRACK_MOVE: {
        const Boss03Settings& settings = Settings();
        const CVector offset = m_desiredDestination - GetPosition();
        const float distance = offset.Length();
        // At the target itself the offset has no direction; a zero vector avoids dividing by zero.
        const CVector dir = distance > 0.0f ? offset / distance : CVector(0.0f, 0.0f, 0.0f);
        float covered = 0.0f, speed = 0.0f;
        // The flight is solved as one number along the line to the target, from 0 to the remaining
        // distance. The starting speed is the part of the present velocity that points along that
        // line.
        const bool reached =
            MoveTowardsWithAcceleration(covered, speed, dt, distance, 0.0f, m_curLinearVelocity.Dot(dir),
                                        settings.linearAcceleration, settings.maxLinearVelocity);
        m_curLinearVelocity = dir * speed;
        SetPosition(GetPosition() + dir * covered);
        if (reached) {
            m_curLinearVelocity = CVector(0.0f, 0.0f, 0.0f);
            m_pathTrackingStatus = TRACK_UNTILT;
        }
        break;
    }
    case TRACK_UNTILT: turned(TurnPitch(dt, 0.0f), TRACK_FACE); break;
    case TRACK_FACE: turned(TurnYaw(dt, m_desiredDirection), TRACK_IDLE); break;
    default: tkx::Assert(false, "0"); break;
    }
}

// The new path starts from the boss's present position and rotation, so a restart continues from
// where it is.
void Boss03::StartFlyPath()
{
    m_currentFlyPath =
        MakeOwnFlyPath(m_pathNameForFlyingWithWings, GetPosition(), GetRotation(), Settings().maxLinearVelocity);
    m_currentFlyTime = 0.0f;
}

void Boss03::FlyAlongPath(float dt)
{
    if (tkx::Assert(m_currentFlyPath.has_value(), "m_currentFlyPath")) {
        CVector position = GetPosition();
        Quaternion rotation = GetRotation();
        float zoom = 1.0f;
        // The rotation and zoom are evaluated but not used: the path gives only the position, and
        // AimAtPlayer below sets the attitude.
        m_currentFlyPath->Evaluate(m_currentFlyTime, position, rotation, zoom);
        SetPosition(position);
        m_currentFlyTime += dt;
        if (m_currentFlyTime >= m_currentFlyPath->m_fullTime)
            StartFlyPath();
    }
    AimAtPlayer(dt);
}

void Boss03::HeadFor(const tkx::Vector<CVector>& places)
{
    // Comes before the empty check, so an animation stopped for placing resumes even when there is
    // nowhere to fly. With no places the tracker is left as it was; if idle, the waiting step ends
    // at the next update.
    SetMainAnimationStopped(false);
    if (places.empty())
        return;
    const CVector& place = places[size_t(tkx::RandomBelow(int(places.size())))];
    SetMoveTarget(place, (place - GetPosition()).Normalized());
}

bool Boss03::TeamHasRoom() const
{
    return m_droneTeam && m_droneTeam->GetNumVehicles() < Settings().maxDrones;
}

// The status is stored last, so the asserts on entering a step still see the previous one.
void Boss03::SetDroneSpawningStatus(int status)
{
    switch (status) {
    case DRONE_DECIDING: break;
    case DRONE_FLYING_TO_SPAWN: HeadFor(m_dronePlaces); break;
    case DRONE_START_PLACING:
        SetMainAnimationStopped(true);
        tkx::Assert(m_liveStatus == LIVE_PLACING_DRONES, "m_liveStatus == LIVE_PLACING_DRONES");
        tkx::Assert(m_droneSpawningStatus == DRONE_FLYING_TO_SPAWN, "m_droneSpawningStatus == DRONE_FLYING_TO_SPAWN");
        PlayCabAction(kCabOpening);
        break;
    case DRONE_PLACING_NOW:
        SpawnDrone();
        m_dronePlacingTimeout = kDronePlacingTime;
        break;
    case DRONE_END_PLACING: PlayCabAction(kCabClosing); break;
    case DRONE_FLYING_TO_SHOOT: HeadFor(m_shootPlaces); break;
    case DRONE_SHOOTING:
        // With a maximum of 10 s the boss shoots for 7 to 10 s.
        m_shootingTimeout = tkx::RandomInRange(kShortestShooting, kLongestShooting) * Settings().maxShootingTime;
        break;
    default: tkx::Assert(false, "0"); break;
    }
    m_droneSpawningStatus = status;
}

// Makes at most one change of step per call. The round is decide, fly, open, place, close, fly,
// shoot; a full team skips straight to the second flight.
void Boss03::UpdatePlacingDrones(float dt)
{
    switch (m_droneSpawningStatus) {
    case DRONE_DECIDING:
        tkx::Assert(m_droneTeam != nullptr, "m_droneTeam");
        SetDroneSpawningStatus(TeamHasRoom() ? DRONE_FLYING_TO_SPAWN : DRONE_FLYING_TO_SHOOT);
        break;
    case DRONE_FLYING_TO_SPAWN:
        TrackPath(dt);
        if (m_pathTrackingStatus == TRACK_IDLE)
            SetDroneSpawningStatus(DRONE_START_PLACING);
        break;
    case DRONE_START_PLACING:
        if (CabAction() != kCabOpening)
            SetDroneSpawningStatus(DRONE_PLACING_NOW);
        break;
    case DRONE_PLACING_NOW:
        m_dronePlacingTimeout -= dt;
        // The drone is made on entering this step, and the time is only a wait. In updates of 0.5
        // s the sixth brings 3.0 to exactly 0, and the seventh ends the step.
        if (m_dronePlacingTimeout < 0.0f)
            SetDroneSpawningStatus(DRONE_END_PLACING);
        break;
    case DRONE_END_PLACING:
        if (CabAction() != kCabClosing)
            SetDroneSpawningStatus(DRONE_FLYING_TO_SHOOT);
        break;
    case DRONE_FLYING_TO_SHOOT:
        TrackPath(dt);
        if (m_pathTrackingStatus == TRACK_IDLE)
            SetDroneSpawningStatus(DRONE_SHOOTING);
        break;
    case DRONE_SHOOTING:
        // Without a live player the shooting time stands still, so the step lasts until there is
        // one.
        if (const PhysicObj* vehicle = LivePlayer()) {
            const CVector d = vehicle->GetPosition() - GetPosition();
            TurnYaw(dt, CVector(d.x, 0.0f, d.z));
            m_shootingTimeout -= dt;
            if (m_shootingTimeout < 0.0f)
                SetDroneSpawningStatus(DRONE_DECIDING);
        }
        break;
    default: tkx::Assert(false, "0"); break;
    }
}

void Boss03::SpawnDrone()
{
    const Boss03PrototypeInfo* prototype = GetBossPrototype();
    if (!prototype || prototype->GetDronePrototypeIds().empty() || !theObjects)
        return;
    tkx::Assert(m_droneTeam != nullptr, "m_droneTeam");
    // Asked again because the team may have filled since the decision. Returning early does not
    // stop the programme, which still waits and closes the cab.
    if (!TeamHasRoom())
        return;
    const tkx::Vector<int32_t>& ids = prototype->GetDronePrototypeIds();
    const int id = ids[size_t(int64_t(ids.size()) * tkx::Rand() / 32768)];
    Obj* made = theObjects->GetEntityByObjId(theObjects->CreateNewObject(id, "", INVALID_ID, GetBelong()));
    if (!made || !made->IsKindOf(PhysicObj::StaticClass()))
        return;
    auto* drone = static_cast<PhysicObj*>(made);
    if (const Boss03Part* cab = GetBossPart(BOSS03_CAB04)) {
        const Quaternion r = cab->GetRotation();
        drone->SetPosition(cab->GetPosition() + r.Rotate(prototype->GetDroneSpawningOffset()));
        drone->SetRotation(r * prototype->GetDroneSpawningRotation());
    }
    const CVector facing = drone->GetDirection();
    // Flattens the facing so the drone starts level. The epsilon keeps the divisor above zero when
    // the facing is vertical.
    drone->SetDirection(CVector(facing.x, 0.0f, facing.z) /
                        std::sqrt(facing.x * facing.x + facing.z * facing.z + kFlatEpsilon));
    drone->SetLinearVelocity(CVector(0.0f, -kDropSpeed, 0.0f));
    m_droneTeam->AddChild(drone);
}

// Enters the programme at the cab's opening, without the flight before it. False means no team or
// no room, and the status is then unchanged.
bool Boss03::StartPlacingDrone()
{
    tkx::Assert(m_droneTeam != nullptr, "m_droneTeam");
    if (!TeamHasRoom())
        return false;
    SetDroneSpawningStatus(DRONE_START_PLACING);
    return true;
}

}  // namespace ai
