/*
 * Runs one frame by hand, then looks the members up by id, since a pointer kept from before that
 * frame could belong to a deleted object.
 */
#include "support/demos/MemberCounts.h"

#include "Core/Kernel.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Base/ObjContainer.h"

#include <cstdio>

namespace testsupport {

int CountLeftAfterRemoval(ai::GameLogic& logic, float dt, const std::vector<ai::ObjId>& ids)
{
    tkx::g_Kernel->Update();
    logic.Update(dt, true);
    int left = 0;
    for (ai::ObjId id : ids)
        left += ai::theObjects->GetEntityByObjId(id) != nullptr;
    std::printf("members left after the removal: %d\n", left);
    return left;
}

}  // namespace testsupport
