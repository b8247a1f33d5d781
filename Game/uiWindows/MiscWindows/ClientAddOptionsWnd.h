// The direct connection of the multiplayer setup (page 4, window 20): the player types a server's
// host name or dotted address and its port and joins it without the LAN search. The fields are
// reset ("" and "23456") at every showing and by btnDefault; btnClientAddBack returns to the
// client page. A port that is not a whole number from 1 to 65535 (decimal, 0x hexadecimal or 0
// octal) is refused with a log line, and the page stays, as it does when the connect fails.
#pragma once
#include "Core/stringtkx.h"
#include "Engine/ui/Wnd.h"

#include <cstdint>
#include <optional>

class ButtonWnd;
class EditWnd;

class ClientAddOptionsWnd : public Wnd {
public:
    static constexpr int kServerId = 10860, kPortId = 10861, kConnectId = 10862, kDefaultId = 10863,
                         kBackId = 10864;
    static constexpr uint16_t kDefaultPort = 23456;

    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    bool Init() override;
    // The fields' defaults.
    bool OnAttach() override;
    bool OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param) override;
    bool OnInterfaceEvent(const UiEventParam&, int) override { return HasStateFlag(kStateValid); }

    // The port of the text; none unless the whole text is a number from 1 to 65535.
    static std::optional<uint16_t> ParsePort(const CStr& text);

private:
    bool Valid() const { return HasStateFlag(kStateValid); }
    void SetDefaults();
    void Connect();

    EditWnd* m_editServer = nullptr;
    EditWnd* m_editPort = nullptr;
    ButtonWnd* m_btnMaplist = nullptr;
    ButtonWnd* m_btnDefault = nullptr;
    ButtonWnd* m_btnClientAddBack = nullptr;
};
