// Vehicle: AI motion. The frame's step follows an external path or drives to a destination
// point: one steering vector a frame (approach lines of the points, the probe boxes' avoidance,
// VehicleAvoidance.cpp), turned into throttle and steering by the drive-mode machine, the
// progress check that reverses a stuck vehicle for two seconds, the path advance and the end
// of the path; then the enemy notice and the horn and headlight flashes at friendly vehicles.
#include "Core/Assert.h"
#include "Core/Log.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/GameManagers.h"
#include "GameLogic/GameObjectInterfaces.h"
#include "GameLogic/PathRequest.h"
#include "GameLogic/Placement.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/TimeWindowSampler.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Objects/VehicleMath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ai {

namespace {

using vehicle_math::Horizontal;
using vehicle_math::kMostCosine;
using vehicle_math::kNearPoint;
using vehicle_math::kRootGuard;

// Steps an AI vehicle's driving once a frame through UpdateAIMotion, which branches on
// m_motion.moveStatus: 0 stopped, 1 following m_externalPath, 2 heading for a destination. The
// steering vector goes to DriveAlong, which sets the steering and throttle; IsPointReached then
// decides whether pathNum advances or the destination is done. BuildApproachLine supplies the
// geometry for that test and for GetDirectionToPoint. CheckProgress sets wasStuck, which
// DriveAlong reads to flip its commands. SetExternalPath or SetDestination starts a drive, and
// StopMoving returns it to status 0.
constexpr float kHalfTurnAngle = std::numbers::pi_v<float>;
constexpr float kQuarterTurn = kHalfTurnAngle / 4.0f;
// 144 degrees. Multiplied by kRadiusPerTurn it gives 2.0, so the radius factor in
// BuildApproachLine falls from 2.2 on a straight to 0.2 at this bend and no further.
constexpr float kWidestTurn = 2.5132742f;
constexpr float kRadiusPerTurn = 0.7957747f;
constexpr float kRadiusBase = 2.2f;
constexpr float kFarthestRadius = 1e30f;
constexpr float kOriginBack = 0.2f;
constexpr float kSlightTurn = kHalfTurnAngle / 20.0f;
// The drive-mode machine's angles and speeds.
constexpr float kForwardSpeed = 8.333334f;
// 54 and 108 degrees. The gap between this and the next limit keeps a vehicle whose target lies
// near one of them from flipping between turning around and driving forward.
constexpr float kTurnAroundEnd = 0.9424779f;
constexpr float kTurnAroundStart = 1.8849558f;
constexpr float kStoppedSpeedSq = 1.0f, kCentredSteer = 0.1f;
constexpr float kMostCommand = 1.000001f;
// The progress check.
constexpr float kCheckInterval = 1.0f, kReverseTime = 2.0f, kLeastProgressSq = 0.1f;
constexpr float kLeastHornTimeOut = 0.0001f;
constexpr float kNeverTimeOut = 1e30f;

enum DriveModes { kStart = 0, kTurnAround = 1, kStopping = 2, kForward = 3 };

// Unit vector on the ground plane, zero for a vertical or zero vector.
CVector HorizontalUnit(const CVector& v)
{
    const CVector h = Horizontal(v);
    return h * (1.0f / std::sqrt(h.LengthSq() + kRootGuard));
}

// The signed horizontal angle between point - from and next - point; pi for next at the point.
float GetTurnAngle(const CVector& from, const CVector& point, const CVector& next)
{
    if ((next - point).Length() < kNearPoint)
        return kHalfTurnAngle;
    const CVector in = HorizontalUnit(point - from), out = HorizontalUnit(next - point);
    const float angle = std::acos(std::clamp(in.Dot(out), -kMostCosine, kMostCosine));
    return in.Cross(out).y < 0.0f ? -angle : angle;
}

// The point i of the path on the ground.
CVector PathPointAt(const PathRequest& path, uint32_t i)
{
    float x = 0.0f, z = 0.0f;
    path.GetPoint(i, x, z);
    return PlaceOnGround(x, z, false);
}

}  // namespace

// Starts the path at its first point. The incremented pathIndex is returned and later sent with
// GE_TARGET_REACHED, so a caller can tell which path has ended.
int Vehicle::SetExternalPath(const tkx::Vector<PathPoint>& points)
{
    m_externalPath = std::make_unique<PathRequest>(points);
    ++m_motion.pathIndex;
    m_motion.movingAlongExternalPath = true;
    m_motion.moveStatus = 1;
    m_motion.pathNum = 0;
    return m_motion.pathIndex;
}

