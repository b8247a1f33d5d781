// The key bindings' view of the engine application: its control mode picks the binding table,
// its event queue carries the "bindings changed" events, and its interface root is the context
// of the records that state queries make.
#pragma once
#include "Engine/impulses/IImpulseHost.h"

namespace tkx {

class tkxApplication;

class ApplicationImpulseHost final : public IImpulseHost {
public:
    explicit ApplicationImpulseHost(tkxApplication& application) : m_application(application) {}

    int GetControlMode() override;
    void PostEvent(int type, int i0) override;
    Wnd* GetUiRoot() override;
    bool HasModal() override;

private:
    tkxApplication& m_application;
};

}  // namespace tkx
