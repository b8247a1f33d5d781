// net_peer's game-network roles over the game folder's game logic, headless.
#include "GameNetwork.h"

#include "Core/Tokenizer.h"
#include "Core/console/IConsole.h"
#include "Core/console/IConsoleCommandHandler.h"
#include "Engine/EngineConsole.h"
#include "Engine/net/NetAddress.h"
#include "Engine/net/NetHost.h"
#include "Engine/net/NetPayload.h"
#include "Engine/scene/servers/AnimatedModelsServer.h"
#include "Engine/skelModel/ModelFileReader.h"
#include "Engine/world/World.h"
#include "GameLogic/GameLogic.h"
#include "Core/cvar/EngineConfig.h"
#include "GameLogic/Net/NetConnectionStates.h"
#include "GameLogic/Net/NetPackets.h"
#include "GameLogic/Net/NetVehicleUpdate.h"
#include "GameLogic/Net/Network.h"
#include "GameLogic/Net/ServerDescription.h"
#include "GameLogic/Objects/Base/Obj.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjectsInOrder.h"
#include "GameLogic/Objects/BotPlayer.h"
#include "GameLogic/Objects/Guns/Gun.h"
#include "GameLogic/Objects/Guns/Rocket.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePart.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Objects/VehicleSplinter.h"
#include "GameLogic/Objects/Wheel.h"
#include "GameLogic/WeaponGroupManager.h"
#include "dxrender9/CDevice.h"
#include "support/ConsolePrints.h"
#include "support/HeadlessApplication.h"
#include "support/d3d9gl/RecordingDevice.h"
#include "support/demos/DemoGameFolder.h"
#include "support/demos/HeadlessGameLogic.h"
#include "support/demos/HeadlessLevel.h"
#include "ChaosProxy.h"
#include "NetMeasure.h"
#include "NetworkDummy.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <thread>
#include <tuple>
#include <vector>

namespace netbed {

namespace {

constexpr const char* kMapName = "mp_arena";
constexpr auto kFrame = std::chrono::milliseconds(20);
constexpr float kFrameSeconds = 0.02f;
constexpr auto kGameOverGrace = std::chrono::seconds(3);
// The scripted driving's inputs.
constexpr float kDriveThrottle = 0.8f;
constexpr float kDriveSteer = 0.35f;
// The health a scripted hit takes from a client's vehicle, for each step of its connection index.
constexpr float kDamagePerConnection = 10.0f;
// Held fire: the weapon groups whose buttons are held, the frames of a second, the distance of
// the point straight ahead that the guns aim at.
constexpr int kWeaponGroups = 7;
constexpr uint64_t kFramesPerSecond = 50;
constexpr float kStraightAhead = 100.0f;
// A coordinate far outside the test level, well within the format's range.
constexpr float kFarOutside = 20000.0f;
// The models of the dustHauler the players and bots drive and of the arena's network dummies.
const std::vector<const char*> kGameModels = {"hauler_chassis", "hauler_cabin",          "hauler_basket",
                                              "hauler_wheel",   "hauler_shock_absorber", "hauler_cannon",
                                              "hauler_cannongun", "demo_bollard",        "demo_barrel",
                                              "hauler_machinegun", "hauler_machinegungun"};

class GameSide;

// The process's "/map": handed to the game side while one lives.
class MapCommand final : public tkx::IConsoleCommandHandler {
public:
    static MapCommand& Get()
    {
        static MapCommand command;
        static const bool registered = (tkx::EngineConsole()->RegisterCommand("map", 0, &command), true);
        (void)registered;
        return command;
    }
    void OnConsoleCommand(int, tkx::Tokenizer& arguments) override;
    bool OnConsoleVariable(tkx::CVar&, tkx::Tokenizer&) override { return false; }

    GameSide* side = nullptr;
};

// The game side of one process: the game logic, the level "/map" names (brought up headless,
// as the game's own "/map" loads it), the console's lines and the application's event objects.
class GameSide {
public:
    GameSide(ai::GameLogic& logic, testsupport::DeviceApplication& application)
        : m_logic(logic), m_application(application)
    {
        MapCommand::Get().side = this;
    }
    ~GameSide()
    {
        MapCommand::Get().side = nullptr;
        m_level.reset();
    }
    GameSide(const GameSide&) = delete;
    GameSide& operator=(const GameSide&) = delete;

