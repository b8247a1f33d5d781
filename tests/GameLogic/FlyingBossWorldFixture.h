// A live world for the path-flying bosses: the gun world (GunWorldFixture.h) with the cinematic
// library of the application reading the test's "camera_paths.xml" (Paths), the boss classes,
// the real gun helpers, a game event queue that the test delivers (Deliver), flat ground at
// height 0 and the player's vehicle of the test (PlayerAt). The Boss04 prototypes: "b4boss"
// (stations "b4station", drones "b4drone" every 1 to 2 s, at most 2, from LP_DRONE01 and
// LP_DRONE02; its fins FIN1-FIN3 bound to stations 0-2), "b4quiet" (the same with no
// MaxDrones), "b4lonely" (one binding only), "b4station" (main part "b4stationBody" with the
// critical groups Core1 and Core2), "b4bare" (a station part of no critical group) and the
// drones "b4drone" (10 units a second, a test launcher of range 100 in GUN), "b4stillDrone"
// (no speed) and "b4pylonDrone" (no gun; its MAIN part has the station's model and its pylons).
// The Boss03 prototypes: "b3boss" (the parts "b3body", "b3cab", "b3wing" twice and the drone
// gun, hauler drones, one at most, health 50, the turn and flight limits of kBoss03Flight) and
// "b3still" (no limits: it neither turns nor flies), with the drone team "settlementTeam"
// (formation "caravanFormation").
#pragma once
#include "GunWorldFixture.h"

#include "Engine/Cinematic/Cinematic.h"
#include "GameLogic/Formations/Formation.h"
#include "GameLogic/Formations/FormationPrototypeInfo.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/ProcessManager.h"
#include "GameLogic/Objects/Guns/GunHelpers.h"
#include "GameLogic/Objects/Monsters/Boss03.h"
#include "GameLogic/Objects/Monsters/Boss03Part.h"
#include "GameLogic/Objects/Monsters/Boss03PrototypeInfo.h"
#include "GameLogic/Objects/Monsters/Boss04.h"
#include "GameLogic/Objects/Monsters/Boss04Drone.h"
#include "GameLogic/Objects/Monsters/Boss04DronePrototypeInfo.h"
#include "GameLogic/Objects/Monsters/Boss04Part.h"
#include "GameLogic/Objects/Monsters/Boss04PrototypeInfo.h"
#include "GameLogic/Objects/Monsters/Boss04Station.h"
#include "GameLogic/Objects/Monsters/Boss04StationPart.h"
#include "GameLogic/Objects/Team.h"
#include "GameLogic/Objects/TeamPrototypeInfo.h"

#include <string>

