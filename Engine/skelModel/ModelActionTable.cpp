/*
 * Finds an action's id by comparing names in table order; the matching index is the id.
 */
#include "Engine/skelModel/ModelActionTable.h"

#include <cstring>

namespace tkx {

int FindModelAction(const char* name)
{
    if (!name)
        return -1;
    for (int id = 0; id < kModelActionCount; ++id)
        if (std::strcmp(kModelActionNames[id], name) == 0)
            return id;
    return -1;
}

}  // namespace tkx
