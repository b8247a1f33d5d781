/*
 * Lists the player profiles, names the current one in a label, and lets the user choose, delete or
 * create one. Clicks, list changes and double clicks reach the action methods through one table in
 * OnEvent, and Enter takes the same path as choosing. Each action reads the selected name from the
 * list box itself, so no copy of the selection is stored. Showing the dialog rebuilds list and
 * label, and interface events refresh them while it is under the UI root. Init must have bound all
 * four controls first, since the handlers check the valid flag before using them.
 */
#include "Game/uiWindows/MiscWindows/ChangeProfileWnd.h"

#include "Engine/ui/ButtonWnd.h"
#include "Engine/ui/StringsListBoxWnd.h"
#include "Engine/ui/WndKeys.h"
#include "Game/GameNames.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/UiManager/UiEvents.h"
#include "Game/UiManager/WndControls.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "Game/uiWindows/MiscWindows/NameDialogMessages.h"
#include "Game/uiWindows/WindowSkeleton.h"
#include "GameLogic/Profile.h"
#include "GameLogic/ProfileManager.h"

tkx::Class ChangeProfileWnd::s_class = {"ChangeProfileWnd", sizeof(ChangeProfileWnd),
                                        tkx::CreateInstanceOf<ChangeProfileWnd>, &ModalWnd::StaticClass};

namespace {

constexpr const char* kCurProfileText = "CurProfile";
// The name in the label is opaque white.
constexpr int kNameColour = -1;

CStr CurProfileText() { return GetUiText(CStr(kCurProfileText)); }

}  // namespace

Object* ChangeProfileWnd::Clone() const { return FreshInstance<ChangeProfileWnd>(); }

bool ChangeProfileWnd::Init()
{
    m_wndProfileList = BindControl<StringsListBoxWnd>(this, "wndProfileList");
    m_btnChose = BindControl<ButtonWnd>(this, "btnChose");
    m_btnDelete = BindControl<ButtonWnd>(this, "btnDelete");
    m_lblCurProfileName = BindControl<Wnd>(this, "lblCurProfileName");
    return FinishInit(this, m_wndProfileList && m_btnChose && m_btnDelete && m_lblCurProfileName,
                      "ChangeProfileWnd");
}

bool ChangeProfileWnd::OnAttach()
{
    if (HasStateFlag(kStateValid)) {
        m_wndProfileList->ResetContent();
        m_lblCurProfileName->SetCaption(CurProfileText());
        FillList();
        UpdateLabel();
    }
    return ModalWnd::OnAttach();
}

void ChangeProfileWnd::FillList()
{
    // Emptied before the manager is looked up, so without a manager the list is empty rather than
    // stale.
    m_wndProfileList->ResetContent();
    const ai::ProfileManager* profiles = ai::GetProfileManager();
    if (!profiles)
        return;
    tkx::Vector<CStr> names;
    profiles->GetProfileNames(names);
    for (const CStr& name : names)
        m_wndProfileList->AddString(name);
    // The first profile in the manager's order is selected, not the current one.
    if (m_wndProfileList->GetCount() > 0)
        m_wndProfileList->SetCurSel(0);
}

void ChangeProfileWnd::UpdateLabel()
{
    // Without a current profile the caption is the bare text, with no colon. The colour code
    // stands after the colon, so it affects the name only.
    const ai::Profile* current = ai::GetCurrentProfile();
    m_lblCurProfileName->SetCaption(current ? CurProfileText() + ": " + MakeColourCode(kNameColour) + current->GetName()
                                            : CurProfileText());
}

CStr ChangeProfileWnd::SelectedName() const
{
    const int selected = m_wndProfileList->GetCurSel();
    // Both ends are checked: a negative index means no selection, and one past the end could not
    // be read. The empty result is what UpdateButtons and OnKey test for.
    return selected >= 0 && selected < m_wndProfileList->GetCount() ? m_wndProfileList->GetString(selected) : CStr();
}

