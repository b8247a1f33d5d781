// A live world for the boss roles: the role world (RoleWorldFixture.h) with the breakables of
// BreakableWorldFixture.h, the class Location with the prototype "guardPost" (LookRadius 20), the
// level's external paths of a game logic made first (SetPaths), a game event queue that the test
// delivers (Deliver), and the player's vehicle the test names (PlayerVehicle).
#pragma once
#include "BreakableWorldFixture.h"
#include "LevelGameLogic.h"
#include "RoleWorldFixture.h"

#include "GameLogic/ExternalPaths.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/ProcessManager.h"
#include "GameLogic/Objects/Location.h"
#include "support/FixedStepClock.h"

#include <string>

namespace bossworld {

inline ai::PrototypeInfo* MakeBossRecord(const CStr& className)
{
    if (className == "Location")
        return ai::CreatePrototypeInfo(className);
    if (className == "BlastWave")
        return new breakableworld::TestWaveRecord;
    for (const char* real :
         {"BreakableObject", "GeomObj", "JointedObj", "CompositeObj", "LightObj", "SgNodeObj", "RopeObj"})
        if (className == real)
            return ai::CreatePrototypeInfo(className);
    return roleworld::MakeRoleRecord(className);
}

inline ai::Obj*& PlayerVehicle()
{
    static ai::Obj* vehicle = nullptr;
    return vehicle;
}

struct BossClasses : breakableworld::BreakableClasses {
    livetest::ScopedClass location{ai::Location::StaticClass()};
    livetest::ScopedClass paths{ai::ExternalPaths::StaticClass()};
};

class BossWorld : protected BossClasses, protected levelgamelogic::LevelGameLogic, public roleworld::RoleWorld {
protected:
    BossWorld() : RoleWorld(&MakeBossRecord)
    {
        ai::BreakableObject::RegisterProperties();
        ai::Location::RegisterProperties(nullptr);
        ai::GetLiveWorldServices().playerVehicle = [] { return PlayerVehicle(); };
        logic->StartLevel(nullptr);
        events.SetGlobal();
    }
    ~BossWorld() override
    {
        container->Clear(true);
        ai::theProcessManager = nullptr;
        ai::GetObjServices().events = nullptr;
        ai::GetLiveWorldServices().playerVehicle = nullptr;
        PlayerVehicle() = nullptr;
        ai::g_GlobalProperties = ai::GlobalProperties();
    }

    // The paths file ("Path" elements with their "Point" coords) read into the level's paths.
    void SetPaths(const std::string& paths)
    {
        const std::string path = folder.Write("paths.xml", "<Paths>" + paths + "</Paths>");
        ASSERT_TRUE(dynamic_cast<ai::ILevelDataFile*>(logic->GetExternalPaths())->LoadFromFile(path.c_str()));
    }
    // The queued events handed to their recipients.
    void Deliver() { events.Update(0.0f, 1, 0); }
    ai::BreakableObject* Guard(const CVector& position)
    {
        auto* guard = New<ai::BreakableObject>("pole");
        guard->SetPosition(position);
        return guard;
    }
    ai::Location* GuardPost(const char* name, const CVector& position)
    {
        auto* location = New<ai::Location>("guardPost");
        location->SetPosition(position);
        container->SetObjName(location->GetId(), CStr(name));
        return location;
    }
    // The boss of the prototype at the position, of belong 1, attacking the target; its role.
    template <class Role> Role* Boss(const char* prototype, const CVector& position, ai::Obj* target)
    {
        boss = Fighter(position, 1, prototype);
        boss->StartAttack(target, nullptr);
        return dynamic_cast<Role*>(boss->GetRole());
    }

    static inline const std::string kBossItems =
        breakableworld::kBreakables + "<Item Class='Location' Name='guardPost' LookRadius='20'/>";

    ai::ProcessManager events;
    ai::Vehicle* boss = nullptr;
    test::FixedStepClock clock;
};

}  // namespace bossworld
