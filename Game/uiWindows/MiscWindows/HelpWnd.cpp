// The help windows' check box that switches automatic help off.
#include "Game/uiWindows/MiscWindows/HelpWnd.h"

#include "Engine/ui/CheckWnd.h"
#include "Game/Natives/NativeTargets.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/UiManager/WndControls.h"
#include "Game/UiMisc/HelpManager.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "Game/uiWindows/WindowSkeleton.h"

// Offers to switch automatic help off and carries the answer to the help manager when the window
// is detached. OnAttach decides whether the check box is shown, and OnDetach reads the box only if
// it is visible; SetAllowDisableAutoHelp may be called before the window is on screen or while it
// is.
tkx::Class HelpWnd::s_class = {"HelpWnd", sizeof(HelpWnd), tkx::CreateInstanceOf<HelpWnd>, &ModalWnd::StaticClass};

HelpWnd::HelpWnd() = default;

HelpWnd::~HelpWnd() = default;

Object* HelpWnd::Clone() const
{
    return FreshInstance<HelpWnd>();
}

bool HelpWnd::Init()
{
    if (!HasStateFlag(kStateInitialised)) {
        m_check = BindControl<CheckWnd>(this, "checkDisableAutoHelp");
        m_emboss = BindControl<Wnd>(this, "checkDisableAutoHelp_emboss");
        m_label = BindControl<Wnd>(this, "lblDisableAutoHelp");
        if (m_check && m_emboss && m_label)
            SetStateFlag(kStateValid, true);
    }
    return FinishInit(this, IsValid(), "HelpWnd");
}

void HelpWnd::SetAllowDisableAutoHelp(bool allow)
{
    m_allowDisable = allow;
    // Off the screen the flag is only kept; OnAttach applies it.
    if (IsUnderUiRoot(*this))
        UpdateAutoHelpControls();
}

void HelpWnd::UpdateAutoHelpControls()
{
    if (!IsValid())
        return;
    const HelpManager* help = RunningHelpManager();
    const bool offered = m_allowDisable && help && help->IsAutoHelpEnabled();
    for (Wnd* control : {static_cast<Wnd*>(m_check), m_emboss, m_label})
        control->Show(offered);
    // A tick left from an earlier showing would otherwise switch help off again on closing.
    if (offered)
        m_check->SetChecked(false);
}

void HelpWnd::ApplyDisableAutoHelp(bool disable)
{
    if (HelpManager* help = RunningHelpManager())
        help->EnableAutoHelp(!disable);
}

bool HelpWnd::OnAttach()
{
    UpdateAutoHelpControls();
    return ModalWnd::OnAttach();
}

bool HelpWnd::OnDetach()
{
    const bool result = ModalWnd::OnDetach();
    // A hidden box has asked nothing: taking its unticked state as an answer would switch on help
    // that is off.
    if (IsValid() && m_check->IsVisible())
        ApplyDisableAutoHelp(m_check->IsChecked());
    return result;
}
