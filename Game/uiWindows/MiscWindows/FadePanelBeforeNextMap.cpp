/*
 * Darkens the screen with one filled rectangle whose opacity follows the kernel timer. The passage
 * event shows the window and notes the start time, each shown frame works out the opacity anew
 * from the time elapsed, and Draw fills the window with the resulting colour.
 */
#include "Game/uiWindows/MiscWindows/FadePanelBeforeNextMap.h"

#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/timer/Timer.h"
#include "Engine/ui/IWndGfx.h"
#include "Engine/ui/WndServices.h"
#include "Engine/ui/WndStation.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/UiManager/UiEvents.h"
#include "Game/uiWindows/WindowSkeleton.h"

#include <algorithm>
#include <cmath>

tkx::Class FadePanelBeforeNextMap::s_class = {"FadePanelBeforeNextMap", sizeof(FadePanelBeforeNextMap),
                                              tkx::CreateInstanceOf<FadePanelBeforeNextMap>, &Wnd::StaticClass};

namespace {

uint32_t FadeClock() { return tkx::g_Kernel->GetTimer()->GetCurrentTime(); }

}  // namespace

FadePanelBeforeNextMap::FadePanelBeforeNextMap() : m_fadeTime(CVAR(fadingTimeBeforeNextMap).GetF()) {}

Object* FadePanelBeforeNextMap::Clone() const { return FreshInstance<FadePanelBeforeNextMap>(); }

bool FadePanelBeforeNextMap::OnInterfaceEvent(const UiEventParam&, int event)
{
    if (event == UIE_MAP_PASSAGE_STARTED) {
        // Shown before the fade starts, since StartFade can raise the panel only when it has a
        // parent.
        if (IUiManager* ui = RunningUiManager())
            ui->ShowWindow(GetRegistryId(), true, false, false, false, nullptr);
        StartFade();
    } else if (event == UIE_FRAME_SHOWN) {
        // Computed from the start time and not added up, so skipped frames don't slow the fade.
        // With a fade time of 2, 1000 ms give 127.5, drawn as 128; values beyond 255 are cut in
        // GetFadeColour.
        m_fadeAlpha = float(FadeClock() - m_fadeStart) * 0.001f / m_fadeTime * 255.0f;
    }
    return true;
}

void FadePanelBeforeNextMap::StartFade()
{
    m_fadeStart = FadeClock();
    m_fadeAlpha = 0;
    if (Wnd* parent = GetParentWnd())
        parent->BringChildToTop(this);
    if (WndStation* root = GetWndStation())
        root->ShowCursor(false);
}

// A fade time of 0 gives an infinite or undefined alpha: black at once.
uint32_t FadePanelBeforeNextMap::GetFadeColour() const
{
    // NaN is tested apart because std::clamp would let it through to the integer conversion.
    const float alpha = std::isnan(m_fadeAlpha) ? 255.0f : std::clamp(std::round(m_fadeAlpha), 1.0f, 255.0f);
    return uint32_t(alpha) << 24 | (m_fadeColor & 0xFFFFFFu);
}

bool FadePanelBeforeNextMap::Draw(const UiDrawContext& context)
{
    if (IWndGfx* gfx = StationGfx())
        gfx->FillRect(context, {0, 0, m_rect.width, m_rect.height}, GetFadeColour());
    return true;
}
