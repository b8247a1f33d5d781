// The bullet world (BulletWorldFixture.h) with the game's records and classes of the mortars and
// their shells, the plasma launchers and bunches, the thunderbolts and their launchers and the
// blast waves, registered before the live world so that its contact table knows them. The tests
// write their prototypes with LoadGuns; Gravity is -9.8 while a test runs.
#pragma once
#include "BulletWorldFixture.h"

#include "GameLogic/GameClasses.h"
#include "GameLogic/Objects/BlastWave.h"
#include "GameLogic/Objects/Guns/Mortar.h"
#include "GameLogic/Objects/Guns/MortarShell.h"
#include "GameLogic/Objects/Guns/MortarVolleyLauncher.h"
#include "GameLogic/Objects/Guns/PlasmaBunch.h"
#include "GameLogic/Objects/Guns/PlasmaBunchLauncher.h"
#include "GameLogic/Objects/Guns/Thunderbolt.h"
#include "GameLogic/Objects/Guns/ThunderboltLauncher.h"

#include <cstring>
#include <vector>

namespace projectileworld {

inline ai::PrototypeInfo* MakeProjectileRecord(const CStr& className)
{
    for (const char* name : {"Mortar", "MortarVolleyLauncher", "MortarShell", "BlastWave", "PlasmaBunchLauncher",
                             "PlasmaBunch", "ThunderboltLauncher", "Thunderbolt"})
        if (std::strcmp(name, className.c_str()) == 0)
            return ai::CreatePrototypeInfo(className);
    return bulletworld::MakeBulletRecord(className);
}

struct ProjectileClasses {
    livetest::ScopedClass blastWave{ai::BlastWave::StaticClass()};
    livetest::ScopedClass mortarShell{ai::MortarShell::StaticClass()};
    livetest::ScopedClass mortar{ai::Mortar::StaticClass()};
    livetest::ScopedClass volley{ai::MortarVolleyLauncher::StaticClass()};
    livetest::ScopedClass plasmaBunch{ai::PlasmaBunch::StaticClass()};
    livetest::ScopedClass plasmaLauncher{ai::PlasmaBunchLauncher::StaticClass()};
    livetest::ScopedClass thunderbolt{ai::Thunderbolt::StaticClass()};
    livetest::ScopedClass thunderboltLauncher{ai::ThunderboltLauncher::StaticClass()};
};

class ProjectileWorld : protected ProjectileClasses, public bulletworld::BulletWorld {
protected:
    static constexpr float kGravity = -9.8f;

    ProjectileWorld() : BulletWorld(&MakeProjectileRecord)
    {
        m_gravity = ai::g_GlobalProperties.m_gravity;
        ai::g_GlobalProperties.m_gravity = kGravity;
    }
    ~ProjectileWorld() override
    {
        container->Clear(true);
        ai::g_GlobalProperties.m_gravity = m_gravity;
    }


private:
    float m_gravity;
};

}  // namespace projectileworld
