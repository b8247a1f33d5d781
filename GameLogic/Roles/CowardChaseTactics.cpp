/*
 * Combines two complete tactics and hands each frame to one of them, circling first and keeping
 * its distance once the chaser is badly damaged. The switch is one-way: ChaseState goes from 0 to
 * 1 and nothing in ComputePointToMove sets it back, even if health recovers.
 */
#include "GameLogic/Roles/CowardChaseTactics.h"

#include "Core/xml/XmlNode.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/MemberStateXml.h"
#include "GameLogic/Objects/Vehicle.h"

#include <algorithm>

namespace ai {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

namespace {

// A health record whose maximum is no more than this tells nothing about damage.
constexpr float kLeastMaxHealth = 0.01f;

}  // namespace

ChaseTacticsCoward::ChaseTacticsCoward(ObjId targetId, ObjId chaserId, float radius, float critDamage)
    : ChaseTactics(targetId, chaserId),
      m_circle(targetId, chaserId, radius),
      m_shootDistance(targetId, chaserId),
      m_critDamage(std::clamp(critDamage, 0.0f, 1.0f))
{
}

void ChaseTacticsCoward::Init()
{
    m_circle.Init();
    m_shootDistance.Init();
}

CVector& ChaseTacticsCoward::ComputePointToMove(CVector& point, float dt)
{
    ChaseGoal goal;
    if (!FindGoal(goal, point))
        return point;
    // Returning here skips the health test, which is what makes the change permanent.
    if (m_chaseState == 1)
        return m_shootDistance.ComputePointToMove(point, dt);
    if (goal.chaser->IsKindOf(Vehicle::StaticClass())) {
        const RatedValue& health = static_cast<const Vehicle*>(goal.chaser)->GetHealthValue();
        // The maximum is tested first to keep the division away from zero. With CritDamage 0.75
        // and a maximum of 200 the chaser turns at 49 but not at 50, since the comparison is
        // strict. The frame that sets the state still circles; the other tactic takes over on the
        // next call.
        if (health.GetMax() > kLeastMaxHealth && 1.0f - m_critDamage > health.GetValue() / health.GetMax())
            m_chaseState = 1;
    }
    return m_circle.ComputePointToMove(point, dt);
}

void ChaseTacticsCoward::LoadFromXml(XmlFile* file, XmlNode* element)
{
    ChaseTactics::LoadFromXml(file, element);
    m_circle.LoadFromXml(file, element);
    m_shootDistance.LoadFromXml(file, element);
    ReadIntAttribute(m_chaseState, element, "ChaseState");
    ReadFloatAttribute(m_critDamage, element, "CritDamage");
}

void ChaseTacticsCoward::SaveToXml(XmlFile* file, XmlNode* element)
{
    ChaseTactics::SaveToXml(file, element);
    m_circle.SaveToXml(file, element);
    m_shootDistance.SaveToXml(file, element);
    element->SetAttribute("ChaseState", FormatStr("%d", m_chaseState).c_str());
    WriteFloatAttribute(element, "CritDamage", m_critDamage);
}

}  // namespace ai
