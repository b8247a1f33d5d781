// Vehicle: the steering vector of the AI motion and its obstacle avoidance. The vector pulls
// towards the current path point or the destination; the look box (along the heading) and the
// target box (towards the point) probe the shapes of the nearby set, and every shape they touch
// pushes the vector aside or back (a repulsive field scaled by the clearance) or stops the
// vehicle when it could not brake in time. A friendly vehicle in the look box is reported.
// The vector is worked out once a frame, and the progress check runs with it.
#include "GameLogic/Placement.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/OdeVector.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/BoxGeom.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/RayGeom.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Objects/VehicleMath.h"
#include "Physics/Collide.h"
#include "Physics/Geom.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace ai {

namespace {

using vehicle_math::Horizontal;
using vehicle_math::kRootGuard;
using vehicle_math::WorldUp;

// Compared with a squared speed: above 1 unit per second the velocity gives the heading, otherwise
// the facing direction does.
constexpr float kMovingSpeedSq = 1.0f;
constexpr float kPathProbeReach = 10.0f;
constexpr float kTurnHeadingSq = 0.01f, kTurnTargetLength = 0.1f, kUnitDirectionSq = 0.9f;
constexpr float kShortestTargetSq = 0.001f;
// Clearance is negative when the two radii overlap. Radii 3 and 2 with centres 3.5 apart give
// -1.5, which is past kDeepOverlap.
constexpr float kDeepPredictedOverlap = -2.0f, kDeepOverlap = -1.0f;
constexpr float kRayBack = 200.0f, kRayBeyond = 1.0f;
constexpr int kMostRayContacts = 4;
constexpr float kAheadSideSq = 0.001f;
constexpr float kLeastAwaySq = 0.01f;
constexpr float kLeastTargetBrake = 2.0f;
constexpr float kSideShare = 0.1f, kStoppingSideShare = 0.5f;
constexpr float kTargetSideSq = 0.0001f, kTargetSideCosine = 0.1f;
constexpr float kDisturbingSq = 0.1f;
// Relation levels above this are not hostile.
constexpr int kHostileLevel = 1;

// The one ray of every vehicle's avoidance, made on first use.
RayGeom& AvoidanceRay()
{
    // The ray is shared, so it still holds the start, direction and length set for the last
    // obstacle. Whoever takes it must set all three before colliding.
    static const std::unique_ptr<RayGeom> ray(RayGeom::Create(nullptr, nullptr, 1.0f));
    return *ray;
}

// Turns the box so that its +z runs along the unit direction (yaw about up, then pitch).
void TurnBoxTo(BoxGeom& box, const CVector& forward)
{
    // The cross product vanishes when forward points straight up or down, and normalising it would
    // then give no usable axis, so the x axis stands in as right.
    CVector right = WorldUp().Cross(forward);
    right = right.LengthSq() > kRootGuard ? right.Normalized() : CVector(1.0f, 0.0f, 0.0f);
    const CVector up = forward.Cross(right);
    // ODE's dMatrix3 is three rows of four with the fourth entry as padding, and right, up and
    // forward are its columns. With +y up, forward (0, 0, 1) gives right (1, 0, 0) and up (0, 1,
    // 0), the identity.
    dMatrix3 rotation = {right.x, up.x, forward.x, 0, right.y, up.y, forward.y, 0, right.z, up.z, forward.z, 0};
    phys::GeomSetRotation(box.GetGeom(), rotation);
}

}  // namespace

// One state serves both box passes of a frame. stops is not cleared between shapes or passes, so a
// stop caused by one shape also raises the sideways share of those handled after it.
struct Vehicle::ProbeState {
    CVector position, predicted, velocity, heading;
    bool isLookBox = false;
    // A shape closer than the braking distance stopped the vehicle.
    bool stops = false;
};

