// The figure of eight (ChaseTactics.h): the chaser passes beside the target at 0.5 to 1.5 inner
// radii (state 0), runs out beyond it along its course (state 1), turns 20 to one side and 10
// ahead of itself (state 2) and comes back for the next pass. A goal counts as passed once it is
// behind the chaser both by heading and by motion. State 0's and 1's goals are relative to the
// target (RelPointToMove), state 2's is absolute (AbsPointToMove). Init widens an inner radius
// narrower than the two objects' intersection radii and draws the first pass.
#pragma once
#include "GameLogic/Roles/ChaseTactics.h"

namespace ai {

class ChaseTacticsEight : public ChaseTactics {
public:
    ChaseTacticsEight(ObjId targetId, ObjId chaserId, float innerRadius, float outerRadius);

    void Init() override;
    CVector& ComputePointToMove(CVector& point, float dt) override;
    void LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override;
    void SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override;
    void DebugDraw() const override;

    // Switches to the state and draws its goal; another state than 0, 1 or 2 only switches.
    void NewPoint(int state, const PhysicObj& chaser, const CVector& targetCentre, const CVector& chaserCentre);

    float GetInnerRadius() const { return m_innerRadius; }
    float GetOuterRadius() const { return m_outerRadius; }
    int GetChaseState() const { return m_chaseState; }
    const CVector& GetRelPointToMove() const { return m_relPointToMove; }
    const CVector& GetAbsPointToMove() const { return m_absPointToMove; }

private:
    float m_innerRadius;
    float m_outerRadius;
    int m_chaseState = 0;
    CVector m_relPointToMove{0.0f, 0.0f, 0.0f};
    CVector m_absPointToMove{0.0f, 0.0f, 0.0f};
};

}  // namespace ai