    void LoadMap(const std::string& map)
    {
        if (m_level && map == m_map)
            return;
        m_level.reset();
        auto level = std::make_unique<testsupport::HeadlessLevel>(m_logic, m_world);
        if (!level->Load(map, "net_peer"))
            return;
        level->Start(0.0f);
        m_level = std::move(level);
        m_map = map;
        std::printf("map %s: level up, players %zu\n", map.c_str(), m_logic.GetPlayers().size());
    }

    ai::Network& network() const { return *static_cast<ai::Network*>(m_logic.GetNetwork()); }

    // One frame: the level's (the game logic with the network) once there is one, before that
    // the network alone, as a client waits for its server's level; the profiler's frame is
    // closed after it, as the application's main loop does.
    void Step()
    {
        if (m_level)
            m_level->Step(kFrameSeconds);
        else
            network().Update(kFrameSeconds);
        if (tkx::APP0)
            tkx::APP0->GetProfiler().EndFrame();
        ++m_frames;
    }
    // The participants' live vehicles, in participant order (the local player first).
    std::vector<ai::Vehicle*> LiveVehicles() const
    {
        std::vector<ai::Vehicle*> vehicles;
        for (ai::Obj* participant : m_logic.GetPlayers())
            if (auto* player = dynamic_cast<ai::Player*>(participant))
                if (ai::Vehicle* vehicle = player->GetVehicle(); vehicle && vehicle->IsAlive())
                    vehicles.push_back(vehicle);
        return vehicles;
    }