// friendlyDisturbing is only ever raised here, and a cached answer leaves it untouched, so the
// caller must set it to false beforehand. An incoming true would also cancel the pull of the path
// below.
CVector Vehicle::GetSteeringVector(float dt, bool& friendlyDisturbing)
{
    if (m_motion.steeringVectorValid)
        return m_motion.steeringVector;
    ProbeState probe;
    probe.position = GetPosition();
    probe.velocity = GetLinearVelocity();
    // The heading keeps the length of the velocity. Code that needs a unit vector, such as
    // PlaceProbeBox, normalises it itself.
    probe.heading = probe.velocity.LengthSq() > kMovingSpeedSq ? probe.velocity : GetDirection();
    probe.predicted = probe.position + probe.velocity * g_GlobalProperties.m_predictionTime;
    CVector target(0.0f, 0.0f, 0.0f), probePoint = probe.position, point;
    const bool onPath = GetCurrentPathPoint(point);
    if (onPath) {
        target += GetDirectionToPoint(point, GetLookAheadPoint());
        probePoint = point;
    }
    if (m_motion.moveStatus == 2) {
        probePoint = GetGroundPosition(m_motion.destination, false, 0, false);
        target += GetDirectionToPoint(m_motion.destination, m_motion.destination);
    }
    CVector avoid(0.0f, 0.0f, 0.0f);
    if (!m_motion.ignoreObstacles) {
        // While following the path in this status, obstacles do not bend the vector: the returned
        // sum is dropped and a copy of the target is passed, since SumAvoidance may zero it. What
        // counts is the report of a friendly vehicle, which makes this frame's vector zero.
        if (onPath && m_motion.moveStatus == 1) {
            const CVector reach = probe.position + (point - probe.position).Normalized() * kPathProbeReach;
            PlaceProbeBox(m_lookBox, probe.position, reach, probe.heading);
            probe.isLookBox = true;
            CVector ignored = target;
            SumAvoidance(m_lookBox, probe, ignored, friendlyDisturbing);
            if (friendlyDisturbing)
                target = CVector(0.0f, 0.0f, 0.0f);
        } else {
            PlaceProbeBox(m_lookBox, probe.position, probePoint, probe.heading);
            probe.isLookBox = true;
            // target goes in by reference, and a shape in the look box may zero it. The target box
            // pass then yields nothing, so the order of the two passes matters.
            avoid = SumAvoidance(m_lookBox, probe, target, friendlyDisturbing);
            PlaceProbeBox(m_targetBox, probe.position, probePoint, probe.heading);
            probe.isLookBox = false;
            avoid += SumAvoidance(m_targetBox, probe, target, friendlyDisturbing);
        }
    }
    const CVector total = avoid + target;
    // The root guard keeps the division valid for a zero vector. The result has at most length 1
    // and shorter vectors keep their size: length 3 is scaled by 1/3, length 0.5 by about 1.
    const float length = std::sqrt(total.LengthSq() + kRootGuard);
    // Copied before the overwrite, because a negative dot product with the new vector (a turn of
    // more than 90 degrees) restarts the stuck timeout at 1.
    const CVector previous = m_motion.steeringVector;
    m_motion.steeringVector = total * (std::min(total.Length(), 1.0f) / length);
    if (!m_motion.wasStuck && m_motion.steeringVector.Dot(previous) < 0.0f)
        m_motion.timeOutToCheckStuck = 1.0f;
    CheckProgress(dt, probe.position);
    m_motion.steeringVectorValid = true;
    return m_motion.steeringVector;
}

