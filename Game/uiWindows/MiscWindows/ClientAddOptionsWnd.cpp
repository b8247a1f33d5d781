/*
 * Lets the player join a server by typed address. Init binds the controls by name and settles the
 * valid flag, without which SetDefaults and Connect do nothing. A click on connect reads both
 * fields, runs the port through ParsePort, hands the result to the game's network object and, on
 * success, swaps the setup windows for the main menu. A step that fails ends the attempt before
 * any window changes.
 */
#include "Game/uiWindows/MiscWindows/ClientAddOptionsWnd.h"
#include "Game/uiWindows/MiscWindows/PortNumber.h"

#include "Core/Log.h"
#include "Engine/net/NetAddress.h"
#include "Engine/ui/ButtonWnd.h"
#include "Engine/ui/EditWnd.h"
#include "Game/GameNames.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/UiManager/WndControls.h"
#include "Game/uiWindows/MiscWindows/MultiplayerOptionsWnd.h"
#include "Game/uiWindows/WindowSkeleton.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/GameManagers.h"

#include <cctype>
#include <cstdlib>

tkx::Class ClientAddOptionsWnd::s_class = {"ClientAddOptionsWnd", sizeof(ClientAddOptionsWnd),
                                           tkx::CreateInstanceOf<ClientAddOptionsWnd>, &Wnd::StaticClass};

namespace {


}  // namespace

Object* ClientAddOptionsWnd::Clone() const { return FreshInstance<ClientAddOptionsWnd>(); }

bool ClientAddOptionsWnd::Init()
{
    // A repeated Init binds nothing again and reports the outcome of the first one.
    if (HasStateFlag(kStateInitialised))
        return FinishInit(this, Valid(), "ClientAddOptionsWnd");
    m_btnDefault = BindControl<ButtonWnd>(this, "btnDefault");
    m_btnMaplist = BindControl<ButtonWnd>(this, "btnMaplist");
    m_btnClientAddBack = BindControl<ButtonWnd>(this, "btnClientAddBack");
    m_editServer = BindControl<EditWnd>(this, "editServer");
    m_editPort = BindControl<EditWnd>(this, "editPort");
    return FinishInit(this, m_btnDefault && m_btnMaplist && m_btnClientAddBack && m_editServer && m_editPort,
                      "ClientAddOptionsWnd");
}

bool ClientAddOptionsWnd::OnAttach()
{
    SetDefaults();
    return Wnd::OnAttach();
}

bool ClientAddOptionsWnd::OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param)
{
    if (GetStyle() & WS_FORWARD_EVENTS)
        ForwardEventToParent(sender, senderId, type, param);
    // A change in either field is claimed as handled though nothing is done with it; the texts are
    // read when Connect runs.
    if (type == WE_CHANGED)
        return senderId == kServerId || senderId == kPortId;
    if (type != WE_CLICK)
        return false;
    switch (senderId) {
    case kConnectId:
        Connect();
        return true;
    case kDefaultId:
        SetDefaults();
        return true;
    case kBackId:
        MultiplayerOptionsWnd::GoToPage(MultiplayerOptionsWnd::kClientPage);
        return true;
    default:
        return false;
    }
}

std::optional<uint16_t> ClientAddOptionsWnd::ParsePort(const CStr& text)
{
    const char* start = text.c_str();
    while (std::isspace(static_cast<unsigned char>(*start)))
        ++start;
    // strtoul would take a sign and wrap the value round.
    if (!std::isdigit(static_cast<unsigned char>(*start)))
        return std::nullopt;
    char* end = nullptr;
    // Base 0 lets the prefix choose the radix: "0x5BA0" gives 23456 and "010" gives 8, while "08"
    // stops at the 8 and is refused because end is not at the terminator. A trailing blank is
    // refused the same way, though leading ones were skipped. The range is checked before the
    // value is narrowed to 16 bits, so 65537 cannot turn into 1.
    const unsigned long value = std::strtoul(start, &end, 0);
    if (*end != '\0' || !IsPortNumber(static_cast<long long>(value)))
        return std::nullopt;
    return static_cast<uint16_t>(value);
}

void ClientAddOptionsWnd::SetDefaults()
{
    if (!Valid())
        return;
    m_editServer->SetCaption(CStr());
    m_editPort->SetCaption(CStr(int(kDefaultPort)));
}

void ClientAddOptionsWnd::Connect()
{
    if (!Valid())
        return;
    const CStr portText = m_editPort->GetShownText();
    const std::optional<uint16_t> port = ParsePort(portText);
    if (!port) {
        tkx::LogLine(tkx::LOG_INFO, "ClientAddOptionsWnd: the port \"" + portText +
                                        "\" is not a number from 1 to 65535; nothing is connected");
        return;
    }
    ai::INetwork* network = ai::g_GameLogic ? ai::g_GameLogic->GetNetwork() : nullptr;
    // The address carries just the port, with kNetHostAny as its host; the server text goes beside
    // it exactly as typed.
    if (!network || !network->ConnectToServer({tkx::kNetHostAny, *port}, m_editServer->GetShownText(), CStr()))
        return;
    if (IUiManager* ui = RunningUiManager()) {
        ui->ShowWindow(IW_WND_MULTIPLAYER_OPTIONS_CLIENT_ADD, false, false, false, false, nullptr);
        ui->ShowWindow(IW_WND_MULTIPLAYER_OPTIONS, false, false, false, false, nullptr);
        ui->ShowWindow(IW_MAIN_MENU, true, false, false, false, nullptr);
    }
}
