// The cinematic sequence around the cinematic camera's paths: the game switches into the
// cinematic mode, hides the interface, fades in through the fade panel (interface window 2),
// plays the paths, fades out, restores the interface and returns to play, raising the player
// events of each change; skips and the abort. The cinema panel (window 1) holds the playing phase
// while its messages are pending or shown, and is prepared and reset around the paths; the fade
// panel follows the phases. Either is used only when its window is of its class: otherwise the
// window is shown and hidden by its id.
#include "Core/AIParam.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/math/MathUtil.h"
#include "Core/ref_ptr.h"
#include "Engine/Cinematic/Cinematic.h"
#include "Engine/impulses/GameImpulse.h"
#include "Engine/impulses/ImpulseRecord.h"
#include "Engine/ui/WndStation.h"
#include "Game/Application/CTessark3d.h"
#include "Game/GameNames.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/uiWindows/MiscWindows/CinemaFadePanel.h"
#include "Game/uiWindows/MiscWindows/CinemaPanel.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/Obj.h"

#include <cmath>

namespace {

constexpr int kCinemaPanelWindow = 1;
constexpr int kFadePanelWindow = 2;
// The player events of the sequence: the paths were skipped, the sequence ended, it plays, it
// started; and the game event the local player gets with the cinematic's folder.
constexpr int kSkippedEvent = 59;
// EndCinematicPaths and StopCinematic both raise this event. A skip, or a queue dropped for want
// of a player, raises kSkippedEvent instead.
constexpr int kEndedEvent = 60;
constexpr int kPlayingEvent = 63;
constexpr int kStartedEvent = 64;
constexpr int kFolderEvent = 62;
// The modal windows were closed by the sequence.
bool g_modalsClosed = false;

void RaisePlayerEvent(int event)
{
    if (ai::g_GameLogic)
        ai::g_GameLogic->RaisePlayerEvent(event);
}

// The services are a table of callbacks: the player is null both when the callback is not set and
// when it reports none. EndCinematicPaths uses that to decide whether queued paths may go on.
ai::Obj* LocalPlayer()
{
    const ai::LiveWorldServices& services = ai::GetLiveWorldServices();
    return services.localPlayer ? services.localPlayer() : nullptr;
}

void ResetFogOfWar()
{
    tkx::CVar& fog = CVAR(FogOfWar);
    if (!fog.IsReadOnly())
        fog.SetFromString("1", false);
}

// The interface window of the id when it is a T; null otherwise.
template <class T> T* WindowOfClass(IUiManager* ui, int id)
{
    if (!ui)
        return nullptr;
    // The reference is held only inside this function. The returned pointer carries none, so use
    // it at once and do not store it.
    ref_ptr<Wnd> window;
    ui->GetWindow(window, id);
    return dynamic_cast<T*>(window.get());
}

// Every queued path started in turn: none of them plays.
void DrainQueue(Cinematic& cinematic)
{
    while (cinematic.StartIfQueued()) {
    }
}

}  // namespace

// Shown with force: the sequence has hidden the interface before it shows its panels.
void CTessark3d::ShowInterfaceWindow(int window, bool show)
{
    // The third argument repeats show: opening a window is forced, hiding it is not.
    if (m_uiManager)
        m_uiManager->ShowWindow(window, show, show, false, false, nullptr);
}

CinemaPanel* CTessark3d::GetCinemaPanel() const
{
    return WindowOfClass<CinemaPanel>(m_uiManager, kCinemaPanelWindow);
}

void CTessark3d::StartCinemaFade()
{
    if (auto* fade = WindowOfClass<CinemaFadePanel>(m_uiManager, kFadePanelWindow))
        fade->StartWithCinematic();
    else
        ShowInterfaceWindow(kFadePanelWindow, true);
}

void CTessark3d::ResetCinemaPanel()
{
    if (CinemaPanel* panel = GetCinemaPanel())
        panel->Reset();
    else
        ShowInterfaceWindow(kCinemaPanelWindow, false);
}

