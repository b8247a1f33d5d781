/*
 * Carries script requests about game flow to the application, the object container, the profile,
 * the player or the interface. Arguments are first translated by small helpers into impulses,
 * control modes or defaults, and the natives then call the owner directly or post an application
 * event. Where windows are involved, they are closed or shown before the event goes out. A missing
 * owner generally means a refusal, but a missing interface or quest manager does not.
 */
#include "Game/Natives/GameFlowNatives.h"

#include "Core/Log.h"
#include "Core/math/MathUtil.h"
#include "Core/script/sArgStack.h"
#include "Engine/impulses/ImpulseRecord.h"
#include "Engine/ui/WndStation.h"
#include "Game/Application/CTessark3d.h"
#include "Game/GameNames.h"
#include "Game/Natives/NativeArguments.h"
#include "Game/Natives/NativeTargets.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "Game/UiMisc/QuestInfoManager.h"
#include "GameLogic/GameObjectInterfaces.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Profile.h"
#include "GameLogic/ProfileManager.h"

#include <cstring>

namespace {

// Marks a passage for which no angle was given. A script that passes -1 itself ends up with the
// same value.
constexpr int kNoAngle = -1;

// The mode request of a ChangeMode argument; -1 for one that is refused.
int ModeImpulse(const sFuncArg& mode)
{
    switch (mode.m_type) {
    case ARGTYPE_INT:
    case ARGTYPE_FLOAT: {
        // Truncation comes before the comparison, so a number with a fraction selects the mode of
        // its whole part. Any number that matches neither mode gives -1.
        const int number = tkx::TruncateToInt(mode.GetFloat());
        return number == CTessark3d::kGameModeGame ? IM_MODE_GAME
               : number == CTessark3d::kGameModeCinematic ? IM_MODE_CINEMATIC
                                                          : -1;
    }
    case ARGTYPE_STRING:
        // The null test must come before strcmp, which cannot take a null pointer. The comparison
        // is exact, so "gs_game" is not accepted.
        if (mode.m_str && std::strcmp(mode.m_str, "GS_GAME") == 0)
            return IM_MODE_GAME;
        return mode.m_str && std::strcmp(mode.m_str, "GS_CINEMATIC") == 0 ? IM_MODE_CINEMATIC : -1;
    default:
        return -1;
    }
}

// An angle of the wrong type does not stop the passage; it falls back to kNoAngle. A number loses
// its fraction, so 90.7 becomes 90.
int PassageAngle(const sFuncArg& angle)
{
    return angle.m_type == ARGTYPE_INT || angle.m_type == ARGTYPE_FLOAT ? tkx::TruncateToInt(angle.GetFloat())
                                                                         : kNoAngle;
}

// Numbers are truncated before the test, so 0.5 means false and both 1 and -1 mean true. Other
// types mean false and are not refused.
bool PassageImmediate(const sFuncArg& immediate)
{
    switch (immediate.m_type) {
    case ARGTYPE_BOOL:
        return immediate.m_b;
    case ARGTYPE_INT:
    case ARGTYPE_FLOAT:
        return tkx::TruncateToInt(immediate.GetFloat()) != 0;
    default:
        return false;
    }
}

// The control mode a ConfigureInterface text asks for and the flag the interface is told; false
// for another text.
bool InterfaceConfiguration(const char* text, int& controlMode, int& dotControl)
{
    // Both outputs are written only on a match; for any other text, null included, they keep the
    // caller's values.
    if (text && std::strcmp(text, "dot") == 0) {
        controlMode = CS_DOT;
        dotControl = 1;
        return true;
    }
    if (text && std::strcmp(text, "vehicle") == 0) {
        controlMode = CS_VEHICLE;
        dotControl = 0;
        return true;
    }
    return false;
}

}  // namespace

int n_ChangeMode(sArgStack& stack)
{
    NativeArguments in(stack);
    CTessark3d* game = GetGame();
    if (!in.CountIs(1) || !game)
        return kNativeRefused;
    const int impulse = ModeImpulse(in.TakeAny());
    // The sign test relies on both mode impulses being non-negative, since -1 is the helper's mark
    // for a bad argument.
    if (impulse < 0)
        return kNativeRefused;
    game->ChangeMode(tkx::ImpulseRecord(impulse, true, -1, uint32_t(0), uint32_t(0)));
    return kNativeRan;
}

int n_PassToMap(sArgStack& stack)
{
    NativeArguments in(stack);
    const char* mapName = nullptr;
    const char* locationName = nullptr;
    if (!in.CountAtLeast(2) || !in.TakeString(mapName) || !in.TakeString(locationName) || !ai::theObjects)
        return kNativeRefused;
    // The optional arguments are taken by position, angle first. A call with just map and location
    // passes on -1 and false, and anything after the fourth argument is ignored. The immediate
    // flag cannot be given without some value in the angle's place.
    const int angle = in.Count() >= 3 ? PassageAngle(in.TakeAny()) : kNoAngle;
    const bool immediate = in.Count() >= 4 && PassageImmediate(in.TakeAny());
    ai::theObjects->PassToMap(CStr(mapName), CStr(locationName), angle, immediate);
    return kNativeRan;
}

