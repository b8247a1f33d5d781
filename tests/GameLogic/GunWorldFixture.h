// A live world for the guns: the vehicle world (VehicleWorldFixture.h) with the real gun class in
// place of the parts world's stand-in, the test launcher (support/TestLauncher.h) and the compound
// gun, and a vehicle "hauler" of the demo vehicle's parts whose cabin mounts CABIN_SMALL_GUN
// (LP_GUN01, -60 to +60 degrees) and CABIN_BIG_GUN (LP_GUN02, 0 to 90) take the guns. The tests
// write their gun prototypes, items of class TestLauncher or CompoundGun, with LoadGuns.
// PlayerStatistics stands in for the statistics registry.
#pragma once
#include "VehicleWorldFixture.h"

#include "GameLogic/Objects/Guns/CompoundGun.h"
#include "GameLogic/Objects/Guns/Gun.h"
#include "GameLogic/Objects/Guns/GunPrototypeInfo.h"
#include "GameLogic/Statistic/StatisticManager.h"
#include "Statistic/StatisticClasses.h"
#include "support/TestLauncher.h"

#include <string>
#include <vector>

namespace gunworld {

using Launcher = test::TestLauncher;

inline ai::PrototypeInfo* MakeGunRecord(const CStr& className)
{
    if (className == "TestLauncher")
        return new test::TestLauncherRecord;
    if (className == "CompoundGun")
        return new ai::CompoundGunPrototypeInfo;
    return vehicleworld::MakeVehicleRecord(className);
}

// The statistics registry while it lives.
struct PlayerStatistics {
    PlayerStatistics() { ai::g_StatisticManager = &statistics; }
    ~PlayerStatistics() { ai::g_StatisticManager = nullptr; }
    PlayerStatistics(const PlayerStatistics&) = delete;
    PlayerStatistics& operator=(const PlayerStatistics&) = delete;

    statisticclasses::RegisteredKinds kinds;
    ai::StatisticManager statistics;
};

// Registered before the parts world's classes, so that "Gun" is the real class.
struct GunClasses {
    livetest::ScopedClass gun{ai::Gun::StaticClass()};
    livetest::ScopedClass launcher{&Launcher::s_class};
    livetest::ScopedClass compound{ai::CompoundGun::StaticClass()};
};

inline const std::string kCabinGunSlots =
    "<PartDescription id='CABIN_SMALL_GUN' partResourceType='SMALL_GUN' lpName='LP_GUN01'/>"
    "<PartDescription id='CABIN_BIG_GUN' partResourceType='BIG_GUN' lpName='LP_GUN02'/>";

class GunWorld : protected GunClasses, public vehicleworld::VehicleWorld {
protected:
    explicit GunWorld(ai::PrototypeManager::RecordFactory factory = &MakeGunRecord) : VehicleWorld(factory)
    {
        ai::Gun::RegisterProperties();
    }

    // The hauler and the gun prototypes (items of class TestLauncher); the log since.
    std::string LoadGuns(const std::string& guns)
    {
        return Load(vehicleworld::kVehicleParts +
                    vehicleworld::VehicleItem("hauler", vehicleworld::kHaulerEngine, vehicleworld::kHaulerParts, 4,
                                              kCabinGunSlots) +
                    guns);
    }
    Launcher* NewGun(const char* prototype) { return New<Launcher>(prototype); }
    // A hauler at the position, not turned.
    ai::Vehicle* NewHauler(const CVector& position = CVector(64.0f, 5.0f, 64.0f))
    {
        return NewVehicle("hauler", position);
    }
    // A new gun of the class and prototype in the slot of a new hauler.
    template <class Kind> Kind* Mounted(const char* prototype, const char* slot = "CABIN_SMALL_GUN")
    {
        hauler = NewHauler();
        auto* gun = New<Kind>(prototype);
        hauler->SetPart(CStr(slot), gun, false);
        return gun;
    }
    Launcher* MountedGun(const char* prototype, const char* slot = "CABIN_SMALL_GUN")
    {
        return Mounted<Launcher>(prototype, slot);
    }
    // The objects of the class made after the id, still in the container until its deletion pass.
    template <class Kind> std::vector<Kind*> MadeAfter(ai::ObjId first, int count = 64) const
    {
        std::vector<Kind*> made;
        for (ai::ObjId id = first + 1; id <= first + count; ++id)
            if (ai::Obj* obj = container->GetEntityByObjId(id); obj && obj->IsKindOf(Kind::StaticClass()))
                made.push_back(static_cast<Kind*>(obj));
        return made;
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

    ai::Vehicle* hauler = nullptr;
};

}  // namespace gunworld
