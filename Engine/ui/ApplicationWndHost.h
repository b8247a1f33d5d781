// The window station's view of the engine application (APP0): its event queue, nested loop,
// mouse, kernel frame clock, render device and the interface drawing it has installed.
#pragma once
#include "Engine/ui/IWndHost.h"

namespace tkx {
class tkxApplication;
}

class ApplicationWndHost final : public IWndHost {
public:
    explicit ApplicationWndHost(tkx::tkxApplication& application) : m_application(application) {}

    void PostEvent(int type, int i0, int i1, int i2, int i3, const CStr& text, const tkx::AIParam& param) override;
    int SendEvent(int type, int i0, int i1, int i2, int i3, const CStr& text, const tkx::AIParam& param) override;
    void RunNested() override;
    void RequestQuit() override;
    int GetMouseX() override;
    int GetMouseY() override;
    bool IsSystemCursor() override;
    void ScreenToUi(float& x, float& y) override;
    uint32_t GetFrameStart() override;
    int GetFrameLength() override;
    tkx::IDevice* GetDevice() override;
    // The application's key bindings, which see every routed input event.
    tkx::GameImpulse* GetImpulses() override;
    void DrawUiSpriteRect(float left, float top, float right, float bottom, uint32_t colour) override;

private:
    tkx::tkxApplication& m_application;
};