    // The scripted inputs for the next frame on the local player's vehicle, under custom control
    // (neither keys nor the AI override them), firing at the next participant's vehicle. The
    // others' vehicles follow the states their owners send.
    void Drive()
    {
        const auto& players = m_logic.GetPlayers();
        auto* local = players.empty() ? nullptr : dynamic_cast<ai::Player*>(players[0]);
        ai::Vehicle* own = local ? local->GetVehicle() : nullptr;
        if (!own || !own->IsAlive())
            return;
        own->SetCustomControlEnabled(true);
        own->SetThrottle(kDriveThrottle, false);
        own->SetSteer(kDriveSteer);
        const std::vector<ai::Vehicle*> vehicles = LiveVehicles();
        if (vehicles.size() > 1 && vehicles[0] == own)
            own->FireInBursts(true, kFrameSeconds, vehicles[1]);
    }
    // Every weapon group's fire button held one second in two, the guns aimed straight ahead,
    // and the changed buttons sent.
    void HoldFire()
    {
        const auto& players = m_logic.GetPlayers();
        auto* local = players.empty() ? nullptr : dynamic_cast<ai::Player*>(players[0]);
        ai::Vehicle* own = local ? local->GetVehicle() : nullptr;
        if (!own || !own->IsAlive())
            return;
        own->AimAt(own->GetPosition() + own->GetDirection() * kStraightAhead, kFrameSeconds);
        const bool held = (m_frames / kFramesPerSecond) % 2 == 0;
        ai::WeaponGroupManager& groups = local->GetWeaponGroups();
        groups.KeepPreviousButtons();
        for (int group = 0; group < kWeaponGroups; ++group)
            groups.SetFireButton(group, held);
        groups.SendFireButtons();
    }
    // The rockets in flight by the vehicle of their gun, and the shell requests and weapon
    // updates received.
    void PrintRockets() const
    {
        const auto& players = m_logic.GetPlayers();
        const auto* local = players.empty() ? nullptr : dynamic_cast<const ai::Player*>(players[0]);
        const ai::Vehicle* own = local ? local->GetVehicle() : nullptr;
        int ownRockets = 0, requested = 0, others = 0;
        for (const ai::Rocket* rocket : ai::ObjectsOf<const ai::Rocket>()) {
            const ai::Gun* gun = rocket->GetGun();
            if (gun && own && gun->GetCarryingVehicle() == own)
                ++ownRockets;
            else if (gun && gun->ShootsOnRequests())
                ++requested;
            else
                ++others;
        }
        uint64_t requests = 0, updates = 0;
        for (const auto& [key, count] : network().GetStatistics().GetReceived()) {
            const uint32_t command = key >> 16;
            if (command == tkx::CMD_CLT_CREATE_SHELL)
                requests += count.packets;
            if (command == tkx::CMD_CLT_UPDATE_WEAPON || command == tkx::CMD_SRV_UPDATE_WEAPON)
                updates += count.packets;
        }
        std::printf("rockets: %d of the local vehicle, %d made on request, %d of others; shell requests %llu, "
                    "weapon updates %llu\n",
                    ownRockets, requested, others, static_cast<unsigned long long>(requests),
                    static_cast<unsigned long long>(updates));
    }
    // A server's network dummy, once that many clients play.
    void SpawnDummyWhenClientsPlay(int clients) { m_dummyClients = clients; }
    // The vehicles this process drives brake and stay: the local player's and, on a server, the
    // bots'.
    void StandStill()
    {
        const auto& players = m_logic.GetPlayers();
        const bool server = network().GetNetworkMode() == ai::SERVER_GAME;
        for (size_t i = 0; i < players.size(); ++i) {
            auto* player = dynamic_cast<ai::Player*>(players[i]);
            ai::Vehicle* vehicle = player ? player->GetVehicle() : nullptr;
            if (!vehicle || !vehicle->IsAlive() || !(i == 0 || (server && player->IsKindOf(ai::BotPlayer::StaticClass()))))
                continue;
            vehicle->SetCustomControlEnabled(true);
            vehicle->SetThrottle(0.0f, true);
            vehicle->SetSteer(0.0f);
            vehicle->EngageHandBrake();
            if (i == 0)
                vehicle->FireInBursts(false, 0.0f, nullptr);
        }
    }
    void StandStillFrom(double epochSeconds) { m_standStillFrom = epochSeconds; }
    void SwitchTeams(double pairsPerSecond) { m_switchTeamsPerSecond = pairsPerSecond; }
    void ForgeFarStates(bool forge) { m_forgeFarStates = forge; }
    // Services the client's host until the deadline or the server closes the connection, reading
    // none of the packets: "held: closed by the server after S s" (since the call) when it does.
    void HoldAdmission(double deadlineSeconds)
    {
        const auto connected = std::chrono::steady_clock::now();
        tkx::NetHost* host = network().GetHost();
        while (host && std::chrono::steady_clock::now() - m_start < std::chrono::duration<double>(deadlineSeconds)) {
            tkx::NetEventList events;
            host->Service(events, 10);
            for (const tkx::NetEvent& event : events) {
                if (event.payload)
                    event.payload->Release();
                if (event.type == tkx::NET_EVENT_DISCONNECT) {
                    std::printf("held: closed by the server after %.1f s\n",
                                std::chrono::duration<double>(std::chrono::steady_clock::now() - connected).count());
                    std::fflush(stdout);
                    return;
                }
            }
        }
    }
    void CountWrecks(bool count) { m_countWrecks = count; }
    void DamageClientsAt(double seconds) { m_damageAtSeconds = seconds; }
    // A server's hit on each playing client's vehicle: health lost through its first part,
    // applied and sent to the clients as the server's damage routing does.
    void DamageClients()
    {
        const auto& players = m_logic.GetPlayers();
        const std::vector<ai::NetConnectionInfo>& connections = network().GetConnections();
        for (size_t i = 1; i < players.size() && i < connections.size(); ++i) {
            auto* player = dynamic_cast<ai::Player*>(players[i]);
            ai::Vehicle* vehicle = player ? player->GetVehicle() : nullptr;
            if (!connections[i].peer || connections[i].state != ai::NS_SRV_PLAYING || !vehicle || !vehicle->IsAlive() ||
                vehicle->GetParts().empty())
                continue;
            const auto& [slot, part] = *vehicle->GetParts().begin();
            const float before = vehicle->GetHealthValue().GetValue();
            const float health = kDamagePerConnection * static_cast<float>(i);
            vehicle->AddDamageModifiers(health, 0.0f, part, 0, ai::INVALID_ID, 0, 0);
            network().SendVehicleDamage(vehicle->GetServerId(), slot, health, 0.0f, 0, 0, 0);
            std::printf("damage: vehicle %d health %.2f -> %.2f\n", int(vehicle->GetServerId()), before,
                        vehicle->GetHealthValue().GetValue());
        }
    }
    // Every vehicle held under a server id: "vehicle ID X Y Z health H".
    void PrintVehicles() const
    {
        for (const ai::Vehicle* vehicle : ai::ObjectsOf<const ai::Vehicle>(ai::theObjects->GetServerObjects())) {
            const CVector at = vehicle->GetPosition();
            std::printf("vehicle %d %.3f %.3f %.3f health %.2f\n", int(vehicle->GetServerId()), at.x, at.y, at.z,
                        vehicle->GetHealthValue().GetValue());
        }
        std::fflush(stdout);
    }
    std::vector<std::shared_ptr<const tkx::ApplicationEventObject>> TakeEventObjects()
    {
        return m_application.TakeObjects();
    }

