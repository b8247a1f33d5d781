// The new-profile dialog (window IW_WND_NEW_PROFILE): a modal dialog that proposes a free name
// (ProfileManager::GetDefaultProfileName), checks the name the player types (not empty, no blank
// at its end, no forbidden character, not taken), creates the profile and makes it current. Its
// modal run ends with 1 only when a new profile is current; a refused name or a failed creation
// leaves it open after its message. A new profile is asked for its difficulty (window 29, when
// it exists) before the dialog closes. Without a current profile (a first start, the last profile
// deleted) its cancel button is disabled and Escape does nothing. The name never grows wider
// than its field.
#pragma once
#include "Engine/ui/ModalWnd.h"

class ButtonWnd;
class EditWnd;

class NewProfileWnd : public ModalWnd {
public:
    // The controls' ids.
    static constexpr int kCreateButton = 200000, kNameEdit = 200001;

    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    bool Init() override;
    bool OnAttach() override;
    bool OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param) override;
    // Enter creates; Escape cancels while the cancel button is enabled.
    bool OnKey(int keyCode, int scanCode, bool down) override;

private:
    void Create();
    void RequestDifficulty();
    // The message of the first rule the name breaks; empty when it breaks none.
    CStr CheckName(const CStr& name) const;
    void Close(int result);

    EditWnd* m_editName = nullptr;
    ButtonWnd* m_btnCancel = nullptr;
};
