// The client page of the multiplayer setup (page 1, window 17): the LAN games that answer a
// query, the details of the chosen one and the way into it. Every showing and every Refresh
// empties the list and broadcasts a query through the network object; each server's answer
// reaches the page as interface event 103 with the server's description and adds a line (map,
// vehicle, players of the maximum, ping). Connect joins the selected server when its map is
// installed here; the direct connection (page 4) opens from btnClientAdditional. The peer's texts
// are drawn escaped, so that no server can colour, break or hide the lines.
#pragma once
#include "Core/stringtkx.h"
#include "Engine/ui/ListBoxWnd.h"

#include <cstdint>

class ButtonWnd;
namespace ai {
struct ServerDescription;
}

// One server's answer.
struct ServerDescr {
    CStr m_hostName;
    CStr m_description;
    uint32_t m_ip = 0;
    uint16_t m_port = 0;
    CStr m_mapName;
    CStr m_vehicleName;
    int m_numPlayers = 0;
    int m_maxPlayers = 0;
    int m_isTeamGame = 0;
    int m_ping = 0;
    // "data\maps\" + the map name + ".ssl" opens here, and the name is a plain level name.
    bool m_mapAvailable = false;
};

// What the list template measures of an item: its host name.
CStr ListItemText(const ServerDescr& server);

extern template class ListBoxWnd<ServerDescr>;

// The server list: a line 32 units high per answer, its selection on the "SelectServerLineBg"
// icon.
class ServerDescrListBoxWnd : public ListBoxWnd<ServerDescr> {
public:
    // The column offsets of a line and the map column's clipping width.
    static constexpr float kVehicleColumn = 244, kPlayersColumn = 384, kPingColumn = 454, kMapWidth = 234;

    // The copy guard.
    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    UiRect MeasureItem(int index) const override;
    void DrawItem(int index, const CVector2& position, const UiDrawContext& context) override;
    int Add(const ServerDescr& server) { return Append(server); }
};

class ClientOptionsWnd : public Wnd {
public:
    static constexpr int kRefreshId = 10820, kAdditionalId = 10821, kConnectId = 10822, kServersListId = 10823;

    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    bool Init() override;
    // A new search.
    bool OnAttach() override;
    bool OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param) override;
    // Event 103 adds the server of its description.
    bool OnInterfaceEvent(const UiEventParam& param, int id) override;

    // The line of the server's answer.
    static ServerDescr MakeServerDescr(const ai::ServerDescription& answer);
    // The details caption of the selected server.
    static CStr DetailsText(const ServerDescr& server);

private:
    bool Valid() const { return HasStateFlag(kStateValid); }
    void Refresh();
    void AddServer(const ai::ServerDescription& answer);
    void ShowSelectedServer();
    void Connect();

    ServerDescrListBoxWnd* m_wndServersList = nullptr;
    ButtonWnd* m_btnRefreshList = nullptr;
    ButtonWnd* m_btnClientAdditional = nullptr;
    ButtonWnd* m_btnClientConnect = nullptr;
    Wnd* m_frameGameDescr = nullptr;
};
