// The radar boss's body (Boss06.h): a multi-part object whose parts are the "RADAR", the
// "POISON_GUN" and the "SHIFTING_GUN". It stands still (its update does nothing, not even the
// physics) and takes no damage but one: a hit on its radar while the radar is vulnerable costs
// the radar one point of durability, whatever the damage. Objects come only from prototypes
// (Boss06PrototypeInfo.h).
#pragma once
#include "GameLogic/Objects/Base/ComplexPhysicObj.h"

namespace ai {

class Boss06Body2 : public ComplexPhysicObj {
public:
    using ComplexPhysicObj::ComplexPhysicObj;

    void Update(float, int) override {}
    void TakeDamage(const DamageInfo& damage) override;

    void SetRadarVulnerable(bool vulnerable) { m_radarVulnerable = vulnerable; }
    bool IsRadarVulnerable() const { return m_radarVulnerable; }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    bool m_radarVulnerable = false;
};

}  // namespace ai
