// The gun world (GunWorldFixture.h) with the real shell, rocket, mine, rocket launcher and blast
// wave classes, registered before the live world so that its contact table knows them. kRockets
// holds a blast wave "rocketWave", a rocket "rocket" (the cannon's model, top speed 40,
// acceleration 1000, turning radius 10, fly time 5, box 0.2 x 0.2 x 1) that explodes into it, and
// launchers that fire it: "freeLauncher" (no angle limit, no lock time, explosion kind "BIG") and
// "launcher" (lock time 2, explosion kind "SMALL", registered after "BIG"). The mines: "mine" (armed at once, 100 s to live,
// box height 0.6, the rocket's wave) and "slowMine" (armed after 2 s, 10 s to live, no wave).
// "volley" fires volleys of the rocket from the cannon's three barrels at enemies within 60, one
// rocket a second, ten in a charge.
// "noShellLauncher" has no shell prototype, "waveLauncher" a shell prototype that is no rocket.
#pragma once
#include "GunWorldFixture.h"

#include "GameLogic/GameClasses.h"
#include "GameLogic/Objects/Base/Shell.h"
#include "GameLogic/Objects/BlastWave.h"
#include "GameLogic/Objects/Guns/Mine.h"
#include "GameLogic/Objects/Guns/Rocket.h"
#include "GameLogic/Objects/Guns/RocketLauncher.h"
#include "GameLogic/Objects/Guns/RocketVolleyLauncher.h"

#include <string>
#include <vector>

namespace rocketworld {

inline ai::PrototypeInfo* MakeRocketRecord(const CStr& className)
{
    for (const char* name : {"Rocket", "RocketLauncher", "RocketVolleyLauncher", "Mine", "BlastWave"})
        if (className == name)
            return ai::CreatePrototypeInfo(className);
    return gunworld::MakeGunRecord(className);
}

struct RocketClasses {
    livetest::ScopedClass physicObj{ai::PhysicObj::StaticClass()};
    livetest::ScopedClass simplePhysicObj{ai::SimplePhysicObj::StaticClass()};
    livetest::ScopedClass shell{ai::Shell::StaticClass()};
    livetest::ScopedClass rocket{ai::Rocket::StaticClass()};
    livetest::ScopedClass launcher{ai::RocketLauncher::StaticClass()};
    livetest::ScopedClass volley{ai::RocketVolleyLauncher::StaticClass()};
    livetest::ScopedClass mine{ai::Mine::StaticClass()};
    livetest::ScopedClass blastWave{ai::BlastWave::StaticClass()};
};

inline const std::string kRockets =
    "<Item Class='BlastWave' Name='rocketWave' Radius='3' WaveForceIntensity='100' WaveDamageIntensity='10'/>"
    "<Item Class='Rocket' Name='rocket' ModelFile='hauler_cannon' Velocity='40' Acceleration='1000' MinTurningRadius='10' FlyTime='5' "
    "  Size='0.2 0.2 1' BlastWavePrototype='rocketWave'/>"
    "<Item Class='RocketLauncher' Name='freeLauncher' ModelFile='hauler_cannon' BulletPrototype='rocket' "
    "  FiringRange='200' WithAngleLimit='0'/>"
    "<Item Class='RocketLauncher' Name='launcher' ModelFile='hauler_cannon' BulletPrototype='rocket' Damage='50' "
    "  FiringRange='200' FiringRate='60' LockTime='2' ExplosionType='SMALL'/>"
    "<Item Class='Mine' Name='mine' Size='0.5 0.5 0.6' BlastWavePrototype='rocketWave'/>"
    "<Item Class='Mine' Name='slowMine' Size='0.5 0.5 0.6' TimeForActivation='2' TTL='10'/>"
    "<Item Class='RocketVolleyLauncher' Name='volley' ModelFile='hauler_cannon' BulletPrototype='rocket' Durability='100' "
    "  FiringRange='200' FiringRate='60' ChargeSize='10' ActionDist='60'/>"
    "<Item Class='RocketLauncher' Name='noShellLauncher' ModelFile='hauler_cannon' FiringRange='200'/>"
    "<Item Class='RocketLauncher' Name='waveLauncher' ModelFile='hauler_cannon' BulletPrototype='rocketWave' "
    "  FiringRange='200'/>";

class RocketWorld : protected RocketClasses, public gunworld::GunWorld {
protected:
    explicit RocketWorld(ai::PrototypeManager::RecordFactory factory = &MakeRocketRecord) : GunWorld(factory) {}

    // A rocket of the prototype at the point, nose along the direction, launched from there.
    ai::Rocket* NewRocket(const CVector& at, const CVector& direction, const char* prototype = "rocket")
    {
        auto* rocket = New<ai::Rocket>(prototype);
        rocket->SetPosition(at);
        rocket->SetDirection(direction);
        rocket->SetInitialDirection(rocket->GetDirection());
        return rocket;
    }
    // A crate at the point.
    test::Crate* NewTarget(const CVector& at)
    {
        auto* target = new test::Crate(crate);
        container->AddObject(target);
        target->SetPosition(at);
        target->BuildIfNeeded();
        target->PostBuildIfNeeded();
        return target;
    }
};

}  // namespace rocketworld
