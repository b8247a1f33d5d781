#include "support/demos/MemberCounts.h"

#include "GameLogic/Objects/Base/ObjContainer.h"

namespace testsupport {

int CountLeft(const std::vector<ai::ObjId>& ids)
{
    int left = 0;
    for (ai::ObjId id : ids)
        left += ai::theObjects->GetEntityByObjId(id) != nullptr;
    return left;
}

}  // namespace testsupport
