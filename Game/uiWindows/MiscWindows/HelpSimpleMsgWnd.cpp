/*
 * Fills a help window with the text and title of a text id; SetMessage works only after a
 * successful Init, and Done empties both again.
 */
#include "Game/uiWindows/MiscWindows/HelpSimpleMsgWnd.h"

#include "Game/UiManager/IUiManager.h"
#include "Game/UiManager/WndControls.h"
#include "Game/UiMisc/HelpManager.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "Game/uiWindows/WindowSkeleton.h"

tkx::Class HelpSimpleMsgWnd::s_class = {"HelpSimpleMsgWnd", sizeof(HelpSimpleMsgWnd),
                                        tkx::CreateInstanceOf<HelpSimpleMsgWnd>, &HelpWnd::StaticClass};

Object* HelpSimpleMsgWnd::Clone() const
{
    return FreshInstance<HelpSimpleMsgWnd>();
}

bool HelpSimpleMsgWnd::Init()
{
    // When this fails on the first call both pointers stay null, so FinishInit gets false.
    if (HelpWnd::Init()) {
        m_wndHelpText = BindControl<Wnd>(this, "wndHelpText");
        m_wndTitle = BindControl<Wnd>(this, "wndTitle");
    }
    return FinishInit(this, m_wndHelpText && m_wndTitle, "HelpSimpleMsgWnd");
}

bool HelpSimpleMsgWnd::Done(int)
{
    if (HasStateFlag(kStateValid)) {
        m_wndHelpText->SetCaption(CStr());
        m_wndTitle->SetCaption(CStr());
    }
    return true;
}

void HelpSimpleMsgWnd::SetMessage(bool offerDisable, const CStr& textId)
{
    if (!HasStateFlag(kStateValid))
        return;
    SetAllowDisableAutoHelp(offerDisable);
    IUiManager* ui = RunningUiManager();
    // Only the title needs the help manager: without one the text still shows, under an empty
    // title.
    const HelpManager* help = ui ? ui->GetHelpManager() : nullptr;
    m_wndHelpText->SetCaption(textId.IsEmpty() ? CStr() : GetUiText(textId));
    m_wndTitle->SetCaption(textId.IsEmpty() || !help ? CStr() : help->GetHelpTitle(textId));
}
