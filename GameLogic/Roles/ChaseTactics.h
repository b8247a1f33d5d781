// A chase tactic computes, once a frame, the point to which a vehicle (the chaser) drives to
// chase, circle, block or flee from its target. It is a plain object owned by one simple-motion
// role (VehicleRoleSimpleMotion.h), made by the role's kind with its parameters, and saved inside
// the role's element as the attributes of a "ChaseTactics" child: "TargetId", "ChaserId" and
// "ChaseTime" here, each tactic's own keys after them.
//
// The rules every tactic shares (ChaseGoal): without the chaser the point is the origin; with a
// target that is gone (absent, dead, removed or stored), or a chaser in that state, it is the
// chaser's mass centre, so the vehicle holds its place. Many tactics steer toward their goal
// through a point 50 units from the chaser in its direction (SteeringPoint).
#pragma once
#include "Core/Allocate.h"
#include "Core/math/CVector.h"
#include "GameLogic/Objects/Base/ObjId.h"

namespace tkx::cmn {
class XmlFile;
class XmlNode;
}  // namespace tkx::cmn

namespace ai {

class PhysicObj;

class ChaseTactics : public tkx::KernelHeap {
public:
    ChaseTactics(ObjId targetId, ObjId chaserId) : m_targetId(targetId), m_chaserId(chaserId) {}
    virtual ~ChaseTactics() = default;
    ChaseTactics(const ChaseTactics&) = delete;
    ChaseTactics& operator=(const ChaseTactics&) = delete;

    // Called once the tactic is made or loaded.
    virtual void Init() {}
    // The point to drive to this frame, written to point and returned.
    virtual CVector& ComputePointToMove(CVector& point, float dt) = 0;
    // Each key present replaces its field.
    virtual void LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element);
    virtual void SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element);
    virtual void DebugDraw() const {}

    void AddChaseTime(float dt) { m_chaseTime += dt; }
    ObjId GetTargetId() const { return m_targetId; }
    ObjId GetChaserId() const { return m_chaserId; }
    float GetChaseTime() const { return m_chaseTime; }

protected:
    // The two objects of a frame whose target is in play; for the others the point is set.
    struct ChaseGoal {
        const PhysicObj* chaser = nullptr;
        const PhysicObj* target = nullptr;
        CVector chaserCentre{0.0f, 0.0f, 0.0f};
        CVector targetCentre{0.0f, 0.0f, 0.0f};
    };
    // True with both objects and their mass centres; false with point set by the common rules.
    bool FindGoal(ChaseGoal& goal, CVector& point) const;
    // The point 50 units from the chaser toward the goal.
    static CVector SteeringPoint(const CVector& chaserCentre, const CVector& goal);

private:
    ObjId m_targetId;
    ObjId m_chaserId;
    float m_chaseTime = 0.0f;
};

}  // namespace ai
