/*
 * Binds two script calls to the repository getters of Workshop: each wrapper reads the workshop
 * and one argument from the script context, pushes the repository it gets and returns 1 for that
 * one object.
 */
#include "GameLogic/Objects/WorkshopScriptMethods.h"

#include "Core/script/ScriptContext.h"
#include "GameLogic/GeomRepository.h"
#include "GameLogic/Objects/Workshop.h"

namespace ai {

namespace {

Workshop* Self(ScriptContext& context)
{
    // Slot 0 holds the workshop itself, so the script's own arguments begin at 1.
    return static_cast<Workshop*>(context.GetObject(0, "Workshop"));
}

int GetRepositoryByType(ScriptContext& context)
{
    context.PushObject(Self(context)->GetRepository(context.GetInt(1)));
    return 1;
}

int GetRepositoryByTypename(ScriptContext& context)
{
    context.PushObject(Self(context)->GetRepositoryByTypeName(context.GetString(1)));
    return 1;
}

}  // namespace

const ScriptMethod g_workshopScriptMethods[] = {
    {"GetRepositoryByType", SCRIPT_METHOD_CONTEXT, {GetRepositoryByType}, 0, "Obj*", "int type", ""},
    {"GetRepositoryByTypename", SCRIPT_METHOD_CONTEXT, {GetRepositoryByTypename}, 0, "Obj*", "const char* type", ""},
    {nullptr, 0, {nullptr}, 0, nullptr, nullptr, nullptr},
};

}  // namespace ai
