// The cheater alternates figures of eight and circling its target (ChaseTacticsEightCircle) with the inner and outer radius drawn from its prototype (EightRadiiPrototypeInfo.h), and
// fires in bursts all the while.
#pragma once
#include "GameLogic/Roles/EightRadiiPrototypeInfo.h"
#include "GameLogic/Roles/VehicleRoleSimpleMotion.h"

namespace ai {

class VehicleRoleCheaterPrototypeInfo : public EightRadiiPrototypeInfo {
public:
    Obj* CreateObject() const override;
};

class VehicleRoleCheater : public VehicleRoleSimpleMotion {
public:
    explicit VehicleRoleCheater(const VehicleRoleCheaterPrototypeInfo* prototype);

    std::unique_ptr<ChaseTactics> CreateChaseTactics(ObjId chaserId) override;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }
};

}  // namespace ai
