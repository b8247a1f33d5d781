// The difficulty request (window 29): a small modal window with one combo box of the difficulty
// levels, shown when a new profile has been created. Every showing lists the levels and selects
// the current profile's (the first level when it has none of them); every hiding stores the
// level selected as the profile's PP_DIFFICULTY_LEVEL, however the modal run ended. Its buttons
// (ids 1, 2, 3) and Escape end the run as every modal window's do. Main thread only.
#pragma once
#include "Engine/ui/ModalWnd.h"

class ComboBoxWnd;

class RequestDifficultyWnd : public ModalWnd {
public:
    // A fresh window: nothing is taken from this one.
    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // Binds "cbDifficultyLevels" once.
    bool Init() override;
    // Lists the levels and selects the current one.
    bool OnAttach() override;
    // Stores the selection.
    bool OnHide() override;
    bool OnKey(int keyCode, int scanCode, bool down) override { return ModalWnd::OnKey(keyCode, scanCode, down); }

private:
    bool IsValid() const { return HasStateFlag(kStateValid); }
    void FillList();

    ComboBoxWnd* m_cbDifficultyLevels = nullptr;
};
