/*
 * Binds the single script call GetDeadState to the zombie's IsDeadState: object 0 of the call is
 * the zombie itself, and the returned 1 goes with the one bool pushed.
 */
#include "GameLogic/Objects/Monsters/ZombieScriptMethods.h"

#include "Core/script/ScriptContext.h"
#include "GameLogic/Objects/Monsters/Zombie.h"

namespace ai {

namespace {

int GetDeadState(ScriptContext& context)
{
    context.PushBool(static_cast<Zombie*>(context.GetObject(0, "Zombie"))->IsDeadState());
    return 1;
}

}  // namespace

const ScriptMethod g_zombieScriptMethods[] = {
    {"GetDeadState", SCRIPT_METHOD_CONTEXT, {GetDeadState}, 0, "bool", "void", "True if zombie is dead"},
    {nullptr, 0, {nullptr}, 0, nullptr, nullptr, nullptr},
};

}  // namespace ai
