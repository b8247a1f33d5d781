/*
 * Stands in as a create function that asserts and returns null.
 */
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"

#include "Core/Assert.h"

namespace ai {

Object* CannotCreateDirectly()
{
    tkx::Assert(false, "!\"Object cannot be created directly\"");
    return nullptr;
}

}  // namespace ai
