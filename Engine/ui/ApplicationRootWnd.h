// The engine's root window: the window station the application embeds. It answers the station's
// host through the application (ApplicationWndHost), makes the once-a-frame preparation that
// the main loop times as "PrepareDataForRender" bring the render camera and the projection up
// to date (tkxApplication::UpdateProjection), and switches the key bindings off when it loses
// the focus. A game derives its own root window from it (tkxApplication::CreateRootWindow):
// the game's ProcessDeferred calls this one, then WndStation::ProcessDeferred, and its
// OnUnhandledEvent handles the game's messages.
#pragma once
#include "Engine/ui/ApplicationWndHost.h"
#include "Engine/ui/WndStation.h"

// Holds the host so that it is built before the station, which reads it while it is built.
struct ApplicationHostHolder {
    explicit ApplicationHostHolder(tkx::tkxApplication& application) : m_applicationHost(application) {}
    ApplicationWndHost m_applicationHost;
};

class ApplicationRootWnd : private ApplicationHostHolder, public WndStation {
public:
    explicit ApplicationRootWnd(tkx::tkxApplication& application);

    // The class record of the engine application, "Application" (parent WndStation).
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* GetApplicationClass() { return &s_class; }

    void ProcessDeferred() override;
    bool OnKillFocus() override;
    // The engine handles no message of its own here.
    int OnUnhandledEvent(const tkx::ApplicationEvent&) override { return 0; }

    ApplicationWndHost& GetApplicationHost() { return m_applicationHost; }

protected:
    tkx::tkxApplication& m_application;
};
