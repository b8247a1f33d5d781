// The meat-8 flies past its target in figures of eight (ChaseTacticsEight) with the inner and outer radius drawn from its prototype (EightRadiiPrototypeInfo.h), and
// fires in bursts all the while.
#pragma once
#include "GameLogic/Roles/EightRadiiPrototypeInfo.h"
#include "GameLogic/Roles/VehicleRoleSimpleMotion.h"

namespace ai {

class VehicleRoleMeat8PrototypeInfo : public EightRadiiPrototypeInfo {
public:
    Obj* CreateObject() const override;
};

class VehicleRoleMeat8 : public VehicleRoleSimpleMotion {
public:
    explicit VehicleRoleMeat8(const VehicleRoleMeat8PrototypeInfo* prototype);

    std::unique_ptr<ChaseTactics> CreateChaseTactics(ObjId chaserId) override;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }
};

}  // namespace ai
