/*
 * Exposes four calls on an Npc to scripts through one table: each wrapper fetches the object from
 * the script context, calls the Npc method of the same name and, for the getters, pushes the
 * result back for the script.
 */
#include "GameLogic/Objects/NpcScriptMethods.h"

#include "Core/script/ScriptContext.h"
#include "GameLogic/Objects/Npc.h"

namespace ai {

namespace {

// Slot 0 of the context holds the object the method was called on, so script arguments start at
// slot 1, as in SetSpokenCount.
Npc* NpcOf(ScriptContext& context)
{
    return static_cast<Npc*>(context.GetObject(0, "Npc"));
}

int GetSpokenCount(ScriptContext& context)
{
    context.PushInt(NpcOf(context)->GetSpokenCount());
    return 1;
}

int SetSpokenCount(ScriptContext& context)
{
    NpcOf(context)->SetSpokenCount(context.GetInt(1));
    return 1;
}

int HasDynamicQuests(ScriptContext& context)
{
    context.PushBool(NpcOf(context)->HasDynamicQuests());
    return 1;
}

int HasNotTakenDynamicQuests(ScriptContext& context)
{
    context.PushBool(NpcOf(context)->HasNotTakenDynamicQuests());
    return 1;
}

}  // namespace

// A row's name and signature strings are separate from its function, so a change to a wrapper's
// arguments must be made here too. The row of nulls marks the end, so new rows go before it.
const ScriptMethod g_npcScriptMethods[] = {
    {"GetSpokenCount", SCRIPT_METHOD_CONTEXT, {GetSpokenCount}, 0, "int", "", "Return if Npc was already met before"},
    {"SetSpokenCount", SCRIPT_METHOD_CONTEXT, {SetSpokenCount}, 0, "void", "int spoken",
     "Mark Npc as already met ( unmet )"},
    {"HasDynamicQuests", SCRIPT_METHOD_CONTEXT, {HasDynamicQuests}, 0, "bool", "",
     "If or not has npc any quests ( taken or not )"},
    {"HasNotTakenDynamicQuests", SCRIPT_METHOD_CONTEXT, {HasNotTakenDynamicQuests}, 0, "bool", "",
     "If or not has npc not taken quests"},
    {nullptr, 0, {nullptr}, 0, nullptr, nullptr, nullptr},
};

}  // namespace ai
