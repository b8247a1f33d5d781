// The figure of eight and circling in turn (ChaseTactics.h): after each pass beside the target
// the chaser circles it, in the sense that continues its turn, for two to four times three laps
// at full speed, then runs out into the next figure of eight.
//
// Both sub-tactics are saved onto the same element after the tactic's own keys, and the tactic's
// ChaseState last; a later key replaces an earlier one of the same name, so a loaded figure of
// eight carries the outer ChaseState. Saved games rely on that layout.
#pragma once
#include "GameLogic/Roles/CircleChaseTactics.h"
#include "GameLogic/Roles/EightChaseTactics.h"

namespace ai {

class ChaseTacticsEightCircle : public ChaseTactics {
public:
    // The circle's radius is the inner radius.
    ChaseTacticsEightCircle(ObjId targetId, ObjId chaserId, float innerRadius, float outerRadius);

    void Init() override;
    CVector& ComputePointToMove(CVector& point, float dt) override;
    void LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override;
    void SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override;
    void DebugDraw() const override;

    const ChaseTacticsEight& GetEight() const { return m_eight; }
    const ChaseTacticsCircle& GetCircle() const { return m_circle; }
    int GetChaseState() const { return m_chaseState; }
    float GetTtlCircle() const { return m_ttlCircle; }

private:
    ChaseTacticsEight m_eight;
    ChaseTacticsCircle m_circle;
    int m_chaseState = 0;
    float m_ttlCircle = 0.0f;
};

}  // namespace ai
