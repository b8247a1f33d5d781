// Ramming (ChaseTactics.h): the chaser runs at the target (state 0) and, once it has stopped
// against the target after a run faster than 10 units/s, backs off away from it and onward
// (state 1) until it is farther than DistToRam, then runs again. A stop against anything else
// keeps it pushing toward the target.
#pragma once
#include "GameLogic/Roles/ChaseTactics.h"

namespace ai {

class ChaseTacticsRam : public ChaseTactics {
public:
    ChaseTacticsRam(ObjId targetId, ObjId chaserId, float distToRam);

    CVector& ComputePointToMove(CVector& point, float dt) override;
    void LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override;
    void SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override;

    int GetChaseState() const { return m_chaseState; }
    float GetMaxChVelFromLastCol() const { return m_maxChVelFromLastCol; }
    float GetDistToRam() const { return m_distToRam; }

private:
    int m_chaseState = 0;
    float m_maxChVelFromLastCol = 0.0f;
    float m_distToRam;
};

}  // namespace ai
