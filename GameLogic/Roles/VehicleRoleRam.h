// The ram runs at its target, backs off after each hit to DistToRam, drawn between MinDistToRam
// and MaxDistToRam (ChaseTacticsRam), and fires in bursts all the while.
#pragma once
#include "GameLogic/Roles/VehicleRolePrototypeInfo.h"
#include "GameLogic/Roles/VehicleRoleSimpleMotion.h"

namespace ai {

class VehicleRoleRamPrototypeInfo : public VehicleRolePrototypeInfo {
public:
    // Asserts "m_minDistToRam > 0.0f" and the strict "m_minDistToRam < m_maxDistToRam" (which
    // the defaults of 1 and 1 fail) and keeps the values read.
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    Obj* CreateObject() const override;

    float GetMinDistToRam() const { return m_minDistToRam; }
    float GetMaxDistToRam() const { return m_maxDistToRam; }

private:
    float m_minDistToRam = 1.0f;
    float m_maxDistToRam = 1.0f;
};

class VehicleRoleRam : public VehicleRoleSimpleMotion {
public:
    explicit VehicleRoleRam(const VehicleRoleRamPrototypeInfo* prototype);

    std::unique_ptr<ChaseTactics> CreateChaseTactics(ObjId chaserId) override;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }
};

}  // namespace ai
