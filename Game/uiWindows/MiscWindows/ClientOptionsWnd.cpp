/*
 * Searches for servers, lists those that answer and joins the selected one. Refresh empties the
 * list and sends a query; answers come in through OnInterfaceEvent, where MakeServerDescr turns
 * each description into a list line. A change of selection runs ShowSelectedServer, which fills
 * the details and decides whether the connect button works, and Connect later reads the same
 * selection. The list's current index is the state these steps share, so both check it against the
 * count before using it.
 */
#include "Game/uiWindows/MiscWindows/ClientOptionsWnd.h"

#include "Core/Kernel.h"
#include "Core/file/FileServer.h"
#include "Core/file/IFile.h"
#include "Core/scoped_ptr.h"
#include "Engine/ui/ButtonWnd.h"
#include "Engine/ui/ListBoxWndTemplate.h"
#include "Game/Application/CTessark3d.h"
#include "Game/GameNames.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/UiManager/UiEvents.h"
#include "Game/UiManager/WndControls.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "Game/UiMisc/LevelInfoManager.h"
#include "Game/uiWindows/MiscWindows/MultiplayerOptionsWnd.h"
#include "Game/uiWindows/WindowSkeleton.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/GameManagers.h"
#include "GameLogic/Net/ServerDescription.h"

// Pairs with the extern template declaration in the header: the template's members are
// instantiated once, here, and other users link to them.
template class ListBoxWnd<ServerDescr>;

tkx::Class ServerDescrListBoxWnd::s_class = {"ServerDescrListBoxWnd", sizeof(ServerDescrListBoxWnd),
                                             tkx::CreateInstanceOf<ServerDescrListBoxWnd>, &Wnd::StaticClass};
tkx::Class ClientOptionsWnd::s_class = {"ClientOptionsWnd", sizeof(ClientOptionsWnd),
                                        tkx::CreateInstanceOf<ClientOptionsWnd>, &Wnd::StaticClass};

namespace {

constexpr float kLineHeight = 32, kBackgroundWidth = 508, kBackgroundHeight = 30, kTextRow = 8;
constexpr const char* kLineBackground = "SelectServerLineBg";

// Null until the game logic exists, so callers test the result before use.
ai::INetwork* GameNetwork() { return ai::g_GameLogic ? ai::g_GameLogic->GetNetwork() : nullptr; }

// The map file opens here; a name that is no plain level name names no installed map.
bool IsMapInstalled(const CStr& mapName)
{
    if (!CTessark3d::IsPlainLevelName(mapName))
        return false;
    tkx::FileServer* files = tkx::g_Kernel ? tkx::g_Kernel->GetFileServer() : nullptr;
    if (!files)
        return false;
    scoped_ptr<tkx::IFile> file(files->CreateFile());
    const bool opened = file->Open(("data\\maps\\" + mapName + ".ssl").c_str(), tkx::FILE_READ) != 0;
    // Close runs whether or not Open succeeded, which is why the result is kept in a variable
    // first.
    file->Close();
    return opened;
}

// The level record's display name, else the name as sent.
CStr MapDisplayName(const CStr& mapName)
{
    IUiManager* ui = RunningUiManager();
    const LevelInfoManager* levels = ui ? ui->GetLevelInfoManager() : nullptr;
    const LevelInfo* level = levels ? levels->GetLevelInfo(mapName) : nullptr;
    // Just the name sent by the server is escaped; fullName comes from the local level records and
    // keeps its markup.
    return level ? level->fullName : tkx::EscapeUiText(mapName);
}

}  // namespace

CStr ListItemText(const ServerDescr& server) { return tkx::EscapeUiText(server.m_hostName); }

Object* ServerDescrListBoxWnd::Clone() const { return AssertNotCopied(); }

UiRect ServerDescrListBoxWnd::MeasureItem(int index) const
{
    IWndGfx* gfx = StationGfx();
    if (!gfx || index < 0 || index >= GetCount())
        return {};
    const CVector2 size = gfx->GetTextExtent(ListItemText(m_items[index].value), m_font, tkx::kWrapNone,
                                             listboxwnd::kItemMeasureWidth);
    // The width follows the measured text, but the height is fixed, so no text can change the
    // spacing of the lines.
    return {0, 0, size.x, kLineHeight};
}

