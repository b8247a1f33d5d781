// What the checks of jointed objects and debris read of the members: the fastest member's speed
// and how many of the members' objects outlive their object's removal.
#pragma once
#include "GameLogic/Objects/Base/GeomObj.h"
#include "GameLogic/Objects/Base/ObjId.h"

#include <algorithm>
#include <vector>

namespace ai {
class GameLogic;
}

namespace testsupport {

// Of any object with GetMemberCount and GetMember(index); gone members are skipped.
template <class WithMembers> float FastestMember(const WithMembers& object)
{
    float fastest = 0.0f;
    for (int i = 0; i < object.GetMemberCount(); ++i)
        if (const ai::GeomObj* member = object.GetMember(i))
            fastest = std::max(fastest, member->GetLinearVelocity().Length());
    return fastest;
}

// The removal is deferred to the end of the frame: one more frame (kernel and game logic) deletes
// the objects. Prints and gives how many of the ids still name one.
int CountLeftAfterRemoval(ai::GameLogic& logic, float dt, const std::vector<ai::ObjId>& ids);

}  // namespace testsupport
