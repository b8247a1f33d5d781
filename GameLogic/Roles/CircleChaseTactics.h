// Circling the target (ChaseTactics.h): the chaser steers to the point 45 degrees ahead of it on
// a circle of Radius around the target, in the sense drawn at construction (CwSign). The point is
// pulled in or pushed out by TpDisp, drawn anew every 7 to 12 % of three laps at full speed and
// never closer than touching distance; short stopping phases (0.3 to 0.5 s, the first at once)
// alternate with driving phases of 3 to 10 s, and the chaser stops only within 50 units of its
// circle point. Init widens a circle narrower than the two objects' intersection radii.
#pragma once
#include "GameLogic/Roles/ChaseTactics.h"

namespace ai {

class ChaseTacticsCircle : public ChaseTactics {
public:
    // Draws CwSign: +1 for a draw of 16384 or more, else -1.
    ChaseTacticsCircle(ObjId targetId, ObjId chaserId, float radius);

    void Init() override;
    CVector& ComputePointToMove(CVector& point, float dt) override;
    void LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override;
    void SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override;

    // Three laps at the chaser's full speed: 0 without a chaser vehicle, infinite at speed 0.
    float GetCircleTime(const PhysicObj* chaser) const;

    float GetRadius() const { return m_radius; }
    float GetCwSign() const { return m_cwSign; }
    void SetCwSign(float sign) { m_cwSign = sign; }
    float GetTpDisp() const { return m_tpDisp; }
    float GetTtlTpDisp() const { return m_ttlTpDisp; }
    bool MustBrake() const { return m_mustBrake; }
    float GetTtlBrake() const { return m_ttlBrake; }

private:
    float m_radius;
    float m_cwSign;
    float m_tpDisp = 0.0f;
    float m_ttlTpDisp = 0.0f;
    bool m_mustBrake = false;
    float m_ttlBrake = 0.0f;
};

}  // namespace ai
