// A live world for the guns: the parts world (PartsWorldFixture.h) with the real gun class in
// place of its stand-in, a test launcher "TestLauncher" that counts its shots and the barrels
// they left from and counts each one in the statistics, a multi-part test class "Vehicle", and a
// hauler of the demo vehicle's chassis and cabin whose mounts CABIN_SMALL_GUN (LP_GUN01, -60 to
// +60 degrees) and CABIN_BIG_GUN (LP_GUN02, 0 to 90) take the guns. The tests write their gun
// prototypes with LoadGuns. PlayerStatistics stands in for the statistics registry and the live
// world's player vehicle.
#pragma once
#include "PartsWorldFixture.h"

#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Guns/Gun.h"
#include "GameLogic/Objects/Guns/GunPrototypeInfo.h"
#include "GameLogic/Statistic/StatisticManager.h"
#include "Statistic/StatisticClasses.h"

#include <string>
#include <vector>

namespace gunworld {

class Launcher : public ai::Gun {
public:
    using Gun::Gun;
    void Fire() override
    {
        barrels.push_back(GetCurrentBarrel());
        CountShot();
    }
    static tkx::Class s_class;
    tkx::Class* GetClass() const override { return &s_class; }
    // The barrel of each shot, in order.
    std::vector<int> barrels;
};
inline tkx::Class Launcher::s_class = {"TestLauncher", sizeof(Launcher), nullptr, &ai::Gun::StaticClass};

class LauncherRecord : public ai::GunPrototypeInfo {
public:
    ai::Obj* CreateObject() const override { return new Launcher(this); }
};

// The multi-part object the guns count as their vehicle; it takes children (its wheels).
class Vehicle : public partsworld::Assembly {
public:
    using Assembly::Assembly;
    bool CanAddChild(const tkx::Class*) const override { return true; }
    static tkx::Class s_class;
    tkx::Class* GetClass() const override { return &s_class; }
};
inline tkx::Class Vehicle::s_class = {"Vehicle", sizeof(Vehicle), nullptr, &ai::ComplexPhysicObj::StaticClass};

class VehicleRecord : public partsworld::AssemblyRecord {
public:
    ai::Obj* CreateObject() const override { return new Vehicle(this); }
};

inline ai::PrototypeInfo* MakeGunRecord(const CStr& className)
{
    if (className == "TestLauncher")
        return new LauncherRecord;
    if (className == "Vehicle")
        return new VehicleRecord;
    return partsworld::MakePartRecord(className);
}

// The statistics registry and the player's vehicle (none until the test names one) while it lives.
struct PlayerStatistics {
    PlayerStatistics()
    {
        ai::g_StatisticManager = &statistics;
        ai::GetLiveWorldServices().playerVehicle = [] { return Vehicle(); };
    }
    ~PlayerStatistics()
    {
        ai::GetLiveWorldServices().playerVehicle = nullptr;
        Vehicle() = nullptr;
        ai::g_StatisticManager = nullptr;
    }
    PlayerStatistics(const PlayerStatistics&) = delete;
    PlayerStatistics& operator=(const PlayerStatistics&) = delete;
    static ai::Obj*& Vehicle()
    {
        static ai::Obj* vehicle = nullptr;
        return vehicle;
    }

    statisticclasses::RegisteredKinds kinds;
    ai::StatisticManager statistics;
};

// Registered before the parts world's classes, so that "Gun" is the real class.
struct GunClasses {
    livetest::ScopedClass gun{ai::Gun::StaticClass()};
    livetest::ScopedClass launcher{&Launcher::s_class};
    livetest::ScopedClass vehicle{&Vehicle::s_class};
};

constexpr const char* kHauler =
    "<Item Class='Chassis' Name='chassis' ModelFile='hauler_chassis' Mass='900' ResourceType='CHASSIS' "
    "  LoadPoints='LP_CABIN'/>"
    "<Item Class='Cabin' Name='cabin' ModelFile='hauler_cabin' Mass='300' ResourceType='CABIN' "
    "  LoadPoints='LP_GUN01, LP_GUN02'/>"
    "<Item Class='Vehicle' Name='hauler'>"
    "<MainPartDescription id='CHASSIS' partResourceType='CHASSIS'>"
    "  <PartDescription id='CABIN' partResourceType='CABIN' lpName='LP_CABIN'>"
    "    <PartDescription id='CABIN_SMALL_GUN' partResourceType='SMALL_GUN' lpName='LP_GUN01'/>"
    "    <PartDescription id='CABIN_BIG_GUN' partResourceType='BIG_GUN' lpName='LP_GUN02'/>"
    "  </PartDescription>"
    "</MainPartDescription>"
    "<Parts><Part id='CHASSIS' Prototype='chassis'/><Part id='CABIN' Prototype='cabin'/></Parts></Item>";

class GunWorld : protected GunClasses, public partsworld::PartsWorld {
protected:
    explicit GunWorld(ai::PrototypeManager::RecordFactory factory = &MakeGunRecord) : PartsWorld(factory)
    {
        ai::Gun::RegisterProperties();
    }

    // The hauler and the gun prototypes (items of class TestLauncher); the log since.
    std::string LoadGuns(const std::string& guns) { return Load(std::string(kHauler) + guns); }
    Launcher* NewGun(const char* prototype) { return New<Launcher>(prototype); }
    // A hauler at the position, not turned.
    Vehicle* NewHauler(const CVector& position = CVector(64.0f, 5.0f, 64.0f))
    {
        Vehicle* hauler = New<Vehicle>("hauler");
        hauler->SetPosition(position);
        return hauler;
    }
    // A new gun of the prototype in the slot of a new hauler.
    Launcher* MountedGun(const char* prototype, const char* slot = "CABIN_SMALL_GUN")
    {
        hauler = NewHauler();
        Launcher* gun = NewGun(prototype);
        hauler->SetPart(CStr(slot), gun, false);
        return gun;
    }
    // Frames of the trigger held, then the step; the shots made.
    static int Hold(ai::Gun& gun, int frames, float dt)
    {
        int shots = 0;
        for (int frame = 0; frame < frames; ++frame) {
            shots += gun.SetFiring(true) ? 1 : 0;
            gun.Update(dt, 0);
        }
        return shots;
    }

    Vehicle* hauler = nullptr;
};

}  // namespace gunworld