// A window that is not a CinemaPanel counts as not busy, so the playing phase then ends by the
// paths' time alone.
bool CTessark3d::IsCinemaPanelBusy() const
{
    const CinemaPanel* panel = GetCinemaPanel();
    return panel && (panel->HasPendingMessages() || panel->IsShowingMessage());
}

bool CTessark3d::IsMainMenuOpen() const
{
    return m_uiManager && m_uiManager->IsWindowOpen(IW_MAIN_MENU);
}

// The record's number tells the two returns apart: 1 when the sequence ran to its end, 0 when it
// was skipped.
void CTessark3d::ReturnFromCinematic(bool skipped)
{
    const tkx::ImpulseRecord request(IM_MODE_GAME, true, m_controlMode, int16_t(skipped ? 0 : 1), 0, 0, 0);
    ChangeMode(request);
}

// Prepares the first phase; the rest happens in CinematicStep, frame by frame. Without a cinematic
// nothing is touched, not even the game mode.
void CTessark3d::StartCinematic()
{
    if (!m_cinematic)
        return;
    if (ai::g_GameLogic)
        ai::g_GameLogic->BeginCinematic();
    if (m_impulses)
        m_impulses->ResetAllImpulses(false);
    if (m_rootWnd) {
        if (m_rootWnd->GetCapture() != m_rootWnd && !IsMainMenuOpen())
            m_rootWnd->SetCapture(m_rootWnd);
        m_rootWnd->ShowCursor(false);
    }
    SetGameMode(kGameModeCinematic, CS_CINEMATIC);
    // The clock is brought to zero by adding its own negative. The start must be zeroed with it,
    // because RunCinematicPhase measures a phase as time minus start.
    m_cinematic->AddStateTime(-m_cinematic->GetStateTime());
    m_cinematic->SetStateStart(0);
    m_cinematic->SetState(Cinematic::CINE_STARTING);
}

// Durations are kept in seconds and the state clock in milliseconds: 1.5 becomes 1500. The caller
// must have checked m_cinematic.
float CTessark3d::PhaseMilliseconds(int phase) const
{
    return m_cinematic->GetStateDuration(phase) * 1000.0f;
}

void CTessark3d::CinematicStep(float dt)
{
    if (!m_cinematic || m_cinematic->GetState() == Cinematic::CINE_IDLE)
        return;
    if (m_cinematic->IsStateActive())
        m_cinematic->Update(m_camera, dt);
    // The fraction of a millisecond is dropped each frame: a dt of 0.0167 adds 16, so a phase of
    // 1000 ms takes 63 such frames, about 1052 ms.
    m_cinematic->AddStateTime(tkx::TruncateToInt(double(dt) * 1000.0));
    // Several phases may end within one frame, such as those of zero duration. The loop leaves
    // when a phase has to wait or the state is idle.
    for (;;) {
        const int phase = m_cinematic->GetState();
        if (phase == Cinematic::CINE_IDLE)
            return;
        if (phase != Cinematic::CINE_PLAYING) {
            if (RunCinematicPhase())
                return;
            continue;
        }
        RaisePlayerEvent(kPlayingEvent);
        // The end fade starts while the path still moves, so that both finish together. With an
        // end fade of 2 seconds, 5 seconds left keep the phase playing and 1.5 let it advance. A
        // path that no longer plays counts as 0 left. Waiting at the stop or a busy cinema panel
        // holds the phase whatever the time.
        const float left = m_cinematic->IsPlaying() ? std::fmax(m_cinematic->GetTimeLeft(), 0.0f) : 0.0f;
        if (m_cinematic->GetWaitWhenStop() || m_cinematic->GetStateDuration(Cinematic::CINE_END_FADE) < left ||
            IsCinemaPanelBusy())
            return;
        AdvanceCinematicPhase();
    }
}