void Vehicle::SetExternalPathByName(const CStr& name)
{
    const IExternalPaths* paths = g_GameLogic ? ManagerAs<IExternalPaths>(g_GameLogic->GetExternalPaths()) : nullptr;
    if (paths) {
        SetExternalPath(paths->GetPath(name));
        return;
    }
    tkx::LogLine(tkx::LOG_INFO, CStr("Warning: external path name = '") + name + "' doesn't exist");
    // An empty path still sets moveStatus to 1, so the next motion step finds pathNum 0 not below
    // the count of 0 and reports the path as finished.
    SetExternalPath({});
}

CVector& Vehicle::SetDestination(const CVector& point)
{
    m_motion.destination = point;
    m_motion.moveStatus = 2;
    return m_motion.destination;
}

// False if the vehicle was already stopped; OnPathFinished relies on this to send its event once
// per drive. pathIndex is kept, as that event still carries it.
bool Vehicle::StopMoving()
{
    if (m_motion.moveStatus == 0)
        return false;
    m_motion.movingAlongExternalPath = false;
    m_motion.moveStatus = 0;
    SetThrottle(0.0f, true);
    m_externalPath.reset();
    m_motion.pathNum = -1;
    return true;
}

void Vehicle::OnPathFinished()
{
    if (StopMoving())
        SendEvent(GE_TARGET_REACHED, 0.0f, tkx::AIParam(m_motion.pathIndex), tkx::AIParam());
}

// The heading comes from the last two points if they are apart; a single point leaves it
// unchanged. An empty or absent path moves nothing but still ends the drive.
void Vehicle::PlaceToEndOfPath()
{
    SetLinearVelocity(CVector(0.0f, 0.0f, 0.0f));
    if (m_externalPath) {
        const uint32_t count = m_externalPath->GetNumPoints();
        m_motion.pathNum = int32_t(count);
        if (count > 0) {
            const CVector last = PathPointAt(*m_externalPath, count - 1);
            if (count > 1) {
                const CVector previous = PathPointAt(*m_externalPath, count - 2);
                if ((last - previous).Length() > kNearPoint)
                    SetDirection((last - previous).Normalized());
            }
            SetGamePositionOnGround(last);
        }
    }
    OnPathFinished();
}

bool Vehicle::GetCurrentPathPoint(CVector& point) const
{
    if (!m_externalPath || m_motion.pathNum < 0 || uint32_t(m_motion.pathNum) >= m_externalPath->GetNumPoints())
        return false;
    point = PathPointAt(*m_externalPath, uint32_t(m_motion.pathNum));
    return true;
}

void Vehicle::UpdateAIMotion(float dt)
{
    bool disturbing = false;
    if (m_motion.moveStatus == 0) {
        SetThrottle(0.0f, true);
        m_externalPath.reset();
        m_motion.pathNum = -1;
    } else if (m_motion.moveStatus == 2) {
        DriveAlong(dt, GetSteeringVector(dt, disturbing));
        DriveToDestination(dt);
    } else if (m_externalPath && m_motion.pathNum >= 0) {
        FollowPath(dt, disturbing);
    } else if (!m_driving.customControlEnabled) {
        SetThrottle(0.0f, true);
        m_driving.steer = 0.0f;
    }
    if (m_combat.attackStatus == 0)
        NoticeNearbyEnemies();
    UpdateFriendlyDisturbing(dt, disturbing);
    m_motion.friendlyVehicleDisturbing = disturbing;
}

// The destination counts as reached from the side the formation faces; a vehicle outside a
// team faces along its own direction.
void Vehicle::DriveToDestination(float)
{
    const auto* owner = dynamic_cast<const IFormationOwner*>(GetParent());
    const IFormation* formation = owner ? owner->GetFormation() : nullptr;
    if (formation && formation->IsMovingAlongPath())
        return;
    const CVector next = m_motion.destination + (formation ? formation->GetDirection() : GetDirection());
    if (IsPointReached(m_motion.destination, next, true))
        m_motion.moveStatus = 0;
}

void Vehicle::FollowPath(float dt, bool& disturbing)
{
    const uint32_t count = m_externalPath->GetNumPoints();
    CVector point;
    // At most one point is passed per frame. With three points, reaching the last takes pathNum
    // from 2 to 3, and the check below finishes the path in the same frame.
    if (GetCurrentPathPoint(point)) {
        const CVector next = GetLookAheadPoint();
        const bool isLast = uint32_t(m_motion.pathNum) == count - 1;
        DriveAlong(dt, GetSteeringVector(dt, disturbing));
        if (IsPointReached(point, next, isLast))
            ++m_motion.pathNum;
    }
    if (uint32_t(m_motion.pathNum) >= count && m_motion.moveStatus == 1)
        OnPathFinished();
}

