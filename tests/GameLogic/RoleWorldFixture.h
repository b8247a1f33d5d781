// A live world for vehicle roles and the gun helpers: the gun world (GunWorldFixture.h) with a
// role kind of the tests, "TestChaseRole" (a simple-motion role whose tactic drives to the point
// the test sets and counts its Init calls), a relation table in which belongs 1 and 2 are
// enemies, the gun helpers installed, bursts of a minute, and "fighter" vehicles: the hauler with
// a cabin special-weapon slot, the role "chaser" and a MaxShootDist of 40 ("farFighter" takes
// "farChaser", of FiringRangeCoeff 2). The tests write their guns with LoadFighters; the game's
// role kinds ("VehicleRole...") have their own records.
#pragma once
#include "GunWorldFixture.h"

#include "Core/Random.h"
#include "GameLogic/GameClasses.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Guns/GunHelpers.h"
#include "GameLogic/Roles/ChaseTactics.h"
#include "GameLogic/Roles/VehicleRolePrototypeInfo.h"
#include "GameLogic/Roles/VehicleRoleSimpleMotion.h"

#include <memory>
#include <string>

namespace roleworld {

// Drives to the point its role holds; the role counts the Init calls of its tactics.
class PointTactics : public ai::ChaseTactics {
public:
    PointTactics(ai::ObjId target, ai::ObjId chaser, const CVector* goal, int* inits)
        : ChaseTactics(target, chaser), m_goal(goal), m_inits(inits)
    {
    }
    void Init() override { ++*m_inits; }
    CVector& ComputePointToMove(CVector& point, float) override
    {
        point = *m_goal;
        return point;
    }

private:
    const CVector* m_goal;
    int* m_inits;
};

class TestChaseRole : public ai::VehicleRoleSimpleMotion {
public:
    using VehicleRoleSimpleMotion::VehicleRoleSimpleMotion;
    std::unique_ptr<ai::ChaseTactics> CreateChaseTactics(ai::ObjId chaser) override
    {
        ++tacticsMade;
        return std::make_unique<PointTactics>(GetTargetId(), chaser, &goal, &inits);
    }
    static tkx::Class s_class;
    tkx::Class* GetClass() const override { return &s_class; }

    CVector goal{0.0f, 0.0f, 0.0f};
    int tacticsMade = 0;
    int inits = 0;
};
inline tkx::Class TestChaseRole::s_class = {"TestChaseRole", sizeof(TestChaseRole), nullptr,
                                            &ai::VehicleRoleSimpleMotion::StaticClass};

class TestChaseRoleRecord : public ai::VehicleRolePrototypeInfo {
public:
    ai::Obj* CreateObject() const override { return new TestChaseRole(this); }
};

inline ai::PrototypeInfo* MakeRoleRecord(const CStr& className)
{
    if (className == "TestChaseRole")
        return new TestChaseRoleRecord;
    if (std::string(className.c_str()).starts_with("VehicleRole"))
        return ai::CreatePrototypeInfo(className);
    return gunworld::MakeGunRecord(className);
}

// Belongs 1 and 2 are enemies; every other pair is neutral, a belong its own.
struct Relations : ai::IRelationTable {
    int GetRelation(int a, int b) override
    {
        if (a == b)
            return 4;
        return (a == 1 && b == 2) || (a == 2 && b == 1) ? 1 : 2;
    }
    float GetTolerance(int a, int b) override { return float(GetRelation(a, b)); }
    void SetTolerance(int, int, float) override {}
    void AddTolerance(int, int, float) override {}
    void OnPlayerHitsNeutral(ai::Obj*, float) override {}
};

inline const std::string kFighterSlots =
    gunworld::kCabinGunSlots +
    "<PartDescription id='CABIN_SPECIAL_WEAPON' partResourceType='SPECIAL_WEAPON' lpName='LP_GUN02'/>";

struct RoleClasses {
    livetest::ScopedClass role{&TestChaseRole::s_class};
};

class RoleWorld : protected RoleClasses, public gunworld::GunWorld {
protected:
    // A factory of a test's own falls back to MakeRoleRecord.
    explicit RoleWorld(ai::PrototypeManager::RecordFactory factory = &MakeRoleRecord) : GunWorld(factory)
    {
        // The vehicle draws its role among the allowed ones: the same draws whatever test ran before.
        tkx::SRand(1);
        ai::GetObjServices().relations = &relations;
        ai::GetObjServices().gunHelpers = &ai::GunHelpers::Instance();
        bursts[0] = properties.m_minBurstTime;
        bursts[1] = properties.m_maxBurstTime;
        properties.m_minBurstTime = properties.m_maxBurstTime = kBurstLength;
    }
    ~RoleWorld() override
    {
        properties.m_minBurstTime = bursts[0];
        properties.m_maxBurstTime = bursts[1];
    }

    // The fighter, its roles and the guns; the log since.
    std::string LoadFighters(const std::string& guns)
    {
        return Load(vehicleworld::kVehicleParts +
                    "<Item Class='TestChaseRole' Name='chaser'/>"
                    "<Item Class='TestChaseRole' Name='farChaser' FiringRangeCoeff='2'/>" +
                    vehicleworld::VehicleItem("fighter",
                                              vehicleworld::kHaulerEngine + " AllowedRoles='chaser' MaxShootDist='40'",
                                              vehicleworld::kHaulerParts, 4, kFighterSlots) +
                    vehicleworld::VehicleItem("farFighter",
                                              vehicleworld::kHaulerEngine + " AllowedRoles='farChaser'",
                                              vehicleworld::kHaulerParts, 4, kFighterSlots) +
                    guns);
    }
    // On the update list, so that rays meet it.
    ai::Vehicle* Fighter(const CVector& position, int belong, const char* prototype = "fighter")
    {
        ai::Vehicle* vehicle = NewVehicle(prototype, position);
        vehicle->SetBelong(belong);
        vehicle->AddToUpdateList();
        return vehicle;
    }
    // A new gun of the prototype in the vehicle's slot.
    template <class Kind = gunworld::Launcher>
    Kind* Mount(ai::Vehicle& vehicle, const char* prototype, const char* slot = "CABIN_SMALL_GUN")
    {
        auto* gun = New<Kind>(prototype);
        vehicle.SetPart(CStr(slot), gun, false);
        return gun;
    }
    TestChaseRole* RoleOf(const ai::Vehicle& vehicle) const
    {
        ai::Obj* role = vehicle.GetRole();
        return role && role->IsKindOf(&TestChaseRole::s_class) ? static_cast<TestChaseRole*>(role) : nullptr;
    }

    // Bursts long enough for a test to see only the first.
    static constexpr int kBurstLength = 60000;
    Relations relations;
    ai::GlobalProperties& properties = ai::g_GlobalProperties;
    int bursts[2] = {0, 0};
};

}  // namespace roleworld
