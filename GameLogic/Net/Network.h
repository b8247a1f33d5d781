// The game logic's multiplayer object: idle, the server of a LAN game or a client of one. It
// owns the net layer's host, one connection record per participant (in the order of the game
// logic's players list; on a client the one record of the server), the table of packet
// handlers by connection state and command, the LAN locator sockets, the team manager, the
// packet logs and the packet counts. Every message goes to the log and the console
// (NetReport.h). All of it runs on the main thread, but for the client's pre-update thread,
// which alone services the host while the main thread loads a level.
#pragma once
#include "Core/Object.h"
#include "Core/math/CVector.h"
#include "Engine/ServerItemHandle.h"
#include "Engine/net/NetAddress.h"
#include "Engine/net/NetEvent.h"
#include "Engine/net/NetLayerPacket.h"
#include "GameLogic/GameManagers.h"
#include "GameLogic/Net/NetBotRequestQueue.h"
#include "GameLogic/Net/NetConnectionStates.h"
#include "GameLogic/Net/NetPacketLog.h"
#include "GameLogic/Net/NetPacketStatistics.h"
#include "GameLogic/Net/NetRefusalLines.h"
#include "GameLogic/Net/NetPackets.h"
#include "GameLogic/Net/NetTeamManager.h"
#include "GameLogic/Net/NetVehiclePackets.h"
#include "GameLogic/Net/NetVehicleStreams.h"
#include "GameLogic/Objects/Base/ObjId.h"

#include <atomic>
#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <source_location>
#include <span>
#include <thread>
#include <vector>

namespace platform {
struct CodePageInfo;
}  // namespace platform

namespace tkx {
class NetHost;
class NetPeer;
class NetSocket;
}  // namespace tkx

namespace ai {

class Location;
class Player;
class Vehicle;

// Application event: the network game ended (the server left, or the network failed).
constexpr int AE_NETWORK_GAME_ENDED = 66570;
// The UDP port of the LAN locator.
constexpr uint16_t kLocatorPort = 23457;
// Application events: a team choice was answered (the team byte: a team index, 254 no team,
// 255 refused); the game ended by its limits or a script.
constexpr int AE_NETWORK_TEAM_JOINED = 66576;
constexpr int AE_NETWORK_GAME_FINISHED = 66579;

struct NetConnectionInfo {
    tkx::NetPeer* peer = nullptr;  // null for the local player and for bots
    // The peer's address when it connected (a peer's own is gone by its disconnect event).
    tkx::NetAddress address;
    int32_t state = NS_DOWN;
    // A server's measure of the client: its real time less the server-clock stamp of the
    // client's last weapon update, in milliseconds.
    int32_t latency = 0;
    std::vector<int32_t> timeSamples;
    int32_t timeDifference = 0;
    uint32_t lastVehicleSend = 0;
    // A server's real time when the connection came, for the admission time-out.
    uint32_t connectedAt = 0;
    // A server's real time of the player's last team change, from which the respawn wait runs.
    std::optional<uint32_t> teamChangedAt;
    // A server's real time of the last state of its vehicle the client sent that was taken.
    std::optional<uint32_t> stateTakenAt;
};

class Network final : public Object, public INetwork {
public:
    using PacketHandler = void (*)(Network& network, std::span<const uint8_t> packet, int connection);

    Network();
    ~Network() override;

    bool StartServer(const CStr& gameDescription, uint16_t serverPort, const CStr& password, const CStr& mapName,
                     const CStr& vehicle, int difficulty, uint8_t teamCount, uint8_t maxPlayers, uint8_t numBots,
                     int fragLimit, uint32_t timeLimitMinutes) override;
    // An address of 0 resolves hostText; the address's port is the server's.
    bool ConnectToServer(const tkx::NetAddress& address, const CStr& hostText, const CStr& password) override;
    // False, with a message, when no game runs.
    bool Stop() override;
    // Back to idle without messages.
    void Reset();

