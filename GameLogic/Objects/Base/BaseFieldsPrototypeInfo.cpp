/*
 * Refuses to make an object and gives the caller null.
 */
#include "GameLogic/Objects/Base/BaseFieldsPrototypeInfo.h"

namespace ai {

Obj* BaseFieldsPrototypeInfo::CreateObject() const
{
    return RefuseToCreate();
}

}  // namespace ai
