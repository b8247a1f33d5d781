// Playing a window's show and hide animations: start, the per-frame step, stop and reset.
#include "Engine/ui/Wnd.h"

void Wnd::SetShowAnimation(const WndAnimation& record)
{
    m_showAnimation = record;
    m_showAnimation.direction = WA_SHOW;
}

void Wnd::SetHideAnimation(const WndAnimation& record)
{
    m_hideAnimation = record;
    m_hideAnimation.direction = WA_HIDE;
}

bool Wnd::IsAnimating() const { return IsAttached() && m_runningAnimation.IsActive(); }
