// Binding a game window's controls after its dialog was read: each control is a direct child
// found by its exact name and of the expected class; a window whose controls are all there is
// marked valid (Wnd::kStateValid). A failed binding logs the control's name; a window that is
// not valid logs its class once.
#pragma once
#include "Core/Log.h"
#include "Engine/ui/Wnd.h"

// The direct child of that name when it is a T; null, with an info line, otherwise.
template <class T> T* BindControl(Wnd* owner, const char* name)
{
    T* control = owner ? dynamic_cast<T*>(owner->FindChild(name)) : nullptr;
    if (!control)
        tkx::LogLine(tkx::LOG_INFO, CStr("Get control error: control ") + name + " is not found or incorrect type");
    return control;
}

// Sets the valid bit by valid; an invalid window logs "<className>: error - fail to init because
// of a bad resource". Returns valid.
inline bool FinishInit(Wnd* owner, bool valid, const char* className)
{
    if (owner)
        owner->SetStateFlag(Wnd::kStateValid, valid);
    if (!valid)
        tkx::LogLine(tkx::LOG_INFO, CStr(className) + ": error - fail to init because of a bad resource");
    return valid;
}
