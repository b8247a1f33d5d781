/*
 * Gives scripts a few rules of the game world. The two natives with an effect take one flag and
 * need the object container; one calls Team directly, the other goes through a hook of the level
 * services. The rest only judge their arguments, so a script still learns of a wrong call.
 */
#include "Game/Natives/WorldRuleNatives.h"

#include "Core/script/sArgStack.h"
#include "Game/Natives/NativeArguments.h"
#include "GameLogic/LevelManagers.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Team.h"

// The infection teams and the teams of the vehicles hostile to the local player are frozen or
// released (Team::ShowHostileTeams).
int n_ShowHostileVehicles(sArgStack& stack)
{
    NativeArguments in(stack);
    bool show = false;
    if (!in.CountIs(1) || !in.TakeFlag(show) || !ai::theObjects)
        return kNativeRefused;
    ai::Team::ShowHostileTeams(show);
    return kNativeRan;
}

int n_AllowInfectionZoneGeneration(sArgStack& stack)
{
    NativeArguments in(stack);
    bool allowed = false;
    if (!in.CountIs(1) || !in.TakeFlag(allowed) || !ai::theObjects)
        return kNativeRefused;
    // The hook is optional: while none is set, the call still counts as run and the flag is
    // dropped.
    if (ai::GetLevelServices().setInfectionZoneGeneration)
        ai::GetLevelServices().setInfectionZoneGeneration(allowed);
    return kNativeRan;
}

int n_MinimapAddMark(sArgStack& stack)
{
    NativeArguments in(stack);
    CVector position;
    float first = 0.0f, second = 0.0f;
    // A third argument is read only when present, and must then be a float; a fourth is counted
    // but its kind is never looked at.
    if (!in.CountIn(2, 4) || !in.TakeVector(position) || !in.TakeFloat(first) ||
        (in.Count() >= 3 && !in.TakeFloat(second)))
        return kNativeRefused;
    return kNativeRan;
}

int n_MinimapDelMark(sArgStack& stack)
{
    NativeArguments in(stack);
    float mark = 0.0f;
    // The optional second argument may be of any kind, as it is not taken.
    if (!in.CountIn(1, 2) || !in.TakeFloat(mark))
        return kNativeRefused;
    return kNativeRan;
}

int n_SetBelongColor(sArgStack& stack)
{
    NativeArguments in(stack);
    float belong = 0.0f, color = 0.0f;
    if (!in.CountIs(2) || !in.TakeNumber(belong) || !in.TakeNumber(color))
        return kNativeRefused;
    return kNativeRan;
}

int n_NoEffect(sArgStack&)
{
    return kNativeRan;
}
