// The rocket world (RocketWorldFixture.h) with the temporary locations, the location and mine
// pushers, the turbo pushers, sprouts and appendices registered. kDroppers holds the zones "oil",
// "smoke" and "nails" (radius 5, switching on after 1 s, 10 s on), the pushers "oilPusher" and
// "minePusher" that drop "oil" and lay "mine", "emptyPusher" and "emptyMinePusher" with no
// shell prototype, and "minePusherOfZones" and "zonePusherOfMines" whose shell is of the other's kind. The vehicle "truck" is the hauler with an intersection sphere, so that zones
// find it.
#pragma once
#include "RocketWorldFixture.h"

#include "GameLogic/Objects/Guns/Appendix.h"
#include "GameLogic/Objects/Guns/LocationPusher.h"
#include "GameLogic/Objects/Guns/MinePusher.h"
#include "GameLogic/Objects/Guns/Sprout.h"
#include "GameLogic/Objects/Guns/TurboAccelerationPusher.h"
#include "GameLogic/Objects/Location.h"
#include "GameLogic/Objects/TemporaryLocation.h"

#include <string>

namespace dropperworld {

inline ai::PrototypeInfo* MakeDropperRecord(const CStr& className)
{
    for (const char* name : {"EngineOilLocation", "SmokeScreenLocation", "NailLocation", "LocationPusher", "MinePusher",
                             "TurboAccelerationPusher", "ConnectedTurboAccelerationPusher", "Sprout", "Appendix"})
        if (className == name)
            return ai::CreatePrototypeInfo(className);
    return rocketworld::MakeRocketRecord(className);
}

struct DropperClasses {
    livetest::ScopedClass location{ai::Location::StaticClass()};
    livetest::ScopedClass oil{ai::EngineOilLocation::StaticClass()};
    livetest::ScopedClass smoke{ai::SmokeScreenLocation::StaticClass()};
    livetest::ScopedClass nails{ai::NailLocation::StaticClass()};
    livetest::ScopedClass locationPusher{ai::LocationPusher::StaticClass()};
    livetest::ScopedClass minePusher{ai::MinePusher::StaticClass()};
    livetest::ScopedClass turbo{ai::TurboAccelerationPusher::StaticClass()};
    livetest::ScopedClass connected{ai::ConnectedTurboAccelerationPusher::StaticClass()};
    livetest::ScopedClass sprout{ai::Sprout::StaticClass()};
    livetest::ScopedClass appendix{ai::Appendix::StaticClass()};
};

inline const std::string kZone = "LookRadius='5' Radius='5' ActivateTime='1' TTL='10'";

inline const std::string kDroppers =
    "<Item Class='EngineOilLocation' Name='oil' " + kZone + "/>"
    "<Item Class='SmokeScreenLocation' Name='smoke' " + kZone + "/>"
    "<Item Class='NailLocation' Name='nails' " + kZone + "/>"
    "<Item Class='LocationPusher' Name='oilPusher' ModelFile='hauler_cannon' BulletPrototype='oil' IgnoreStopAnglesWhenFire='1'/>"
    "<Item Class='LocationPusher' Name='emptyPusher' ModelFile='hauler_cannon' IgnoreStopAnglesWhenFire='1'/>"
    "<Item Class='MinePusher' Name='minePusher' ModelFile='hauler_cannon' BulletPrototype='mine' IgnoreStopAnglesWhenFire='1'/>"
    "<Item Class='MinePusher' Name='emptyMinePusher' ModelFile='hauler_cannon' IgnoreStopAnglesWhenFire='1'/>"
    "<Item Class='LocationPusher' Name='minePusherOfZones' ModelFile='hauler_cannon' BulletPrototype='mine'/>"
    "<Item Class='MinePusher' Name='zonePusherOfMines' ModelFile='hauler_cannon' BulletPrototype='oil'/>";

class DropperWorld : protected DropperClasses, public rocketworld::RocketWorld {
protected:
    DropperWorld() : RocketWorld(&MakeDropperRecord) {}

    // The guns' prototypes, the rockets', the droppers' and the truck, then the extra items.
    std::string LoadDroppers(const std::string& extra = "")
    {
        return LoadGuns(rocketworld::kRockets + kDroppers +
                        vehicleworld::VehicleItem("truck", vehicleworld::kHaulerEngine + " IntersectionRadius='2'",
                                                  vehicleworld::kHaulerParts, 4, gunworld::kCabinGunSlots) +
                        extra);
    }
    ai::Vehicle* NewTruck(const CVector& position) { return NewVehicle("truck", position); }
};

}  // namespace dropperworld
