/*
 * Alternates between a figure of eight and a circle by watching the inner figure's state from
 * outside. The end of a pass starts the circle with a sense and a duration; when that runs out,
 * the figure resumes at its run-out, so its turn and next pass follow before circling starts
 * again.
 */
#include "GameLogic/Roles/EightCircleChaseTactics.h"

#include "Core/Random.h"
#include "Core/xml/XmlNode.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/MemberStateXml.h"
#include "GameLogic/Objects/Base/PhysicObj.h"

namespace ai {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

ChaseTacticsEightCircle::ChaseTacticsEightCircle(ObjId targetId, ObjId chaserId, float innerRadius, float outerRadius)
    : ChaseTactics(targetId, chaserId),
      m_eight(targetId, chaserId, innerRadius, outerRadius),
      m_circle(targetId, chaserId, innerRadius)
{
}

void ChaseTacticsEightCircle::Init()
{
    m_eight.Init();
    m_circle.Init();
}

CVector& ChaseTacticsEightCircle::ComputePointToMove(CVector& point, float dt)
{
    ChaseGoal goal;
    if (!FindGoal(goal, point))
        return point;
    if (m_chaseState == 0) {
        // Taken before the call, which may advance the state; leaving state 0 is the only sign
        // that a pass has ended.
        const int eightState = m_eight.GetChaseState();
        m_eight.ComputePointToMove(point, dt);
        if (eightState == 0 && m_eight.GetChaseState() != 0) {
            const CVector heading = goal.chaser->GetDirection();
            const CVector& target = goal.targetCentre;
            const CVector& centre = goal.chaserCentre;
            const float turn = heading.z * (target.x - centre.x) - heading.x * (target.z - centre.z);
            // Replaces the sense drawn at random. Heading along +z with the target on the +x side
            // gives a positive turn and CwSign -1, whose circle point then lies ahead of the
            // chaser.
            m_circle.SetCwSign(turn > 0.0f ? -1.0f : 1.0f);
            m_chaseState = 1;
            m_ttlCircle = m_circle.GetCircleTime(goal.chaser) * tkx::RandomInRange(2.0f, 4.0f);
        }
        return point;
    }
    m_ttlCircle -= dt;
    if (m_ttlCircle < 0.0f) {
        m_chaseState = 0;
        // Draws the run-out again from the present position and velocity, since the goal drawn
        // when the pass ended belongs to where the chaser was before circling. This frame still
        // follows the circle.
        m_eight.NewPoint(1, *goal.chaser, goal.targetCentre, goal.chaserCentre);
    }
    return m_circle.ComputePointToMove(point, dt);
}

void ChaseTacticsEightCircle::DebugDraw() const
{
    if (m_chaseState == 0)
        m_eight.DebugDraw();
    else
        m_circle.DebugDraw();
}

void ChaseTacticsEightCircle::LoadFromXml(XmlFile* file, XmlNode* element)
{
    ChaseTactics::LoadFromXml(file, element);
    m_eight.LoadFromXml(file, element);
    m_circle.LoadFromXml(file, element);
    ReadIntAttribute(m_chaseState, element, "ChaseState");
    ReadFloatAttribute(m_ttlCircle, element, "TtlCircle");
}

void ChaseTacticsEightCircle::SaveToXml(XmlFile* file, XmlNode* element)
{
    ChaseTactics::SaveToXml(file, element);
    m_eight.SaveToXml(file, element);
    m_circle.SaveToXml(file, element);
    element->SetAttribute("ChaseState", FormatStr("%d", m_chaseState).c_str());
    WriteFloatAttribute(element, "TtlCircle", m_ttlCircle);
}

}  // namespace ai