void ServerDescrListBoxWnd::DrawItem(int index, const CVector2& position, const UiDrawContext& context)
{
    IWndGfx* gfx = StationGfx();
    if (!gfx || index < 0 || index >= GetCount())
        return;
    const ServerDescr& server = m_items[index].value;
    const CStr& colour = IsDisabled() ? m_textColorDisabledPrefix : m_textColorPrefix;
    IUiManager* ui = RunningUiManager();
    // The index -1 stands for no background: the line is not the selected one or there is no UI
    // manager. A negative result of GetIcon skips the drawing too.
    if (const int icon = ui && index == m_curSel ? ui->GetIcon(kLineBackground, 0) : -1; icon >= 0) {
        const UiRect client = GetClientRect();
        // The background starts at the client area's left edge, not at position.x, and 1 unit
        // below the line's top. Being 30 high in a line of 32, it leaves 1 unit free above and
        // below.
        gfx->DrawTexture(context, {client.x, client.y + position.y + 1, kBackgroundWidth, kBackgroundHeight},
                         0xffffffffu, icon);
    }
    const float x = position.x, y = position.y + kTextRow;
    const UiRect& client = context.clientRect;
    // The map name is drawn through a narrowed copy of the context, so a long one is cut at 234
    // units, 10 short of the vehicle column at 244. The visible rectangle is intersected with the
    // old one, so the column can never show outside what was already visible. The other columns
    // use the full context.
    UiDrawContext mapColumn = context;
    mapColumn.clientRect.width = kMapWidth;
    mapColumn.visibleClientRect =
        IntersectRects(context.visibleClientRect, {client.x + x, client.y, kMapWidth, client.height});
    const auto draw = [&](const UiDrawContext& where, float column, const CStr& text) {
        gfx->DrawString(where, {x + column, y}, colour + text, m_font, tkx::kWrapNone, tkx::kAlignLeft);
    };
    draw(mapColumn, 0, MapDisplayName(server.m_mapName));
    draw(context, kVehicleColumn, tkx::EscapeUiText(server.m_vehicleName));
    draw(context, kPlayersColumn, CStr(server.m_numPlayers) + "/" + CStr(server.m_maxPlayers));
    draw(context, kPingColumn, CStr(server.m_ping));
}

Object* ClientOptionsWnd::Clone() const { return FreshInstance<ClientOptionsWnd>(); }

bool ClientOptionsWnd::Init()
{
    if (HasStateFlag(kStateInitialised))
        return FinishInit(this, Valid(), "ClientOptionsWnd");
    m_btnRefreshList = BindControl<ButtonWnd>(this, "btnRefreshList");
    m_btnClientAdditional = BindControl<ButtonWnd>(this, "btnClientAdditional");
    m_btnClientConnect = BindControl<ButtonWnd>(this, "btnClientConnect");
    m_wndServersList = BindControl<ServerDescrListBoxWnd>(this, "wndServersList");
    m_frameGameDescr = BindControl<Wnd>(this, "frame_gameDescr");
    const bool bound =
        m_btnRefreshList && m_btnClientAdditional && m_btnClientConnect && m_wndServersList && m_frameGameDescr;
    if (!FinishInit(this, bound, "ClientOptionsWnd"))
        return false;
    // Nothing is selected yet; ShowSelectedServer enables the button once a line with an installed
    // map is chosen.
    m_btnClientConnect->Enable(false);
    return true;
}

bool ClientOptionsWnd::OnAttach()
{
    Refresh();
    return Wnd::OnAttach();
}

bool ClientOptionsWnd::OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param)
{
    if (GetStyle() & WS_FORWARD_EVENTS)
        ForwardEventToParent(sender, senderId, type, param);
    // The list's change is reported further (false).
    if (type == WE_CLICK && senderId == kRefreshId)
        Refresh();
    else if (type == WE_CLICK && senderId == kAdditionalId)
        MultiplayerOptionsWnd::GoToPage(MultiplayerOptionsWnd::kClientAddPage);
    else if (type == WE_CLICK && senderId == kConnectId)
        Connect();
    else if (type == WE_CHANGED && senderId == kServersListId)
        ShowSelectedServer();
    // Just the three button clicks count as handled. A selection change has been acted on above
    // but still returns false.
    return type == WE_CLICK && (senderId == kRefreshId || senderId == kAdditionalId || senderId == kConnectId);
}

bool ClientOptionsWnd::OnInterfaceEvent(const UiEventParam& param, int id)
{
    if (!Valid())
        return false;
    // The message's object may be absent or of another type; dynamic_cast gives null in both cases
    // and no line is added. A valid page returns true for every event, including those it ignores.
    const auto* answer = id == UIE_APP_66575 && param.message
                             ? dynamic_cast<const ai::ServerDescription*>(param.message->m_object.get())
                             : nullptr;
    if (answer)
        AddServer(*answer);
    return true;
}