void Vehicle::NoticeNearbyEnemies()
{
    for (const ref_ptr<IntersectionShape>& shape : m_taking.nearbyShapes) {
        const Obj* owner = shape->GetOwnerObj();
        if (owner && owner != this && owner->GetClass() == StaticClass() && IsEnemy(owner))
            SendEvent(GE_NOTICE_ENEMY, 0.0f, tkx::AIParam(owner->GetId()), tkx::AIParam());
    }
}

CVector Vehicle::GetLookAheadPoint() const
{
    CVector point;
    if (!GetCurrentPathPoint(point))
        return CVector(0.0f, 0.0f, 0.0f);
    const uint32_t count = m_externalPath->GetNumPoints(), index = uint32_t(m_motion.pathNum);
    CVector ahead = point;
    if (index + 1 < count)
        ahead = PathPointAt(*m_externalPath, index + 1);
    else if (count > 1)
        ahead = point - (point - PathPointAt(*m_externalPath, index - 1)).Normalized();
    // Two points in one place would give a zero line direction, and IsPointReached would then
    // compare 0 with 0 and never pass. The offset supplies a ground direction, also for a path of
    // one point.
    if ((ahead - point).Length() < kNearPoint)
        ahead = point + CVector(1.0f, 1.0f, 1.0f);
    return ahead;
}

void Vehicle::BuildApproachLine(const CVector& point, const CVector& next, bool isLast, ApproachLine& line) const
{
    const CVector position = GetPosition();
    line.turnAngle = GetTurnAngle(position, point, next);
    const float bend = std::min(std::fabs(line.turnAngle), kWidestTurn);
    line.direction = HorizontalUnit(next - point);
    line.origin = point - line.direction * (m_size.x * kOriginBack);
    // With m_size (5, 2, 2) a 90 degree turn gives (2.2 - 1.25) x 5 = 4.75, or 14.25 for a point
    // that is not the last. At 144 degrees 0.2 x 5 = 1 is raised to half the diagonal, 2.87.
    line.radius = std::clamp((kRadiusBase - bend * kRadiusPerTurn) * m_size.x, m_size.Length() * 0.5f, kFarthestRadius);
    if (!isLast)
        line.radius *= 3.0f;
    line.turnDistance =
        std::fabs(line.turnAngle) * GetLinearVelocity().LengthSq() * 0.5f / (-2.0f * g_GlobalProperties.m_gravity);
}

// Two ground-plane tests: inside the radius, and beyond the line that crosses the direction at
// origin. With the point at x = 100, the next at x = 200 and m_size.x of 5, origin is x = 99: a
// vehicle driving along x has not arrived at 98 but has at 99.5.
bool Vehicle::IsPointReached(const CVector& point, const CVector& next, bool isLast) const
{
    ApproachLine line;
    BuildApproachLine(point, next, isLast, line);
    const CVector position = Horizontal(GetPosition());
    if ((position - Horizontal(point)).Length() >= line.radius)
        return false;
    return position.Dot(line.direction) > Horizontal(line.origin).Dot(line.direction);
}

// Gives zero while a bend over 9 degrees is nearer than the turning distance. DriveAlong scales
// the throttle by the vector's length, so a zero vector means no throttle.
CVector Vehicle::GetDirectionToPoint(const CVector& point, const CVector& next) const
{
    ApproachLine line;
    BuildApproachLine(point, next, true, line);
    const CVector toPoint = Horizontal(point - GetPosition());
    const float distance = toPoint.Length();
    if (std::fabs(line.turnAngle) > kSlightTurn && line.turnDistance > distance)
        return CVector(0.0f, 0.0f, 0.0f);
    return toPoint * (1.0f / std::sqrt(toPoint.LengthSq() + kRootGuard));
}

// Between checks the vehicle must get about 0.32 units (the root of 0.1) away from
// prevPosToCheckStuck, or wasStuck is set. Reversing does not renew that position, so the next
// check still measures from the place where it got stuck.
void Vehicle::CheckProgress(float dt, const CVector& position)
{
    VehicleMotion& motion = m_motion;
    motion.timeOutToCheckStuck -= dt;
    if (motion.timeOutToCheckStuck >= 0.0f)
        return;
    if (motion.wasStuck) {
        motion.wasStuck = false;
        motion.timeOutToCheckStuck = kCheckInterval;
    } else if ((position - motion.prevPosToCheckStuck).LengthSq() < kLeastProgressSq) {
        motion.wasStuck = true;
        motion.timeOutToCheckStuck = kReverseTime;
    } else {
        motion.prevPosToCheckStuck = position;
        motion.timeOutToCheckStuck = kCheckInterval;
    }
}

