// The application's key bindings: the object the game makes, its host and its release.
#include "Engine/ApplicationImpulseHost.h"
#include "Engine/impulses/GameImpulse.h"
#include "Engine/tkxapp.h"
#include "Engine/ui/WndStation.h"

namespace tkx {

// Connects a reference-counted key-binding object to the application: SetImpulses installs it with
// a host that forwards its requests, and DoneImpulses gives it up.
int ApplicationImpulseHost::GetControlMode()
{
    return m_application.GetControlMode();
}

void ApplicationImpulseHost::PostEvent(int type, int i0)
{
    m_application.PostEvent(type, i0);
}

Wnd* ApplicationImpulseHost::GetUiRoot()
{
    return m_application.GetRootWindow();
}

bool ApplicationImpulseHost::HasModal()
{
    const WndStation* root = m_application.GetRootWindow();
    return root && root->HasModal();
}

void tkxApplication::SetImpulses(GameImpulse* impulses)
{
    DoneImpulses();
    if (!impulses)
        return;
    // Made once and kept for later binding objects, which receive a plain pointer to it.
    if (!m_impulseHost)
        m_impulseHost = std::make_unique<ApplicationImpulseHost>(*this);
    // This reference belongs to the application and is paired with the Release in DoneImpulses.
    impulses->AddRef();
    impulses->SetHost(m_impulseHost.get());
    m_impulses = impulses;
}

void tkxApplication::DoneImpulses()
{
    if (!m_impulses)
        return;
    GameImpulse* impulses = m_impulses;
    // Cleared before Release, so code run by the release finds no binding object.
    m_impulses = nullptr;
    impulses->Release();
}

}  // namespace tkx
