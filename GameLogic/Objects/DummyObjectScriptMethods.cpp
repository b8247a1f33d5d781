/*
 * Lets scripts exchange a dummy's model: the table publishes one method, whose static function
 * takes the dummy and the name from the context and leaves the check of the name to ChangeModel.
 */
#include "GameLogic/Objects/DummyObjectScriptMethods.h"

#include "Core/script/ScriptContext.h"
#include "GameLogic/Objects/DummyObject.h"

namespace ai {

namespace {

int SetModelName(ScriptContext& context)
{
    auto* self = static_cast<DummyObject*>(context.GetObject(0, "DummyObject"));
    self->ChangeModel(CStr(context.GetString(1)));
    return 1;
}

}  // namespace

const ScriptMethod g_dummyObjectScriptMethods[] = {
    {"SetModelName", SCRIPT_METHOD_CONTEXT, {SetModelName}, 0, "void", "char* newModelName",
     "Sets new model name for dummy object"},
    {nullptr, 0, {nullptr}, 0, nullptr, nullptr, nullptr},
};

}  // namespace ai
