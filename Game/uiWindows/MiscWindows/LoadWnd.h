// The load window (IW_WND_LOAD), opened from the main menu: the browser of saved games (LSWnd.h)
// with a load button; the button, a double click on an entry or Enter loads the selected save.
// It reads the sort order from the profile when it starts and follows the profile as the save
// window does.
#pragma once
#include "Game/uiWindows/MiscWindows/LSWnd.h"

class LoadWnd : public LSWnd {
public:
    static constexpr int kLoadButton = 400100;

    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    bool Init() override;
    bool OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param) override;
    // The load button is enabled while an entry is selected.
    void OnSelectionChanged() override;
    void Activate() override;

private:
    void Load();

    ButtonWnd* m_btnLoad = nullptr;
};
