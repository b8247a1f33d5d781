/*
 * Connects the window station to the application: the deferred step refreshes the projection, and
 * losing the focus resets the key bindings before the station's own handling runs.
 */
#include "Engine/ui/ApplicationRootWnd.h"

#include "Engine/impulses/GameImpulse.h"
#include "Engine/tkxapp.h"

// The factory entry is null because the constructor needs an application.
tkx::Class ApplicationRootWnd::s_class = {"Application", sizeof(ApplicationRootWnd), nullptr,
                                          &WndStation::GetStationClass};

ApplicationRootWnd::ApplicationRootWnd(tkx::tkxApplication& application)
    : ApplicationHostHolder(application), WndStation(&m_applicationHost), m_application(application)
{
}

void ApplicationRootWnd::ProcessDeferred()
{
    m_application.UpdateProjection();
}

bool ApplicationRootWnd::OnKillFocus()
{
    // Held keys stay held: their releases still arrive.
    if (tkx::GameImpulse* impulses = m_applicationHost.GetImpulses())
        impulses->ResetAllImpulses(false);
    return WndStation::OnKillFocus();
}