ServerDescr ClientOptionsWnd::MakeServerDescr(const ai::ServerDescription& answer)
{
    ServerDescr server;
    server.m_hostName = answer.hostText;
    server.m_description = answer.description;
    server.m_ip = answer.address.host;
    server.m_port = answer.address.port;
    server.m_mapName = answer.mapName;
    server.m_vehicleName = answer.vehicle;
    server.m_numPlayers = answer.players;
    server.m_maxPlayers = answer.maxPlayers;
    // A team count of 1 means no team game; 2 gives 1 here, and so does a count of 0.
    server.m_isTeamGame = answer.teamCount != 1 ? 1 : 0;
    server.m_ping = answer.ping;
    // The map file is looked for once, when the answer arrives. The result stays with the line, so
    // a map installed afterwards counts only after a new Refresh.
    server.m_mapAvailable = IsMapInstalled(answer.mapName);
    return server;
}

CStr ClientOptionsWnd::DetailsText(const ServerDescr& server)
{
    static const CStr kAbbreviations[2] = {"GameType_DeathmatchAbbrev", "GameType_TeamAbbrev"};
    // m_isTeamGame is a plain int used as an array index, so a value other than 0 or 1 must not
    // reach the lookup; it gives an empty abbreviation instead.
    const CStr abbreviation =
        server.m_isTeamGame == 0 || server.m_isTeamGame == 1 ? GetUiText(kAbbreviations[server.m_isTeamGame]) : CStr();
    return GetUiText("ServerNameD") + tkx::EscapeUiText(server.m_hostName) + "|" + GetUiText("GameTypeD") +
           abbreviation + "|" + tkx::EscapeUiText(server.m_description) + "|";
}

void ClientOptionsWnd::Refresh()
{
    if (!Valid())
        return;
    // Emptied before the query goes out, so lines of an earlier search do not mix with the new
    // answers. Without a network object the list simply stays empty.
    m_wndServersList->ResetContent();
    ai::INetwork* network = GameNetwork();
    if (!network)
        return;
    // The locators must be open before the query is sent; ones already open from an earlier search
    // are reused.
    if (!network->AreLocatorsOpen())
        network->OpenLocators(true);
    network->SendServerQuery();
    // Matters when an answer is added while the query is still being sent; answers that arrive
    // later do not pass through here and select nothing by this step.
    if (m_wndServersList->GetCount() > 0)
        m_wndServersList->SetCurSel(0);
}

void ClientOptionsWnd::AddServer(const ai::ServerDescription& answer)
{
    m_wndServersList->Add(MakeServerDescr(answer));
}

void ClientOptionsWnd::ShowSelectedServer()
{
    if (!Valid())
        return;
    // Cleared first, so that a lost or invalid selection leaves no details of the previous server
    // behind.
    m_frameGameDescr->SetCaption(CStr());
    const int selected = m_wndServersList->GetCurSel();
    const bool chosen = selected >= 0 && selected < m_wndServersList->GetCount();
    if (chosen)
        m_frameGameDescr->SetCaption(DetailsText(m_wndServersList->GetItems()[selected].value));
    m_btnClientConnect->Enable(chosen && m_wndServersList->GetItems()[selected].value.m_mapAvailable);
}

void ClientOptionsWnd::Connect()
{
    const int selected = m_wndServersList ? m_wndServersList->GetCurSel() : -1;
    if (!Valid() || selected < 0 || selected >= m_wndServersList->GetCount())
        return;
    // A copy, not a reference: stopping and connecting below may change the list, and the address
    // and name must outlive that. The map is not checked again here; that rests on the button
    // state set by ShowSelectedServer.
    const ServerDescr server = m_wndServersList->GetItems()[selected].value;
    if (ai::INetwork* network = GameNetwork()) {
        // A running network game is ended before the new connection starts. g_GameLogic needs no
        // test of its own, since GameNetwork returns an object only when it is set.
        if (ai::g_GameLogic->IsNetworkGame())
            network->Stop();
        network->ConnectToServer({server.m_ip, server.m_port}, server.m_hostName, CStr());
    }
    if (IUiManager* ui = RunningUiManager()) {
        ui->ShowWindow(IW_WND_MULTIPLAYER_OPTIONS_CLIENT, false, false, false, false, nullptr);
        ui->ShowWindow(IW_WND_MULTIPLAYER_OPTIONS, false, false, false, false, nullptr);
        ui->ShowWindow(IW_MAIN_MENU, true, false, false, false, nullptr);
    }
}
