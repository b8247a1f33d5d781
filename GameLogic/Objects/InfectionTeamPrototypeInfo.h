// The prototype record of infection teams (InfectionTeam.h): the team's keys, then the keys of
// the vehicle generator it owns, read from the same element. The generator comes from the
// installed generator factory; without one the team makes no vehicles.
#pragma once
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/TeamPrototypeInfo.h"

#include <memory>

namespace ai {

class InfectionTeamPrototypeInfo : public TeamPrototypeInfo {
public:
    InfectionTeamPrototypeInfo();
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    // The team's, then the generator's check of its vehicle prototypes.
    int ResolveParent() override;
    Obj* CreateObject() const override;

    IVehiclesGenerator* GetGenerator() const { return m_generator.get(); }

private:
    std::unique_ptr<IVehiclesGenerator> m_generator;
};

}  // namespace ai
