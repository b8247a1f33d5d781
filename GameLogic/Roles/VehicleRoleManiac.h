// The maniac races the target: it drives to the point ChaseDistance (default 100) ahead of the
// target on its course (ChaseTacticsAhead) and fires in bursts all the while.
#pragma once
#include "GameLogic/Roles/VehicleRolePrototypeInfo.h"
#include "GameLogic/Roles/VehicleRoleSimpleMotion.h"

namespace ai {

class VehicleRoleManiacPrototypeInfo : public VehicleRolePrototypeInfo {
public:
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    Obj* CreateObject() const override;

    float GetChaseDistance() const { return m_chaseDistance; }

private:
    float m_chaseDistance = 100.0f;
};

class VehicleRoleManiac : public VehicleRoleSimpleMotion {
public:
    explicit VehicleRoleManiac(const VehicleRoleManiacPrototypeInfo* prototype);

    std::unique_ptr<ChaseTactics> CreateChaseTactics(ObjId chaserId) override;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }
};

}  // namespace ai