    // The console's lines since the last call.
    void PrintConsole()
    {
        const std::vector<std::string> lines = m_console.Lines();
        for (size_t i = m_printed; i < lines.size(); ++i)
            std::printf("%s\n", lines[i].c_str());
        m_printed = lines.size();
        std::fflush(stdout);
    }
    void PrintConnections() const
    {
        std::printf("connections:\n");
        const std::vector<ai::NetConnectionInfo>& connections = network().GetConnections();
        for (size_t i = 0; i < connections.size(); ++i) {
            CStr where("local or bot");
            if (connections[i].peer) {
                connections[i].address.GetHostIP(where);
                where += CStr(":") + CStr(unsigned(connections[i].address.port));
            }
            std::printf("  %zu %s %s\n", i, ai::GetConnectionStateName(connections[i].state), where.c_str());
        }
        std::fflush(stdout);
    }

    // Asks the LAN once a second until a server answers or the time is up; every server found is
    // printed, the first one's kept.
    bool FindServer(double deadlineSeconds, ai::ServerDescription& found)
    {
        if (!network().CreateLocatorSockets(true))
            return false;
        const auto end = m_start + std::chrono::duration<double>(deadlineSeconds);
        auto nextRequest = std::chrono::steady_clock::now();
        bool any = false;
        while (!any && std::chrono::steady_clock::now() < end) {
            if (std::chrono::steady_clock::now() >= nextRequest) {
                std::printf("locator: request %s\n", network().SendLocatorRequest() ? "sent" : "not sent");
                nextRequest += std::chrono::seconds(1);
            }
            Step();
            for (const auto& object : TakeEventObjects())
                if (const auto* server = dynamic_cast<const ai::ServerDescription*>(object.get())) {
                    CStr dotted;
                    server->address.GetHostIP(dotted);
                    std::printf("locator: %s %s:%u \"%s\" map %s vehicle %s players %u/%u teams %u ping %d\n",
                                server->hostText.c_str(), dotted.c_str(), unsigned(server->address.port),
                                server->description.c_str(), server->mapName.c_str(), server->vehicle.c_str(),
                                unsigned(server->players), unsigned(server->maxPlayers), unsigned(server->teamCount),
                                int(server->ping));
                    if (!any)
                        found = *server;
                    any = true;
                }
            std::fflush(stdout);
            std::this_thread::sleep_for(kFrame);
        }
        return any;
    }
    // Steps until the deadline, until the game is over (66579) and a grace for its last packets
    // has passed, or, with endWithTheLink, until the network game ends. A client prints the
    // vehicle states it received once a second.
    // With a drive the scripted inputs go in before every frame, until the stand-still; with a
    // measurement window (seconds after the start) its line is printed at the end. Held fire
    // (HoldFire) goes in before every frame too; counted rockets follow the table.
    void Run(double deadlineSeconds, bool endWithTheLink, bool drive = false, double measureFromSeconds = 0,
             bool holdFire = false, bool countRockets = false)
    {
        auto nextTable = std::chrono::steady_clock::now();
        std::optional<std::chrono::steady_clock::time_point> over;
        StreamCount streamed;
        std::optional<std::pair<std::chrono::steady_clock::time_point, NetMeasure>> measureStart;
        while (std::chrono::steady_clock::now() - m_start < std::chrono::duration<double>(deadlineSeconds)) {
            if (measureFromSeconds > 0 && !measureStart &&
                std::chrono::steady_clock::now() - m_start >= std::chrono::duration<double>(measureFromSeconds))
                measureStart.emplace(std::chrono::steady_clock::now(), TakeNetMeasure(network(), m_frames));
            if (m_standStillFrom > 0 && EpochSeconds() >= m_standStillFrom)
                StandStill();
            else if (drive)
                Drive();
            if (holdFire)
                HoldFire();
            if (m_switchTeamsPerSecond > 0)
                SendSwitches();
            if (m_forgeFarStates)
                SendFarStates();
            Step();
            FollowNetworkDummies();
            if (m_damageAtSeconds > 0 &&
                std::chrono::steady_clock::now() - m_start >= std::chrono::duration<double>(m_damageAtSeconds)) {
                DamageClients();
                m_damageAtSeconds = 0;
            }
            for (const auto& event : m_application.TakeEvents())
                if (std::get<0>(event) == ai::AE_NETWORK_GAME_FINISHED && !over) {
                    std::printf("game over (%d)\n", ai::AE_NETWORK_GAME_FINISHED);
                    PrintVehicles();
                    over = std::chrono::steady_clock::now();
                }
            PrintConsole();
            if (endWithTheLink && network().GetNetworkMode() == ai::NO_NETWORK_GAME)
                return;
            if (over && std::chrono::steady_clock::now() - *over > kGameOverGrace)
                return;
            if (std::chrono::steady_clock::now() >= nextTable) {
                PrintConnections();
                if (measureStart)
                    std::printf("memory: rss_kb %llu objects %d\n", static_cast<unsigned long long>(ResidentKb()),
                                ai::theObjects ? ai::theObjects->GetAllObjects().GetCount() : 0);
                if (network().GetNetworkMode() == ai::CLIENT_GAME)
                    PrintStreams(streamed);
                if (countRockets)
                    PrintRockets();
                if (m_countWrecks)
                    PrintWrecks();
                nextTable += std::chrono::seconds(1);
            }
            std::this_thread::sleep_for(kFrame);
        }
        if (measureStart) {
            const std::vector<ai::Vehicle*> vehicles = LiveVehicles();
            float speed = 0;
            for (const ai::Vehicle* vehicle : vehicles)
                speed += vehicle->GetLinearVelocity().Length() / static_cast<float>(vehicles.size());
            std::printf("vehicles: %zu mean speed %.1f m/s\n", vehicles.size(), speed);
            std::printf("%s\n", FormatNetMeasure(measureStart->second, TakeNetMeasure(network(), m_frames),
                                                 std::chrono::duration<double>(std::chrono::steady_clock::now() -
                                                                               measureStart->first)
                                                     .count())
                                     .c_str());
        }
    }

private:
    // A client prints the dummies it was announced; a server spawns its pending one once enough
    // clients play.
    void FollowNetworkDummies()
    {
        if (network().GetNetworkMode() == ai::CLIENT_GAME) {
            PrintReplicatedDummies(m_printedDummies);
            return;
        }
        const std::vector<ai::NetConnectionInfo>& connections = network().GetConnections();
        const auto playing = std::count_if(connections.begin(), connections.end(), [](const auto& connection) {
            return connection.peer && connection.state == ai::NS_SRV_PLAYING;
        });
        if (m_dummyClients <= 0 || playing < m_dummyClients)
            return;
        m_dummyClients = 0;
        if (!SpawnNetworkDummy(network()))
            std::printf("dummy: not spawned\n");
    }

