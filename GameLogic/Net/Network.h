// The game logic's multiplayer object: idle, the server of a LAN game or a client of one. It
// owns the net layer's host, one connection record per participant (in the order of the game
// logic's players list; on a client the one record of the server), the table of packet
// handlers by connection state and command, the LAN locator sockets, the team manager, the
// packet logs and the packet counts. Every message goes to the log and the console
// (NetReport.h). All of it runs on the main thread, but for the client's pre-update thread,
// which alone services the host while the main thread loads a level.
#pragma once
#include "Core/Object.h"
#include "Engine/net/NetAddress.h"
#include "Engine/net/NetEvent.h"
#include "Engine/net/NetLayerPacket.h"
#include "GameLogic/GameManagers.h"
#include "GameLogic/Net/NetConnectionStates.h"
#include "GameLogic/Net/NetPacketLog.h"
#include "GameLogic/Net/NetPacketStatistics.h"
#include "GameLogic/Net/NetTeamManager.h"
#include "GameLogic/Objects/Base/ObjId.h"

#include <atomic>
#include <cstdint>
#include <future>
#include <memory>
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

// Application event: the network game ended (the server left, or the network failed).
constexpr int AE_NETWORK_GAME_ENDED = 66570;
// The UDP port of the LAN locator.
constexpr uint16_t kLocatorPort = 23457;

struct NetConnectionInfo {
    tkx::NetPeer* peer = nullptr;  // null for the local player and for bots
    // The peer's address when it connected (a peer's own is gone by its disconnect event).
    tkx::NetAddress address;
    int32_t state = NS_DOWN;
    uint32_t reserved = 0;
    std::vector<int32_t> timeSamples;
    int32_t timeDifference = 0;
    uint32_t lastVehicleSend = 0;
};

class Network final : public Object, public INetwork {
public:
    using PacketHandler = void (*)(Network& network, std::span<const uint8_t> packet, int connection);

    Network();
    ~Network() override;

    bool StartServer(const CStr& gameDescription, uint16_t serverPort, const CStr& password, const CStr& mapName,
                     const CStr& vehicle, int difficulty, uint8_t teamCount, uint8_t maxPlayers, uint8_t numBots,
                     int fragLimit, uint32_t timeLimitMinutes);
    // An address of 0 resolves hostText; the address's port is the server's.
    bool ConnectToServer(const tkx::NetAddress& address, const CStr& hostText, const CStr& password);
    // False, with a message, when no game runs.
    bool Stop();
    // Back to idle without messages.
    void Reset();

    // INetwork.
    int GetNetworkMode() const override { return m_networkMode; }
    unsigned GetNetworkDifficulty() const override { return static_cast<unsigned>(m_difficulty); }
    void Update(float dt) override;
    void Shutdown() override;
    void DrawPlayersTable() override {}
    int GetTeamCount() const override { return m_teamCount; }
    void ResetStatistics() override { m_statistics.Reset(); }
    void DumpStatistics() override { m_statistics.Dump(); }
    void DumpFrequencyTable() override;
    void GetStatisticsLines(tkx::Vector<CStr>&, tkx::Vector<CStr>&) override {}
    int GetNetworkGameType() const override { return 0; }
    void SendVehicleDamage(ObjId, const CStr&, float, float, int, int, int) override {}
    void SendCreateShell(const Obj&) override {}
    bool RespawnBot(Obj*) override { return false; }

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
    // Takes participant connection out of both lists, with the message of the reason.
    void RemoveClient(int connection, uint32_t reason);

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
    void HandleLocatorDatagrams(std::span<const uint8_t> bytes, const tkx::NetAddress& sender);

    const std::vector<NetConnectionInfo>& GetConnections() const { return m_connections; }
    std::vector<NetConnectionInfo>& GetConnections() { return m_connections; }
    tkx::NetHost* GetHost() const { return m_host; }
    tkx::NetSocket* GetServerLocatorSocket() const { return m_serverLocatorSocket; }
    tkx::NetSocket* GetClientLocatorSocket() const { return m_clientLocatorSocket; }
    uint32_t GetLocatorDatagramsRead() const { return m_locatorDatagramsRead; }
    NetTeamManager& GetTeamManager() { return *m_teamManager; }
    const NetPacketStatistics& GetStatistics() const { return m_statistics; }
    const NetPacketLog& GetPacketLog() const { return m_log; }
    int GetPendingBots() const { return m_pendingBots; }
    int GetMaxPlayers() const { return m_maxPlayers; }
    const CStr& GetMapName() const { return m_mapName; }
    const CStr& GetPassword() const { return m_password; }
    uint16_t GetServerPort() const { return m_serverPort; }
    bool IsGameFinished() const { return m_bGameFinished; }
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
    tkx::NetEventList m_events;
    PacketHandler m_packetHandlers[kCellCount];
    int m_profileUpdate = -1;
    int m_profileParsing = -1;
};

}  // namespace ai