int n_ShowDeathMenu(sArgStack& stack)
{
    CTessark3d* game = GetGame();
    if (!NativeArguments(stack).CountIs(0) || !game)
        return kNativeRefused;
    WndStation* root = game->GetRootWindow();
    // Open modal windows are ended before the event is posted, so that none of them is left
    // holding the input when the death menu is asked for. A game without a root window still gets
    // the event.
    if (root && root->HasModal())
        root->EndAllModals();
    game->PostEvent(CTessark3d::AE_DEATH_MENU);
    return kNativeRan;
}

int n_ConfigureInterface(sArgStack& stack)
{
    NativeArguments in(stack);
    const char* text = nullptr;
    CTessark3d* game = GetGame();
    // Outside play mode the call is refused, because SetGameMode below would otherwise pull the
    // game out of its present mode.
    if (!in.CountIs(1) || !in.TakeString(text) || !game || game->GetGameMode() != CTessark3d::kGameModeGame)
        return kNativeRefused;
    int controlMode = CS_VEHICLE, dotControl = 0;
    // An unknown text changes nothing and posts nothing, but counts as a call that ran.
    if (!InterfaceConfiguration(text, controlMode, dotControl))
        return kNativeRan;
    // For "dot" the event carries 1 and the control mode becomes CS_DOT; for "vehicle" it carries
    // 0 and the mode becomes CS_VEHICLE. The game mode stays as it was, so only the control mode
    // changes.
    game->PostEvent(CTessark3d::AE_CONFIGURE_INTERFACE, dotControl);
    game->SetGameMode(CTessark3d::kGameModeGame, controlMode);
    return kNativeRan;
}

int n_ShowCredits(sArgStack& stack)
{
    NativeArguments in(stack);
    CTessark3d* game = GetGame();
    if (!in.CountIn(0, 1)) {
        tkx::LogLine(tkx::LOG_ERROR, "ShowCredits: invalid number of args (none or one expected)");
        return kNativeRefused;
    }
    bool mainMenuOnClose = false;
    // The type is tested only when an argument is there; without one the flag keeps its default,
    // false.
    if (in.Count() == 1 && !in.TakeFlag(mainMenuOnClose)) {
        tkx::LogLine(tkx::LOG_ERROR, "ShowCredits: invalid type of param (bool expected)");
        return kNativeRefused;
    }
    // The game is tested last, so argument errors are logged even when there is no game.
    if (!game)
        return kNativeRefused;
    if (IUiManager* ui = game->GetUiManager())
        ui->ShowWindow(IW_CREDITS, true, true, true, true, nullptr);
    // The main menu event does not depend on the credits window, so it is posted even without an
    // interface manager.
    if (mainMenuOnClose)
        game->PostEvent(CTessark3d::AE_MAIN_MENU);
    return kNativeRan;
}

int n_UnlockMap(sArgStack& stack)
{
    NativeArguments in(stack);
    const char* level = nullptr;
    if (!in.CountIs(1)) {
        tkx::LogLine(tkx::LOG_ERROR, "UnlockMap: invalid number of args (one expected)");
        return kNativeRefused;
    }
    if (!in.TakeString(level)) {
        tkx::LogLine(tkx::LOG_ERROR, "UnlockMap: invalid type of param (string expected)");
        return kNativeRefused;
    }
    // The profile is looked up after the argument checks, and a missing one is refused without a
    // log line.
    ai::Profile* profile = ai::GetCurrentProfile();
    if (!profile)
        return kNativeRefused;
    profile->AddAvailableLevel(CStr(level));
    return kNativeRan;
}

// Ids arrive from scripts as numbers, which are truncated as the other id natives do.
int n_SetCompassDst(sArgStack& stack)
{
    NativeArguments in(stack);
    int id = 0;
    // A missing player, or one without the IPlayer interface, shows up as null here and leads to a
    // refusal below.
    ai::IPlayer* player = ai::AsPlayer(GetLocalPlayer());
    if (!in.CountIs(1) || !in.TakeInteger(id) || !player)
        return kNativeRefused;
    player->SetCompassDestination(id);
    return kNativeRan;
}

// The quest's navigation point on the level (the loaded level's by default) in the interface's
// quest descriptions.
int n_SetCoordinateForQuest(sArgStack& stack)
{
    NativeArguments in(stack);
    const char* questName = nullptr;
    CVector point;
    const char* levelName = nullptr;
    // The count is settled first, so the third argument is taken only when it exists. If it is
    // there but is no string, the whole call is refused and the loaded level is not used in its
    // place.
    if (!in.CountIn(2, 3) || !in.TakeString(questName) || !in.TakeVector(point) ||
        (in.Count() == 3 && !in.TakeString(levelName)))
        return kNativeRefused;
    // levelName stays null in a call with two arguments, and the loaded level's name is then used.
    // Without the quest manager the point is not stored; that is logged, and the call still counts
    // as run.
    if (QuestInfoManager* infos = GameQuestInfos())
        infos->SetCoordinateForQuest(questName, levelName ? CStr(levelName) : GetCurrentLevelName(), point);
    else
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: no quest exists with name '") + questName + "'");
    return kNativeRan;
}
