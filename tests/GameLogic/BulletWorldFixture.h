// The gun world (GunWorldFixture.h) with the real shell, bullet and bullet launcher classes,
// registered before the live world so that its contact table hands bullet hits to the shell
// handler. kBullets holds a bullet prototype "bullet" and launchers that fire it: "shotgun" (8
// bullets in a 10 degree cone, 40 damage a shot) and "machineGun" (one bullet of 30, a tracer
// every third), "slowingGun" (a bullet that slows to a quarter for 2 s and kills with 100 of
// 101 draws) and "emptyGun" (no bullet prototype). A Target is a crate that keeps the damage records it takes.
#pragma once
#include "GunWorldFixture.h"

#include "GameLogic/Objects/Base/DamageInfo.h"
#include "GameLogic/Objects/Base/Shell.h"
#include "GameLogic/Objects/Guns/Bullet.h"
#include "GameLogic/Objects/Guns/BulletLauncher.h"
#include "GameLogic/Objects/Guns/BulletLauncherPrototypeInfo.h"
#include "GameLogic/Objects/Guns/BulletPrototypeInfo.h"

#include <vector>

namespace bulletworld {

inline ai::PrototypeInfo* MakeBulletRecord(const CStr& className)
{
    if (className == "BulletLauncher")
        return new ai::BulletLauncherPrototypeInfo;
    if (className == "Bullet")
        return new ai::BulletPrototypeInfo;
    return gunworld::MakeGunRecord(className);
}

struct BulletClasses {
    livetest::ScopedClass physicObj{ai::PhysicObj::StaticClass()};
    livetest::ScopedClass simplePhysicObj{ai::SimplePhysicObj::StaticClass()};
    livetest::ScopedClass shell{ai::Shell::StaticClass()};
    livetest::ScopedClass bullet{ai::Bullet::StaticClass()};
    livetest::ScopedClass launcher{ai::BulletLauncher::StaticClass()};
};

inline const std::string kBullets =
    "<Item Class='Bullet' Name='bullet'/>"
    "<Item Class='BulletLauncher' Name='shotgun' ModelFile='hauler_cannon' BulletPrototype='bullet' Damage='40' "
    "  NumBulletsInShot='8' GroupingAngle='10' FiringRange='100' FiringRate='60' DamageType='PIERCING'/>"
    "<Item Class='BulletLauncher' Name='machineGun' ModelFile='hauler_cannon' BulletPrototype='bullet' Damage='30' "
    "  NumBulletsInShot='3' FiringRange='100' FiringRate='600' TracerRange='3' TracerEffect='tracer'/>"
    "<Item Class='Bullet' Name='slowingBullet' SlowdownCoeff='0.8' SlowdownRate='4' SlowdownTime='2' "
    "  KillProbability='100'/>"
    "<Item Class='BulletLauncher' Name='slowingGun' ModelFile='hauler_cannon' BulletPrototype='slowingBullet' "
    "  Damage='12' FiringRange='100'/>"
    "<Item Class='BulletLauncher' Name='emptyGun' ModelFile='hauler_cannon' Damage='12' FiringRange='100'/>";

class Target : public test::Crate {
public:
    using Crate::Crate;
    void TakeDamage(const ai::DamageInfo& damage) override { damages.push_back(damage); }
    std::vector<ai::DamageInfo> damages;
};

class BulletWorld : protected BulletClasses, public gunworld::GunWorld {
protected:
    explicit BulletWorld(ai::PrototypeManager::RecordFactory factory = &MakeBulletRecord) : GunWorld(factory)
    {
        ai::BulletLauncher::RegisterProperties();
        m_maxGroupingAngle = ai::g_GlobalProperties.m_maxGroupingAngle;
        ai::g_GlobalProperties.m_maxGroupingAngle = 20.0f * ai::GlobalProperties::kDegreesToHalfRadians;
    }
    ~BulletWorld() override { ai::g_GlobalProperties.m_maxGroupingAngle = m_maxGroupingAngle; }

    // A target crate at the distance along the gun's fire direction.
    Target* TargetAhead(const ai::Gun& gun, float distance)
    {
        auto* target = new Target(crate);
        container->AddObject(target);
        target->SetPosition(gun.GetFirePoint() + gun.GetFireDirection() * distance);
        target->BuildIfNeeded();
        target->PostBuildIfNeeded();
        return target;
    }

private:
    float m_maxGroupingAngle;
};

}  // namespace bulletworld