    // INetwork.
    int GetNetworkMode() const override { return m_networkMode; }
    unsigned GetNetworkDifficulty() const override { return static_cast<unsigned>(m_difficulty); }
    void Update(float dt) override;
    void Shutdown() override;
    // The overlay's player table rebuilt from the last statistics table; empty without a game.
    void DrawPlayersTable() override;
    int GetTeamCount() const override { return m_teamCount; }
    void ResetStatistics() override { m_statistics.Reset(); }
    void DumpStatistics() override { m_statistics.Dump(); }
    // The host's byte counts to the log, while net_lowLevelCollectFrequency is on in a game.
    void DumpFrequencyTable() override;
    // The connection table, then the player table as last rebuilt.
    void GetStatisticsLines(tkx::Vector<CStr>& connections, tkx::Vector<CStr>& players) override;
    // Appends the header and a line for each connection with a peer: its index, half its round
    // trip, its byte totals and its bytes of the last second in and out.
    void GetConnectionStatsLines(tkx::Vector<CStr>& lines) const;
    const tkx::Vector<CStr>& GetPlayerTableLines() const { return m_playerTableLines; }
    // The kind of the running game: 1 a death match, the number of teams in a team game (the
    // team count the server started with, which a client takes from the init-game packet); 0
    // without a game.
    int GetNetworkGameType() const override { return m_networkMode == NO_NETWORK_GAME ? 0 : m_teamCount; }
    void SendVehicleDamage(ObjId vehicle, const CStr& partName, float healthLoss, float durabilityLoss, int damageType,
                           int criticalHitType, int attackerBelong) override;
    void SendCreateShell(const Obj& shell) override;
    // Nothing without a game, without players, while connection 0 does not play or while the
    // local player has no vehicle.
    void SendWeaponUpdate(uint16_t fireMask, bool reload) override;
    // A bot without a vehicle among the participants is respawned.
    bool RespawnBot(Obj* bot) override;
    // Server: to the client(s) whose player drives the vehicle.
    void SendReplaceVehiclePart(const Obj& vehicle, const CStr& slot, int prototypeId, int oldPrototypeId) override;
    void SendAddObjToRepository(const Obj& vehicle, int prototypeId) override;
    int32_t GetClockOffset() const override { return m_networkMode == CLIENT_GAME ? m_timeDiff : 0; }
    bool GetParticipantClockOffset(size_t participant, int32_t& offset) const override
    {
        if (participant >= m_connections.size())
            return false;
        offset = m_connections[participant].timeDifference;
        return true;
    }

    // The server's announcements to every playing client (NetworkSpawnNotifications.cpp): the
    // spawned object of the object id in the record of its class (an object without a server id
    // is asserted and not announced; to the one connection when given), and an effect node of the
    // scene item at the point (never the dynamic-model handle, asserted).
    void SendCreateObject(ObjId objectId, int connection = -1);
    void SendCreateEffect(ServerItemHandle effect, const CVector& position);
    // The game's rotate manager, which turns the pick-up dummies.
    ObjId GetRotateManagerId() const { return m_rotateManagerId; }
    // Server: a repair of the vehicle's "CHASSIS", "CABIN" or "BASKET" (any other name: the
    // chassis) to every playing client, its maximum and then its value.
    void SendHealVehicle(ObjId vehicle, const CStr& partName, float maximum, float value);
    // The local player's custom skin (NetworkSkins.cpp): a server sets it and tells every
    // playing client, a client asks the server. False, with nothing set or sent, without a local
    // player or for a mask index beyond the masks.
    bool ChangeVehicleSkin(int mask, uint32_t color0, uint32_t color1, uint32_t color2);

    // Sends one game packet reliably on channel 0 to the connection; true without sending to a
    // connection without peer.
    bool SendTo(int connection, std::span<const uint8_t> packet);
    // To every connection from 1 on in NS_SRV_PLAYING but exceptConnection (0: none).
    void BroadcastToClients(std::span<const uint8_t> packet, int exceptConnection);
    bool IsClientPlaying(int connection) const;

    // The handler of a cell that holds the unknown-packet handler; a filled cell asserts and
    // stays as it was.
    void SetPacketHandler(int state, int command, PacketHandler handler);
    PacketHandler GetPacketHandler(int state, int command) const;
    static void OnUnknownPacket(Network& network, std::span<const uint8_t> packet, int connection);