void Vehicle::DriveAlong(float dt, const CVector& vector)
{
    if (!m_isPlayerVehicle && m_combat.inSmokeScreenMode > 0)
        return;
    const float angle = GetAngleToPoint(GetPosition() + vector);
    const float bend = std::fabs(angle);
    const CVector velocity = GetLinearVelocity();
    int32_t& mode = m_motion.driveMode;
    // Fast forward motion overrides the mode held so far: a bend below 144 degrees is then driven
    // in an arc, without turning around in reverse.
    if (bend < kWidestTurn && GetDirection().Dot(velocity) > 0.0f && velocity.Length() > kForwardSpeed)
        mode = kForward;
    else if (mode == kStart)
        mode = bend < kHalfTurnAngle / 2.0f ? kForward : kTurnAround;
    else if (mode == kTurnAround && bend < kTurnAroundEnd)
        mode = kStopping;
    else if (mode == kStopping && velocity.LengthSq() < kStoppedSpeedSq && std::fabs(m_driving.steer) < kCentredSteer)
        mode = kForward;
    else if (mode == kForward && bend > kTurnAroundStart)
        mode = kTurnAround;
    float command = 0.0f, speed = 0.0f;
    if (mode == kForward) {
        m_steerController->AddSample(dt, angle);
        command = m_steerController->GetOutput();
        // Throttle falls with steering: a unit vector gives 1 at command 0 and (4 - 2.7) x 0.25 =
        // 0.325 at full command. The length enters again in SetThrottle, so a vector of 0.5
        // straight ahead gives 0.25.
        speed = vector.Length() * (4.0f - std::fabs(command) * 2.7f) * 0.25f;
    } else {
        // Cleared so that samples from before the manoeuvre do not reach the output when forward
        // driving resumes.
        m_steerController->Clear();
        if (mode == kTurnAround) {
            // While backing, the wheels point away from the target's side, which swings the nose
            // toward it.
            command = angle >= 0.0f ? -1.0f : 1.0f;
            speed = -1.0f;
        }
    }
    if (std::fabs(command) >= kMostCommand) {
        tkx::LogLine(tkx::LOG_INFO, CStr("Error: steer of ") + Describe() + "is invalid: " + FormatStr("%f", command));
        tkx::Assert(false, "0");
    }
    // Steering is mirrored along with the throttle, so the nose keeps turning to the same side
    // while a stuck vehicle backs out.
    const float reverse = m_motion.wasStuck ? -1.0f : 1.0f;
    m_driving.steer = -kQuarterTurn * command * reverse;
    SetThrottle(std::clamp(vector.Length(), 0.0f, 1.0f) * reverse * speed, true);
}

void Vehicle::UpdateFriendlyDisturbing(float dt, bool disturbing)
{
    VehicleMotion& motion = m_motion;
    motion.timeOutToResumeHorn = std::max(0.0f, motion.timeOutToResumeHorn - dt);
    if (disturbing && m_combat.attackStatus != 1 && motion.timeOutToResumeHorn < kLeastHornTimeOut) {
        // Too large for a frame's dt to lower in float arithmetic, so the countdown alone never
        // lets the horn sound again.
        motion.timeOutToResumeHorn = kNeverTimeOut;
        SetHorn(true, false);
        motion.headlightFlashesPassed = 0;
        motion.timeFromLastHeadlightFlash = 0.0f;
    }
    const int flashes = g_GlobalProperties.m_numHeadlightFlashesIfFriendlyVehicleDisturbing;
    if (motion.headlightFlashesPassed < 0 || motion.headlightFlashesPassed >= flashes)
        return;
    motion.timeFromLastHeadlightFlash += dt;
    // One flash lasts the lit time plus the pause. With 0.2 lit and a pause of 0.3,
    // IsFlashingHeadlights holds for the first 0.2 of each 0.5; a count of -1 marks the series as
    // over.
    if (motion.timeFromLastHeadlightFlash > g_GlobalProperties.m_timeBetweenHeadlightsIfFriendlyVehicleDisturbing +
                                               g_GlobalProperties.m_timeToActivateHeadlightsIfFriendlyVehicleDisturbing) {
        motion.timeFromLastHeadlightFlash = 0.0f;
        ++motion.headlightFlashesPassed;
    }
    if (motion.headlightFlashesPassed >= flashes) {
        motion.headlightFlashesPassed = -1;
        motion.timeFromLastHeadlightFlash = 0.0f;
    }
}

bool Vehicle::IsFlashingHeadlights() const
{
    return m_motion.headlightFlashesPassed >= 0 &&
           m_motion.timeFromLastHeadlightFlash <= g_GlobalProperties.m_timeToActivateHeadlightsIfFriendlyVehicleDisturbing;
}

}  // namespace ai
