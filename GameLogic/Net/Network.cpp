// The network object's life cycle: construction, starting a server, connecting to one,
// stopping and resetting.
#include "GameLogic/Net/Network.h"

#include "Core/AIParam.h"
#include "Core/Assert.h"
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/Profiler.h"
#include "Core/console/IConsole.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/file/FileServer.h"
#include "Core/file/IFile.h"
#include "Engine/EngineConsole.h"
#include "Engine/Weather/WeatherManager.h"
#include "Engine/net/NetFrequencyTables.h"
#include "Engine/net/NetHost.h"
#include "Engine/net/NetInitialize.h"
#include "Engine/net/NetPayload.h"
#include "Engine/net/NetPeer.h"
#include "Engine/net/NetSocket.h"
#include "Engine/scene/servers/AnimatedModelsServer.h"
#include "Engine/tkxapp.h"
#include "Engine/world/World.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/GameLogicEnums.h"
#include "GameLogic/Net/NetReport.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Profile.h"
#include "GameLogic/ProfileManager.h"
#include "GameLogic/RealTime.h"

#include <algorithm>
#include <memory>

namespace ai {

// Takes a network game from nothing to running and back, with the network mode as the gate:
// StartServer and ConnectToServer refuse unless no game is running. Both go through EnterMode,
// then start the network subsystem and create the host; a reported failure after that point is
// undone by AbandonStart. Stop says goodbye to the peers and ends in Reset, which returns the
// object to the state a new start expects. Connection record 0 is special: on a server it is the
// server's own, without a peer, and on a client it holds the link to the server.
tkx::Class Network::s_class = {"Network", sizeof(Network), tkx::CreateInstanceOf<Network>, &Object::StaticClass};

namespace {

constexpr uint32_t kProfilerHistory = 30;
// With passes of 100 milliseconds, ConnectToServer waits about one second at most.
constexpr int kConnectPasses = 10;
constexpr uint32_t kConnectPassMilliseconds = 100;
constexpr int kDeathMatchBelong = kFirstTeamBelong;
constexpr int kProfileNickname = 21;
constexpr int kProfilePlayerLogo = 34;
constexpr int kHighestTeamCount = NetTeamManager::kMaxTeams;
constexpr int kHighestPlayerCount = 8;

// Gives 0 when the application, its model server or the logo manager is missing.
int LogoCount()
{
    if (!tkx::APP0)
        return 0;
    auto* models = static_cast<AnimatedModelsServer*>(tkx::APP0->GetServer(tkx::tkxApplication::kAnimatedModelsServer));
    IMeshMaterialManager* logos = models ? models->GetMeshMaterialManager() : nullptr;
    return logos ? logos->GetCount() : 0;
}

// A map called town is looked for as data\maps\town.ssl. The result is taken before the file is
// closed.
bool MapExists(const CStr& mapName)
{
    std::unique_ptr<tkx::IFile> file(tkx::g_Kernel->GetFileServer()->CreateFile());
    file->Open((CStr("data\\maps\\") + mapName + ".ssl").c_str(), tkx::FILE_READ);
    const bool open = file->IsOpen() != 0;
    if (open)
        file->Close();
    return open;
}

void SetRenderWhenInactive(bool on)
{
    CVAR(r_renderWhenInactive).SetInt(on ? 1 : 0, true);
}

CStr StartLine(uint16_t port, const CStr& mapName, const CStr& vehicle, int difficulty, int teamCount,
               int maxPlayers, int numBots, int fragLimit, uint32_t timeLimit)
{
    CStr line;
    line.Format("Starting server game, serverPort = %u, mapName = %s, vehicle = %s, difficulty = %d, "
                "teamCount = %d, maxPlayers = %d, numBots = %d, fragLimit = %d, timeLimit = %u",
                unsigned(port), mapName.c_str(), vehicle.c_str(), difficulty, teamCount, maxPlayers, numBots,
                fragLimit, timeLimit);
    return line;
}

// Takes copies, since lowering the case changes the strings in place.
bool SameTextIgnoringCase(CStr a, CStr b)
{
    a.MakeLower();
    b.MakeLower();
    return a == b;
}

// A negative setting counts as 0; cast to size_t directly, it would ask for an enormous
// reservation.
NetConnectionInfo NewConnection()
{
    NetConnectionInfo record;
    record.timeSamples.reserve(static_cast<size_t>(std::max(0, CVAR(net_numAttemptsToSyncTime).GetI())));
    return record;
}

}  // namespace

Network::Network() : m_teamManager(std::make_unique<NetTeamManager>())
{
    tkx::Assert(m_teamManager != nullptr, "0 != p");
    m_skinCount = LogoCount();
    if (tkx::APP0) {
        tkx::Profiler& profiler = tkx::APP0->GetProfiler();
        m_profileUpdate = static_cast<int>(profiler.AddSection("Network update", kProfilerHistory));
        m_profileParsing = static_cast<int>(profiler.AddSection(" + packets parsing", kProfilerHistory));
    }
    // Gives each packet kind a handler from the start, so that the table has no empty entry before
    // EnterMode fills in the real ones.
    std::fill(std::begin(m_packetHandlers), std::end(m_packetHandlers), &Network::OnUnknownPacket);
}

Network::~Network()
{
    Shutdown();
}

// Stop already resets a running game, and the second Reset then finds nothing left to release. The
// bot queue is cleared here because neither Stop nor Reset touches it.
void Network::Shutdown()
{
    if (m_networkMode != NO_NETWORK_GAME)
        Stop();
    Reset();
    m_botQueue.Clear();
}

// Expects an empty connection list, as Reset leaves it, so that the record added here becomes
// number 0, which both kinds of start then fill in.
void Network::EnterMode(int mode)
{
    m_networkMode = mode;
    m_bGameFinished = false;
    m_log.Open(mode == SERVER_GAME ? "srv" : "clt");
    m_refusalLines = NetRefusalLines{};
    InitPacketHandlers();
    m_connections.push_back(NewConnection());
}

// Undoes a start that failed after EnterMode. netStarted tells whether NetInitialize succeeded, so
// that it is only then matched by NetDeinitialize. The host pointer is nulled because Reset would
// otherwise release it a second time.
void Network::AbandonStart(bool netStarted)
{
    if (m_host) {
        m_host->Release();
        m_host = nullptr;
    }
    if (netStarted)
        tkx::NetDeinitialize();
    SetRenderWhenInactive(false);
    Reset();
}

// The checks before EnterMode only report and return, leaving the object as it was. From EnterMode
// on, the failures handled here go through AbandonStart.
bool Network::StartServer(const CStr& gameDescription, uint16_t serverPort, const CStr& password,
                          const CStr& mapName, const CStr& vehicle, int difficulty, uint8_t teamCount,
                          uint8_t maxPlayers, uint8_t numBots, int fragLimit, uint32_t timeLimitMinutes)
{
    tkx::LogLine(tkx::LOG_INFO, StartLine(serverPort, mapName, vehicle, difficulty, teamCount, maxPlayers, numBots,
                                          fragLimit, timeLimitMinutes));
    if (m_networkMode != NO_NETWORK_GAME) {
        NetReportError("network game already running!");
        return false;
    }
    if (gameDescription.IsEmpty()) {
        NetReportError("game description cannot be empty!");
        return false;
    }
    if (mapName.IsEmpty()) {
        NetReportError("map name cannot be empty!");
        return false;
    }
    if (!MapExists(mapName)) {
        NetReportError(CStr("map ") + mapName + "doesn't exist!");
        return false;
    }
    // One place is kept for a player who is no bot: 8 players allow 7 bots. The subtraction is
    // done in int, so maxPlayers 0 gives -1 and even 0 bots are refused.
    if (numBots > maxPlayers - 1) {
        NetReportError("number of bots is greater than max number of players - 1");
        return false;
    }
    if (numBots != 0 && teamCount >= 2) {
        NetReportError("cannot create bots in team deathmatch");
        return false;
    }
    SetRenderWhenInactive(true);
    EnterMode(SERVER_GAME);
    if (!tkx::NetInitialize()) {
        NetReportError("couldn't initialize network subsystem!");
        AbandonStart(false);
        return false;
    }
    NetReportInfo("network subsystem initialized");
    const tkx::NetAddress address{tkx::kNetHostAny, serverPort};
    // The host gets room for the fixed maximum of 8 peers, whatever maxPlayers says; that value is
    // checked further down.
    m_host = tkx::NetHost::Create(&address, kHighestPlayerCount, 0, 0);
    if (!m_host) {
        NetReportError("server is not open (port possibly busy)");
        AbandonStart(true);
        return false;
    }
    // This reference is given back by AbandonStart or Reset.
    m_host->AddRef();
    NetReportInfo(CStr("server opened at port ") + CStr(unsigned(serverPort)));
    m_connections[0].state = NS_SRV_PLAYING;
    // Each side passes the table of its incoming direction first, so ConnectToServer gives the
    // same two tables in the opposite order. Changing one side alone would leave the two ends with
    // different codes.
    m_host->SetHuffmanTables(tkx::kNetClientToServerCounts, tkx::kNetServerToClientCounts);

    m_gameDescription = gameDescription;
    m_serverPort = serverPort;
    m_password = password;
    m_mapName = mapName;
    m_vehiclePrototype = vehicle;
    m_maxPlayers = maxPlayers;
    m_difficulty = difficulty;
    m_teamCount = teamCount;
    // Minutes become milliseconds: 15 gives 900000.
    m_timeLimit = timeLimitMinutes * 60000u;
    m_fragLimit = fragLimit;
    if (teamCount < 1 || teamCount > kHighestTeamCount) {
        NetReportError(CStr("Too many teams! Max ") + CStr(kHighestTeamCount) + " allowed.");
        AbandonStart(true);
        return false;
    }
    if (maxPlayers < 2 || maxPlayers > kHighestPlayerCount) {
        NetReportError(CStr("Too many players! Max ") + CStr(kHighestPlayerCount) + " allowed.");
        AbandonStart(true);
        return false;
    }
    // Teams already set up are kept. Otherwise they are made from the profile's teams, or from a
    // null pointer when there is no profile or its teams are of another type.
    if (teamCount != 1 && m_teamManager->GetTeamCount() == 0) {
        const Profile* profile = GetCurrentProfile();
        m_teamManager->SetTeams(teamCount, profile ? dynamic_cast<const NetTeamManager*>(profile->GetNetTeams()) : nullptr);
    }

    if (tkx::IConsole* console = tkx::EngineConsole()) {
        // The map comes before the weather, clock, local player, managers and spawn search, since
        // those steps work on the world and objects in place at that time.
        console->ExecuteCommand(CStr("/map ") + mapName);
        NetReportInfo(CStr("map ") + mapName + " loaded");
    }
    if (World* world = g_GameLogic ? g_GameLogic->GetWorld() : nullptr)
        if (WeatherManager* weather = world->GetWeatherManager())
            weather->SetWeather(0);
    if (theObjects)
        theObjects->GetGameTime().SetTime(8, 0, 0, 0, 0);
    SetUpLocalServerPlayer();
    CreateManagers();
    FindSpawnLocations();
    if (m_playerSpawnLocations.empty())
        tkx::LogLine(tkx::LOG_INFO, "net: Warning! No player spawn locations found!");
    // With a single team, play begins at once; with more, nothing here starts it.
    if (teamCount == 1)
        Play();

    // No bot is created here; the count is only left pending, with its timer at zero.
    m_pendingBots = numBots;
    m_botTimer = 0.0f;
    m_bStatsDirty = true;
    m_gameStartTime = RealTime();
    return CreateLocatorSockets(false);
}

// Registers the first player as a server object and gives it side, logo and name. Without a player
// it does nothing; without a profile, logo and name stay as they are.
void Network::SetUpLocalServerPlayer()
{
    if (!g_GameLogic || g_GameLogic->GetPlayers().empty() || !g_GameLogic->GetPlayers()[0])
        return;
    Obj* local = g_GameLogic->GetPlayers()[0];
    if (theObjects)
        theObjects->AddServerObject(local, -1);
    local->SetBelong(m_teamCount < 2 ? kDeathMatchBelong : kNoTeamBelong);
    Profile* profile = GetCurrentProfile();
    if (!profile)
        return;
    tkx::AIParam value;
    int logo = profile->GetParam(kProfilePlayerLogo, value) ? value.AsInt() : 0;
    // Logos are numbered from 0, so with 12 of them a saved 12 is too high. The reset to 0 is also
    // stored in the profile.
    if (logo >= m_skinCount) {
        logo = 0;
        profile->SetParam(kProfilePlayerLogo, tkx::AIParam(logo));
    }
    local->SetLogo(logo);
    if (auto* player = dynamic_cast<Player*>(local); player && profile->GetParam(kProfileNickname, value))
        player->SetNetName(value.AsString());
}

void Network::CreateManagers()
{
    // The two arrays are paired by position, so a manager added to one needs its name at the same
    // place in the other. An id whose manager cannot be made becomes INVALID_ID, so no id from an
    // earlier game survives.
    ObjId* const ids[] = {&m_spawnManagerId, &m_rotateManagerId, &m_teleportManagerId};
    const char* const names[] = {"spawnManager", "rotateManager", "teleportManager"};
    PrototypeManager* prototypes = GetPrototypeManager();
    for (int i = 0; i < 3; ++i) {
        const int prototype = prototypes ? prototypes->GetPrototypeId(CStr(names[i])) : -1;
        *ids[i] = theObjects && prototype >= 0 ? theObjects->CreateNewObject(prototype, names[i], INVALID_ID, -1)
                                               : INVALID_ID;
    }
    tkx::Assert(INVALID_ID != m_spawnManagerId && INVALID_ID != m_teleportManagerId && INVALID_ID != m_rotateManagerId,
                "INVALID_ID != m_spawnManagerId && INVALID_ID != m_teleportManagerId && INVALID_ID != "
                "m_rotateManagerId");
    // The managers that could be made are replicated whether or not the others were.
    for (const ObjId id : {m_spawnManagerId, m_rotateManagerId})
        if (Obj* manager = theObjects->GetEntityByObjId(id))
            theObjects->AddServerObject(manager, -1);
}

// Takes a ready address, or one with kNetHostAny as host, in which case hostText is resolved.
// hostText must be filled in either way, as it is also used in the reports.
bool Network::ConnectToServer(const tkx::NetAddress& address, const CStr& hostText, const CStr& password)
{
    if (m_networkMode != NO_NETWORK_GAME) {
        NetReportError("network game already running!");
        return false;
    }
    if (hostText.IsEmpty()) {
        NetReportError("Server address cannot be empty!");
        return false;
    }
    SetRenderWhenInactive(true);
    EnterMode(CLIENT_GAME);
    if (!tkx::NetInitialize()) {
        AbandonStart(false);
        return false;
    }
    NetReportInfo("network subsystem initialized");
    m_host = tkx::NetHost::Create(nullptr, 1, 0, 0);
    if (!m_host) {
        NetReportError("couldn't initialize client!");
        AbandonStart(true);
        return false;
    }
    m_host->AddRef();
    NetReportInfo("client initialized");
    m_host->SetHuffmanTables(tkx::kNetServerToClientCounts, tkx::kNetClientToServerCounts);
    NetReportInfo(CStr("connecting to ") + hostText + "...");

    tkx::NetAddress server = address;
    CStr name;
    if (server.host == tkx::kNetHostAny) {
        if (!server.SetHost(hostText.c_str())) {
            NetReportError(CStr("couldn't find host ") + hostText);
            AbandonStart(true);
            return false;
        }
        server.GetHostName(name);
        // The name found for the address is shown only if it is what the user typed, apart from
        // case; otherwise the numeric address is shown.
        if (!SameTextIgnoringCase(name, hostText))
            server.GetHostIP(name);
        NetReportInfo(CStr("host ") + name + " found...");
    } else {
        server.GetHostName(name);
        tkx::NetAddress named{tkx::kNetHostAny, server.port};
        // The found name is trusted for display only if it resolves back to the same host;
        // otherwise the numeric address takes its place. The connection itself uses server either
        // way.
        if (!named.SetHost(name.c_str()) || named.host != server.host)
            server.GetHostIP(name);
    }

    if (tkx::NetPeer* peer = m_host->Connect(server, 2)) {
        (void)peer;
        bool connected = false;
        for (int pass = 0; pass < kConnectPasses && !connected; ++pass) {
            if (m_host->Service(m_events, kConnectPassMilliseconds) <= 0)
                continue;
            tkx::Assert(m_events.size() == 1, "events.size() == 1");
            for (const tkx::NetEvent& event : m_events) {
                if (event.type == tkx::NET_EVENT_CONNECT) {
                    m_connections[0].peer = event.peer;
                    m_connections[0].address = event.peer->address;
                    m_connections[0].state = NS_CLT_CONNECTED;
                    m_connections[0].connectedAt = RealTime();
                    connected = true;
                } else if (event.type == tkx::NET_EVENT_RECEIVE && event.payload) {
                    // Data that comes in during the wait is dropped, so its payload has to be
                    // released here.
                    event.payload->Release();
                }
            }
        }
        // The list is a member, so the connect event would otherwise stay in it after this call.
        m_events.clear();
        if (!connected) {
            NetReportError(CStr("couldn't connect to ") + name);
            AbandonStart(true);
            return false;
        }
        NetReportInfo(CStr("connected to ") + name + ", setting up session...");
    }
    // Clears what an earlier game may have left, so that a client does not show its description or
    // map.
    m_gameDescription = CStr();
    m_mapName = CStr();
    m_serverPort = server.port;
    m_password = password;
    return true;
}

// Returns false when no game is running, though the spawn locations and manager ids have been
// cleared by then as well.
bool Network::Stop()
{
    // The host is the pre-update thread's until it ends.
    StopClientPreUpdateThread();
    SetRenderWhenInactive(false);
    m_playerSpawnLocations.clear();
    m_spawnManagerId = m_teleportManagerId = m_rotateManagerId = INVALID_ID;
    if (m_networkMode == SERVER_GAME) {
        NetReportInfo("server is closing...");
        // Starts at 1 because record 0 is the server's own and has no peer to notify.
        for (size_t i = 1; i < m_connections.size(); ++i)
            if (m_connections[i].peer)
                m_connections[i].peer->Disconnect(tkx::CMD_QUIT);
    } else if (m_networkMode == CLIENT_GAME) {
        NetReportInfo("client is closing...");
        if (!m_connections.empty() && m_connections[0].peer)
            m_connections[0].peer->Disconnect(tkx::CMD_QUIT);
    } else {
        NetReportError("network game is not running");
        return false;
    }
    m_teamManager->Clear();
    m_teamCount = 0;
    // Sends out the disconnect notices queued above while the host still exists; Reset releases
    // it.
    if (m_host)
        m_host->Flush();
    CloseLocatorSockets();
    tkx::NetDeinitialize();
    Reset();
    return true;
}

// Reached from Stop, Shutdown and AbandonStart, so it has to cope with a host or thread that is
// already gone.
void Network::Reset()
{
    StopClientPreUpdateThread();
    // The host is released only while a mode is set, so the mode must be cleared after this step;
    // the other way round, the host would never be released.
    if (m_networkMode != NO_NETWORK_GAME && m_host) {
        m_host->Release();
        m_host = nullptr;
    }
    m_networkMode = NO_NETWORK_GAME;
    // Leaves the list empty, so that the next EnterMode gets record 0 again.
    m_connections.clear();
    m_vehicleStates.clear();
    m_gameStats = tkx::NetPacketGameStats{};
    m_lastStatsTime = 0;
    m_playerTableLines.clear();
    m_log.Close();
}

}  // namespace ai