    // A server's new participant of the prototype: a player object with a server id in the
    // players list and a connection record without peer.
    int AddPlayer(int prototypeId);
    // Takes participant connection out of both lists, with the message of the reason: a
    // playing participant is deleted on the clients, and a peer still connected is
    // disconnected with the reason.
    void RemoveClient(int connection, uint32_t reason);

    // Participants, bots and the rules of the game (NetworkParticipants.cpp,
    // NetworkRespawn.cpp, NetworkRules.cpp, NetworkTeams.cpp).
    // The server tells the playing clients that the object is gone.
    void SendDeleteObject(ObjId serverId) override;
    // The player's object and skin packets to every playing client but connection, or to
    // connection alone.
    void SendPlayer(const Player& player, bool toAllOthers, int connection);
    // Queue a bot to add or remove; false but on a death-match server (and, unless forced, while
    // start bots are pending).
    bool RequestAddBot(bool force);
    bool RequestRemoveBot();
    // A death-match server's bot named name, with the highest free logo, put into play at once.
    void AddBot(const CStr& name);
    // The first bot leaves.
    void RemoveBot();
    // Participant connection without a vehicle gets one at a spawn location and plays; not
    // within the respawn wait of its last team change.
    void RespawnPlayer(int connection);
    // The local player enters play (a client asks the server); false when it already has a
    // vehicle or cannot play now.
    bool Play() override;
    // The local player asks to join team (a team index) or to watch.
    bool JoinTeam(int team) override;
    bool JoinSpectators() override;
    // The server's kill and death table, sent to the clients; the end at the time or frag limit.
    // UpdateGameStatsAt takes the kernel timer's real time in milliseconds.
    void UpdateGameStats();
    void UpdateGameStatsAt(uint32_t now);
    uint32_t GetGameStartTime() const { return m_gameStartTime; }
    void FinishGame();
    // The server's table as last built; a client's as last received.
    const tkx::NetPacketGameStats& GetGameStats() const override { return m_gameStats; }
    const NetBotRequestQueue& GetBotQueue() const { return m_botQueue; }
    // The handler of a team request; the server's own requests come as connection 0. A request
    // within the respawn wait of the player's last team change is refused.
    static void OnJoinTeamRequest(Network& network, std::span<const uint8_t> packet, int connection);
    // The client's handlers of the server's vehicle notifications: damage, a repair, a part
    // replaced in a slot, a gun given to the local vehicle. Each refuses a value the vehicle cannot take.
    static void OnDamageVehicle(Network& network, std::span<const uint8_t> packet, int connection);
    static void OnHealVehicle(Network& network, std::span<const uint8_t> packet, int connection);
    static void OnReplaceVehiclePart(Network& network, std::span<const uint8_t> packet, int connection);
    static void OnAddObjToRepository(Network& network, std::span<const uint8_t> packet, int connection);

    // The client's pre-update thread, started before a level load; StopClientPreUpdateThread
    // asks it to end after the load, waits at most 5 s for its exit code and joins it:
    // 0 stopped, 1 disconnected or a network error, 2 the server finished the game, -1 when it
    // did not end in time or none ran.
    bool StartClientPreUpdateThread();
    int StopClientPreUpdateThread();

    // The LAN locator (NetworkLocator.cpp). A request is broadcast to the locator port and
    // stamped with the real time, which a server's own request shows; HandleLocatorDatagrams
    // walks the records of one datagram: a server answers each request but its own, and each
    // reply posts AE_SERVER_FOUND with its ServerDescription.
    bool CreateLocatorSockets(bool startNetwork);
    bool SendLocatorRequest();
    // INetwork's names of the two, and whether the sockets the mode needs are open (the server's
    // own only on a server).
    bool OpenLocators(bool startNetwork) override { return CreateLocatorSockets(startNetwork); }
    bool AreLocatorsOpen() const override;
    bool SendServerQuery() override { return SendLocatorRequest(); }
    void HandleLocatorDatagrams(std::span<const uint8_t> bytes, const tkx::NetAddress& sender);

