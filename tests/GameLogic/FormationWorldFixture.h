// A live world for formations: the vehicle world (VehicleWorldFixture.h) with the class
// Formation and its record, and the formation prototypes "line" (a straight five-point polyline
// anchored in its middle), "lead" (anchored at its first point) and "dot" (a single point).
#pragma once
#include "VehicleWorldFixture.h"

#include "GameLogic/Formations/Formation.h"
#include "GameLogic/Formations/FormationPrototypeInfo.h"

#include <string>

namespace formationworld {

inline ai::PrototypeInfo* MakeFormationRecord(const CStr& className)
{
    if (className == "Formation")
        return new ai::FormationPrototypeInfo;
    return vehicleworld::MakeVehicleRecord(className);
}

inline const std::string kFormations =
    "<Item Class='Formation' Name='line' LinearVelocity='100' AngularVelocity='0.5'><Polyline>"
    "<Point Coord='-2 0'/><Point Coord='-1 0'/><Point Coord='0 0'/><Point Coord='1 0'/><Point Coord='2 0'/>"
    "</Polyline></Item>"
    "<Item Class='Formation' Name='lead'><Polyline>"
    "<Point Coord='0 0'/><Point Coord='1 0'/><Point Coord='2 0'/><Point Coord='3 0'/></Polyline></Item>"
    "<Item Class='Formation' Name='dot'><Polyline><Point Coord='0 0'/></Polyline></Item>";

struct FormationClasses {
    livetest::ScopedClass formation{ai::Formation::StaticClass()};
};

class FormationWorld : public vehicleworld::VehicleWorld, protected FormationClasses {
protected:
    explicit FormationWorld(ai::PrototypeManager::RecordFactory factory = &MakeFormationRecord)
        : VehicleWorld(factory)
    {
    }
    ai::Formation* NewFormation(const char* name) { return New<ai::Formation>(name); }
};

}  // namespace formationworld
