/*
 * Adds two bound controls to HelpWnd's and leaves their dialog texts alone.
 */
#include "Game/uiWindows/MiscWindows/HelpInMainGameInterfaceWnd.h"

#include "Game/UiManager/WndControls.h"
#include "Game/uiWindows/WindowSkeleton.h"

tkx::Class HelpInMainGameInterfaceWnd::s_class = {"HelpInMainGameInterfaceWnd", sizeof(HelpInMainGameInterfaceWnd),
                                                  tkx::CreateInstanceOf<HelpInMainGameInterfaceWnd>,
                                                  &HelpWnd::StaticClass};

Object* HelpInMainGameInterfaceWnd::Clone() const
{
    return FreshInstance<HelpInMainGameInterfaceWnd>();
}

bool HelpInMainGameInterfaceWnd::Init()
{
    // HelpWnd::Init binds the check box that HelpWnd's OnAttach and OnDetach work with, so its
    // failure ends here, before FinishInit.
    if (!HelpWnd::Init())
        return false;
    m_wndHelpText = BindControl<Wnd>(this, "wndHelpText");
    m_wndTitle = BindControl<Wnd>(this, "wndTitle");
    return FinishInit(this, m_wndHelpText && m_wndTitle, "HelpInMainGameInterfaceWnd");
}
