// The music player (window 33): the music blocks the player has met, each with a check box,
// for the mode of the game being played (single player or network game: two choices, kept
// apart). Each showing lists the block music manager's available blocks, "custom" only while one
// of the player's own music folders holds a file. Closing it (Escape, or the close button 9001)
// makes the checked blocks the manual selection of the mode when they differ from the current
// one, which restarts the music and goes into the profile; the reset button (9000) gives the
// choice back to the level and shows it. Application event 65694 (interface event 69) opens and
// closes it, pausing a single-player game; its closing during play posts 65696.
#pragma once
#include "Engine/ui/ModalWnd.h"

class MusicBlockItemsList;

class MusicPlayerWnd : public ModalWnd {
public:
    static constexpr int kResetButton = 9000, kCloseButton = 9001;

    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // The list made from the pattern "wndBlocksList" (a StringsListBoxWnd), the header
    // "wndHeader".
    bool Init() override;
    // The header and the rows, then the base.
    bool OnAttach() override;
    // The base, then the choice applied; 65696 while a level is played.
    bool OnDetach() override;
    bool OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param) override;
    // 69 toggles the window; ignored while the window is not valid.
    bool OnInterfaceEvent(const UiEventParam& param, int id) override;

    void FillBlockList();
    // The checked rows, and the offered blocks whose row could not be made as they were, become
    // the mode's manual selection unless that is the current one.
    void ApplySelection();
    void ResetToAutomatic();
    void Toggle();
    void UpdateHeader();

    MusicBlockItemsList* GetBlocksList() const { return m_wndBlocksList; }

private:
    MusicBlockItemsList* m_wndBlocksList = nullptr;
    Wnd* m_wndHeader = nullptr;
    // The blocks the last FillBlockList offered, in list order.
    tkx::Vector<CStr> m_offeredBlocks;
};
