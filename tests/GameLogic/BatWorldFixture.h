// A live world for bat clouds and bats: the gun world (GunWorldFixture.h) with the classes Bat,
// BatCloud, Location, SgNodeObj and the rag doll's, flat ground at height 0, the player's vehicle
// of the test (PlayerVehicle) and the prototypes "bat" (a hauler cabin in MAIN with a test
// launcher in GUN, 20 a second at 40 a second squared, its firing pass within 15), "cloud"
// (bats "bat", the effect "cloudEffect", the defaults otherwise), "pair" (one bat a wave,
// AttackDistance 30, pauses of 1 to 1.5 s), "spot" (a location), "RagDoll" and "Member". Side 2
// and the sides below 0 are hostile to side 1; every other pair is neutral.
#pragma once
#include "GunWorldFixture.h"

#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/GeomObj.h"
#include "GameLogic/Objects/Base/JointedObj.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Base/RagDollObj.h"
#include "GameLogic/Objects/Location.h"
#include "GameLogic/Objects/Monsters/Bat.h"
#include "GameLogic/Objects/Monsters/BatCloud.h"
#include "GameLogic/Objects/Monsters/BatCloudPrototypeInfo.h"
#include "GameLogic/Objects/Monsters/BatPrototypeInfo.h"
#include "GameLogic/Objects/SgNodeObj.h"
#include "GameLogic/GameClasses.h"
#include "support/XmlTestUtil.h"

#include <string>

namespace batworld {

constexpr int kPlayerSide = 1;
constexpr int kCloudSide = 2;
constexpr int kNeutralSide = 3;

inline ai::PrototypeInfo* MakeBatRecord(const CStr& className)
{
    if (className == "Bat")
        return new ai::BatPrototypeInfo;
    if (className == "BatCloud")
        return new ai::BatCloudPrototypeInfo;
    for (const char* name : {"RagDollObj", "GeomObj", "SgNodeObj", "Location"})
        if (className == name)
            return ai::CreatePrototypeInfo(className);
    return gunworld::MakeGunRecord(className);
}

struct BatSides : ai::IRelationTable {
    int GetRelation(int forWhom, int ofWhom) override
    {
        if (forWhom == ofWhom)
            return 4;
        const bool hostile = ofWhom == kPlayerSide && (forWhom == kCloudSide || forWhom < 0);
        return hostile ? 1 : 2;
    }
    float GetTolerance(int, int) override { return 0.0f; }
    void SetTolerance(int, int, float) override {}
    void AddTolerance(int, int, float) override {}
    void OnPlayerHitsNeutral(ai::Obj*, float) override {}
};

inline ai::Obj*& PlayerVehicle()
{
    static ai::Obj* vehicle = nullptr;
    return vehicle;
}

inline float FlatGround(float, float)
{
    return 0.0f;
}

struct BatClasses {
    livetest::ScopedClass geomObj{ai::GeomObj::StaticClass()};
    livetest::ScopedClass jointed{ai::JointedObj::StaticClass()};
    livetest::ScopedClass ragDoll{ai::RagDollObj::StaticClass()};
    livetest::ScopedClass sgNode{ai::SgNodeObj::StaticClass()};
    livetest::ScopedClass location{ai::Location::StaticClass()};
    livetest::ScopedClass bat{ai::Bat::StaticClass()};
    livetest::ScopedClass cloud{ai::BatCloud::StaticClass()};
};

inline const std::string kBatItems =
    "<Item Class='VehiclePart' Name='batBody' ModelFile='hauler_cabin' Mass='5'/>"
    "<Item Class='TestLauncher' Name='batGun' ModelFile='hauler_cannon' Mass='1' Durability='100' FiringRate='600' "
    "  FiringRange='100' ChargeSize='100'/>"
    "<Item Class='Bat' Name='bat' MaxLinearVelocity='20' LinearAcceleration='40' DistanceToOpenFire='15' "
    "  DeadModelName='demo_humanoid'>"
    "  <MainPartDescription id='MAIN' partResourceType='CABIN'>"
    "    <PartDescription id='GUN' partResourceType='BIG_GUN' lpName='LP_GUN01'/></MainPartDescription>"
    "  <Parts><Part id='MAIN' Prototype='batBody'/><Part id='GUN' Prototype='batGun'/></Parts></Item>"
    "<Item Class='SgNodeObj' Name='cloudEffect' ModelFile='prim3'/>"
    "<Item Class='Location' Name='spot' LookRadius='1'/>"
    "<Item Class='BatCloud' Name='cloud' BatPrototype='bat' EffectPrototype='cloudEffect'/>"
    "<Item Class='BatCloud' Name='pair' BatPrototype='bat' MaxBatsNum='1' AttackDistance='30' "
    "  MinTimeToSpawnBat='1' MaxTimeToSpawnBat='1.5'/>"
    "<Item Class='RagDollObj' Name='RagDoll'/><Item Class='GeomObj' Name='Member'/>";

class BatWorld : protected BatClasses, public gunworld::GunWorld {
protected:
    BatWorld() : GunWorld(&MakeBatRecord)
    {
        ai::SimplePhysicObj::RegisterProperties(nullptr);
        ai::SgNodeObj::RegisterProperties();
        ai::Location::RegisterProperties(nullptr);
        ai::GetObjServices().relations = &sides;
        ai::GetLiveWorldServices().playerVehicle = [] { return PlayerVehicle(); };
        ai::GetLiveWorldServices().terrainHeight = &FlatGround;
        Load(vehicleworld::kVehicleParts +
             vehicleworld::VehicleItem("hauler", vehicleworld::kHaulerEngine, vehicleworld::kHaulerParts, 4) +
             kBatItems);
        spot = container->CreateNewObject(prototypes.GetPrototypeIdByName("spot"), "batSpot", ai::INVALID_ID, -1);
        static_cast<ai::PhysicObj*>(container->GetEntityByObjId(spot))->SetPosition(CVector(64.0f, 0.0f, 64.0f));
    }
    ~BatWorld() override
    {
        container->Clear(true);
        ai::GetLiveWorldServices() = ai::LiveWorldServices();
        PlayerVehicle() = nullptr;
    }

