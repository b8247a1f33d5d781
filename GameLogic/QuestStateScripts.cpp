/*
 * Makes the quest states callable from scripts and implements the manager's methods behind those
 * calls. A table row leads to a small wrapper, which fetches the manager and the quest's name from
 * the script context and calls the manager's method. The changing methods look the state up, apply
 * one rule of QuestState and run Recalc only when that rule changed something. The queries only
 * read, and push their answer back as a bool.
 */
#include "GameLogic/QuestStateScripts.h"

#include "Core/Log.h"
#include "Core/script/ScriptContext.h"
#include "GameLogic/Quest.h"
#include "GameLogic/QuestState.h"

namespace ai {

namespace {

// Argument 0 is the manager the method is called on, so the script's own arguments start at 1.
QuestStateManager* Self(ScriptContext& context)
{
    return static_cast<QuestStateManager*>(context.GetObject(0, "QuestStateManager"));
}

// A null string becomes an empty name, which is then looked up like any other.
CStr QuestName(ScriptContext& context)
{
    const char* name = context.GetString(1);
    return CStr(name ? name : "");
}

// The method is a template argument, so each instance is a plain function whose address fits a
// table row.
template <void (QuestStateManager::*change)(const CStr&)> int Change(ScriptContext& context)
{
    (Self(context)->*change)(QuestName(context));
    return 1;
}

// The pointer type is that of a non-const method, so a query passed here must be declared without
// const.
template <bool (QuestStateManager::*query)(const CStr&)> int Query(ScriptContext& context)
{
    context.PushBool((Self(context)->*query)(QuestName(context)));
    return 1;
}

// Written out by hand because QuestStateManager::IsQuestMain is const and its pointer does not fit
// the template parameter of Query.
int IsQuestMain(ScriptContext& context)
{
    context.PushBool(Self(context)->IsQuestMain(QuestName(context)));
    return 1;
}

constexpr const char* kQuestName = "string questName";

}  // namespace

// The header declares this array without a size, so the row of nulls marks its end and new methods
// belong above it. Including that header also matters for linking: its extern declaration keeps
// this const array from being local to the file.
const ScriptMethod g_questStateScriptMethods[] = {
    {"TakeQuest", SCRIPT_METHOD_CONTEXT, {Change<&QuestStateManager::TakeQuest>}, 0, "void", kQuestName, ""},
    {"CompleteQuest", SCRIPT_METHOD_CONTEXT, {Change<&QuestStateManager::CompleteQuest>}, 0, "void", kQuestName, ""},
    {"CompleteQuestIfTaken", SCRIPT_METHOD_CONTEXT, {Change<&QuestStateManager::CompleteQuestIfTaken>}, 0, "void",
     kQuestName, ""},
    {"FailQuest", SCRIPT_METHOD_CONTEXT, {Change<&QuestStateManager::FailQuest>}, 0, "void", kQuestName, ""},
    {"FailQuestIfTaken", SCRIPT_METHOD_CONTEXT, {Change<&QuestStateManager::FailQuestIfTaken>}, 0, "void", kQuestName,
     ""},
    {"IsQuestTaken", SCRIPT_METHOD_CONTEXT, {Query<&QuestStateManager::IsQuestTaken>}, 0, "bool", kQuestName, ""},
    {"IsQuestComplete", SCRIPT_METHOD_CONTEXT, {Query<&QuestStateManager::IsQuestComplete>}, 0, "bool", kQuestName, ""},
    {"IsQuestFailed", SCRIPT_METHOD_CONTEXT, {Query<&QuestStateManager::IsQuestFailed>}, 0, "bool", kQuestName, ""},
    {"CanQuestBeGiven", SCRIPT_METHOD_CONTEXT, {Query<&QuestStateManager::CanQuestBeGiven>}, 0, "bool", kQuestName, ""},
    {"IsQuestMain", SCRIPT_METHOD_CONTEXT, {IsQuestMain}, 0, "bool", kQuestName, ""},
    {nullptr, 0, {nullptr}, 0, nullptr, nullptr, nullptr},
};

// Shared by the methods that need a state. The callers test the result for null before using it,
// so a misspelt name in a script costs one error line and nothing else.
QuestState* QuestStateManager::StateForMethod(const CStr& name, const char* method) const
{
    QuestState* state = GetStateByName(name);
    if (!state)
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error in ") + method + "(): invalid quest name: '" + name + "'");
    return state;
}

// A second call for the same quest gets false from Take, so neither the notification nor Recalc
// runs again. After a successful take, Recalc makes the quests available that wait for this one to
// be taken.
void QuestStateManager::TakeQuest(const CStr& name)
{
    if (QuestState* state = StateForMethod(name, "TakeQuest"); state && state->Take())
        Recalc(state->GetQuestId());
}

// Completes an available or unavailable, taken or untaken quest alike, provided it is open and has
// no sub-quests. Recalc then settles the ancestors and fails the rest of an exclusive group.
void QuestStateManager::CompleteQuest(const CStr& name)
{
    if (QuestState* state = StateForMethod(name, "CompleteQuest"); state && state->Complete())
        Recalc(state->GetQuestId());
}

// An untaken quest is left alone without a message; only an unknown name is logged.
void QuestStateManager::CompleteQuestIfTaken(const CStr& name)
{
    if (QuestState* state = StateForMethod(name, "CompleteQuest"); state && state->IsTaken() && state->Complete())
        Recalc(state->GetQuestId());
}

// This may be called on a quest with sub-quests, and Recalc then fails those still open. It also
// lets the parent settle, for instance an "and" parent without IsCheckAll, which fails with it.
void QuestStateManager::FailQuest(const CStr& name)
{
    if (QuestState* state = StateForMethod(name, "FailQuest"); state && state->Fail())
        Recalc(state->GetQuestId());
}

// The taken test comes before Fail in the condition, so an untaken quest stays open and can still
// be given later.
void QuestStateManager::FailQuestIfTaken(const CStr& name)
{
    if (QuestState* state = StateForMethod(name, "FailQuest"); state && state->IsTaken() && state->Fail())
        Recalc(state->GetQuestId());
}

// Settling does not clear the taken flag, so a completed or failed quest that was taken still
// answers true.
bool QuestStateManager::IsQuestTaken(const CStr& name)
{
    const QuestState* state = StateForMethod(name, "IsQuestTaken");
    return state && state->IsTaken();
}

bool QuestStateManager::IsQuestComplete(const CStr& name)
{
    const QuestState* state = StateForMethod(name, "IsQuestComplete");
    return state && state->GetCompleteStatus() == QuestState::COMPLETE;
}

bool QuestStateManager::IsQuestFailed(const CStr& name)
{
    const QuestState* state = StateForMethod(name, "IsQuestFailed");
    return state && state->GetCompleteStatus() == QuestState::FAILED;
}

// The status is tested as well because a quest can be settled without ever being taken, for
// example when another member of its exclusive group completes.
bool QuestStateManager::CanQuestBeGiven(const CStr& name)
{
    const QuestState* state = StateForMethod(name, "CanQuestBeQiven");
    return state && state->CanBeGiven() && !state->IsTaken() && state->GetCompleteStatus() == QuestState::NOT_COMPLETE;
}

// Asks the definitions and not the states, so it can answer before any state has been loaded.
bool QuestStateManager::IsQuestMain(const CStr& name) const
{
    const QuestManager* quests = GetQuestManager();
    const Quest* quest = quests ? quests->GetQuest(quests->GetQuestId(name)) : nullptr;
    return quest && quest->IsMain();
}

}  // namespace ai
