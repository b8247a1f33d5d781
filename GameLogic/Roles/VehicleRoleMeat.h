// The meat circles its target (ChaseTacticsCircle) at a radius drawn between MinRadius and
// MaxRadius (default 1 each) and fires in bursts all the while.
#pragma once
#include "GameLogic/Roles/VehicleRolePrototypeInfo.h"
#include "GameLogic/Roles/VehicleRoleSimpleMotion.h"

namespace ai {

class VehicleRoleMeatPrototypeInfo : public VehicleRolePrototypeInfo {
public:
    // Asserts "m_minRadius <= m_maxRadius" and keeps the values read.
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    Obj* CreateObject() const override;

    float GetMinRadius() const { return m_minRadius; }
    float GetMaxRadius() const { return m_maxRadius; }

private:
    float m_minRadius = 1.0f;
    float m_maxRadius = 1.0f;
};

class VehicleRoleMeat : public VehicleRoleSimpleMotion {
public:
    explicit VehicleRoleMeat(const VehicleRoleMeatPrototypeInfo* prototype);

    std::unique_ptr<ChaseTactics> CreateChaseTactics(ObjId chaserId) override;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }
};

}  // namespace ai
