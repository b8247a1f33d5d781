// The prototype record of Boss04 (Boss04.h): the multi-part object's record, then
// StationPrototype and DronePrototype (names resolved to ids once every prototype is loaded; -1
// for none), TimeBetweenDrones (two bounds in seconds in either order, 10 20), MaxDrones (0; a
// negative value is ignored), DroneSpawningLps (load point names of the "MAIN" part's model,
// separated by "(), ;\t", resolved to node indices in the second pass, a missing one logged) and
// the child StationToPartBindings: one "Station" child a station, ids 0, 1, 2 in order, whose
// "Parts" names the boss's part slots that break off when that station is destroyed.
#pragma once
#include "Core/Range.h"
#include "GameLogic/Objects/Base/ComplexPhysicObjPrototypeInfo.h"

namespace ai {

class Boss04PrototypeInfo : public ComplexPhysicObjPrototypeInfo {
public:
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    int ResolveParent() override;
    // The load points of the "MAIN" part's model, once.
    void RefreshFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    Obj* CreateObject() const override;

    int GetStationPrototypeId() const { return m_stationPrototypeId; }
    int GetDronePrototypeId() const { return m_dronePrototypeId; }
    const tkx::Range& GetTimeBetweenDrones() const { return m_timeBetweenDrones; }
    int GetMaxDrones() const { return m_maxDrones; }
    const tkx::Vector<tkx::Vector<CStr>>& GetStationToPartBindings() const { return m_stationToPartBindings; }
    const tkx::Vector<int32_t>& GetDroneSpawningLps() const { return m_droneSpawningLps; }

private:
    int32_t m_stationPrototypeId = -1;
    int32_t m_dronePrototypeId = -1;
    tkx::Range m_timeBetweenDrones{10.0f, 20.0f};
    int32_t m_maxDrones = 0;
    tkx::Vector<tkx::Vector<CStr>> m_stationToPartBindings;
    tkx::Vector<int32_t> m_droneSpawningLps;
    CStr m_stationPrototypeName;
    CStr m_dronePrototypeName;
    tkx::Vector<CStr> m_droneSpawningLpNames;
};

}  // namespace ai
