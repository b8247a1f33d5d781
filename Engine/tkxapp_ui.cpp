// The application's interface: the embedded root window (the window station) and the interface
// server, their start-up and shutdown, the events the application hands on to the station, and
// the station's two once-a-frame calls on the main thread, and the engine's message box.
#include "Core/Profiler.h"
#include "Core/cvar/EngineConfig.h"
#include "Engine/tkxapp.h"
#include "Engine/ui/ApplicationRootWnd.h"
#include "Engine/ui/GfxServer.h"
#include "Engine/ui/GfxServerUi.h"
#include "Engine/ui/GfxServerWndSounds.h"
#include "Engine/ui/IWndGfx.h"
#include "Engine/ui/ShowDialogs.h"
#include "dxrender9/IDevice.h"

namespace tkx {

// Builds the interface from the bottom up: root window, server, then the drawing and sound objects
// that use the server. InitUi makes only what is absent, so it can run again after DoneUi, which
// takes down all but the root window. The root window belongs to the application until
// DestroyRootWindow, and the calls that pass events and frame updates to it do nothing without
// one.
WndStation* tkxApplication::CreateRootWindow()
{
    return new ApplicationRootWnd(*this);
}

bool tkxApplication::InitUi()
{
    if (!m_rootWnd)
        m_rootWnd = CreateRootWindow();
    // The mouse position is kept in pixels and the station works in interface units, so it is
    // converted first.
    float x = static_cast<float>(m_mouseX), y = static_cast<float>(m_mouseY);
    if (m_device)
        m_device->ScreenToVirtual(x, y);
    m_rootWnd->SetMousePos({x, y});

    const CStr& schemaPath = CVAR(ui_pathToSchema).GetS();
    m_rootWnd->Init(CVAR(ui_pathToResource).GetS(), schemaPath);
    if (!m_uiServer)
        m_uiServer = new GfxServer(m_device);
    m_uiServer->SetReady();
    m_uiServer->Create(schemaPath);
    // Holds on to the server and the root window, so both must exist by now.
    if (!m_uiDrawing)
        m_uiDrawing = new GfxServerUi(*m_uiServer, m_rootWnd);
    if (!m_uiSounds)
        m_uiSounds = new GfxServerWndSounds(m_uiServer);
    m_rootWnd->SetSounds(m_uiSounds);
    // One object fills both roles: drawing for the windows and drawing for the application's own
    // text and images.
    InstallUiServer(m_uiDrawing, m_uiDrawing);
    return true;
}

void tkxApplication::InstallUiServer(IWndGfx* windowDrawing, IUiDrawing* frameDrawing)
{
    if (m_rootWnd)
        m_rootWnd->SetGfx(windowDrawing);
    SetUiDrawing(frameDrawing);
}

void tkxApplication::DoneUi()
{
    if (m_rootWnd) {
        // Runs while drawing and sounds are still attached. The pointers are cleared next, because
        // the objects behind them are deleted below.
        m_rootWnd->Done();
        m_rootWnd->SetGfx(nullptr);
        m_rootWnd->SetSounds(nullptr);
    }
    // What drew through the server goes with it.
    m_ui = nullptr;
    delete m_uiDrawing;
    m_uiDrawing = nullptr;
    delete m_uiSounds;
    m_uiSounds = nullptr;
    if (m_uiServer) {
        // Comes after the drawing and sound objects are gone, since both were made on this server.
        m_uiServer->Destroy();
        delete m_uiServer;
        m_uiServer = nullptr;
    }
}

int tkxApplication::ShowMsgBox(const CStr& title, const CStr& text, int flags, bool pauseGame)
{
    return ShowMsgBoxDlg(title, text, flags, pauseGame);
}

int tkxApplication::ShowModalMessage(const CStr& caption, const CStr& text, int flags, bool pauseGame)
{
    return ShowMsgBoxDlg(caption, text, flags, pauseGame);
}

void tkxApplication::DestroyRootWindow()
{
    // Call DoneUi first: the drawing object was given this window in InitUi.
    delete m_rootWnd;
    m_rootWnd = nullptr;
}

void tkxApplication::SetUiDestroyAtOnce()
{
    if (m_rootWnd)
        m_rootWnd->SetDestroyAtOnce(true);
}

void tkxApplication::PrepareDataForRender()
{
    const ProfilerScope scope(m_profiler.GetSection(m_prepareSection));
    // Frame calls this after waiting for the render thread and before the next request, so the
    // deferred work does not run alongside drawing.
    if (m_rootWnd)
        m_rootWnd->ProcessDeferred();
}

void tkxApplication::UpdateWindows()
{
    if (m_rootWnd)
        m_rootWnd->UpdateWindows();
}

int tkxApplication::OfferToRootWindow(const ApplicationEvent& event)
{
    return m_rootWnd ? m_rootWnd->OnEvent(event) : 0;
}

}  // namespace tkx
