// The main part of a Boss04 station (Boss04Station.h). Its prototype names the critical mesh
// groups of its model (CriticalMeshGroups, names separated by "(), ;\t"; names the model lacks
// are skipped); once every critical group's health has run out (below 0.0001) it sets its
// station destroyed, checked at each update of at least a thousandth of a second. A part without
// critical groups destroys its station at its first such update; on an owner that is no station
// it does nothing. Its prototype collides by its triangle mesh unless it says otherwise.
#pragma once
#include "GameLogic/Objects/PhysicBodies/VehiclePart.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePartPrototypeInfo.h"

namespace ai {

class Boss04StationPartPrototypeInfo : public VehiclePartPrototypeInfo {
public:
    Boss04StationPartPrototypeInfo() { m_collisionTrimeshAllowed = true; }

    // The part's pass, then, once, the critical groups as indices of the model's mesh groups in
    // the model's order.
    void RefreshFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    Obj* CreateObject() const override;

    const tkx::Vector<int32_t>& GetCriticalMeshGroups() const { return m_criticalMeshGroups; }

private:
    tkx::Vector<int32_t> m_criticalMeshGroups;
};

class Boss04StationPart : public VehiclePart {
public:
    struct MeshGroupInfo {
        int32_t group = 0;
        float health = 0.0f;
    };

    using VehiclePart::VehiclePart;

    void Update(float dt, int updateKind) override;
    // The critical groups' health now, kept as the built state.
    void Build() override;

    const tkx::Vector<MeshGroupInfo>& GetMeshGroupInfos() const { return m_meshGroupInfos; }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    void RefreshMeshGroupInfos();

    tkx::Vector<MeshGroupInfo> m_meshGroupInfos;
    tkx::Vector<MeshGroupInfo> m_prevMeshGroupInfos;
};

}  // namespace ai
