// The escape menu (window 44) over the paused game: back to the game (1000), restart the level
// (1001), load a game (1002), the options (1003), exit to the main menu (1004) and quit (1005),
// the last two after a question (GameMenuActions.h). Escape itself does nothing here: the
// game-menu key, Escape by default, reaches the menu as interface event 15 and closes it.
#pragma once
#include "Engine/ui/ModalWnd.h"

class EscMenu : public ModalWnd {
public:
    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    // The modal window's keys, then "middleBg".
    bool ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    bool OnKey(int keyCode, int scanCode, bool down) override;
    bool OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param) override;
    // 15 closes the menu while it is on screen.
    bool OnInterfaceEvent(const UiEventParam& param, int id) override;
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
};