    const std::vector<NetConnectionInfo>& GetConnections() const { return m_connections; }
    std::vector<NetConnectionInfo>& GetConnections() { return m_connections; }
    tkx::NetHost* GetHost() const { return m_host; }
    tkx::NetSocket* GetServerLocatorSocket() const { return m_serverLocatorSocket; }
    tkx::NetSocket* GetClientLocatorSocket() const { return m_clientLocatorSocket; }
    uint32_t GetLocatorDatagramsRead() const { return m_locatorDatagramsRead; }
    NetTeamManager& GetTeamManager() { return *m_teamManager; }
    const NetTeamManager& GetTeams() const override { return *m_teamManager; }
    const NetPacketStatistics& GetStatistics() const { return m_statistics; }
    const NetPacketLog& GetPacketLog() const { return m_log; }
    int GetPendingBots() const { return m_pendingBots; }
    int GetMaxPlayers() const { return m_maxPlayers; }
    const CStr& GetMapName() const { return m_mapName; }
    const CStr& GetPassword() const { return m_password; }
    uint16_t GetServerPort() const { return m_serverPort; }
    bool IsGameFinished() const override { return m_bGameFinished; }
    int GetSkinCount() const { return m_skinCount; }
    const std::vector<Location*>& GetPlayerSpawnLocations() const { return m_playerSpawnLocations; }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    static constexpr int kCellCount = int(NS_COUNT) * int(tkx::CMD_COUNT);

    void EnterMode(int mode);
    void InitPacketHandlers();
    // A failed start or connect: the host released, the net layer stopped when it was started,
    // r_renderWhenInactive off again, then Reset.
    void AbandonStart(bool netStarted);
    void SetUpLocalServerPlayer();
    void FindSpawnLocations();
    void SetTeamPacketHandlers();
    static void OnJoinTeamNotify(Network& network, std::span<const uint8_t> packet, int connection);
    static void OnUpdateTeams(Network& network, std::span<const uint8_t> packet, int connection);
    static void OnUpdateGameStats(Network& network, std::span<const uint8_t> packet, int connection);
    void SetNotificationPacketHandlers();
    // A team byte a server grants: a team of a team game, or watching.
    bool AcceptsTeam(uint8_t team) const;
    // Whether the participant's last team change is less than the respawn wait ago.
    bool InRespawnWait(int connection) const;
    // A team request the server grants participant connection now.
    bool GrantsTeam(int connection, uint8_t team) const;
    // The team request of the local player: run here on a server, sent on a client.
    void RequestTeam(const Player& local, uint8_t team);
    // The first of the game logic's players when it is a Player.
    Player* LocalPlayer() const;
    // The start bots, one per update, into the queue.
    void QueueStartBots(float dt);
    // A spawn location for a new vehicle and the facing from it; false without any.
    bool ChooseSpawnPoint(CVector& position, CVector& facing);
    void CreateManagers();
    void PollLocatorSockets();
    void AnswerLocatorRequest(uint32_t requestTime, const tkx::NetAddress& sender,
                              const platform::CodePageInfo& codePage);
    void CloseLocatorSockets();
    void HandleEvent(const tkx::NetEvent& event);
    void OnConnect(tkx::NetPeer* peer);
    void OnDisconnect(tkx::NetPeer* peer, uint32_t reason);
    void OnReceive(const tkx::NetEvent& event);
    // The server's name for messages: the reverse lookup of its address.
    CStr ServerName() const;
    int FindConnection(const tkx::NetPeer* peer) const;
    void EndGame(const CStr& message);
    int RunClientPreUpdateThread();

