// What the impulse system needs of the application it runs in: the current input mode, which
// picks the binding table; the event queue, which tells the interface that bindings changed; and
// the root of the interface, the context of records that state queries make. The application
// hands itself over with GameImpulse::SetHost; without a host the mode is -1, nothing is posted
// and such records carry no context.
#pragma once

class Wnd;

namespace tkx {

class IImpulseHost {
public:
    // The application's current input mode (GetControlMode); -1 when it has none.
    virtual int GetControlMode() = 0;
    // Queues an application event whose first payload integer is i0 (PostEvent).
    virtual void PostEvent(int type, int i0) = 0;
    // The interface's root station; null while there is no interface.
    virtual Wnd* GetUiRoot() = 0;
    // Whether the root station runs a modal window (WndStation::HasModal).
    virtual bool HasModal() = 0;

protected:
    ~IImpulseHost() = default;
};

}  // namespace tkx
