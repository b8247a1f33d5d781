// The sniper keeps its distance: it holds its vehicle between 0.75 and 1 times the vehicle's
// MaxShootDist from the target (ChaseTacticsShootDistance) and fires in bursts all the while.
// Its prototype has the role's fields only (VehicleRoleSniperPrototypeInfo).
#pragma once
#include "GameLogic/Roles/VehicleRolePrototypeInfo.h"
#include "GameLogic/Roles/VehicleRoleSimpleMotion.h"

namespace ai {

class VehicleRoleSniperPrototypeInfo : public VehicleRolePrototypeInfo {
public:
    Obj* CreateObject() const override;
};

class VehicleRoleSniper : public VehicleRoleSimpleMotion {
public:
    explicit VehicleRoleSniper(const VehicleRoleSniperPrototypeInfo* prototype);

    std::unique_ptr<ChaseTactics> CreateChaseTactics(ObjId chaserId) override;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }
};

}  // namespace ai
