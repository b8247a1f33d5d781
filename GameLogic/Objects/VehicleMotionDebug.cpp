// Vehicle's AI motion drawing for the live world's overlay (ai_vehicle_debug): the probe boxes,
// the external path with the lines still to drive, the current point's approach line and
// radius (or the destination's), the steering vector, the received network snapshots and the
// vehicle's name.
#include "GameLogic/DebugDraw.h"
#include "GameLogic/PathRequest.h"
#include "GameLogic/Placement.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/BoxGeom.h"
#include "GameLogic/Objects/Vehicle.h"

namespace ai {

namespace {

// Draws the state behind a vehicle's AI driving as lines, crosses and text. DrawDebugInfo first
// computes the surroundings and the steering vector of a steered vehicle, then draws from the
// members. The approach line comes from the same BuildApproachLine that the arrival test uses, so
// the picture follows the driving code when its formulas change.
constexpr uint32_t kBoxColour = 0xFFFFFF00u;
constexpr uint32_t kPathColour = 0xFF00FF00u;
constexpr uint32_t kAheadColour = 0xFF00FFFFu;
constexpr uint32_t kApproachColour = 0xFFFF00FFu;
constexpr uint32_t kSteeringColour = 0xFFFF0000u;
constexpr uint32_t kNameColour = 0xFFFFFFFFu;
constexpr uint32_t kSnapshotColour = 0xFFFF8000u;
constexpr float kPathLift = 10.0f;
constexpr float kDestinationCrossSize = 4.0f;
constexpr float kSteeringScale = 100.0f;
constexpr float kVehicleNameHeight = 12.0f;
constexpr float kSnapshotCrossSize = 0.5f;

// The twelve edges of the box.
void DrawBox(const BoxGeom& box, uint32_t colour)
{
    const CVector half = box.GetLengths() * 0.5f, centre = box.GetPosition();
    const Quaternion rotation = box.GetRotation();
    CVector corners[8];
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the signs: bit 0 for x, bit 1 for y, bit 2 for z, so corner 5 is
        // (+x, -y, +z).
        const CVector local((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z);
        corners[i] = centre + rotation.Rotate(local);
    }
    // Corners joined by an edge differ in one bit. Starting only from the corner with that bit
    // clear draws each edge once: corner 0 gives 0-1, 0-2 and 0-4.
    for (int i = 0; i < 8; ++i)
        for (int bit = 1; bit < 8; bit <<= 1)
            if (!(i & bit))
                AddDebugLine(corners[i], corners[i | bit], colour);
}

void DrawApproach(const Vehicle::ApproachLine& line, const CVector& point)
{
    // The direction turned a quarter on the ground, (1, 0, 0) becoming (0, 0, 1). The line drawn
    // along it is the one a vehicle must cross for IsPointReached.
    const CVector across(-line.direction.z, 0.0f, line.direction.x);
    AddDebugLine(line.origin - across * line.radius, line.origin + across * line.radius, kApproachColour);
    AddDebugLine(line.origin, line.origin + line.direction * line.radius, kApproachColour);
    DrawDebugCircle(point, kApproachColour, line.radius);
}

}  // namespace

void Vehicle::DrawDebugInfo()
{
    if (IsDead() || (GetFlags() & OF_REMOVED) || GetParentRepository())
        return;
    const bool steered = !m_isPlayerVehicle || m_motion.movingAlongExternalPath;
    if (steered) {
        UpdateSurroundings();
        // The flag is local and dropped, so drawing does not set off the horn. The vector drawn
        // below is read from m_motion, not from this call's result.
        bool disturbing = false;
        GetSteeringVector(0.0f, disturbing);
    }
    const CVector position = GetPosition();
    if (m_motion.moveStatus != 0 || m_combat.attackStatus != 0) {
        DrawBox(*m_lookBox, kBoxColour);
        DrawBox(*m_targetBox, kBoxColour);
    }
    CVector point;
    if (m_externalPath) {
        const uint32_t count = m_externalPath->GetNumPoints();
        CVector previous = position;
        for (uint32_t i = 0; i < count; ++i) {
            float x = 0.0f, z = 0.0f;
            m_externalPath->GetPoint(i, x, z);
            const CVector lifted = PlaceOnGround(x, z, false) + CVector(0.0f, kPathLift, 0.0f);
            DrawDebugCross(lifted, kPathColour, kDestinationCrossSize, kPathLift);
            // Points already passed keep their cross but get no line. With four points and pathNum
            // 2, lines run from the vehicle to index 2 and on to index 3.
            if (int32_t(i) >= m_motion.pathNum) {
                AddDebugLine(previous, lifted, kAheadColour);
                previous = lifted;
            }
        }
    }
    ApproachLine line;
    if (GetCurrentPathPoint(point)) {
        const CVector next = GetLookAheadPoint();
        // The last-point test must agree with FollowPath, because BuildApproachLine triples the
        // radius of the other points.
        BuildApproachLine(point, next, uint32_t(m_motion.pathNum) + 1 == m_externalPath->GetNumPoints(), line);
        DrawApproach(line, point);
    } else if (m_motion.moveStatus == 2) {
        DrawDebugCross(m_motion.destination, kApproachColour, kDestinationCrossSize, 0.5f);
        BuildApproachLine(m_motion.destination, m_motion.destination + GetDirection(), true, line);
        DrawApproach(line, m_motion.destination);
    }
    if (steered)
        AddDebugLine(position, position + m_motion.steeringVector * kSteeringScale, kSteeringColour);
    for (const VehicleNetState& state : m_serverStates)
        AddDebugAxisCross(state.position, kSnapshotCrossSize, kSnapshotColour);
    const CStr& name = GetName();
    DrawDebugText(position + CVector(0.0f, m_size.y, 0.0f), kNameColour, kVehicleNameHeight,
                  name.IsEmpty() ? CStr("No name") : name);
}

}  // namespace ai
