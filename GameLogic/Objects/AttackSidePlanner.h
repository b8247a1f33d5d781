// The teams' attack-side planner (Team.h): near their targets, each of a team's vehicles that has
// a role target gets its side of the attack, three numbers: the unit vector on the ground (x, z)
// from the mean position of the team's role targets to the vehicle, and the ground distance
// between the two. A vehicle without a role target gets no entry. The game logic installs the
// one planner as the objects' attack-side planner; nothing steers by the sides yet.
#pragma once
#include "GameLogic/Objects/Base/ObjServices.h"

namespace ai {

class AttackSidePlanner final : public IAttackSidePlanner {
public:
    static AttackSidePlanner& Instance();
    // The map is emptied first; a team that is not a Team leaves it empty.
    void Plan(Obj* team, AttackSides& sides) override;
};

}  // namespace ai
