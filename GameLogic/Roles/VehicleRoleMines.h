// The mine layer drives to the point halfway between MinRadius (default 50) and MaxRadius
// (default 100) ahead of the target (ChaseTacticsAhead) and fires only while it is ahead of the
// target, within Angle (default 30 degrees) of the target's course and between the two radii,
// so its mines fall into the target's path. The cosine of Angle is taken at the build step.
#pragma once
#include "GameLogic/Roles/VehicleRolePrototypeInfo.h"
#include "GameLogic/Roles/VehicleRoleSimpleMotion.h"

namespace ai {

class VehicleRoleMinesPrototypeInfo : public VehicleRolePrototypeInfo {
public:
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    Obj* CreateObject() const override;

    float GetMinRadius() const { return m_minRadius; }
    float GetMaxRadius() const { return m_maxRadius; }
    float GetAngle() const { return m_angle; }

private:
    float m_minRadius = 50.0f;
    float m_maxRadius = 100.0f;
    float m_angle = 30.0f;
};

class VehicleRoleMines : public VehicleRoleSimpleMotion {
public:
    explicit VehicleRoleMines(const VehicleRoleMinesPrototypeInfo* prototype);

    std::unique_ptr<ChaseTactics> CreateChaseTactics(ObjId chaserId) override;
    void Fire(Vehicle* vehicle, float dt) override;
    void Build() override;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    float m_cosAngle = 1.0f;
};

}  // namespace ai
