// A live world for teams: the formation world (FormationWorldFixture.h) with the classes Team
// and TestRole (RoleDouble.h) and their records, the role prototype "roleA", the vehicle
// "fighter" that takes it, the team prototypes "team" (formation "line", removed when its
// vehicles are gone) and "keeper" (kept), the infection team "band" and the infection zone "zone"
// (blind time 10 s, critical time 20 s). The AI manager holds the team's AI functions.
#pragma once
#include "FormationWorldFixture.h"
#include "RoleDouble.h"

#include "GameLogic/Ai/AIManager.h"
#include "GameLogic/Objects/InfectionTeam.h"
#include "GameLogic/Objects/InfectionTeamPrototypeInfo.h"
#include "GameLogic/Objects/InfectionZone.h"
#include "GameLogic/Objects/InfectionZonePrototypeInfo.h"
#include "GameLogic/Objects/Team.h"
#include "GameLogic/Objects/TeamPrototypeInfo.h"

#include <string>

namespace teamworld {

inline ai::PrototypeInfo* MakeTeamRecord(const CStr& className)
{
    if (className == "Team")
        return new ai::TeamPrototypeInfo;
    if (className == "InfectionTeam")
        return new ai::InfectionTeamPrototypeInfo;
    if (className == "InfectionZone")
        return new ai::InfectionZonePrototypeInfo;
    if (ai::PrototypeInfo* role = roledouble::MakeTestRoleRecord(className))
        return role;
    return formationworld::MakeFormationRecord(className);
}

inline const std::string kTeams =
    formationworld::kFormations + "<Item Class='TestRole' Name='roleA'/>" +
    vehicleworld::VehicleItem("fighter", vehicleworld::kHaulerEngine + " AllowedRoles='roleA'",
                              vehicleworld::kHaulerParts, 4) +
    "<Item Class='Team' Name='team'><Formation Prototype='line'/></Item>"
    "<Item Class='Team' Name='keeper' RemoveWhenChildrenDead='false'>"
    "<Formation Prototype='line' DistBetweenVehicles='20'/></Item>"
    "<Item Class='InfectionTeam' Name='band'><Formation Prototype='line'/></Item>"
    "<Item Class='InfectionZone' Name='zone' CriticalTeamTime='20' BlindTeamTime='10'/>";

struct TeamClasses {
    livetest::ScopedClass team{ai::Team::StaticClass()};
    livetest::ScopedClass infectionTeam{ai::InfectionTeam::StaticClass()};
    livetest::ScopedClass infectionZone{ai::InfectionZone::StaticClass()};
    livetest::ScopedClass role{&roledouble::TestRole::s_class};
};

class TeamWorld : public formationworld::FormationWorld, protected TeamClasses {
protected:
    TeamWorld() : FormationWorld(&MakeTeamRecord)
    {
        ai::SetCurrentAIManager(&manager);
        ai::Team::RegisterAIFunctions(&manager);
        LoadVehicles(kTeams);
    }
    ~TeamWorld() override { ai::SetCurrentAIManager(nullptr); }

    ai::Team* NewTeam(const char* prototype = "team") { return New<ai::Team>(prototype); }
    // A fighter at (x, z) that joins the team.
    ai::Vehicle* Join(ai::Team& team, float x, float z)
    {
        ai::Vehicle* vehicle = NewVehicle("fighter", CVector(x, 0.0f, z));
        team.AddChild(vehicle);
        return vehicle;
    }
    // The team's AI function of that name, called for it.
    tkx::AIParam Call(const char* function, ai::Team& team)
    {
        return manager.CallFunction(manager.FindFunction(function), &team);
    }

    ai::AIManager manager;
};

}  // namespace teamworld