// Returns true when the phase needs more frames and false when the caller should look at the state
// again at once. The playing phase is handled by the caller.
bool CTessark3d::RunCinematicPhase()
{
    Cinematic& cinematic = *m_cinematic;
    const int phase = cinematic.GetState();
    const float duration = PhaseMilliseconds(phase);
    float elapsed = float(cinematic.GetStateTime() - cinematic.GetStateStart());
    // An end request makes both fades count as complete, so the sequence passes from the start
    // fade through the end fade in one step. The starting phase still runs its full time.
    if (cinematic.IsEndRequested() && (phase == Cinematic::CINE_START_FADE || phase == Cinematic::CINE_END_FADE))
        elapsed = duration;
    if (elapsed < duration) {
        g_modalsClosed = false;
        return true;
    }
    switch (phase) {
    case Cinematic::CINE_STARTING:
        BeginCinematicPhases();
        return false;
    case Cinematic::CINE_START_FADE:
        // On an end request the paths never play, and the end fade gets its own start time.
        // Otherwise the fade panel is hidden to uncover the picture.
        cinematic.SetState(cinematic.IsEndRequested() ? int(Cinematic::CINE_END_FADE) : int(Cinematic::CINE_PLAYING));
        if (cinematic.IsEndRequested())
            cinematic.SetStateStart(cinematic.GetStateTime());
        else
            ShowInterfaceWindow(kFadePanelWindow, false);
        return false;
    case Cinematic::CINE_END_FADE:
        EndCinematicPaths();
        return false;
    case Cinematic::CINE_ENDING:
        ShowInterfaceWindow(kFadePanelWindow, false);
        // A queued path takes over here with the interface still hidden. Only when none is left
        // are the cinematic's defaults loaded, the messages cleared and the cursor shown.
        if (cinematic.StartIfQueued())
            return false;
        cinematic.LoadDefaults();
        if (CinemaPanel* panel = GetCinemaPanel()) {
            panel->EndMessage();
            panel->ClearMessages();
        }
        if (m_rootWnd)
            m_rootWnd->ShowCursor(true);
        return false;
    default:
        // Returning true for a state without a case ends the caller's loop, which would otherwise
        // spin on it.
        return true;
    }
}

void CTessark3d::BeginCinematicPhases()
{
    Cinematic& cinematic = *m_cinematic;
    // Read before the interface is hidden below; EndCinematicPaths and StopCinematic restore the
    // interface from it.
    m_interfaceHiddenBeforeCinematic = m_uiManager && m_uiManager->IsInterfaceHiddenByUser();
    // An open main menu keeps its interface and its modal windows.
    if (!IsMainMenuOpen()) {
        if (m_uiManager)
            m_uiManager->ShowInterface(false, true);
        if (m_rootWnd)
            m_rootWnd->EndAllModals();
        g_modalsClosed = true;
    }
    if (CinemaPanel* panel = GetCinemaPanel())
        panel->EndMessage();
    if (!(cinematic.GetFlags() & CinematicItem::kNoCinemaPanel))
        ShowInterfaceWindow(kCinemaPanelWindow, true);
    cinematic.SetStateStart(cinematic.GetStateTime());
    cinematic.SetState(Cinematic::CINE_START_FADE);
    RaisePlayerEvent(kStartedEvent);
    if (ai::Obj* player = LocalPlayer())
        player->SendEvent(kFolderEvent, 0.0f, tkx::AIParam(cinematic.GetFolder()), tkx::AIParam());
    // The flag decides only whether the panel is faded: the start fade phase runs its duration
    // either way.
    if (cinematic.GetFlags() & CinematicItem::kFadeAtStart)
        StartCinemaFade();
}

