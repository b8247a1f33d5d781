/*
 * Binds the cinematic mover's single script call: the table names it for scripts, and the static
 * function unpacks the context's arguments and forwards them to the mover.
 */
#include "GameLogic/Objects/CinematicMoverScriptMethods.h"

#include "Core/script/ScriptContext.h"
#include "GameLogic/Objects/CinematicMover.h"

namespace ai {

namespace {

int SetObjAndPath(ScriptContext& context)
{
    auto* self = static_cast<CinematicMover*>(context.GetObject(0, "CinematicMover"));
    const ObjId controlledObjId = context.GetInt(1);
    const CStr pathName(context.GetString(2));
    self->SetObjAndPath(controlledObjId, pathName, context.GetFloat(3));
    return 1;
}

}  // namespace

// The record with the null name closes the list, so new methods go above it.
const ScriptMethod g_cinematicMoverScriptMethods[] = {
    {"SetObjAndPath", SCRIPT_METHOD_CONTEXT, {SetObjAndPath}, 0, "void",
     "int controlledObjId, string pathName, float totalTime", "Makes given object fly by given path"},
    {nullptr, 0, {nullptr}, 0, nullptr, nullptr, nullptr},
};

}  // namespace ai
