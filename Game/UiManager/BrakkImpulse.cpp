/*
 * Turns bound keys into game actions. The name tables translate between names and ids of impulses
 * and binding modes, and OnImpulse routes each dispatched impulse. The interface manager sees it
 * first; only when the manager does not claim it and the target is the root window does a handler
 * of BrakkImpulse or CTessark3d run. The handlers are searched in a fixed order: the quit
 * question, the debug key range, then the camera and cinematic rows.
 */
#include "Game/UiManager/BrakkImpulse.h"

#include "Engine/ApplicationEvent.h"
#include "Engine/impulses/ImpulseRecord.h"
#include "Engine/ui/WndStation.h"
#include "Game/Application/CTessark3d.h"
#include "Game/GameNames.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/uiWindows/MiscWindows/NameDialogMessages.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Profile.h"
#include "GameLogic/ProfileManager.h"

tkx::Class BrakkImpulse::s_class = {"BrakkImpulse", sizeof(BrakkImpulse), tkx::CreateInstanceOf<BrakkImpulse>,
                                    &tkx::GameImpulse::StaticClass};

namespace {

struct ImpulseHandler {
    int impulse;
    bool (BrakkImpulse::*handle)(const tkx::ImpulseRecord&);
};

// The application's handlers: the camera's, the debug keys and the cinematic's skip.
struct GameImpulseHandler {
    int impulse;
    int (CTessark3d::*handle)(const tkx::ImpulseRecord&);
};

constexpr GameImpulseHandler kGameHandlers[] = {
    {IM_GAME_MS_MOVE, &CTessark3d::OnMouseMoveImpulse},
    {IM_GAME_MS_MOVE_ON_UI, &CTessark3d::OnMouseMoveImpulse},
    {IM_GAME_DRAG_CAMERA, &CTessark3d::OnDragCameraImpulse},
    {IM_GAME_ZOOM_CAMERA, &CTessark3d::OnZoomCameraImpulse},
    {IM_CAR_SWITCHCAMERA, &CTessark3d::OnSwitchCameraImpulse},
    {IM_GAME_LOOK_BACK, &CTessark3d::OnLookBackImpulse},
    {IM_DEBUG_WIREFRAME, &CTessark3d::OnDebugImpulse},
    {IM_CINEMATIC_SKIP, &CTessark3d::OnCinematicSkipImpulse},
    {IM_CINEMATIC_SKIP_MSG, &CTessark3d::OnCinematicSkipMsgImpulse},
};

// The range test relies on IM_DEBUG_0 to IM_DEBUG_9 being consecutive ids: an id placed between
// them would count as a debug key too.
bool IsDebugKey(int impulse)
{
    return impulse >= IM_DEBUG_0 && impulse <= IM_DEBUG_9;
}

}  // namespace

int BrakkImpulse::ImpulseFromName(const CStr& name)
{
    return g_ImpulseNames.IdOf(name);
}

CStr BrakkImpulse::ImpulseName(int impulse)
{
    return g_ImpulseNames.NameOf(impulse);
}

int BrakkImpulse::ModeFromName(const CStr& name)
{
    return g_ControlModeNames.IdOf(name);
}

CStr BrakkImpulse::ModeName(int mode)
{
    return g_ControlModeNames.NameOf(mode);
}

int BrakkImpulse::OnImpulse(const tkx::ImpulseRecord& record, Wnd* target)
{
    static constexpr ImpulseHandler kHandlers[] = {
        {IM_EXIT_APP, &BrakkImpulse::AskToQuit},
    };
    const int impulse = record.m_impulse;
    if (impulse < 0 || impulse >= kImpulseCount)
        return 0;
    CTessark3d* game = GetGame();
    IUiManager* manager = game ? game->GetUiManager() : nullptr;
    if (manager && manager->OnImpulse(&record, target)) {
        // The game polls impulse states every frame, so a key taken by a modal window must not
        // stay pressed, or it would go on steering the vehicle behind that window.
        ResetImpulse(impulse);
        return 1;
    }
    if (!game || target != game->GetRootWindow())
        return 0;
    for (const ImpulseHandler& handler : kHandlers)
        if (handler.impulse == impulse)
            return (this->*handler.handle)(record) ? 1 : 0;
    if (IsDebugKey(impulse))
        return game->OnDebugImpulse(record);
    for (const GameImpulseHandler& handler : kGameHandlers)
        if (handler.impulse == impulse)
            return (game->*handler.handle)(record);
    // An impulse without a handler still returns 1 once it reaches the root window; the steering
    // impulses end here.
    return 1;
}

CStr BrakkImpulse::GetProfilePath()
{
    const ai::ProfileManager* profiles = ai::GetProfileManager();
    const ai::Profile* profile = profiles ? profiles->GetCurProfile() : nullptr;
    return profile ? profile->GetFolder() : CStr();
}

// Asked once a press: the release passes.
bool BrakkImpulse::AskToQuit(const tkx::ImpulseRecord& record)
{
    if (!record.m_on)
        return true;
    CTessark3d* game = GetGame();
    ai::GameLogic* logic = ai::g_GameLogic;
    // The earlier pause state is kept so that a no can put it back: a game already paused before
    // the question stays paused after it. A yes lifts the pause before the quit event is posted.
    const bool wasPaused = logic && logic->IsPaused();
    if (logic)
        logic->SetPaused(true);
    const WndStation* station = game->GetRootWindow();
    const CStr question = station ? station->GetStringValue(kQuitQuestionString) : CStr(kQuitQuestionString);
    if (game->ShowModalMessage(CStr(), question, kYesNoBox, false) == kYesAnswer) {
        if (logic)
            logic->SetPaused(false);
        game->PostEvent(tkx::AE_QUIT);
    } else if (logic) {
        logic->SetPaused(wasPaused);
    }
    return true;
}