void CTessark3d::EndCinematicPaths()
{
    Cinematic& cinematic = *m_cinematic;
    cinematic.Stop();
    ResetFogOfWar();
    if (ai::g_GameLogic)
        ai::g_GameLogic->EndCinematic();
    // A skip drops the remaining queue, and so does a queue without a local player to watch it.
    // With a player and paths still queued no event is raised, because the sequence goes on.
    if (cinematic.IsSkipRequested()) {
        RaisePlayerEvent(kSkippedEvent);
        DrainQueue(cinematic);
        cinematic.SetSkipRequested(false);
    } else if (!cinematic.HasQueuedItems()) {
        RaisePlayerEvent(kEndedEvent);
    } else if (!LocalPlayer()) {
        RaisePlayerEvent(kSkippedEvent);
        DrainQueue(cinematic);
    }
    // Set after the queue is drained, so that the ending state holds whatever the drained starts
    // did to the state.
    cinematic.SetStateStart(cinematic.GetStateTime());
    cinematic.SetState(Cinematic::CINE_ENDING);
    // More paths follow: only the current message ends, while the interface and the game mode stay
    // as they are for the next one.
    if (cinematic.HasQueuedItems()) {
        if (CinemaPanel* panel = GetCinemaPanel())
            panel->EndMessage();
        return;
    }
    ResetCinemaPanel();
    if (m_uiManager)
        m_uiManager->ShowInterface(!m_interfaceHiddenBeforeCinematic, true);
    ReturnFromCinematic(false);
}

void CTessark3d::AdvanceCinematicPhase()
{
    if (!m_cinematic)
        return;
    Cinematic& cinematic = *m_cinematic;
    const int now = cinematic.GetStateTime();
    switch (cinematic.GetState()) {
    case Cinematic::CINE_STARTING:
        // The starting phase is not cut short; the request takes effect once the fades are
        // reached.
        cinematic.SetEndRequested(true);
        break;
    case Cinematic::CINE_START_FADE:
        // Turns the fade round where it stands by moving the start back. With a start of 1000, a
        // duration of 2000 and now at 1500, the new start is 0: the end fade begins with 1500 ms
        // counted, and one of equal length has 500 ms left, as long as the fade in had run.
        cinematic.SetStateStart(now + (now - cinematic.GetStateStart()) -
                                tkx::TruncateToInt(PhaseMilliseconds(Cinematic::CINE_START_FADE)));
        cinematic.SetState(Cinematic::CINE_END_FADE);
        break;
    case Cinematic::CINE_PLAYING:
        cinematic.SetStateStart(now);
        cinematic.SetState(Cinematic::CINE_END_FADE);
        StartCinemaFade();
        break;
    default:
        break;
    }
}

// Undoes the sequence at once, without the end fade. It requests no mode change itself. When idle
// it returns early, so an old m_interfaceHiddenBeforeCinematic is not applied to the interface.
void CTessark3d::StopCinematic()
{
    if (!m_cinematic || m_cinematic->GetState() == Cinematic::CINE_IDLE)
        return;
    m_cinematic->Stop();
    ResetCinemaPanel();
    ShowInterfaceWindow(kFadePanelWindow, false);
    if (m_uiManager)
        m_uiManager->ShowInterface(!m_interfaceHiddenBeforeCinematic, true);
    if (m_rootWnd)
        m_rootWnd->ShowCursor(true);
    ResetFogOfWar();
    RaisePlayerEvent(kEndedEvent);
    m_cinematic->LoadDefaults();
}

int CTessark3d::OnCinematicSkipImpulse(const tkx::ImpulseRecord& record)
{
    if (record.m_on && m_cinematic && m_cinematic->IsSkippable()) {
        // EndCinematicPaths reads this flag to raise the skipped event and drop the queue, so it
        // is set before the mode change.
        m_cinematic->SetSkipRequested(true);
        ReturnFromCinematic(true);
    }
    return 1;
}

int CTessark3d::OnCinematicSkipMsgImpulse(const tkx::ImpulseRecord& record)
{
    // Acts on the key's release, while the skip of the whole sequence acts on its press.
    if (!record.m_on)
        if (CinemaPanel* panel = GetCinemaPanel())
            panel->RequestSkip();
    return 1;
}

// Requests the same return as the skip impulse but leaves the skip flag alone, so it does not by
// itself make EndCinematicPaths drop the queue.
void CTessark3d::SkipCinematic()
{
    if (m_cinematic && m_cinematic->IsSkippable())
        ReturnFromCinematic(true);
}
