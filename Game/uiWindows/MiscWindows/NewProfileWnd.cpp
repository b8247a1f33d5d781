/*
 * Runs the dialog that creates a player profile. Attaching it fills in the proposed name and sets
 * the cancel button; typing trims the text to the field. The create button and Enter both lead to
 * Create, which passes the name through CheckName, has the profile manager make the profile and
 * select it, asks for the difficulty and closes. Both ways out go through Close, whose argument
 * becomes the result of the dialog.
 */
#include "Game/uiWindows/MiscWindows/NewProfileWnd.h"

#include "Engine/ui/ButtonWnd.h"
#include "Engine/ui/EditWnd.h"
#include "Engine/ui/WndKeys.h"
#include "Game/GameNames.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/UiManager/WndControls.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "Game/uiWindows/EditWidthLimit.h"
#include "Game/uiWindows/MiscWindows/NameDialogMessages.h"
#include "Game/uiWindows/WindowSkeleton.h"
#include "GameLogic/Profile.h"
#include "GameLogic/ProfileManager.h"

tkx::Class NewProfileWnd::s_class = {"NewProfileWnd", sizeof(NewProfileWnd), tkx::CreateInstanceOf<NewProfileWnd>,
                                     &ModalWnd::StaticClass};

Object* NewProfileWnd::Clone() const { return FreshInstance<NewProfileWnd>(); }

bool NewProfileWnd::Init()
{
    m_editName = BindControl<EditWnd>(this, "editName");
    m_btnCancel = BindControl<ButtonWnd>(this, "btnCancel");
    return FinishInit(this, m_editName && m_btnCancel, "NewProfileWnd");
}

bool NewProfileWnd::OnAttach()
{
    if (HasStateFlag(kStateValid)) {
        const ai::ProfileManager* profiles = ai::GetProfileManager();
        // Set anew at each showing, since a current profile may have appeared or gone in between.
        // OnKey reads this same state to decide about Escape.
        m_btnCancel->Enable(ai::GetCurrentProfile() != nullptr);
        m_editName->SetCaption(profiles ? profiles->GetDefaultProfileName() : CStr());
    }
    return ModalWnd::OnAttach();
}

bool NewProfileWnd::OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param)
{
    // Checked before anything else, because the edit and button pointers may be null when Init
    // failed.
    if (!HasStateFlag(kStateValid))
        return false;
    if (ModalWnd::OnEvent(sender, senderId, type, param))
        return true;
    if (senderId == kCreateButton) {
        if (type == WE_CLICK)
            Create();
        return true;
    }
    if (senderId == kNameEdit) {
        if (type == WE_CHANGED)
            LimitEditTextWidth(m_editName);
        return true;
    }
    return false;
}

bool NewProfileWnd::OnKey(int keyCode, int scanCode, bool down)
{
    // Only the low byte names the key here: 0x141 is compared as 0x41. The base still receives the
    // full code.
    const int key = keyCode & 0xff;
    if (!down || !HasStateFlag(kStateValid) || (key != kKeyEnter && key != kKeyEscape))
        return ModalWnd::OnKey(keyCode, scanCode, down);
    if (key == kKeyEnter)
        Create();
    else if (m_btnCancel->IsEnabled())
        Close(0);
    // Escape with the cancel button disabled also counts as handled, so the base class never gets
    // to act on it.
    return true;
}

CStr NewProfileWnd::CheckName(const CStr& name) const
{
    // Must come first: the next test reads the character at Length() - 1, which is -1 for an empty
    // name.
    if (name.IsEmpty())
        return GetUiText(CStr("EmptyProfileName"));
    if (name[name.Length() - 1] == ' ')
        return GetUiText(CStr("InvalidProfileName"));
    if (HasForbiddenNameChar(name))
        return ForbiddenNameCharsMessage();
    const ai::ProfileManager* profiles = ai::GetProfileManager();
    if (profiles && profiles->FindProfile(name))
        return GetUiText(CStr("ProfileExists"));
    return CStr();
}

void NewProfileWnd::Create()
{
    const CStr name = m_editName->GetShownText();
    if (const CStr refusal = CheckName(name); !refusal.IsEmpty()) {
        ShowTextMsgBox(refusal, kOneButtonBox);
        return;
    }
    ai::ProfileManager* profiles = ai::GetProfileManager();
    const ai::Profile* made = profiles ? profiles->CreateNewProfile(name) : nullptr;
    // A non-null made implies a non-null profiles, so the second half can use the pointer. The
    // profile is selected by the name it carries, not by the typed text.
    if (!made || !profiles->SetCurProfile(made->GetName()))
        ShowStringMsgBox("ProfileCreateError", kOneButtonBox);
    // Made current even when saving the profile left before failed: the player has a profile.
    if (made && ai::GetCurrentProfile() == made) {
        RequestDifficulty();
        Close(kAnswerOk);
    }
}

// The new profile's difficulty is asked over this dialog, which closes once it is answered.
void NewProfileWnd::RequestDifficulty()
{
    IUiManager* ui = RunningUiManager();
    ref_ptr<Wnd> request;
    // Fetched only to learn whether the window exists; it is shown by its id.
    if (ui)
        ui->GetWindow(request, IW_WND_REQUEST_DIFFICULTY_LEVEL);
    if (request)
        ui->ShowWindow(IW_WND_REQUEST_DIFFICULTY_LEVEL, true, true, true, true, nullptr);
}

void NewProfileWnd::Close(int result)
{
    // The result is passed by the address of this parameter, which is gone once Close returns.
    if (IUiManager* ui = RunningUiManager())
        ui->ShowWindow(GetRegistryId(), false, false, false, false, &result);
}