    struct StreamCount {
        uint64_t packets = 0;
        uint64_t bytes = 0;
    };
    // The full and delta vehicle states received since the last call.
    void PrintStreams(StreamCount& before) const
    {
        StreamCount now;
        for (const auto& [key, count] : network().GetStatistics().GetReceived()) {
            const uint32_t command = key >> 16;
            if (command == tkx::CMD_SRV_UPDATE_VEHICLE || command == tkx::CMD_SRV_UPDATE_VEHICLE_DELTA) {
                now.packets += count.packets;
                now.bytes += count.bytes;
            }
        }
        std::printf("streams: %llu vehicle states, %llu bytes in the last second\n",
                    static_cast<unsigned long long>(now.packets - before.packets),
                    static_cast<unsigned long long>(now.bytes - before.bytes));
        before = now;
    }

    static double EpochSeconds()
    {
        return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    }

    // The requests to watch and to play due since the start at the switching rate, once the
    // client plays.
    void SendSwitches()
    {
        const auto& players = m_logic.GetPlayers();
        if (players.empty() || network().GetConnections().empty() ||
            network().GetConnections()[0].state != ai::NS_CLT_PLAYING)
            return;
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
        const auto due = static_cast<uint64_t>(seconds * m_switchTeamsPerSecond);
        const auto id = static_cast<uint32_t>(players[0]->GetServerId());
        for (; m_switchesSent < due; ++m_switchesSent) {
            network().SendTo(0, tkx::NetPacketJoinTeam{tkx::CMD_CLT_JOIN_TEAM_REQUEST, tkx::NetPacketJoinTeam::kSpectate, id}.Write());
            network().SendTo(0, tkx::NetPacketSimple{tkx::CMD_CLT_PLAY}.Write());
        }
    }
    // Once a second while playing, two states of the local player's vehicle no vehicle can be
    // in: one well outside the level, one longer than the format's range.
    void SendFarStates()
    {
        const auto& players = m_logic.GetPlayers();
        auto* local = players.empty() ? nullptr : dynamic_cast<ai::Player*>(players[0]);
        const ai::Vehicle* own = local ? local->GetVehicle() : nullptr;
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
        if (!own || network().GetConnections().empty() || network().GetConnections()[0].state != ai::NS_CLT_PLAYING ||
            seconds < m_farStatesSent)
            return;
        m_farStatesSent = seconds + 1.0;
        tkx::NetPacketUpdateVehicle state;
        state.command = tkx::CMD_CLT_UPDATE_VEHICLE;
        state.vehicleServerId = static_cast<uint32_t>(own->GetServerId());
        state.rotation = tkx::NetQuaternion(own->GetRotation());
        state.position = tkx::NetVector(CVector(kFarOutside, 5.0f, kFarOutside));
        network().SendTo(0, state.Write());
        state.position = tkx::NetVector(own->GetPosition());
        state.position.length = tkx::NET_VECTOR_MAX_LEN + 30000;
        network().SendTo(0, state.Write());
        std::printf("forged: far states sent\n");
    }
    // The remains of vehicles in the world: their splinters and the wheels that left them.
    void PrintWrecks() const
    {
        int wrecks = 0;
        int objectCount = 0;
        for (const ai::Obj* obj : ai::ObjectsOf<const ai::Obj>()) {
            if (obj->GetFlags() & ai::OF_REMOVED)
                continue;
            ++objectCount;
            const auto* wheel = dynamic_cast<const ai::Wheel*>(obj);
            wrecks += dynamic_cast<const ai::VehicleSplinter*>(obj) || (wheel && wheel->IsVehicleDead());
        }
        std::printf("wrecks: %d of %d objects\n", wrecks, objectCount);
    }

