// The profile chooser (window IW_WND_CHANGE_PROFILE): a modal dialog that lists the player
// profiles in the profile manager's order, shows the current one in its label ("CurProfile",
// then the name in white) and chooses (button, double click or Enter), deletes after a question
// or opens the new-profile dialog. Deleting the last profile opens that dialog at once, with no
// way to cancel it. The list and the label follow the profile events (100 the current profile,
// 101 the list of profiles) while the dialog is on screen, and are rebuilt at every showing.
#pragma once
#include "Engine/ui/ModalWnd.h"

class ButtonWnd;
class StringsListBoxWnd;

class ChangeProfileWnd : public ModalWnd {
public:
    // The controls' ids.
    static constexpr int kChooseButton = 300000, kDeleteButton = 300001, kNewButton = 300002,
                         kProfileList = 300003;

    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    bool Init() override;
    bool OnAttach() override;
    bool OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param) override;
    // Enter chooses while a name is selected.
    bool OnKey(int keyCode, int scanCode, bool down) override;
    bool OnInterfaceEvent(const UiEventParam& param, int id) override;

private:
    void FillList();
    void UpdateLabel();
    // The selected item's text; empty without a selection.
    CStr SelectedName() const;
    void UpdateButtons();
    void Choose();
    void Delete();
    void NewProfile();

    StringsListBoxWnd* m_wndProfileList = nullptr;
    ButtonWnd* m_btnChose = nullptr;
    ButtonWnd* m_btnDelete = nullptr;
    Wnd* m_lblCurProfileName = nullptr;
};
