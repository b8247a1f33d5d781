/*
 * Draws a black rectangle over the whole screen whose alpha follows one of two clocks. While
 * following the cinematic, phase and times are read from the cinematic object at every call; a
 * fade of its own uses the stored start, period and direction with the kernel timer. Draw asks
 * GetOpacity each frame and also ends an own fade once it has cleared. StartFade and EndOwnFade
 * are a pair: the first captures the mouse and hides the cursor, the second undoes both.
 */
#include "Game/uiWindows/MiscWindows/CinemaFadePanel.h"

#include "Core/Kernel.h"
#include "Core/timer/Timer.h"
#include "Engine/Cinematic/Cinematic.h"
#include "Engine/WaitForRenderThread.h"
#include "Engine/tkxapp.h"
#include "Engine/ui/IWndGfx.h"
#include "Engine/ui/WndServices.h"
#include "Engine/ui/WndStation.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/uiWindows/WindowSkeleton.h"

#include <algorithm>

tkx::Class CinemaFadePanel::s_class = {"CinemaFadePanel", sizeof(CinemaFadePanel),
                                       tkx::CreateInstanceOf<CinemaFadePanel>, &Wnd::StaticClass};

namespace {

constexpr uint32_t kFadePanelStyle = WS_NOT_TARGET | WS_VISIBLE;

Cinematic* FadedCinematic() { return tkx::APP0 ? tkx::APP0->GetCinematic() : nullptr; }

uint32_t FadeRealTime() { return tkx::g_Kernel->GetTimer()->GetRealFrameStart(); }

void ShowFadePanel(bool show, bool force)
{
    if (IUiManager* ui = RunningUiManager())
        ui->ShowWindow(CinemaFadePanel::kWindowId, show, force, false, false, nullptr);
}

}  // namespace

CinemaFadePanel::CinemaFadePanel()
{
    if (Cinematic* cinematic = FadedCinematic())
        m_fadePeriod = cinematic->GetFadePeriodVariable().GetF();
    Create(CStr(), kFadePanelStyle, {0, 0, 1024, 768}, 0);
}

Object* CinemaFadePanel::Clone() const { return AssertedFreshInstance<CinemaFadePanel>(); }

float CinemaFadePanel::FadeOpacity(uint32_t elapsed, float periodSeconds, bool clearing)
{
    // With a period of 2 s, 500 ms give 500 / 2000 * 255 = 63.75 when darkening and 191.25 when
    // clearing. The lower clamp of 1 is the value Draw takes as cleared.
    const float x = periodSeconds > 0 ? float(elapsed) / (periodSeconds * 1000.0f) * 255.0f : 255.0f;
    return std::clamp(clearing ? 255.0f - x : x, 1.0f, 255.0f);
}

uint32_t CinemaFadePanel::StartTime() const
{
    const Cinematic* cinematic = m_followCinematic ? FadedCinematic() : nullptr;
    return cinematic ? uint32_t(cinematic->GetStateStart()) : m_startTime;
}

float CinemaFadePanel::GetOpacity() const
{
    if (m_followCinematic) {
        const Cinematic* cinematic = FadedCinematic();
        if (!cinematic)
            return 1.0f;
        const int phase = cinematic->GetState();
        const bool clearing = phase == Cinematic::CINE_START_FADE || phase == Cinematic::CINE_ENDING;
        // The unsigned subtraction stays right when the clock wraps past its 32-bit end.
        return FadeOpacity(uint32_t(cinematic->GetStateTime()) - uint32_t(cinematic->GetStateStart()), m_fadePeriod,
                           clearing);
    }
    return FadeOpacity(FadeRealTime() - m_startTime, m_fadePeriod, m_direction == 0);
}

// Black at the opacity; an own fade that has cleared ends instead of drawing. The first frame of a
// fade draws whatever its opacity.
bool CinemaFadePanel::Draw(const UiDrawContext& context)
{
    const float opacity = GetOpacity();
    // A darkening fade starts at elapsed 0, which gives opacity 1, the same as a cleared one.
    // Without this exception it would end on its first frame.
    const bool firstFrame = FadeRealTime() == StartTime();
    if (opacity <= 1.0f && !firstFrame && !m_followCinematic) {
        EndOwnFade();
        return true;
    }
    if (IWndGfx* gfx = StationGfx())
        gfx->FillRect(context, {0, 0, m_rect.width, m_rect.height}, uint32_t(opacity) << 24);
    return true;
}

void CinemaFadePanel::EndOwnFade()
{
    ShowFadePanel(false, false);
    if (WndStation* root = GetWndStation()) {
        root->ShowCursor(true);
        root->SetCapture(nullptr);
    }
}

void CinemaFadePanel::StartWithCinematic()
{
    ShowFadePanel(true, true);
    if (Wnd* parent = GetParentWnd())
        parent->BringChildToTop(this);
    m_followCinematic = true;
    if (Cinematic* cinematic = FadedCinematic()) {
        // Read again at each start, because the constructor's value may be outdated or, without a
        // cinematic then, just the default.
        m_fadePeriod = cinematic->GetFadePeriodVariable().GetF();
        m_startTime = uint32_t(cinematic->GetStateStart());
    }
}

void CinemaFadePanel::StartFade(int direction, float seconds)
{
    tkx::WaitForRenderThread();
    if (direction == 0 || direction == 1)
        m_direction = direction;
    ShowFadePanel(true, true);
    m_followCinematic = false;
    m_fadePeriod = seconds;
    // Must be the current frame's time: Draw recognises the first frame by comparing it with the
    // clock.
    m_startTime = FadeRealTime();
    if (WndStation* root = GetWndStation()) {
        root->SetCapture(root);
        root->ShowCursor(false);
    }
}
