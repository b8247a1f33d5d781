// The coward (ChaseTactics.h) circles its target (ChaseTacticsCircle) until its health falls
// below the share 1 - CritDamage of its maximum; from then on it keeps at shooting distance
// (ChaseTacticsShootDistance) and never goes back. A chaser with no health record, or with a
// maximum of 0.01 or less, never turns. Both sub-tactics are saved onto the same element as in
// ChaseTacticsEightCircle, the tactic's ChaseState and CritDamage last.
#pragma once
#include "GameLogic/Roles/CircleChaseTactics.h"
#include "GameLogic/Roles/SimpleChaseTactics.h"

namespace ai {

class ChaseTacticsCoward : public ChaseTactics {
public:
    // The critical damage is clamped to [0, 1].
    ChaseTacticsCoward(ObjId targetId, ObjId chaserId, float radius, float critDamage);

    void Init() override;
    CVector& ComputePointToMove(CVector& point, float dt) override;
    void LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override;
    void SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override;

    const ChaseTacticsCircle& GetCircle() const { return m_circle; }
    float GetCritDamage() const { return m_critDamage; }
    int GetChaseState() const { return m_chaseState; }

private:
    ChaseTacticsCircle m_circle;
    ChaseTacticsShootDistance m_shootDistance;
    float m_critDamage;
    int m_chaseState = 0;
};

}  // namespace ai
