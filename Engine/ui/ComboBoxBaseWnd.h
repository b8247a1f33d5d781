// ComboBoxBaseWnd: what every drop-down control shares with the window station. A subclass posts
// application event 47 (UE_COMBO_OPENED) with its serial when its drop-down opens and 48
// (UE_COMBO_CLOSED) when it closes, posts 47 again when shown while open, and closes when
// detached. The station keeps at most one box open: it closes the open one when another opens
// or when a mouse button is pressed outside it (WndStation.h).
#pragma once
#include "Engine/ui/Wnd.h"

class ComboBoxBaseWnd : public Wnd {
public:
    tkx::Class* GetClass() const override { return &s_class; }
    // This class's descriptor, for every subclass.
    virtual tkx::Class* GetComboBaseClass() const { return &s_class; }
    virtual void Open() = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;

    // Registered without a create function: the class is abstract.
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
};
