// The coward circles its target (ChaseTacticsCoward) at a radius drawn between MinCircleRadius
// and MaxCircleRadius (default 1 each) until its health falls below the share 1 - critical
// damage of its maximum, the critical damage drawn between MinCriticalDamage (0.5) and
// MaxCriticalDamage (0.7); then it keeps at shooting distance. It fires in bursts all the while.
#pragma once
#include "GameLogic/Roles/VehicleRolePrototypeInfo.h"
#include "GameLogic/Roles/VehicleRoleSimpleMotion.h"

namespace ai {

class VehicleRoleCowardPrototypeInfo : public VehicleRolePrototypeInfo {
public:
    // Asserts the ranges' checks and keeps the values read.
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    Obj* CreateObject() const override;

    float GetMinCircleRadius() const { return m_minCircleRadius; }
    float GetMaxCircleRadius() const { return m_maxCircleRadius; }
    float GetMinCriticalDamage() const { return m_minCriticalDamage; }
    float GetMaxCriticalDamage() const { return m_maxCriticalDamage; }

private:
    float m_minCircleRadius = 1.0f;
    float m_maxCircleRadius = 1.0f;
    float m_minCriticalDamage = 0.5f;
    float m_maxCriticalDamage = 0.7f;
};

class VehicleRoleCoward : public VehicleRoleSimpleMotion {
public:
    explicit VehicleRoleCoward(const VehicleRoleCowardPrototypeInfo* prototype);

    std::unique_ptr<ChaseTactics> CreateChaseTactics(ObjId chaserId) override;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }
};

}  // namespace ai
