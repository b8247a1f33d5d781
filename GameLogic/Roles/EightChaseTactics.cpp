/*
 * Runs a three-state cycle of pass, run-out and turn, each with a goal drawn once on entry by
 * NewPoint and kept until ComputePointToMove finds it reached. Changes of state depend on
 * position, heading and velocity, not on elapsed time. The goals of the first two states move with
 * the target, while the turning point stays fixed in the world.
 */
#include "GameLogic/Roles/EightChaseTactics.h"

#include "Core/Random.h"
#include "Core/xml/XmlNode.h"
#include "GameLogic/DebugDraw.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/MemberStateXml.h"
#include "GameLogic/Objects/Base/PhysicObj.h"

#include <algorithm>

namespace ai {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

namespace {

// The run-out follows the chaser's course by its speed up to this.
constexpr float kRunOutTopSpeed = 20.0f;
// The turning point: to one side of the chaser and ahead of it.
constexpr float kTurnSide = 20.0f;
constexpr float kTurnAhead = 10.0f;
// A target this far ahead of the chaser's heading ends the turn.
constexpr float kTargetAhead = 0.3f;
constexpr float kMarkerSize = 1.5f;
constexpr uint32_t kMarkerColour = 0xffff8000u;

float Draw()
{
    // Scales the integer draw to a share from 0 to 1; a draw of kRandMax gives exactly 1.
    return float(tkx::Rand()) / float(tkx::kRandMax);
}

// -1 for a draw of 16384 or more, else +1.
float PassSign()
{
    return tkx::Rand() * 2 / (tkx::kRandMax + 1) != 0 ? -1.0f : 1.0f;
}

bool IsBehind(const CVector& goal, const CVector& centre, const CVector& heading, const CVector& velocity)
{
    // Both products must be negative, so a chaser that rolls backward toward the goal has not
    // passed it, and neither has one that stands still, whose velocity product is 0.
    const CVector way = goal - centre;
    return way.Dot(heading) < 0.0f && way.Dot(velocity) < 0.0f;
}

}  // namespace

ChaseTacticsEight::ChaseTacticsEight(ObjId targetId, ObjId chaserId, float innerRadius, float outerRadius)
    : ChaseTactics(targetId, chaserId), m_innerRadius(innerRadius), m_outerRadius(outerRadius)
{
}

void ChaseTacticsEight::Init()
{
    ChaseGoal goal;
    CVector unused;
    if (!FindGoal(goal, unused))
        return;
    // Widening comes before NewPoint, because the first pass offset is scaled by the inner radius.
    m_innerRadius = std::max(m_innerRadius, goal.chaser->GetIntersectionRadius() + goal.target->GetIntersectionRadius());
    NewPoint(0, *goal.chaser, goal.targetCentre, goal.chaserCentre);
}

void ChaseTacticsEight::NewPoint(int state, const PhysicObj& chaser, const CVector& targetCentre,
                                 const CVector& chaserCentre)
{
    m_chaseState = state;
    if (state == 0) {
        const float sign = PassSign();
        // Perpendicular to the line from target to chaser in the ground plane. With the chaser 100
        // away along +x, inner radius 20, sign +1 and a draw of 0.5, the pass point lies 20 from
        // the target along +z.
        const CVector across(-(chaserCentre.z - targetCentre.z), 0.0f, chaserCentre.x - targetCentre.x);
        m_relPointToMove = across.Normalized() * (sign * m_innerRadius * (Draw() + 0.5f));
    } else if (state == 1) {
        const CVector velocity = chaser.GetLinearVelocity();
        const float speed = std::min(velocity.Length(), kRunOutTopSpeed);
        // At 20 units of speed or more the speed factor is 25 * 0.05 = 1.25, so this part spans
        // 0.75 to 1.5 outer radii; a slower chaser gets a shorter run-out.
        const CVector along = velocity.Normalized() * ((speed + 5.0f) * 0.05f * m_outerRadius * (Draw() + 1.0f) * 0.6f);
        // Adds 0.4 to 0.7 outer radii directly away from the target, whatever the course.
        const CVector beyond = (chaserCentre - targetCentre).Normalized() * (m_outerRadius * (Draw() * 0.3f + 0.4f));
        m_relPointToMove = along + beyond;
    } else if (state == 2) {
        const float sign = PassSign();
        const CVector heading = chaser.GetDirection();
        const CVector side(-heading.z, 0.0f, heading.x);
        // Heading along +z with sign +1 puts the turning point at (-20, 0, 10) from the chaser.
        m_absPointToMove = chaserCentre + side.Normalized() * (kTurnSide * sign) + heading * kTurnAhead;
    }
}

CVector& ChaseTacticsEight::ComputePointToMove(CVector& point, float)
{
    ChaseGoal goal;
    if (!FindGoal(goal, point))
        return point;
    const CVector& centre = goal.chaserCentre;
    const CVector& target = goal.targetCentre;
    const CVector heading = goal.chaser->GetDirection();
    const CVector velocity = goal.chaser->GetLinearVelocity();
    // This default stands for a ChaseState outside 0 to 2, which steers straight at the target and
    // never changes state here.
    CVector aim = target;
    if (m_chaseState == 0) {
        aim = target + m_relPointToMove;
        // The distance test keeps a pass point that merely lies behind a distant chaser from
        // counting as passed: with inner radius 20 the chaser must be within 40 of the target. As
        // aim is already set, the new goal is first used on the next call.
        if (IsBehind(aim, centre, heading, velocity) && (centre - target).Length() < 2.0f * m_innerRadius)
            NewPoint(1, *goal.chaser, target, centre);
    } else if (m_chaseState == 1) {
        aim = target + m_relPointToMove;
        if (IsBehind(aim, centre, heading, velocity))
            NewPoint(2, *goal.chaser, target, centre);
    } else if (m_chaseState == 2) {
        aim = m_absPointToMove;
        // The offset to the target is not normalised, so the threshold is compared with a length
        // along the heading, not with the cosine of an angle.
        if (IsBehind(aim, centre, heading, velocity) || (target - centre).Dot(heading) > kTargetAhead)
            NewPoint(0, *goal.chaser, target, centre);
    }
    point = SteeringPoint(centre, aim);
    return point;
}

void ChaseTacticsEight::DebugDraw() const
{
    ChaseGoal goal;
    CVector unused;
    if (!FindGoal(goal, unused))
        return;
    // Marks the stored goal itself, not the nearer steering point that the vehicle is given.
    const CVector marker = m_chaseState == 2 ? m_absPointToMove : goal.targetCentre + m_relPointToMove;
    AddDebugAxisCross(marker, kMarkerSize, kMarkerColour);
}

void ChaseTacticsEight::LoadFromXml(XmlFile* file, XmlNode* element)
{
    ChaseTactics::LoadFromXml(file, element);
    ReadFloatAttribute(m_innerRadius, element, "InnerRadius");
    ReadFloatAttribute(m_outerRadius, element, "OuterRadius");
    ReadIntAttribute(m_chaseState, element, "ChaseState");
    ReadFiniteVector(m_relPointToMove, element, "RelPointToMove");
    ReadFiniteVector(m_absPointToMove, element, "AbsPointToMove");
}

void ChaseTacticsEight::SaveToXml(XmlFile* file, XmlNode* element)
{
    ChaseTactics::SaveToXml(file, element);
    WriteFloatAttribute(element, "InnerRadius", m_innerRadius);
    WriteFloatAttribute(element, "OuterRadius", m_outerRadius);
    element->SetAttribute("ChaseState", FormatStr("%d", m_chaseState).c_str());
    WriteVectorAttribute(element, "RelPointToMove", m_relPointToMove);
    WriteVectorAttribute(element, "AbsPointToMove", m_absPointToMove);
}

}  // namespace ai
