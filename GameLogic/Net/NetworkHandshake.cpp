// The handshake that admits a participant: both sides check the protocol, the server samples
// the client's clock, asks for the password when the game has one, sends the teams and the
// init-game packet; the client loads the server's level while its pre-update thread keeps the
// connection serviced, and joins. The end of a game on a client.
//
// The server trusts no counter a client echoes: it counts the samples it took itself, drops a
// reply of another attempt, and averages exactly net_numAttemptsToSyncTime of them. The map
// name comes from the server and becomes a path and a console command: only a plain name of a
// level under data/maps is loaded. A connection that has not finished its handshake in the
// admission time is closed, so that connections that never answer hold no place.
#include "GameLogic/Net/Network.h"

#include "Core/AIParam.h"
#include "Core/Assert.h"
#include "Core/Kernel.h"
#include "Core/console/IConsole.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/file/FileServer.h"
#include "Core/file/IFile.h"
#include "Engine/EngineConsole.h"
#include "Engine/Weather/WeatherManager.h"
#include "Engine/net/NetHost.h"
#include "Engine/tkxapp.h"
#include "Engine/world/World.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Net/NetObjectPackets.h"
#include "GameLogic/Net/NetReport.h"
#include "GameLogic/Net/NetTextFields.h"
#include "GameLogic/Net/NetVehiclePackets.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Profile.h"
#include "GameLogic/ProfileManager.h"
#include "GameLogic/RealTime.h"

#include <algorithm>
#include <memory>

