// The side attacker drives to the point ChaseDistance (default 10) beside the target
// (ChaseTacticsSide) and fires only once its mass centre is within SpotRadius (default 2) of
// that point; on the way its guns keep aiming.
#pragma once
#include "GameLogic/Roles/VehicleRolePrototypeInfo.h"
#include "GameLogic/Roles/VehicleRoleSimpleMotion.h"

namespace ai {

class VehicleRoleSideAttackPrototypeInfo : public VehicleRolePrototypeInfo {
public:
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    Obj* CreateObject() const override;

    float GetChaseDistance() const { return m_chaseDistance; }
    float GetSpotRadius() const { return m_spotRadius; }

private:
    float m_chaseDistance = 10.0f;
    float m_spotRadius = 2.0f;
};

class VehicleRoleSideAttack : public VehicleRoleSimpleMotion {
public:
    explicit VehicleRoleSideAttack(const VehicleRoleSideAttackPrototypeInfo* prototype);

    std::unique_ptr<ChaseTactics> CreateChaseTactics(ObjId chaserId) override;
    void Fire(Vehicle* vehicle, float dt) override;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }
};

}  // namespace ai