// The box starts at from and extends forward, so its centre lies half a length along the
// direction. If the heading or span is too short to give a direction, the box keeps its old
// rotation and is centred on from.
void Vehicle::PlaceProbeBox(BoxGeom* box, const CVector& from, const CVector& to, const CVector& heading) const
{
    if (!box)
        return;
    const CVector span = to - from;
    const float reach = span.Length();
    const bool isLookBox = box == m_lookBox;
    // Capping by the reach keeps the box from feeling shapes beyond the point. With a default
    // length of 20, a point 8 away gives a box of 8.
    const float length = std::min(isLookBox ? g_GlobalProperties.m_defaultLookBoxLength
                                            : g_GlobalProperties.m_defaultTargetBoxLength,
                                  reach);
    CVector direction(0.0f, 0.0f, 0.0f);
    if (isLookBox && heading.LengthSq() > kTurnHeadingSq)
        direction = heading.Normalized();
    else if (!isLookBox && reach > kTurnTargetLength)
        direction = span.Normalized();
    box->SetLengths(CVector(m_size.x * 1.5f, m_size.y * 2.0f, length));
    // direction is either zero or a unit vector here, so the threshold just tells the two apart.
    if (direction.LengthSq() > kUnitDirectionSq)
        TurnBoxTo(*box, direction);
    const CVector centre = from + direction * (length * 0.5f);
    phys::GeomSetPosition(box->GetGeom(), centre.x, centre.y, centre.z);
}

// Without a relation table no side counts as hostile, so SumAvoidance then reports any live,
// active vehicle that pushes hard enough.
bool Vehicle::IsHostileSide(int belong) const
{
    IRelationTable* relations = GetObjServices().relations;
    return relations && relations->GetRelation(GetBelong(), belong) <= kHostileLevel;
}

CVector Vehicle::SumAvoidance(BoxGeom* box, ProbeState& probe, CVector& target, bool& disturbing) const
{
    CVector sum(0.0f, 0.0f, 0.0f);
    for (const ref_ptr<IntersectionShape>& shape : m_taking.nearbyShapes) {
        const Obj* owner = shape->GetOwnerObj();
        // The vehicle's own shape is in the way of both boxes and would push it without end, so it
        // is skipped by pointer and by id.
        if (owner == this || shape->GetOwnerId() == GetId())
            continue;
        if (owner && !(owner->GetFlags() & OF_ACTIVE))
            continue;
        const CVector push = GetAvoidanceFromShape(*shape, box, probe, target);
        // The report depends on the push, which for the look box fades with clearance. The squared
        // limit 0.1 means a push longer than about 0.32, so a vehicle far ahead does not disturb
        // yet.
        if (m_motion.reactOnDisturbingVehicles && owner && probe.isLookBox && owner->IsAlive() &&
            push.LengthSq() > kDisturbingSq && owner->IsKindOf(StaticClass())) {
            if (!IsHostileSide(owner->GetBelong()))
                disturbing = true;
        }
        sum += push;
    }
    return sum;
}

