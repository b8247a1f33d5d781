// The death menu (window 45), shown once the player has died: restart the level (1001), load a
// game (1002), exit to the main menu (1004) and quit (1005), the last two after a question
// (GameMenuActions.h). Escape does nothing here.
#pragma once
#include "Engine/ui/ModalWnd.h"

class DeathMenu : public ModalWnd {
public:
    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    // The modal window's keys, then "middleBg".
    bool ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    bool OnKey(int keyCode, int scanCode, bool down) override;
    bool OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param) override;
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
};