    ai::GameLogic& m_logic;
    testsupport::DeviceApplication& m_application;
    double m_switchTeamsPerSecond = 0;
    uint64_t m_switchesSent = 0;
    bool m_forgeFarStates = false;
    // The run's second from which the next far states are due.
    double m_farStatesSent = 0;
    bool m_countWrecks = false;
    double m_standStillFrom = 0;
    double m_damageAtSeconds = 0;
    const std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
    World m_world{WorldServices{}};
    std::unique_ptr<testsupport::HeadlessLevel> m_level;
    std::string m_map;
    test::ConsolePrints m_console;
    size_t m_printed = 0;
    uint64_t m_frames = 0;
    int m_dummyClients = 0;
    std::set<ai::ObjId> m_printedDummies;
};

void MapCommand::OnConsoleCommand(int, tkx::Tokenizer& arguments)
{
    if (side)
        side->LoadMap(arguments.GetToken(1));
}

// Runs the role on a game side in the game folder. The application logs to the options' file;
// without one into a folder of this process in the temporary folder, removed at the end. (The
// processes share the game folder: all but its first application add their process id to the
// log's name.)
int RunInGame(const GameOptions& options, const std::function<int(GameSide&)>& role)
{
    const std::filesystem::path folder =
        options.gameFolder.empty() ? testsupport::DefaultGameFolder() : std::filesystem::path(options.gameFolder);
    const std::filesystem::path ownLogs =
        std::filesystem::temp_directory_path() / ("net_peer_" + std::to_string(getpid()));
    std::error_code ignored;
    if (options.logFile.empty())
        std::filesystem::create_directory(ownLogs, ignored);
    const std::filesystem::path log =
        options.logFile.empty() ? ownLogs / "net_peer.log" : std::filesystem::absolute(options.logFile);
    if (!testsupport::EnterGameFolder(folder, "net_peer"))
        return 2;
    testsupport::RecordingDevice device;
    testsupport::DeviceApplication application(device.Get(), log.string().c_str());
    application.RecordEvents();
    AnimatedModelsServer server(std::make_unique<tkx::ModelFileReader>(), nullptr);
    application.SetServer(tkx::tkxApplication::kAnimatedModelsServer, &server);
    // The clients count the vehicle states they receive.
    CVAR(net_collectStats).SetBool(true, true);
    int code = 2;
    testsupport::RunGameLogic(server, kGameModels, [&](ai::GameLogic& logic) {
        GameSide side(logic, application);
        code = role(side);
        return code == 0;
    });
    application.SetServer(tkx::tkxApplication::kAnimatedModelsServer, nullptr);
    if (options.logFile.empty())
        std::filesystem::remove_all(ownLogs, ignored);
    return code;
}

}  // namespace

int RunGameServer(uint16_t port, const GameOptions& options)
{
    return RunInGame(options, [&](GameSide& side) {
        const bool started = side.network().StartServer("net_peer game", port, options.password.c_str(), kMapName,
                                                        options.vehicle.c_str(), 1, 1, 8, options.bots, 0,
                                                        options.timeLimitMinutes);
        side.PrintConsole();
        if (side.network().GetNetworkMode() != ai::SERVER_GAME)
            return 1;
        side.SpawnDummyWhenClientsPlay(options.spawnDummyClients);
        side.StandStillFrom(options.standStillFrom);
        side.DamageClientsAt(options.damageAtSeconds);
        side.CountWrecks(options.countWrecks);
        side.Run(options.deadlineSeconds, false, options.drive,
                 options.measureFromSeconds, options.holdFire, options.countRockets);
        side.network().Stop();
        side.PrintConsole();
        return started ? 0 : 3;
    });
}

int RunGameClient(const std::string& address, const GameOptions& options)
{
    return RunInGame(options, [&](GameSide& side) {
        tkx::NetAddress server;
        CStr hostText;
        if (address.empty()) {
            ai::ServerDescription found;
            if (!side.FindServer(options.deadlineSeconds, found)) {
                std::printf("locator: no server found\n");
                return 1;
            }
            server = found.address;
            hostText = found.hostText;
        } else {
            const size_t colon = address.rfind(':');
            server.port =
                colon == std::string::npos ? 23456 : static_cast<uint16_t>(std::atoi(address.c_str() + colon + 1));
            hostText = address.substr(0, colon).c_str();
        }
        std::unique_ptr<ChaosProxy> proxy;
        std::thread proxyThread;
        if (!options.proxy.empty()) {
            ChaosDirection chaos;
            if (!ParseChaos(options.proxy.c_str(), chaos) || (server.host == 0 && !server.SetHost(hostText.c_str())))
                return 2;
            proxy = std::make_unique<ChaosProxy>(server, chaos, chaos, options.seed);
            if (!proxy->Open(0))
                return 2;
            server.SetHost("127.0.0.1");
            server.port = proxy->GetPort();
            hostText = "127.0.0.1";
            proxyThread = std::thread([&proxy, &options] {
                proxy->Run(SteadyMilliseconds() + static_cast<uint64_t>(options.deadlineSeconds * 1000) + 5000);
            });
        }
        const bool connected = side.network().ConnectToServer(server, hostText, options.password.c_str());
        side.PrintConsole();
        side.StandStillFrom(options.standStillFrom);
        side.SwitchTeams(options.switchTeamsPerSecond);
        side.ForgeFarStates(options.forgeFarStates);
        if (connected && options.holdAdmission)
            side.HoldAdmission(options.deadlineSeconds);
        else if (connected)
            side.Run(options.deadlineSeconds, true, options.drive, 0, options.holdFire, options.countRockets);
        if (side.network().GetNetworkMode() != ai::NO_NETWORK_GAME)
            side.network().Stop();
        side.PrintConsole();
        if (proxy) {
            proxy->Stop();
            proxyThread.join();
            std::printf("proxy: up received %llu dropped %llu, down received %llu dropped %llu\n",
                        static_cast<unsigned long long>(proxy->Up().received),
                        static_cast<unsigned long long>(proxy->Up().dropped),
                        static_cast<unsigned long long>(proxy->Down().received),
                        static_cast<unsigned long long>(proxy->Down().dropped));
        }
        return connected ? 0 : 1;
    });
}

}  // namespace netbed
