/*
 * Computes where a chaser should drive, with one small class for each way of keeping station on a
 * target. Each ComputePointToMove first asks FindGoal for both objects and their centres, and
 * leaves the point as FindGoal left it when that fails. The two tactics that keep a distance share
 * HoldBetween, while the others place a point relative to the target's heading. Only the side
 * tactic changes its own data while it runs.
 */
#include "GameLogic/Roles/SimpleChaseTactics.h"

#include "Core/Random.h"
#include "Core/math/CVector2.h"
#include "Core/xml/XmlNode.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/PhysicObj.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Objects/VehiclePrototypeInfo.h"

namespace ai {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

namespace {

// Inside this share of the shooting distance the chaser backs away.
constexpr float kShootDistanceNearShare = 0.75f;
constexpr float kDefaultShootDistance = 200.0f;
// A heading whose ground part is shorter than this has no horizontal direction.
constexpr float kLeastHeading = 0.01f;
// The gap left between the two spheres of a blocker and its target.
constexpr float kBlockGap = 2.0f;

// The range comes from the chaser's vehicle prototype; a chaser that is no vehicle, or has no
// prototype, gets the default of 200.
float MaxShootDistanceOf(const PhysicObj& chaser)
{
    if (!chaser.IsKindOf(Vehicle::StaticClass()))
        return kDefaultShootDistance;
    const VehiclePrototypeInfo* prototype = static_cast<const Vehicle&>(chaser).GetVehiclePrototype();
    return prototype ? prototype->GetKeys().maxShootDist : kDefaultShootDistance;
}

// Closer than near: away from the target one distance further; beyond far: to the target; else
// where the chaser is.
CVector HoldBetween(const CVector& chaserCentre, const CVector& targetCentre, float nearLimit, float farLimit)
{
    // With limits of 150 and 200, a chaser 100 away is sent to a point 200 from the target, one
    // 180 away stays, and one 250 away heads for the target itself. Both limits count as inside
    // the band.
    const CVector away = chaserCentre - targetCentre;
    const float distance = away.Length();
    if (distance > farLimit)
        return targetCentre;
    if (distance < nearLimit)
        return chaserCentre + away;
    return chaserCentre;
}

}  // namespace

ChaseTacticsAhead::ChaseTacticsAhead(ObjId targetId, ObjId chaserId, float distance)
    : ChaseTactics(targetId, chaserId), m_chaseDistance(distance)
{
}

CVector& ChaseTacticsAhead::ComputePointToMove(CVector& point, float)
{
    ChaseGoal goal;
    // The heading is normalized in all three dimensions, so the point rises or sinks with a target
    // that is pitched up or down.
    if (FindGoal(goal, point))
        point = goal.targetCentre + goal.target->GetDirection().Normalized() * m_chaseDistance;
    return point;
}

void ChaseTacticsAhead::LoadFromXml(XmlFile* file, XmlNode* element)
{
    ChaseTactics::LoadFromXml(file, element);
    ReadFloatAttribute(m_chaseDistance, element, "ChaseDistance");
}

void ChaseTacticsAhead::SaveToXml(XmlFile* file, XmlNode* element)
{
    ChaseTactics::SaveToXml(file, element);
    element->SetAttribute("ChaseDistance", FormatStr("%.3f", double(m_chaseDistance)).c_str());
}

CVector& ChaseTacticsShootDistance::ComputePointToMove(CVector& point, float)
{
    ChaseGoal goal;
    if (FindGoal(goal, point)) {
        // The range is looked up on each call, so this tactic has nothing of its own to save.
        const float range = MaxShootDistanceOf(*goal.chaser);
        point = HoldBetween(goal.chaserCentre, goal.targetCentre, kShootDistanceNearShare * range, range);
    }
    return point;
}

ChaseTacticsBand::ChaseTacticsBand(ObjId targetId, ObjId chaserId, float innerRadius, float outerRadius)
    : ChaseTactics(targetId, chaserId), m_innerRadius(innerRadius), m_outerRadius(outerRadius)
{
}

CVector& ChaseTacticsBand::ComputePointToMove(CVector& point, float)
{
    ChaseGoal goal;
    // The inner radius has to be the smaller one, since HoldBetween tests the outer limit first.
    if (FindGoal(goal, point))
        point = HoldBetween(goal.chaserCentre, goal.targetCentre, m_innerRadius, m_outerRadius);
    return point;
}

CVector& ChaseTacticsBlock::ComputePointToMove(CVector& point, float)
{
    ChaseGoal goal;
    if (!FindGoal(goal, point))
        return point;
    const CVector direction = goal.target->GetDirection();
    // Only the ground part of the heading counts, and the second component of the CVector2 holds
    // z.
    CVector2 heading{direction.x, direction.z};
    heading.Normalize();
    if (heading.x * heading.x + heading.y * heading.y < kLeastHeading * kLeastHeading)
        heading = CVector2{1.0f, 0.0f};
    // Radii of 3 and 4 put the point 9 units ahead of the target's centre, at the height of that
    // centre.
    const float gap = goal.chaser->GetIntersectionRadius() + goal.target->GetIntersectionRadius() + kBlockGap;
    point = CVector(goal.targetCentre.x + gap * heading.x, goal.targetCentre.y, goal.targetCentre.z + gap * heading.y);
    return point;
}

// The integer division turns the draw into 0 or 1, and so into side -1 or +1; the multiplication
// has to come first for that.
ChaseTacticsSide::ChaseTacticsSide(ObjId targetId, ObjId chaserId, float distance)
    : ChaseTactics(targetId, chaserId), m_distance(distance), m_side(tkx::Rand() * 2 / (tkx::kRandMax + 1) != 0 ? 1.0f : -1.0f)
{
}

CVector& ChaseTacticsSide::ComputePointToMove(CVector& point, float)
{
    ChaseGoal goal;
    if (!FindGoal(goal, point))
        return point;
    const CVector forward = goal.target->GetDirection();
    // Swapping x and z with one sign changed gives a horizontal vector at right angles to the
    // heading: a target facing +z has its +1 side toward +x.
    CVector offset = CVector(forward.z, 0.0f, -forward.x).Normalized() * (m_distance * m_side);
    const CVector& target = goal.targetCentre;
    // With the target at the origin facing +z, distance 10, side +1 and the chaser at x = -5, the
    // squared distances are 225 and 25, so the side flips. A tie keeps the side, which stops the
    // chaser from wavering between equal points.
    if ((target + offset - goal.chaserCentre).LengthSq() > (target - offset - goal.chaserCentre).LengthSq()) {
        offset = -offset;
        // The stored side has to flip along with the offset, or the next call would start from the
        // old side again.
        m_side = -m_side;
    }
    point = target + offset;
    return point;
}

void ChaseTacticsSide::LoadFromXml(XmlFile* file, XmlNode* element)
{
    ChaseTactics::LoadFromXml(file, element);
    ReadFloatAttribute(m_distance, element, "Distance");
    // The side is restored from the save, so the draw made at construction does not outlive a
    // load.
    ReadFloatAttribute(m_side, element, "Side");
}

void ChaseTacticsSide::SaveToXml(XmlFile* file, XmlNode* element)
{
    ChaseTactics::SaveToXml(file, element);
    element->SetAttribute("Distance", FormatStr("%.3f", double(m_distance)).c_str());
    element->SetAttribute("Side", FormatStr("%.3f", double(m_side)).c_str());
}

}  // namespace ai
