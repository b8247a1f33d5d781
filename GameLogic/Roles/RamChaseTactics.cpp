/*
 * Steers a chaser through repeated rams with one state number and the highest speed noted since
 * the last ram. ComputePointToMove both advances the state and gives the point, so the peak speed
 * is sampled only as often as it is called. State, peak and distance are saved, so a loaded chase
 * can go on in the middle of a run or a retreat.
 */
#include "GameLogic/Roles/RamChaseTactics.h"

#include "Core/xml/XmlNode.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/MemberStateXml.h"
#include "GameLogic/Objects/Base/PhysicObj.h"

#include <algorithm>

namespace ai {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

namespace {

// A run faster than this that ends in a stop (slower than kStoppedSpeed) within kTouchingGap of
// the target is a ram.
constexpr float kRamSpeed = 10.0f;
constexpr float kStoppedSpeed = 1.0f;
constexpr float kTouchingGap = 1.0f;
// Backing off: the weights of the way from the target and of the chaser's heading.
constexpr float kBackOffAway = 20.0f;
constexpr float kBackOffOnward = 50.0f;

}  // namespace

ChaseTacticsRam::ChaseTacticsRam(ObjId targetId, ObjId chaserId, float distToRam)
    : ChaseTactics(targetId, chaserId), m_distToRam(distToRam)
{
}

CVector& ChaseTacticsRam::ComputePointToMove(CVector& point, float)
{
    ChaseGoal goal;
    if (!FindGoal(goal, point))
        return point;
    const CVector& centre = goal.chaserCentre;
    const CVector away = centre - goal.targetCentre;
    if (m_chaseState == 0) {
        const float speed = goal.chaser->GetLinearVelocity().Length();
        // The peak is remembered because the chaser has already slowed down when the ram is
        // recognised: a run at 14 that ends at 0.4 still counts as faster than 10.
        m_maxChVelFromLastCol = std::max(m_maxChVelFromLastCol, speed);
        // The gap is measured between the two bounding spheres: centres 8 apart with radii 3 and
        // 4.5 leave 0.5, which counts as touching.
        const float gap =
            away.Length() - goal.chaser->GetIntersectionRadius() - goal.target->GetIntersectionRadius();
        if (m_maxChVelFromLastCol > kRamSpeed && speed < kStoppedSpeed && gap < kTouchingGap) {
            m_chaseState = 1;
            // Without this reset the old peak would let the next slow touch pass for a ram.
            m_maxChVelFromLastCol = 0.0f;
        }
        point = SteeringPoint(centre, goal.targetCentre);
        return point;
    }
    // This call still gives the point for backing off; the new run starts with the next one.
    if (away.LengthSq() > m_distToRam * m_distToRam)
        m_chaseState = 0;
    point = centre + away * kBackOffAway + goal.chaser->GetDirection() * kBackOffOnward;
    return point;
}

void ChaseTacticsRam::LoadFromXml(XmlFile* file, XmlNode* element)
{
    ChaseTactics::LoadFromXml(file, element);
    ReadIntAttribute(m_chaseState, element, "ChaseState");
    ReadFloatAttribute(m_maxChVelFromLastCol, element, "MaxChVelFromLastCol");
    ReadFloatAttribute(m_distToRam, element, "DistToRam");
}

void ChaseTacticsRam::SaveToXml(XmlFile* file, XmlNode* element)
{
    ChaseTactics::SaveToXml(file, element);
    element->SetAttribute("ChaseState", FormatStr("%d", m_chaseState).c_str());
    WriteFloatAttribute(element, "MaxChVelFromLastCol", m_maxChVelFromLastCol);
    WriteFloatAttribute(element, "DistToRam", m_distToRam);
}

}  // namespace ai