namespace flyingbossworld {

inline ai::PrototypeInfo* MakeFlyingBossRecord(const CStr& className)
{
    if (className == "Boss04")
        return new ai::Boss04PrototypeInfo;
    if (className == "Boss04Station")
        return new ai::Boss04StationPrototypeInfo;
    if (className == "Boss04StationPart")
        return new ai::Boss04StationPartPrototypeInfo;
    if (className == "Boss04Part")
        return new ai::Boss04PartPrototypeInfo;
    if (className == "Boss04Drone")
        return new ai::Boss04DronePrototypeInfo;
    if (className == "Boss03")
        return new ai::Boss03PrototypeInfo;
    if (className == "Boss03Part")
        return new ai::Boss03PartPrototypeInfo;
    if (className == "Team")
        return new ai::TeamPrototypeInfo;
    if (className == "Formation")
        return new ai::FormationPrototypeInfo;
    return gunworld::MakeGunRecord(className);
}

inline ai::Obj*& PlayerVehicle()
{
    static ai::Obj* vehicle = nullptr;
    return vehicle;
}

inline float FlatGround(float, float)
{
    return 0.0f;
}

// Registered before the application is made, which makes its cinematic library then.
struct CinematicClass {
    livetest::ScopedClass cinematic{Cinematic::StaticClass()};
};

struct FlyingBossClasses {
    livetest::ScopedClass boss04{ai::Boss04::StaticClass()};
    livetest::ScopedClass station{ai::Boss04Station::StaticClass()};
    livetest::ScopedClass stationPart{ai::Boss04StationPart::StaticClass()};
    livetest::ScopedClass boss04Part{ai::Boss04Part::StaticClass()};
    livetest::ScopedClass drone{ai::Boss04Drone::StaticClass()};
    livetest::ScopedClass boss03{ai::Boss03::StaticClass()};
    livetest::ScopedClass boss03Part{ai::Boss03Part::StaticClass()};
    livetest::ScopedClass team{ai::Team::StaticClass()};
    livetest::ScopedClass formation{ai::Formation::StaticClass()};
};

inline std::string Boss03Item(const char* name, const std::string& attributes)
{
    return std::string("<Item Class='Boss03' Name='") + name + "' DronePrototypes='hauler' MaxHealth='50' " +
           attributes + ">"
           "<MainPartDescription id='MAIN' partResourceType='VEHICLE_PART'>"
           "<PartDescription id='CAB04' partResourceType='VEHICLE_PART' lpName='LP_CAB04'/>"
           "<PartDescription id='WING01' partResourceType='VEHICLE_PART' lpName='LP_WING01'/>"
           "<PartDescription id='WING02' partResourceType='VEHICLE_PART' lpName='LP_WING02'/>"
           "<PartDescription id='GUN' partResourceType='BIG_GUN' lpName='LP_GUN01'/></MainPartDescription>"
           "<Parts><Part id='MAIN' Prototype='b3body'/><Part id='CAB04' Prototype='b3cab'/>"
           "<Part id='WING01' Prototype='b3wing'/><Part id='WING02' Prototype='b3wing'/>"
           "<Part id='GUN' Prototype='b4droneGun'/></Parts></Item>";
}

inline const std::string kBoss03Flight =
    "MaxHorizAngularVelocity='2' HorizAngularAcceleration='4' MaxVertAngularVelocity='1' VertAngularAcceleration='2' "
    "MaxLinearVelocity='10' LinearAcceleration='5' PathTrackTiltAngle='20'";

inline std::string Boss04Item(const char* name, const std::string& attributes, const std::string& bindings)
{
    return std::string("<Item Class='Boss04' Name='") + name +
           "' StationPrototype='b4station' DronePrototype='b4drone' TimeBetweenDrones='2 1' "
           "DroneSpawningLps='LP_DRONE01, LP_DRONE02' " + attributes + ">"
           "<MainPartDescription id='MAIN' partResourceType='VEHICLE_PART'>"
           "<PartDescription id='FIN1' partResourceType='VEHICLE_PART' lpName='LP_FIN01'/>"
           "<PartDescription id='FIN2' partResourceType='VEHICLE_PART' lpName='LP_FIN02'/>"
           "<PartDescription id='FIN3' partResourceType='VEHICLE_PART' lpName='LP_FIN03'/></MainPartDescription>"
           "<Parts><Part id='MAIN' Prototype='b4core'/><Part id='FIN1' Prototype='b4fin'/>"
           "<Part id='FIN2' Prototype='b4fin'/><Part id='FIN3' Prototype='b4fin'/></Parts>"
           "<StationToPartBindings>" + bindings + "</StationToPartBindings></Item>";
}

inline const std::string kThreeBindings =
    "<Station id='0' Parts='FIN1'/><Station id='1' Parts='FIN2'/><Station id='2' Parts='(FIN3)'/>";

inline std::string DroneItem(const char* name, const char* speed)
{
    return std::string("<Item Class='Boss04Drone' Name='") + name + "' " + speed + " Mass='5'>"
           "<MainPartDescription id='MAIN' partResourceType='VEHICLE_PART'>"
           "<PartDescription id='GUN' partResourceType='BIG_GUN' lpName='LP_GUN01'/></MainPartDescription>"
           "<Parts><Part id='MAIN' Prototype='b4droneBody'/><Part id='GUN' Prototype='b4droneGun'/></Parts></Item>";
}

inline const std::string kFlyingBossItems =
    "<Item Class='Boss04Part' Name='b4core' ModelFile='boss04_core' Mass='500' Durability='100' "
    "  LoadPoints='LP_FIN01, LP_FIN02, LP_FIN03'/>"
    "<Item Class='Boss04Part' Name='b4fin' ModelFile='boss04_fin' Mass='20' Durability='50'/>"
    "<Item Class='Boss04StationPart' Name='b4stationBody' ModelFile='boss04_station' Mass='200' Durability='60' "
    "  CriticalMeshGroups='Core1, Core2'/>"
    "<Item Class='Boss04StationPart' Name='b4bareBody' ModelFile='boss04_station' Mass='200' Durability='60' "
    "  CriticalMeshGroups='Nothing'/>"
    "<Item Class='Boss04Station' Name='b4station'><MainPartDescription id='MAIN' partResourceType='VEHICLE_PART'/>"
    "  <Parts><Part id='MAIN' Prototype='b4stationBody'/></Parts></Item>"
    "<Item Class='Boss04Station' Name='b4bare'><MainPartDescription id='MAIN' partResourceType='VEHICLE_PART'/>"
    "  <Parts><Part id='MAIN' Prototype='b4bareBody'/></Parts></Item>"
    "<Item Class='VehiclePart' Name='b4droneBody' ModelFile='boss04_drone' Mass='5' Durability='20' "
    "  LoadPoints='LP_GUN01'/>"
    "<Item Class='TestLauncher' Name='b4droneGun' ModelFile='hauler_cannon' Mass='1' Durability='100' "
    "  FiringRate='600' FiringRange='100' ChargeSize='100' TurningSpeed='3600' FiringType='MachineGun'/>" +
    DroneItem("b4drone", "MaxLinearVelocity='10'") + DroneItem("b4stillDrone", "") +
    "<Item Class='VehiclePart' Name='b4pylonBody' ModelFile='boss04_station' Mass='50' Durability='60'/>"
    "<Item Class='Boss04Drone' Name='b4pylonDrone' Mass='5'><MainPartDescription id='MAIN' partResourceType='VEHICLE_PART'/>"
    "  <Parts><Part id='MAIN' Prototype='b4pylonBody'/></Parts></Item>" +
    Boss04Item("b4boss", "MaxDrones='2'", kThreeBindings) + Boss04Item("b4quiet", "", kThreeBindings) +
    Boss04Item("b4lonely", "MaxDrones='-3'", "<Station id='0' Parts='FIN1'/>") +
    "<Item Class='Boss03Part' Name='b3body' ModelFile='boss03_body' Mass='200' Durability='100' "
    "  LoadPoints='LP_CAB04, LP_WING01, LP_WING02, LP_GUN01'/>"
    "<Item Class='Boss03Part' Name='b3cab' ModelFile='boss03_cab' Mass='50' Durability='40'/>"
    "<Item Class='Boss03Part' Name='b3wing' ModelFile='boss03_wing' Mass='30' Durability='30'/>"
    "<Item Class='Formation' Name='caravanFormation'><Polyline><Point Coord='-1 0'/><Point Coord='0 0'/>"
    "<Point Coord='1 0'/></Polyline></Item>"
    "<Item Class='Team' Name='settlementTeam'/>" + Boss03Item("b3boss", kBoss03Flight) + Boss03Item("b3still", "");

class FlyingBossWorld : protected CinematicClass, protected FlyingBossClasses, public gunworld::GunWorld {
protected:
    FlyingBossWorld() : GunWorld(&MakeFlyingBossRecord)
    {
        ai::GetObjServices().gunHelpers = &ai::GunHelpers::Instance();
        ai::GetLiveWorldServices().playerVehicle = [] { return PlayerVehicle(); };
        ai::GetLiveWorldServices().terrainHeight = &FlatGround;
        events.SetGlobal();
        loadLog = Load(vehicleworld::kVehicleParts +
                       vehicleworld::VehicleItem("hauler", vehicleworld::kHaulerEngine, vehicleworld::kHaulerParts, 4) +
                       kFlyingBossItems);
    }
    ~FlyingBossWorld() override
    {
        container->Clear(true);
        ai::theProcessManager = nullptr;
        ai::GetObjServices().events = nullptr;
        ai::GetLiveWorldServices() = ai::LiveWorldServices();
        PlayerVehicle() = nullptr;
    }

    // The level's camera paths file ("Path" elements with their "Point" coords).
    void Paths(const std::string& paths)
    {
        folder.Write("camera_paths.xml", "<Paths>" + paths + "</Paths>");
        application->GetCinematic()->SetFolder(CStr(folder.path().c_str()));
    }
    // The player's hauler at the point.
    ai::Vehicle* PlayerAt(const CVector& at)
    {
        ai::Vehicle* vehicle = NewHauler(at);
        PlayerVehicle() = vehicle;
        return vehicle;
    }
    // The queued events handed to their recipients.
    void Deliver() { events.Update(0.0f, 1, 0); }
    // Frames of every object of the step, the game's time step set for the timeouts.
    void Frames(int n, float step)
    {
        ai::GetObjServices().timeStep = step;
        for (int i = 0; i < n; ++i) {
            container->Update(step, 0, false);
            Deliver();
        }
    }

    ai::ProcessManager events;
    std::string loadLog;
};

}  // namespace flyingbossworld