// Returns this shape's push, and zeroes target when the shape is deeply overlapped or too close to
// brake for. The deep overlap test uses radii alone; otherwise a shape counts only when the probe
// box touches it.
CVector Vehicle::GetAvoidanceFromShape(const IntersectionShape& shape, BoxGeom* box, ProbeState& probe,
                                       CVector& target) const
{
    const CVector zero(0.0f, 0.0f, 0.0f);
    if (!probe.isLookBox && target.LengthSq() < kShortestTargetSq)
        return zero;
    const float repulsive = g_GlobalProperties.m_repulsiveCoeff;
    const CVector centre = shape.GetPosition(), velocity = shape.GetOwnerVelocity();
    const CVector predictedCentre = centre + velocity * g_GlobalProperties.m_predictionTime;
    const IntersectionShape* own = GetIntersectionShape();
    const float ownRadius = own ? own->GetRadius() : 0.0f;
    const float radii = ownRadius + shape.GetRadius();
    const float clearance = (probe.position - centre).Length() - radii;
    float predictedClearance = (probe.predicted - predictedCentre).Length() - radii;
    CVector away = probe.predicted - predictedCentre;
    const Geom* obstacle = shape.GetBox() ? static_cast<const Geom*>(shape.GetBox()) : shape.GetSphere();
    const CVector sideReference = Horizontal(probe.isLookBox ? probe.heading : target);
    const CVector across = WorldUp().Cross(sideReference).Normalized();

    // Box shapes are left to the contact test below, since a radius alone says little about where
    // their faces are. For the others the push is straight away from the predicted centre, with a
    // tenth of it added sideways.
    if ((predictedClearance < kDeepPredictedOverlap || clearance < kDeepOverlap) && !shape.GetBox()) {
        target = zero;
        const CVector push = away.Normalized() * repulsive;
        return push + across * (push.Length() * kSideShare);
    }
    dContactGeom contact;
    if (!obstacle || phys::Collide(box->GetGeom(), obstacle->GetGeom(), 1, &contact, sizeof(contact)) <= 0)
        return zero;

    // The ray starts 200 behind the vehicle so that it enters through the obstacle's near face
    // even when the vehicle touches it. For a contact 5 away its length is 206, ending 1 beyond
    // the contact.
    const CVector toContact = ToVector(contact.pos) - probe.position;
    RayGeom& ray = AvoidanceRay();
    ray.SetStart(probe.position - toContact.Normalized() * kRayBack);
    ray.SetDirection(toContact);
    ray.SetLength(toContact.Length() + kRayBack + kRayBeyond);
    dContactGeom hits[kMostRayContacts];
    const int count = phys::Collide(ray.GetGeom(), obstacle->GetGeom(), kMostRayContacts, hits, sizeof(dContactGeom));
    CVector nearest = toContact;
    // The first hit replaces the box contact even if it is farther, because it lies on the line
    // through the vehicle. Without a hit the box contact stands.
    for (int i = 0; i < count; ++i) {
        const CVector hit = ToVector(hits[i].pos) - probe.position;
        if (i == 0 || hit.LengthSq() < nearest.LengthSq())
            nearest = hit;
    }

    const CVector fromCentre = Horizontal(probe.position - centre).Normalized();
    const float side = fromCentre.Cross(sideReference).y;
    // A surface point behind the reference direction counts as no clearance at all, so the braking
    // test below reacts to any closing or parting speed.
    if (Horizontal(nearest).Dot(sideReference) < 0.0f) {
        predictedClearance = 0.0f;
        away = -nearest;
    } else if (nearest.LengthSq() < away.LengthSq()) {
        predictedClearance = nearest.Length() - ownRadius;
        away = -nearest;
    }
    CVector relative = probe.velocity - velocity;
    if (away.LengthSq() > kLeastAwaySq)
        relative = away.Normalized() * relative.Length();
    // This works out as speed squared over gravity: a relative speed of 10 with gravity -10 gives
    // 100 * 2 / 20 = 10. The full relative speed counts, whatever its direction.
    float brake = relative.LengthSq() * 2.0f / (-2.0f * g_GlobalProperties.m_gravity);
    if (!probe.isLookBox)
        brake = std::max(brake, kLeastTargetBrake);
    if (brake > predictedClearance) {
        target = zero;
        probe.stops = true;
    }
    // The obstacle is nearly in line with the reference, so the push goes back and falls with the
    // square of the clearance: at 4 it is 1/16 of the coefficient. The sideways part helps to get
    // round, and is larger once the vehicle must stop.
    if (side * side < kAheadSideSq) {
        const float clearanceSq = std::max(predictedClearance * predictedClearance, 1.0f);
        const CVector push = away.Normalized() * (repulsive / clearanceSq);
        return push + across * (push.Length() * (probe.stops ? kStoppingSideShare : kSideShare));
    }
    // By default the vehicle is pushed to the side of the obstacle it is already on. In the look
    // box a target clearly to one side decides instead; after a stop the target is zero and the
    // default holds.
    float sign = across.Dot(probe.position - centre) < 0.0f ? -1.0f : 1.0f;
    if (target.LengthSq() > kTargetSideSq && probe.isLookBox) {
        const float towardsTarget = across.Dot(target) / target.Length();
        if (std::fabs(towardsTarget) > kTargetSideCosine)
            sign = towardsTarget < 0.0f ? -1.0f : 1.0f;
    }
    CVector push = across * (sign * repulsive);
    // At a clearance of 4 the look box push is a quarter of the coefficient, and within 1 it is
    // the full value. The target box push does not fade.
    if (probe.isLookBox)
        push = push * (1.0f / std::max(predictedClearance, 1.0f));
    return push;
}

}  // namespace ai
