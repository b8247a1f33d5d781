// The barrier gets in the target's way: it drives to the point just in front of the target
// (ChaseTacticsBlock) and fires in bursts all the while. Its prototype has the role's fields only.
#pragma once
#include "GameLogic/Roles/VehicleRolePrototypeInfo.h"
#include "GameLogic/Roles/VehicleRoleSimpleMotion.h"

namespace ai {

class VehicleRoleBarrierPrototypeInfo : public VehicleRolePrototypeInfo {
public:
    Obj* CreateObject() const override;
};

class VehicleRoleBarrier : public VehicleRoleSimpleMotion {
public:
    explicit VehicleRoleBarrier(const VehicleRoleBarrierPrototypeInfo* prototype);

    std::unique_ptr<ChaseTactics> CreateChaseTactics(ObjId chaserId) override;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }
};

}  // namespace ai
