// The save window (IW_WND_SAVE), opened and closed during play by interface event 52 (the in-game
// menu's save item): the browser of saved games (LSWnd.h) whose list starts with the entry of a
// new save, a name field, a save and a delete button. The name field holds the selected entry's
// name, offered whole so that typing replaces it. Saving on the new-save entry makes a new
// numbered save; on another entry it overwrites that save after a question. A name is refused
// when it is empty or holds a forbidden character. Deleting asks first; the new-save entry can't
// be deleted. Only a yes overwrites or deletes.
#pragma once
#include "Game/uiWindows/MiscWindows/LSWnd.h"

class EditWnd;

class SaveWnd : public LSWnd {
public:
    static constexpr int kSaveButton = 400200, kDeleteButton = 400201, kNameEdit = 400202;

    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    bool Init() override;
    bool OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param) override;
    // 52 shows or hides the window; the others go to the browser.
    bool OnInterfaceEvent(const UiEventParam& param, int id) override;
    // The buttons and the name follow the selection.
    void OnSelectionChanged() override;
    // The new-save entry shows the running game's screenshot.
    bool ShowPreview(int index) override;
    void Activate() override;

private:
    void Save();
    void Delete();

    ButtonWnd* m_btnSave = nullptr;
    ButtonWnd* m_btnDelete = nullptr;
    EditWnd* m_editSaveName = nullptr;
};