    // The player's hauler of side 1 at the point.
    ai::Vehicle* PlayerAt(const CVector& at)
    {
        ai::Vehicle* vehicle = NewHauler(at);
        vehicle->SetBelong(kPlayerSide);
        PlayerVehicle() = vehicle;
        return vehicle;
    }
    // A cloud of the prototype and side loaded as a level holds it, at the location, built.
    ai::BatCloud* Cloud(const char* prototype = "cloud", int side = kCloudSide, const char* location = "batSpot")
    {
        auto document = test::NewDocument();
        auto element = test::NewHandle(*document, tkx::cmn::XML_ELEMENT, "Object");
        element->SetAttribute("Prototype", prototype);
        element->SetAttribute("Location", location);
        auto* cloud = static_cast<ai::BatCloud*>(
            container->GetEntityByObjId(scene->LoadObject(document.get(), element.get())));
        cloud->SetBelong(side);
        cloud->BuildIfNeeded();
        cloud->PostBuildIfNeeded();
        return cloud;
    }
    ai::Bat* BatOf(ai::ObjId id) const { return dynamic_cast<ai::Bat*>(container->GetEntityByObjId(id)); }
    int ActiveBats(const ai::BatCloud& cloud) const
    {
        int active = 0;
        for (ai::ObjId id : cloud.GetBatIds())
            active += BatOf(id) && BatOf(id)->IsActive() ? 1 : 0;
        return active;
    }

    BatSides sides;
    ai::ObjId spot = ai::INVALID_ID;
};

}  // namespace batworld
