// A vagabond is a team of one generated vehicle with a random skin that roams a level carrying
// one to three items of one ware. The wanderers manager (WanderersManager.h) makes it at a way
// into the level (Spawn) and sends it from waypoint to waypoint until it leaves through a way
// out. It starts no fight on noticing an enemy, but defends itself as any team when attacked.
//
// Prototype keys after the team's: "VehicleGeneratorPrototype" (a wanderers generator) and
// "WaresPrototypes" (ware names cut at "(), ;\t").
#pragma once
#include "GameLogic/Objects/Team.h"
#include "GameLogic/Objects/TeamPrototypeInfo.h"

namespace ai {

class VagabondTeamPrototypeInfo : public TeamPrototypeInfo {
public:
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    Obj* CreateObject() const override;

    const CStr& GetVehicleGeneratorName() const { return m_vehicleGeneratorName; }
    const tkx::Vector<CStr>& GetWareNames() const { return m_wareNames; }

private:
    CStr m_vehicleGeneratorName;
    tkx::Vector<CStr> m_wareNames;
};

class VagabondTeam : public Team {
public:
    // The generator looked up; an unknown one is logged and makes no vehicle.
    explicit VagabondTeam(const VagabondTeamPrototypeInfo* prototype);

    void OnNoticeEnemy(ObjId) override {}

    // The first vehicle the generator makes at the point, set down, skinned, given the team's
    // side, loaded and joined; nothing without a generator or a vehicle.
    void Spawn(const CVector& point);

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    void Load(Vehicle& vehicle) const;

    int32_t m_vehicleGeneratorId = -1;
};

}  // namespace ai
