/*
 * Passes the station's requests on to the application, takes frame times from the kernel timer and
 * converts coordinates through the render device. Device, drawing interface and bindings are
 * looked up at each call and not kept here, so a replaced one is picked up at the next call. The
 * application is held by reference and must outlive this host.
 */
#include "Engine/ui/ApplicationWndHost.h"

#include "Core/Kernel.h"
#include "Core/timer/Timer.h"
#include "Engine/tkxapp.h"
#include "Engine/ui/IUiDrawing.h"
#include "dxrender9/IDevice.h"

void ApplicationWndHost::PostEvent(int type, int i0, int i1, int i2, int i3, const CStr& text, const tkx::AIParam& param)
{
    m_application.PostEvent(type, i0, i1, i2, i3, text, param);
}

int ApplicationWndHost::SendEvent(int type, int i0, int i1, int i2, int i3, const CStr& text, const tkx::AIParam& param)
{
    return m_application.SendEvent(type, i0, i1, i2, i3, text, param);
}

tkx::GameImpulse* ApplicationWndHost::GetImpulses() { return m_application.GetImpulses(); }

void ApplicationWndHost::RunNested() { m_application.RunNested(); }

void ApplicationWndHost::RequestQuit() { m_application.RequestQuit(); }

int ApplicationWndHost::GetMouseX() { return m_application.GetMouseX(); }

int ApplicationWndHost::GetMouseY() { return m_application.GetMouseY(); }

bool ApplicationWndHost::IsSystemCursor() { return m_application.IsSystemCursor(); }

// Without a device the coordinates stay as they were, in screen units.
void ApplicationWndHost::ScreenToUi(float& x, float& y)
{
    if (tkx::IDevice* device = m_application.GetDevice())
        device->ScreenToVirtual(x, y);
}

uint32_t ApplicationWndHost::GetFrameStart() { return tkx::g_Kernel->GetTimer()->GetRealFrameStart(); }

int ApplicationWndHost::GetFrameLength() { return tkx::g_Kernel->GetTimer()->GetRealFrameTime(); }

tkx::IDevice* ApplicationWndHost::GetDevice() { return m_application.GetDevice(); }

void ApplicationWndHost::DrawUiSpriteRect(float left, float top, float right, float bottom, uint32_t colour)
{
    tkx::IDevice* device = m_application.GetDevice();
    tkx::IUiDrawing* ui = m_application.GetUiDrawing();
    if (!device || !ui)
        return;
    // The corners are by-value copies, so they can be converted in place. Both go from interface
    // to screen units, the reverse of ScreenToUi, before the rectangle is drawn.
    device->VirtualToScreen(left, top);
    device->VirtualToScreen(right, bottom);
    ui->DrawSpriteRect(left, top, right, bottom, colour);
}
