// A live world for the walking figures: the player world (PlayerWorldFixture.h) with the classes
// PhysicUnit, Zombie, DetonationZombie, ZombieSpawn, the rag doll's and the burn effect's, and
// their prototypes on the demo humanoid: "unit" (walks 2 a second, turns 90 degrees a second,
// stands up to 1 s), "zombie" (LifeCount 1, DownTime 1), "tough" (LifeCount 2), "bomber" (a
// detonating zombie with the blast wave "blast"), "RagDoll", "Member", "SgNodeObject", a location
// "spot" and the spawns "spawn" (two zombies, UpdateDistance 50, WakeUpDelay 1) and "listSpawn"
// (no zombies of its own, UpdateDistance 50, no delay). Sides 1 and 2 are
// hostile, every other pair neutral. The external paths are the test's (SetPaths), read into the
// game logic's ExternalPaths.
#pragma once
#include "LevelGameLogic.h"
#include "PlayerWorldFixture.h"
#include "GameLogic/ExternalPaths.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Base/GeomObj.h"
#include "GameLogic/Objects/Base/JointedObj.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Base/RagDollObj.h"
#include "GameLogic/Objects/BlastWave.h"
#include "GameLogic/Objects/Location.h"
#include "GameLogic/Objects/Monsters/DetonationZombie.h"
#include "GameLogic/Objects/Monsters/Zombie.h"
#include "GameLogic/Objects/PhysicUnit.h"
#include "GameLogic/Objects/SgNodeObj.h"
#include "GameLogic/Objects/ZombieSpawn.h"
#include "GameLogic/GameClasses.h"

#include <memory>
#include <string>

namespace walkersworld {

inline ai::PrototypeInfo* MakeWalkerRecord(const CStr& className)
{
    for (const char* name : {"PhysicUnit", "Zombie", "DetonationZombie", "ZombieSpawn", "RagDollObj", "GeomObj",
                             "SgNodeObj", "BlastWave", "Location"})
        if (className == name)
            return ai::CreatePrototypeInfo(className);
    return playerworld::MakePlayerRecord(className);
}

// Sides 1 and 2 are enemies.
struct SideRelations : ai::IRelationTable {
    int GetRelation(int forWhom, int ofWhom) override
    {
        if (forWhom == ofWhom)
            return 4;
        return (forWhom == 1 && ofWhom == 2) || (forWhom == 2 && ofWhom == 1) ? 1 : 2;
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

struct WalkerClasses {
    livetest::ScopedClass geomObj{ai::GeomObj::StaticClass()};
    livetest::ScopedClass jointed{ai::JointedObj::StaticClass()};
    livetest::ScopedClass ragDoll{ai::RagDollObj::StaticClass()};
    livetest::ScopedClass sgNode{ai::SgNodeObj::StaticClass()};
    livetest::ScopedClass unit{ai::PhysicUnit::StaticClass()};
    livetest::ScopedClass zombie{ai::Zombie::StaticClass()};
    livetest::ScopedClass bomber{ai::DetonationZombie::StaticClass()};
    livetest::ScopedClass spawn{ai::ZombieSpawn::StaticClass()};
    livetest::ScopedClass paths{ai::ExternalPaths::StaticClass()};
};

class WalkersWorld : protected WalkerClasses,
                     protected levelgamelogic::LevelGameLogic,
                     public playerworld::PlayerWorld {
protected:
    WalkersWorld()
        : PlayerWorld("<Item Class='PhysicUnit' Name='unit' ModelFile='demo_humanoid' Mass='80' WalkSpeed='2' "
                      "TurnSpeed='90' MaxStandTime='1'/>"
                      "<Item Class='Zombie' Name='zombie' ModelFile='demo_humanoid' Mass='80' LifeCount='1' "
                      "DownTime='1' MaxStandTime='1' VisionDistance='30' Damage='7' AttackSpeed='2' BurnTime='3'/>"
                      "<Item Class='Zombie' Name='tough' ModelFile='demo_humanoid' Mass='80' LifeCount='2' "
                      "DownTime='1' Health='50'/>"
                      "<Item Class='BlastWave' Name='blast'/>"
                      "<Item Class='DetonationZombie' Name='bomber' ModelFile='demo_humanoid' Mass='80' "
                      "BlastWavePrototype='blast'/>"
                      "<Item Class='RagDollObj' Name='RagDoll'/><Item Class='GeomObj' Name='Member'/>"
                      "<Item Class='SgNodeObj' Name='SgNodeObject'/>"
                      "<Item Class='Location' Name='spot' LookRadius='1'/>"
                      "<Item Class='ZombieSpawn' Name='spawn' ZombiePrototype='zombie' ZombieCount='2' "
                      "UpdateDistance='50' WakeUpDelay='1'/>"
                      "<Item Class='ZombieSpawn' Name='listSpawn' ZombiePrototype='zombie' ZombieCount='0' "
                      "UpdateDistance='50'/>",
                      &MakeWalkerRecord)
    {
        ai::SimplePhysicObj::RegisterProperties(nullptr);
        ai::SgNodeObj::RegisterProperties();
        ai::Location::RegisterProperties(nullptr);
        ai::PhysicUnit::RegisterProperties();
        ai::GetObjServices().relations = &relations;
        ai::GetLiveWorldServices().playerVehicle = [] { return PlayerVehicle(); };
        logic->StartLevel(nullptr);
        ai::GetObjServices().events = &game;
    }
    ~WalkersWorld() override
    {
        container->Clear(true);
        ai::GetObjServices().relations = nullptr;
        ai::GetLiveWorldServices().playerVehicle = nullptr;
        PlayerVehicle() = nullptr;
    }

    // The paths file ("Path" elements with their "Point" coords) read into the level's paths.
    void SetPaths(const std::string& paths)
    {
        const std::string path = folder.Write("paths.xml", "<Paths>" + paths + "</Paths>");
        ASSERT_TRUE(dynamic_cast<ai::ILevelDataFile*>(logic->GetExternalPaths())->LoadFromFile(path.c_str()));
    }
    // The local player in the hauler at the point, as the player's vehicle.
    ai::Vehicle* PlayerIn(const CVector& at)
    {
        ai::Player* player = NewPlayer();
        ai::Vehicle* hauler = NewHauler();
        hauler->SetPosition(at);
        player->AddChild(hauler);
        PlayerVehicle() = hauler;
        return hauler;
    }
    template <class Kind> Kind* Make(const char* prototype, const CVector& at, int belong = -1)
    {
        auto* obj = New<Kind>(prototype);
        obj->SetPosition(at);
        obj->SetBelong(belong);
        obj->PostBuildIfNeeded();
        return obj;
    }

    SideRelations relations;
};

}  // namespace walkersworld