    CStr m_gameDescription;
    uint16_t m_serverPort = 0;
    CStr m_password;
    CStr m_mapName;
    CStr m_vehiclePrototype;
    int m_difficulty = 0;
    uint8_t m_teamCount = 1;
    uint8_t m_maxPlayers = 8;
    uint32_t m_timeLimit = 0;
    int m_fragLimit = 0;
    int m_timeDiff = 0;
    int m_networkMode = NO_NETWORK_GAME;
    std::vector<NetConnectionInfo> m_connections;
    NetPacketLog m_log;
    tkx::NetHost* m_host = nullptr;
    tkx::NetSocket* m_serverLocatorSocket = nullptr;
    tkx::NetSocket* m_clientLocatorSocket = nullptr;
    uint32_t m_lastLocatorRequestTime = 0;
    uint32_t m_locatorDatagramsRead = 0;
    std::unique_ptr<NetTeamManager> m_teamManager;
    NetPacketStatistics m_statistics;
    NetRefusalLines m_refusalLines;
    bool m_bIsInUpdate = false;
    bool m_bStatsDirty = false;
    std::vector<Location*> m_playerSpawnLocations;
    ObjId m_spawnManagerId = INVALID_ID;
    ObjId m_teleportManagerId = INVALID_ID;
    ObjId m_rotateManagerId = INVALID_ID;
    std::thread m_clientPreUpdateThread;
    std::future<int> m_clientPreUpdateExit;
    std::atomic<int32_t> m_stopPreUpdateThread{0};
    int m_skinCount = 0;
    uint32_t m_gameStartTime = 0;
    bool m_bGameFinished = false;
    int m_pendingBots = 0;
    float m_botTimer = 0.0f;
    int m_createdPlayers = 0;
    NetBotRequestQueue m_botQueue;
    tkx::NetPacketGameStats m_gameStats;
    uint32_t m_lastStatsTime = 0;
    tkx::Vector<CStr> m_playerTableLines;
    tkx::NetEventList m_events;
    PacketHandler m_packetHandlers[kCellCount];
    int m_profileUpdate = -1;
    int m_profileParsing = -1;

    // Admission of a participant (NetworkHandshake.cpp, NetworkJoin.cpp) and the vehicle state
    // streams (NetworkVehicleStreams.cpp).
public:
    // Server: each playing client that is no bot gets, at most once per net_broadcastInterval,
    // the state of every other live vehicle: in full the first time, then as deltas.
    void BroadcastVehicleStates();
    // Client: the local player's vehicle to the server, on the same schedule.
    void SendOwnVehicleState();
    // Server: the moved vehicle in full with the teleport flag to every playing client; the next
    // deltas build on it.
    void SendTeleportedVehicle(Vehicle& vehicle);
    // On a server a client's player holds what was sent to that client; on a client the local
    // player holds its own vehicle's last send and the other vehicles' last receipts.
    tkx::NetVehicleMemory& GetVehicleStates() { return m_vehicleStates; }
    int GetTimeDifference() const { return m_timeDiff; }
    int GetDifficulty() const { return m_difficulty; }
    // A refusal of what connection sent, as an error line within the bounds of NetRefusalLines.
    void ReportRefusal(const CStr& text, int connection, std::source_location site = std::source_location::current());

private:
    static void OnClientHello(Network& network, std::span<const uint8_t> packet, int connection);
    static void OnServerHello(Network& network, std::span<const uint8_t> packet, int connection);
    static void OnServerTimeSync(Network& network, std::span<const uint8_t> packet, int connection);
    static void OnClientTimeSync(Network& network, std::span<const uint8_t> packet, int connection);
    static void OnPasswordRequest(Network& network, std::span<const uint8_t> packet, int connection);
    static void OnClientPassword(Network& network, std::span<const uint8_t> packet, int connection);
    static void OnWrongPassword(Network& network, std::span<const uint8_t> packet, int connection);
    static void OnInitGame(Network& network, std::span<const uint8_t> packet, int connection);
    static void OnFinishGame(Network& network, std::span<const uint8_t> packet, int connection);
    static void OnFinishGameWhileJoining(Network& network, std::span<const uint8_t> packet, int connection);
    static void OnClientJoin(Network& network, std::span<const uint8_t> packet, int connection);
    static void OnClientPlay(Network& network, std::span<const uint8_t> packet, int connection);
    static void OnServerPlay(Network& network, std::span<const uint8_t> packet, int connection);
    // The last time sample is in: the clock offset, then the password request or the game.
    void FinishTimeSync(int connection);
    // A server closes the connections that have not finished their handshake in the admission
    // time, each with one line, and frees their places; a client whose join has not reached the
    // server's level in that time gives up with a message (true when it did).
    void ExpireAdmissions();
    bool ExpireJoin();
    void SendInitGame(int connection);
    // The client's side of an admitted game, once the server's level is loaded.
    void EnterLoadedGame(const tkx::NetPacketInitGame& init);
    // A newcomer is sent the live world: the rotate manager, then every playing participant.
    void SendWorldTo(int connection);
    void SendParticipantTo(int participant, int connection);
    // The chase camera behind the local player's new vehicle, turned to its heading, as its control input.
    static void TakePlayCamera(Player& local, const Vehicle& vehicle);
    static tkx::NetPacketChangeVehicleSkin MakeSkinPacket(const Player& player, uint8_t command);
    // The full update of the vehicle under the command; nothing for a vehicle that takes no part.
    std::optional<tkx::NetVehicleUpdate> MakeVehicleState(Vehicle& vehicle, uint8_t command) const;

