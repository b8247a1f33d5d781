/*
 * Supplies what the concrete tactics share: looking up the chaser and target, the point to use
 * when there is nothing to chase, the fixed-length steering step and the common saved fields. Both
 * ids are resolved again on every FindGoal call, so no object pointer outlives the call that asked
 * for it.
 */
#include "GameLogic/Roles/ChaseTactics.h"

#include "Core/xml/XmlNode.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PhysicObj.h"

namespace ai {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

namespace {

constexpr float kSteeringDistance = 50.0f;

const PhysicObj* PhysicObjById(ObjId id)
{
    Obj* obj = id != INVALID_ID && theObjects ? theObjects->GetEntityByObjId(id) : nullptr;
    return obj && obj->IsKindOf(PhysicObj::StaticClass()) ? static_cast<const PhysicObj*>(obj) : nullptr;
}

}  // namespace

bool ChaseTactics::FindGoal(ChaseGoal& goal, CVector& point) const
{
    goal.chaser = PhysicObjById(m_chaserId);
    if (!goal.chaser) {
        point = CVector(0.0f, 0.0f, 0.0f);
        return false;
    }
    goal.chaser->GetMassCenter(goal.chaserCentre);
    goal.target = PhysicObjById(m_targetId);
    // The chaser's centre is filled in before this test, because a missing or dead target makes it
    // the resulting point.
    if (!goal.target || !goal.target->IsAlive() || !goal.chaser->IsAlive()) {
        point = goal.chaserCentre;
        return false;
    }
    goal.target->GetMassCenter(goal.targetCentre);
    return true;
}

CVector ChaseTactics::SteeringPoint(const CVector& chaserCentre, const CVector& goal)
{
    // The step is 50 units whatever the distance: from the origin toward (300, 0, 400) it gives
    // (30, 0, 40), and a goal 10 units away is overshot by 40.
    return chaserCentre + (goal - chaserCentre).Normalized() * kSteeringDistance;
}

void ChaseTactics::LoadFromXml(XmlFile*, XmlNode* element)
{
    for (auto [field, key] : {std::pair{&m_targetId, "TargetId"}, std::pair{&m_chaserId, "ChaserId"}}) {
        int value = *field;
        if (ReadIntAttribute(value, element, key))
            *field = value;
    }
    ReadFloatAttribute(m_chaseTime, element, "ChaseTime");
}

void ChaseTactics::SaveToXml(XmlFile*, XmlNode* element)
{
    element->SetAttribute("TargetId", FormatStr("%d", int(m_targetId)).c_str());
    element->SetAttribute("ChaserId", FormatStr("%d", int(m_chaserId)).c_str());
    element->SetAttribute("ChaseTime", FormatStr("%.3f", double(m_chaseTime)).c_str());
}

}  // namespace ai