namespace ai {

namespace {

constexpr int kHandshakeProfileNickname = 21;
constexpr int kHandshakeProfileLogo = 34;
constexpr int kPreUpdateLost = 1;
constexpr int kPreUpdateFinished = 2;
constexpr int kPreUpdateNone = -1;
// Milliseconds a connection has to finish its handshake (the hello, the clock samples and the
// password) before its place goes to someone else.
constexpr uint32_t kAdmissionTime = 30000;

// A connection whose hello could not be sent is still down.
bool IsAdmitting(int32_t state)
{
    return state == NS_DOWN || state == NS_SRV_HELLO_SENT || state == NS_SRV_SECURITY_INIT || state == NS_SRV_TIME_SYNC ||
           state == NS_SRV_REQUESTING_PASSWORD;
}

bool IsJoining(int32_t state)
{
    return state == NS_CLT_CONNECTED || state == NS_CLT_GOT_HELLO || state == NS_CLT_SENT_PASSWORD;
}

int SyncAttempts()
{
    return std::max(1, CVAR(net_numAttemptsToSyncTime).GetI());
}

platform::CodePageInfo HandshakeCodePage()
{
    return tkx::APP0 ? tkx::APP0->GetCodePageInfo() : platform::CodePageInfo{};
}

// A level name as a file name of its own: letters, digits, '_' and '-' only.
bool IsPlainMapName(const CStr& name)
{
    if (name.IsEmpty())
        return false;
    return std::all_of(name.c_str(), name.c_str() + name.Length(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

bool ServerMapExists(const CStr& name)
{
    if (!IsPlainMapName(name))
        return false;
    std::unique_ptr<tkx::IFile> file(tkx::g_Kernel->GetFileServer()->CreateFile());
    file->Open((CStr("data\\maps\\") + name + ".ssl").c_str(), tkx::FILE_READ);
    const bool open = file->IsOpen() != 0;
    if (open)
        file->Close();
    return open;
}

Obj* PlayerOf(int connection)
{
    if (!g_GameLogic || connection < 0 || connection >= static_cast<int>(g_GameLogic->GetPlayers().size()))
        return nullptr;
    return g_GameLogic->GetPlayers()[connection];
}

}  // namespace

void Network::OnClientHello(Network& network, std::span<const uint8_t> packet, int connection)
{
    const auto hello = tkx::NetPacketSessionInit::Read(packet);
    if (!hello)
        return;
    NetConnectionInfo& record = network.m_connections[connection];
    if (hello->protocol == tkx::kNetProtocolConstant) {
        record.timeSamples.clear();
        tkx::NetPacketTimeSync sync;
        sync.serverTime = RealTime();
        network.SendTo(connection, sync.Write());
        record.state = NS_SRV_TIME_SYNC;
        return;
    }
    record.state = NS_SRV_DISCONNECTED;
    NetReportError(hello->protocol < tkx::kNetProtocolConstant ? "client has older protocol version!"
                                                                : "client has newer protocol version!");
    network.RemoveClient(connection, tkx::CMD_QUIT);
}

void Network::OnServerHello(Network& network, std::span<const uint8_t> packet, int)
{
    const auto hello = tkx::NetPacketSessionInit::Read(packet);
    if (!hello)
        return;
    if (hello->protocol == tkx::kNetProtocolConstant) {
        network.SendTo(0, tkx::NetPacketSessionInit{tkx::CMD_CLT_HELLO}.Write());
        network.m_connections[0].state = NS_CLT_GOT_HELLO;
        return;
    }
    network.m_connections[0].state = NS_CLT_DISCONNECTED;
    NetReportError(hello->protocol < tkx::kNetProtocolConstant ? "server has older protocol version!"
                                                                : "server has newer protocol version!");
    network.Stop();
}

void Network::OnClientTimeSync(Network& network, std::span<const uint8_t> packet, int)
{
    auto sync = tkx::NetPacketTimeSync::Read(packet);
    if (!sync)
        return;
    sync->clientTime = RealTime();
    network.SendTo(0, sync->Write());
}

void Network::OnServerTimeSync(Network& network, std::span<const uint8_t> packet, int connection)
{
    auto sync = tkx::NetPacketTimeSync::Read(packet);
    if (!sync)
        return;
    NetConnectionInfo& record = network.m_connections[connection];
    // Only the reply to the attempt the server sent last counts.
    if (sync->exchange != record.timeSamples.size())
        return;
    const uint32_t received = RealTime();
    NetReportInfo(CStr("Received time sync from client, server time1 = ") + CStr(unsigned(sync->serverTime)) +
                  ", client time = " + CStr(unsigned(sync->clientTime)) + ", server time2 = " + CStr(unsigned(received)));
    const uint32_t middle = (sync->serverTime + received) >> 1;
    record.timeSamples.push_back(static_cast<int32_t>(middle - sync->clientTime));
    if (static_cast<int>(record.timeSamples.size()) < SyncAttempts()) {
        sync->exchange = static_cast<uint8_t>(record.timeSamples.size());
        sync->serverTime = RealTime();
        sync->clientTime = 0;
        network.SendTo(connection, sync->Write());
        return;
    }
    network.FinishTimeSync(connection);
}

void Network::FinishTimeSync(int connection)
{
    NetConnectionInfo& record = m_connections[connection];
    const int attempts = SyncAttempts();
    // The mean of the samples taken as their differences from the first: the clocks' offset is
    // modular, so samples either side of zero (or of the wrap) average to the offset between them.
    const auto first = static_cast<uint32_t>(record.timeSamples[0]);
    int64_t sum = 0;
    for (int i = 0; i < attempts; ++i)
        sum += static_cast<int32_t>(static_cast<uint32_t>(record.timeSamples[i]) - first);
    record.timeDifference = static_cast<int32_t>(first + static_cast<uint32_t>(sum / attempts));
    NetReportInfo(CStr("Time synchronized, time diff = ") + CStr(unsigned(static_cast<uint32_t>(record.timeDifference))));
    NetReportInfo("Time sync values:");
    for (size_t i = 0; i < record.timeSamples.size(); ++i)
        NetReportInfo(CStr(static_cast<int>(i)) + ": " + CStr(unsigned(static_cast<uint32_t>(record.timeSamples[i]))));
    if (!m_password.IsEmpty()) {
        SendTo(connection, tkx::NetPacketSimple{tkx::CMD_SRV_GIVE_PASSWORD}.Write());
        record.state = NS_SRV_REQUESTING_PASSWORD;
        return;
    }
    if (m_teamCount > 1) {
        tkx::NetPacketTeamsInfo teams;
        m_teamManager->FillTeamsInfo(teams);
        SendTo(connection, teams.Write(HandshakeCodePage()));
    }
    SendInitGame(connection);
    m_connections[connection].state = NS_SRV_INITIALIZING;
}

void Network::SendInitGame(int connection)
{
    tkx::NetPacketInitGame init;
    init.mapName = m_mapName;
    if (const Obj* player = PlayerOf(connection)) {
        init.playerObjectName = player->GetName();
        init.playerServerId = static_cast<uint32_t>(player->GetServerId());
        init.belong = static_cast<uint32_t>(player->GetBelong());
    }
    init.clockOffset = m_connections[connection].timeDifference;
    init.difficulty = static_cast<uint8_t>(m_difficulty);
    init.teamCount = m_teamCount;
    SendTo(connection, init.Write());
}

void Network::ExpireAdmissions()
{
    const uint32_t now = RealTime();
    for (int connection = static_cast<int>(m_connections.size()) - 1; connection > 0; --connection) {
        const NetConnectionInfo& record = m_connections[connection];
        if (!record.peer || !IsAdmitting(record.state) || now - record.connectedAt < kAdmissionTime)
            continue;
        CStr address;
        record.address.GetHostName(address);
        NetReportError(CStr("client ") + address + " did not finish joining in " + CStr(int(kAdmissionTime / 1000)) +
                       " s; its place is freed");
        RemoveClient(connection, tkx::CMD_QUIT);
    }
}

bool Network::ExpireJoin()
{
    if (m_connections.empty() || !IsJoining(m_connections[0].state) ||
        RealTime() - m_connections[0].connectedAt < kAdmissionTime)
        return false;
    EndGame(CStr("server (") + ServerName() + ") did not let us join in " + CStr(int(kAdmissionTime / 1000)) +
            " s; giving up...");
    return true;
}

void Network::OnPasswordRequest(Network& network, std::span<const uint8_t> packet, int)
{
    if (!tkx::NetPacketSimple::Read(packet))
        return;
    tkx::NetPacketText text;
    text.command = tkx::CMD_CLT_PASSWORD;
    text.name = "Password";
    text.text = network.m_password;
    network.SendTo(0, text.Write());
    network.m_connections[0].state = NS_CLT_SENT_PASSWORD;
}

void Network::OnClientPassword(Network& network, std::span<const uint8_t> packet, int connection)
{
    const auto text = tkx::NetPacketText::Read(packet);
    if (!text)
        return;
    if (text->text == network.m_password) {
        network.SendInitGame(connection);
        network.m_connections[connection].state = NS_SRV_INITIALIZING;
        return;
    }
    // The refused client learns why before its connection and its place go.
    network.SendTo(connection, tkx::NetPacketSimple{tkx::CMD_WRONG_PASSWORD}.Write());
    if (network.m_host)
        network.m_host->Flush();
    network.m_connections[connection].state = NS_SRV_DISCONNECTED;
    network.RemoveClient(connection, tkx::CMD_WRONG_PASSWORD);
}

void Network::OnWrongPassword(Network& network, std::span<const uint8_t>, int)
{
    network.m_connections[0].state = NS_CLT_DISCONNECTED;
}

void Network::OnInitGame(Network& network, std::span<const uint8_t> packet, int connection)
{
    const auto init = tkx::NetPacketInitGame::Read(packet);
    if (!init)
        return;
    if (!ServerMapExists(init->mapName)) {
        NetReportError(CStr("cannot find server map ") + tkx::PrintableText(init->mapName) + "!");
        network.Stop();
        return;
    }
    network.m_mapName = init->mapName;
    network.m_timeDiff = init->clockOffset;
    network.m_difficulty = init->difficulty;
    network.m_teamCount = init->teamCount;

    network.StartClientPreUpdateThread();
    if (tkx::IConsole* console = tkx::EngineConsole())
        console->ExecuteCommand(CStr("/map ") + init->mapName);
    if (World* world = g_GameLogic ? g_GameLogic->GetWorld() : nullptr)
        if (WeatherManager* weather = world->GetWeatherManager())
            weather->SetWeather(0);
    if (theObjects)
        theObjects->GetGameTime().SetTime(8, 0, 0, 0, 0);
    const int exit = network.StopClientPreUpdateThread();
    // A thread that did not end in time is read as stopped.
    tkx::Assert(exit != kPreUpdateNone, "the pre-update thread ended within 5000 ms");
    if (exit == kPreUpdateLost) {
        network.Stop();
        if (tkx::APP0)
            tkx::APP0->PostEvent(AE_NETWORK_GAME_ENDED);
        return;
    }
    if (exit == kPreUpdateFinished) {
        OnFinishGame(network, packet, connection);
        return;
    }
    network.EnterLoadedGame(*init);
}

void Network::EnterLoadedGame(const tkx::NetPacketInitGame& init)
{
    Obj* local = PlayerOf(0);
    if (!local || !theObjects)
        return;
    theObjects->SetObjName(local->GetId(), init.playerObjectName);
    const auto serverId = static_cast<ObjId>(init.playerServerId);
    if (local->GetServerId() == INVALID_ID && theObjects->GetServerObjects().CanAddAt(serverId))
        theObjects->AddServerObject(local, serverId);
    else if (local->GetServerId() != serverId)
        NetReportError(CStr("init-game packet names server id ") + CStr(serverId) + " for the local player");
    m_connections[0].state = NS_CLT_PLAYING;

    auto* player = dynamic_cast<Player*>(local);
    Profile* profile = GetCurrentProfile();
    tkx::AIParam value;
    if (player && profile && profile->GetParam(kHandshakeProfileNickname, value))
        player->SetNetName(value.AsString());
    local->SetBelong(static_cast<int>(init.belong));
    int logo = profile && profile->GetParam(kHandshakeProfileLogo, value) ? value.AsInt() : 0;
    if (logo < 0 || logo >= m_skinCount) {
        logo = 0;
        if (profile)
            profile->SetParam(kHandshakeProfileLogo, tkx::AIParam(logo));
    }
    local->SetLogo(logo);

    tkx::NetPacketJoinGame join;
    join.playerName = player ? player->GetNetName() : CStr();
    join.logo = static_cast<uint8_t>(logo);
    SendTo(0, join.Write(HandshakeCodePage()));
    // The player wears the profile's paint from here on; the server learns it now, before the
    // player has a vehicle to wear it on (an unset skin would paint the server's copy black).
    if (player) {
        player->ApplyProfileSkin();
        SendTo(0, MakeSkinPacket(*player, tkx::CMD_CLT_CHANGE_VEHICLE_SKIN).Write());
    }
    if (m_teamCount == 1)
        Play();
}

void Network::OnFinishGame(Network& network, std::span<const uint8_t>, int)
{
    network.m_bGameFinished = true;
    network.m_connections[0].state = NS_CLT_GAME_FINISHED;
    if (tkx::APP0)
        tkx::APP0->PostEvent(AE_NETWORK_GAME_FINISHED);
}

void Network::OnFinishGameWhileJoining(Network& network, std::span<const uint8_t>, int)
{
    network.Stop();
    if (tkx::APP0)
        tkx::APP0->PostEvent(AE_NETWORK_GAME_ENDED);
}

}  // namespace ai