    tkx::NetVehicleMemory m_vehicleStates;
    uint32_t m_lastOwnVehicleSend = 0;

    // World replication: the client's mirror of the server's objects, effects, skins and vehicle
    // states, the server's take of each client's own vehicle state and skin.
    static void OnServerCreateObject(Network& network, std::span<const uint8_t> packet, int connection);
    static void OnServerDeleteObject(Network& network, std::span<const uint8_t> packet, int connection);
    static void OnServerCreateEffect(Network& network, std::span<const uint8_t> packet, int connection);
    static void OnServerVehicleSkin(Network& network, std::span<const uint8_t> packet, int connection);
    // Server: a client's skin goes to its own player and on to every playing client.
    static void OnClientVehicleSkin(Network& network, std::span<const uint8_t> packet, int connection);
    static void OnServerInitVehicle(Network& network, std::span<const uint8_t> packet, int connection);
    static void OnClientInput(Network& network, std::span<const uint8_t> packet, int connection);
    static void OnServerVehicleUpdate(Network& network, std::span<const uint8_t> packet, int connection);
    static void OnServerVehicleDelta(Network& network, std::span<const uint8_t> packet, int connection);
    static void OnClientVehicleUpdate(Network& network, std::span<const uint8_t> packet, int connection);
    static void OnClientVehicleDelta(Network& network, std::span<const uint8_t> packet, int connection);
    // Weapons (NetworkWeapons.cpp). A client queues the relayed fire buttons of another player
    // for its replay; the server takes a client's own buttons, queues them and relays them to
    // every playing client, and queues a client's shell request on the gun of the sender's own
    // vehicle that fires it.
    static void OnServerUpdateWeapon(Network& network, std::span<const uint8_t> packet, int connection);
    static void OnClientUpdateWeapon(Network& network, std::span<const uint8_t> packet, int connection);
    static void OnClientCreateShell(Network& network, std::span<const uint8_t> packet, int connection);
    // The received delta bases: those under the local player's server id; null without one.
    tkx::NetVehicleBases* ReceivedVehicleBases();
    // Decodes a delta packet of either form against the vehicle's base, queues the state and
    // keeps it as the new base; the result names the vehicle whatever the packet carried. A
    // server takes only a state it can take from a client (connection is the sender).
    void TakeVehicleDelta(Vehicle& vehicle, tkx::NetVehicleBases& bases, std::span<const uint8_t> packet,
                          int connection);
    // Whether a server takes a client's state of its vehicle: inside the level, and no farther
    // from both the last state taken (base, null for none) and where the vehicle is than a
    // vehicle can go since the last state taken; a refusal line when not.
    bool TakesClientState(const Vehicle& vehicle, const tkx::NetVehicleUpdate* base,
                          const tkx::NetPacketUpdateVehicle& update, int connection);
    bool IsInsideLevel(const tkx::NetPacketUpdateVehicle& update, int connection);
    bool IsReachable(const Vehicle& vehicle, const tkx::NetVehicleUpdate* base, const tkx::NetPacketUpdateVehicle& update,
                     int connection);
    // The player at the connection's index, and its vehicle.
    Player* SenderPlayer(int connection) const;
    Vehicle* SenderVehicle(int connection) const;
    // Server: to every connection from 1 on whose player drives the vehicle.
    void SendToDriversOf(const Obj& vehicle, std::span<const uint8_t> packet);
};

}  // namespace ai