void ChangeProfileWnd::UpdateButtons()
{
    const bool selected = !SelectedName().IsEmpty();
    m_btnChose->Enable(selected);
    m_btnDelete->Enable(selected);
}

bool ChangeProfileWnd::OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param)
{
    // The base class goes first, and an event it handles never reaches the table below.
    if (ModalWnd::OnEvent(sender, senderId, type, param))
        return true;
    if (!HasStateFlag(kStateValid))
        return false;
    struct Action {
        int sender, type;
        void (ChangeProfileWnd::*run)();
    };
    static constexpr Action kActions[] = {
        {kChooseButton, WE_CLICK, &ChangeProfileWnd::Choose},   {kDeleteButton, WE_CLICK, &ChangeProfileWnd::Delete},
        {kNewButton, WE_CLICK, &ChangeProfileWnd::NewProfile},  {kProfileList, WE_CHANGED, &ChangeProfileWnd::UpdateButtons},
        {kProfileList, WE_DBLCLICK, &ChangeProfileWnd::Choose},
    };
    // Sender and type must both match, so the list's change and double click lead to different
    // methods. An event outside the table returns false as not handled.
    for (const Action& action : kActions)
        if (action.sender == senderId && action.type == type) {
            (this->*action.run)();
            return true;
        }
    return false;
}

bool ChangeProfileWnd::OnKey(int keyCode, int scanCode, bool down)
{
    // Only the low byte of the key code is compared, so higher bits do not matter. Without a
    // selected name Enter goes on to the base class.
    if (down && HasStateFlag(kStateValid) && (keyCode & 0xff) == kKeyEnter && !SelectedName().IsEmpty()) {
        Choose();
        return true;
    }
    return ModalWnd::OnKey(keyCode, scanCode, down);
}

bool ChangeProfileWnd::OnInterfaceEvent(const UiEventParam&, int id)
{
    if (!HasStateFlag(kStateValid))
        return false;
    // Events that arrive while the dialog is off the screen change nothing here; OnAttach rebuilds
    // both parts at the next showing.
    if (IsUnderUiRoot(*this)) {
        if (id == UIE_PROFILE_CHANGED)
            UpdateLabel();
        else if (id == UIE_APP_66573)
            FillList();
    }
    return true;
}

void ChangeProfileWnd::Choose()
{
    ai::ProfileManager* profiles = ai::GetProfileManager();
    // A missing manager counts as a failure, like a refused name. The dialog closes either way,
    // after the message on failure.
    if (!profiles || !profiles->SetCurProfile(SelectedName()))
        ShowStringMsgBox("ProfileCreateError", kOneButtonBox);
    HideSelf(this);
}

void ChangeProfileWnd::Delete()
{
    // The question's run may refill the list: the name is the one selected when asked.
    const CStr name = SelectedName();
    if (ShowStringMsgBox("DeleteProfileWarning", kYesNoBox) != kYesAnswer)
        return;
    ai::ProfileManager* profiles = ai::GetProfileManager();
    if (!profiles || !profiles->DeleteProfile(name)) {
        ShowStringMsgBox("ProfileDeleteError", kOneButtonBox);
        return;
    }
    // The names are asked from the manager again instead of counted in the list box, which this
    // method does not refill.
    tkx::Vector<CStr> names;
    profiles->GetProfileNames(names);
    IUiManager* ui = RunningUiManager();
    if (names.empty() && ui)
        ui->ShowWindow(IW_WND_NEW_PROFILE, true, true, true, true, nullptr);
}

void ChangeProfileWnd::NewProfile()
{
    IUiManager* ui = RunningUiManager();
    if (!ui)
        return;
    // Preset to cancel, so the chooser stays open unless the new-profile dialog reports OK.
    int result = kAnswerCancel;
    ui->ShowWindow(IW_WND_NEW_PROFILE, true, true, true, true, &result);
    if (result == kAnswerOk)
        HideSelf(this);
}
