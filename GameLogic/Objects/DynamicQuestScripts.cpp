/*
 * Exposes dynamic quests to scripts through a table of small adapters. Each one fetches the quest
 * from the script context, calls the matching method and pushes a result if it has one.
 */
#include "GameLogic/Objects/DynamicQuestScripts.h"

#include "Core/script/ScriptContext.h"
#include "GameLogic/Objects/DynamicQuest.h"

#include <cmath>

namespace ai {

namespace {

DynamicQuest* Self(ScriptContext& context)
{
    // Index 0 holds the quest itself, so script arguments start at 1.
    return static_cast<DynamicQuest*>(context.GetObject(0, "DynamicQuest"));
}

int Take(ScriptContext& context)
{
    // SetStatus is virtual, so a Reach quest taken by a script also gets its quest item.
    Self(context)->SetStatus(DQS_PROCESSING);
    return 1;
}

int GetReward(ScriptContext& context)
{
    context.PushInt(Self(context)->GetReward());
    return 1;
}

int SetRewardCoeff(ScriptContext& context)
{
    const float coeff = context.GetFloat(1);
    // NaN and infinity are ignored and the old coefficient stays; zero and negative values pass.
    if (std::isfinite(coeff))
        Self(context)->SetRewardCoeff(coeff);
    return 1;
}

int IsStatusComplete(ScriptContext& context)
{
    context.PushBool(Self(context)->GetStatus() == DQS_COMPLETE);
    return 1;
}

int IsStatusFailed(ScriptContext& context)
{
    context.PushBool(Self(context)->GetStatus() == DQS_FAILED);
    return 1;
}

}  // namespace

// The row with the null name ends the table, so new methods go above it.
const ScriptMethod g_dynamicQuestScriptMethods[] = {
    {"Take", SCRIPT_METHOD_CONTEXT, {Take}, 0, "void", "", "Take dynamic quest"},
    {"GetReward", SCRIPT_METHOD_CONTEXT, {GetReward}, 0, "int", "", "Returns reward amount for this quest"},
    {"SetRewardCoeff", SCRIPT_METHOD_CONTEXT, {SetRewardCoeff}, 0, "void", "float rewardCoeff",
     "Sets new reward multiplier"},
    {"IsStatusComplete", SCRIPT_METHOD_CONTEXT, {IsStatusComplete}, 0, "bool", "",
     "Returns true when quest is already completed succefully"},
    {"IsStatusFailed", SCRIPT_METHOD_CONTEXT, {IsStatusFailed}, 0, "bool", "", "Returns true when quest is failed"},
    {nullptr, 0, {nullptr}, 0, nullptr, nullptr, nullptr},
};

}  // namespace ai
