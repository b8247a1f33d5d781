/*
 * Runs a selector page whose choices, texts and profile parameter come from the subclass. Init
 * binds the shared controls, lets the subclass bind its own and fills the list; each attach fills
 * it again and selects the entry matching the profile. That selection is made audibly, so it
 * passes through OnEvent to OnSelected, the same path as a choice by the player, which stores the
 * name and shows its picture and text. Item data ties each selector entry to its place in m_names.
 */
#include "Game/uiWindows/MiscWindows/DescriptionPageWnd.h"

#include "Engine/ui/ButtonWnd.h"
#include "Engine/ui/ComboBoxWnd.h"
#include "Engine/ui/TextBoxWnd.h"
#include "Game/UiManager/WndControls.h"
#include "Game/uiWindows/MiscWindows/LogoWnd.h"
#include "Game/uiWindows/MiscWindows/MultiplayerOptionsWnd.h"
#include "Game/uiWindows/MiscWindows/ServerOptionsProfile.h"
#include "Game/uiWindows/WindowSkeleton.h"
#include "GameLogic/Profile.h"

namespace {

// A scroll bar the description does not need is hidden.
constexpr int kHideUnneededBar = 2;

}  // namespace

bool DescriptionPageWnd::Init()
{
    if (HasStateFlag(kStateInitialised))
        return FinishInit(this, Valid(), ClassName());
    m_cbSelector = BindControl<ComboBoxWnd>(this, "cbSelector");
    m_btnBack = BindControl<ButtonWnd>(this, "btnBack");
    m_framePicture = BindControl<LogoWnd>(this, "frame_imagePicture");
    m_frameDescription = BindControl<TextBoxWnd>(this, "frame_descriptionText");
    if (m_frameDescription)
        m_frameDescription->SetDrawFlags(m_frameDescription->GetDrawFlags() | kHideUnneededBar);
    const bool bound = m_cbSelector && m_btnBack && m_framePicture && m_frameDescription;
    if (!FinishInit(this, bound, ClassName()))
        return false;
    // InitExtra runs before the list is filled, so AddChoices can count on the subclass's own
    // controls having been looked up.
    InitExtra();
    FillList();
    return true;
}

void DescriptionPageWnd::FillList()
{
    if (!Valid())
        return;
    // Emptying and refilling must not be heard as a choice, or OnSelected would store a name the
    // player never picked.
    const SilentChange quiet(*m_cbSelector);
    m_cbSelector->ResetContent();
    // Cleared together with the selector, as the items' data are indices into this list.
    m_names.clear();
    AddChoices(*m_cbSelector, m_names);
}

bool DescriptionPageWnd::OnAttach()
{
    SelectFromProfile();
    return Wnd::OnAttach();
}

void DescriptionPageWnd::SelectFromProfile()
{
    if (!Valid())
        return;
    FillList();
    const ai::Profile* profile = serveroptions::CurrentProfile();
    tkx::AIParam value;
    if (!profile || !profile->GetParam(ProfileParam(), value))
        return;
    {
        // Dropping to -1 first makes the selection below a change even if the same entry was
        // selected before. The block ends the silence in time for that selection to be heard.
        const SilentChange quiet(*m_cbSelector);
        m_cbSelector->SetCurSel(-1);
    }
    const CStr stored = value.ToString();
    // Heard by the page, which shows the choice and stores it again.
    for (int i = 0; i < m_cbSelector->GetCount(); ++i) {
        // The name is found through the item's data, not its position, so the selector's order
        // need not match that of m_names.
        const int name = m_cbSelector->GetItemData(i);
        if (name >= 0 && name < int(m_names.size()) && m_names[name] == stored) {
            m_cbSelector->SetCurSel(i);
            return;
        }
    }
    // Only the caption changes; the selection stays at -1, so StoreSelection leaves the unknown
    // value in the profile untouched.
    m_cbSelector->SetCaption(UnknownText() + stored);
}

void DescriptionPageWnd::StoreSelection()
{
    if (!Valid() || m_cbSelector->GetCurSel() < 0)
        return;
    const int name = m_cbSelector->GetItemData(m_cbSelector->GetCurSel());
    if (name >= 0 && name < int(m_names.size()))
        serveroptions::StoreText(ProfileParam(), m_names[name]);
}

void DescriptionPageWnd::OnSelected()
{
    if (!Valid() || m_cbSelector->GetCurSel() < 0)
        return;
    StoreSelection();
    const int name = m_cbSelector->GetItemData(m_cbSelector->GetCurSel());
    if (name >= 0 && name < int(m_names.size()))
        ShowChoice(m_names[name]);
}

bool DescriptionPageWnd::OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param)
{
    if (m_style & WS_FORWARD_EVENTS)
        ForwardEventToParent(sender, senderId, type, param);
    if (senderId == kSelectorId && type == WE_CHANGED) {
        OnSelected();
        return true;
    }
    if (senderId == kBackId && type == WE_CLICK) {
        MultiplayerOptionsWnd::GoToPage(MultiplayerOptionsWnd::kServerPage);
        return true;
    }
    return false;
}
