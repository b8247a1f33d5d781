/*
 * Moves a destination point around a closed loop of path points and has a vehicle follow it while
 * firing in bursts at a target. StartPath picks the nearest point and a direction of travel,
 * MoveAlongPath advances the destination by one time step, and NextPathPoint chooses the following
 * point with wrap-around. The points are passed in on each call, while the indexes, direction and
 * destination persist between calls and in saved games. Because the path may not match those
 * indexes, MoveAlongPath checks them first and starts again when they are out of range.
 */
#include "GameLogic/Roles/BossPathFollower.h"

#include "Core/Assert.h"
#include "Core/math/CVector2.h"
#include "Core/stringtkx.h"
#include "Core/xml/XmlNode.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/GameManagers.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Placement.h"

#include <cmath>

namespace ai {

namespace {

// The point counts as reached within this distance (squared).
constexpr float kPointReachedSq = 25.0f;
// The speed of the moving point while the vehicle lags more than a segment behind it.
constexpr float kWaitingSpeed = 1.0f;

// Height is left out, so a point on a slope above or below the vehicle is judged by its ground
// distance alone.
float GroundDistanceSq(const PathPoint& point, const CVector& position)
{
    const float dx = point.x - position.x;
    const float dz = point.z - position.z;
    return dx * dx + dz * dz;
}

int NearestPoint(const PathPoints& points, const CVector& position)
{
    // Expects at least one point, as index 0 is returned even for an empty path. On equal
    // distances the lower index wins.
    int nearest = 0;
    for (int i = 1; i < int(points.size()); ++i)
        if (GroundDistanceSq(points[size_t(i)], position) < GroundDistanceSq(points[size_t(nearest)], position))
            nearest = i;
    return nearest;
}

CVector Ground(float x, float z)
{
    return PlaceOnGround(x, z, false);
}

}  // namespace

bool CopyExternalPath(const CStr& name, PathPoints& points)
{
    // Clearing first means the caller holds no old points when false is returned. True says only
    // that the path manager exists, not that the path has points.
    points.clear();
    const IExternalPaths* paths = g_GameLogic ? ManagerAs<IExternalPaths>(g_GameLogic->GetExternalPaths()) : nullptr;
    if (!paths)
        return false;
    points = paths->GetPath(name);
    return true;
}

bool BossPathFollower::FitsPath(const PathPoints& points) const
{
    const int count = int(points.size());
    return m_pathPointIndex >= 0 && m_pathPointIndex < count && m_pathNextPoint >= 0 && m_pathNextPoint < count;
}

void BossPathFollower::StartPath(const PathPoints* points, const Vehicle& vehicle)
{
    const CVector position = vehicle.GetPosition();
    if (!tkx::Assert(IsFollowablePath(points), m_checks.startPath)) {
        // Without a usable path the vehicle's own position becomes the destination, which gives it
        // nowhere to go.
        m_destination = position;
        return;
    }
    m_pathPointIndex = NearestPoint(*points, position);
    const int count = int(points->size());
    // The remainder closes the loop: after the last point comes point 0.
    const PathPoint& next = (*points)[size_t((m_pathPointIndex + 1) % count)];
    const CVector direction = vehicle.GetDirection();
    // The dot product of the way to the next point and the vehicle's facing is positive when that
    // point lies ahead. Facing (0, 1) with the point 10 units behind gives -10, so the path is
    // followed backwards; exactly sideways gives 0 and also means backwards.
    const float ahead = (next.x - position.x) * direction.x + (next.z - position.z) * direction.z;
    m_pathPointDir = ahead > 0.0f ? 1 : -1;
    // Needs the index and direction chosen above, and sets the next point that b uses below.
    NextPathPoint(points);
    const PathPoint& a = (*points)[size_t(m_pathPointIndex)];
    const PathPoint& b = (*points)[size_t(m_pathNextPoint)];
    // The destination starts halfway along the segment: between x 0 and x 40 it is put at 20.
    m_destination = Ground(0.5f * (a.x + b.x), 0.5f * (a.z + b.z));
}

void BossPathFollower::NextPathPoint(const PathPoints* points)
{
    if (!tkx::Assert(IsFollowablePath(points), m_checks.nextPoint))
        return;
    const int count = int(points->size());
    // With 4 points, going back from 0 gives -1, which wraps to 3, and going on from 3 gives 4,
    // which wraps to 0.
    m_pathNextPoint = m_pathPointIndex + m_pathPointDir;
    if (m_pathNextPoint < 0)
        m_pathNextPoint = count - 1;
    else if (m_pathNextPoint >= count)
        m_pathNextPoint = 0;
}

void BossPathFollower::MoveAlongPath(const PathPoints* points, Vehicle& vehicle, Obj* target, float dt)
{
    // Here the vehicle is sent to where it already is, but it goes on firing.
    if (!IsFollowablePath(points)) {
        m_destination = vehicle.GetPosition();
        vehicle.SetDestination(m_destination);
        vehicle.FireInBursts(true, dt, target);
        return;
    }
    // Catches indexes that were never set, were loaded from a save or belong to a longer path; the
    // element accesses below rely on this.
    if (!FitsPath(*points))
        StartPath(points, vehicle);
    const float maxSpeed = vehicle.GetMaxSpeed();
    const float lag = (m_destination - vehicle.GetPosition()).Length();
    const PathPoint& a = (*points)[size_t(m_pathPointIndex)];
    const PathPoint& b = (*points)[size_t(m_pathNextPoint)];
    // The vector's y holds the world's z, since movement is planned on the ground plane.
    CVector2 along{b.x - a.x, b.z - a.z};
    const float segment = std::sqrt(along.x * along.x + along.y * along.y);
    // The destination's speed depends on how far the vehicle trails it, so that it neither runs
    // away nor gets caught. For a segment of 40 and a top speed of 20, a lag of 15 gives 15, a lag
    // of 30 gives 10 and a lag of 50 gives 1.
    float speed = 0.5f * maxSpeed;
    if (lag > segment)
        speed = kWaitingSpeed;
    else if (lag < 0.5f * segment)
        speed = 0.75f * maxSpeed;
    // Normalizing must wait until the segment length has been measured; from here on, speed * dt
    // is the distance covered.
    along.Normalize();
    m_destination.x += along.x * speed * dt;
    m_destination.z += along.y * speed * dt;
    // Only x and z were advanced, so the height is taken anew from the ground.
    m_destination = GetGroundPosition(m_destination, false, 0, false);
    vehicle.SetDestination(m_destination);
    vehicle.FireInBursts(true, dt, target);
    // Point b is put on the ground as well, so its stored height cannot keep the destination from
    // coming within 5 units. The vehicle itself need not have arrived.
    if ((m_destination - Ground(b.x, b.z)).LengthSq() < kPointReachedSq) {
        m_pathPointIndex = m_pathNextPoint;
        NextPathPoint(points);
    }
}

void BossPathFollower::SaveToXml(tkx::cmn::XmlNode* runtime) const
{
    runtime->SetAttribute("PathPointIndex", FormatStr("%d", m_pathPointIndex).c_str());
    runtime->SetAttribute("PathPointDir", FormatStr("%d", m_pathPointDir).c_str());
    runtime->SetAttribute("PathNextPoint", FormatStr("%d", m_pathNextPoint).c_str());
    WriteVectorAttribute(runtime, "Destination", m_destination);
}

void BossPathFollower::LoadFromXml(const tkx::cmn::XmlNode* runtime)
{
    ReadIntAttribute(m_pathPointIndex, runtime, "PathPointIndex");
    // Only the sign of a loaded direction is kept, so NextPathPoint moves by at most one point: 7
    // becomes 1.
    if (ReadIntAttribute(m_pathPointDir, runtime, "PathPointDir"))
        m_pathPointDir = m_pathPointDir > 0 ? 1 : (m_pathPointDir < 0 ? -1 : 0);
    // The indexes cannot be checked here because the path is not at hand; the next MoveAlongPath
    // does it through FitsPath.
    ReadIntAttribute(m_pathNextPoint, runtime, "PathNextPoint");
    ReadFiniteVector(m_destination, runtime, "Destination");
}

}  // namespace ai
