// A network object for the game's tests: registered as the class "Network" while a
// RecordingNetworkClass lives, so that a game logic made meanwhile holds one. It answers the
// network mode, the team count, the statistics lines, the clock offsets and the results of the
// multiplayer windows' requests that the test sets in its state, and records the requests there
// (the windows' as lines: "StartServer Game1 23456 '' mp_arena dustHauler 0 1 8 0 0 0",
// "ConnectToServer 0 23456 host ''", "Stop", "OpenLocators 1", "SendServerQuery", "JoinTeam 1",
// "JoinSpectators"). The statistics table and the game's end are the state's; the teams are
// those of RecordingTeams.
#pragma once
#include "Core/Kernel.h"
#include "Core/Object.h"
#include "Engine/net/NetAddress.h"
#include "GameLogic/GameManagers.h"
#include "GameLogic/Net/NetPackets.h"
#include "GameLogic/Net/NetTeamManager.h"
#include "GameLogic/Objects/Base/Obj.h"

#include <string>
#include <utility>
#include <vector>

namespace test {

struct NetworkState {
    int mode = ai::NO_NETWORK_GAME;
    int teams = 0;
    std::vector<std::string> firstLines, secondLines;
    int resets = 0, dumps = 0, frequencyDumps = 0, shutdowns = 0;
    int gameType = 0;
    // The damage packets sent: the part's slot and the health loss.
    std::vector<std::pair<std::string, float>> vehicleDamage;
    // The ids of the shells sent to the server.
    std::vector<ai::ObjId> createdShells;
    // The weapon updates sent: the fire mask, bit 15 the reload flag.
    std::vector<uint32_t> weaponUpdates;
    // The bots asked to be respawned.
    std::vector<ai::ObjId> respawnedBots;
    // The local player's requests to play.
    int plays = 0;
    // The server ids of the objects deleted on the clients.
    std::vector<ai::ObjId> deletedServerIds;
    // The part replacements sent: the vehicle, the slot, the new and the old prototype id.
    struct PartReplacement {
        ai::ObjId vehicle;
        std::string slot;
        int prototypeId, oldPrototypeId;
        bool operator==(const PartReplacement&) const = default;
    };
    std::vector<PartReplacement> partReplacements;
    // The guns the drivers were told of: the vehicle and the gun's prototype id.
    std::vector<std::pair<ai::ObjId, int>> gunsGiven;
    // A client's clock offset and the participants' offsets of the players table.
    int32_t clockOffset = 0;
    std::vector<int32_t> participantOffsets;
    // The multiplayer windows' requests in order, the answer of every one of them, and whether
    // the locator's sockets are open (OpenLocators opens them).
    std::vector<std::string> requests;
    bool requestResult = true;
    bool locatorsOpen = false;
    tkx::NetPacketGameStats stats;
    bool gameFinished = false;
};

inline NetworkState& Network()
{
    static NetworkState state;
    return state;
}

// The teams the network answers; empty again with the state and after it.
inline ai::NetTeamManager& RecordingTeams()
{
    static auto* teams = new ai::NetTeamManager;
    return *teams;
}

class RecordingNetwork : public Object, public ai::INetwork {
public:
    int GetNetworkMode() const override { return Network().mode; }
    unsigned GetNetworkDifficulty() const override { return 0; }
    void Update(float) override {}
    void Shutdown() override { ++Network().shutdowns; }
    void DrawPlayersTable() override {}
    int GetTeamCount() const override { return Network().teams; }
    void ResetStatistics() override { ++Network().resets; }
    void DumpStatistics() override { ++Network().dumps; }
    void DumpFrequencyTable() override { ++Network().frequencyDumps; }
    void GetStatisticsLines(tkx::Vector<CStr>& first, tkx::Vector<CStr>& second) override
    {
        for (const std::string& line : Network().firstLines)
            first.push_back(line.c_str());
        for (const std::string& line : Network().secondLines)
            second.push_back(line.c_str());
    }
    int GetNetworkGameType() const override { return Network().gameType; }
    void SendVehicleDamage(ai::ObjId, const CStr& partName, float healthLoss, float, int, int, int) override
    {
        Network().vehicleDamage.emplace_back(partName.c_str(), healthLoss);
    }
    void SendCreateShell(const ai::Obj& shell) override { Network().createdShells.push_back(shell.GetId()); }
    void SendWeaponUpdate(uint16_t fireMask, bool reload) override
    {
        Network().weaponUpdates.push_back(fireMask | (reload ? 0x8000u : 0u));
    }
    bool RespawnBot(ai::Obj* bot) override
    {
        Network().respawnedBots.push_back(bot->GetId());
        return true;
    }
    bool Play() override
    {
        ++Network().plays;
        return true;
    }
    void SendDeleteObject(ai::ObjId serverId) override { Network().deletedServerIds.push_back(serverId); }
    void SendReplaceVehiclePart(const ai::Obj& vehicle, const CStr& slot, int prototypeId, int oldPrototypeId) override
    {
        Network().partReplacements.push_back({vehicle.GetId(), slot.c_str(), prototypeId, oldPrototypeId});
    }
    void SendAddObjToRepository(const ai::Obj& vehicle, int prototypeId) override
    {
        Network().gunsGiven.emplace_back(vehicle.GetId(), prototypeId);
    }
    int32_t GetClockOffset() const override { return Network().clockOffset; }
    bool GetParticipantClockOffset(size_t participant, int32_t& offset) const override
    {
        if (participant >= Network().participantOffsets.size())
            return false;
        offset = Network().participantOffsets[participant];
        return true;
    }
    bool StartServer(const CStr& description, uint16_t port, const CStr& password, const CStr& mapName,
                     const CStr& vehicle, int difficulty, uint8_t teamCount, uint8_t maxPlayers, uint8_t numBots,
                     int fragLimit, uint32_t timeLimitMinutes) override
    {
        std::string line = std::string("StartServer ") + description.c_str() + " " + std::to_string(port) + " '" +
                           password.c_str() + "' " + mapName.c_str() + " " + vehicle.c_str();
        for (long value : {long(difficulty), long(teamCount), long(maxPlayers), long(numBots), long(fragLimit),
                           long(timeLimitMinutes)})
            line += " " + std::to_string(value);
        return Request(line);
    }
    bool ConnectToServer(const tkx::NetAddress& address, const CStr& hostText, const CStr& password) override
    {
        return Request("ConnectToServer " + std::to_string(address.host) + " " + std::to_string(address.port) + " " +
                       hostText.c_str() + " '" + password.c_str() + "'");
    }
    bool Stop() override { return Request("Stop"); }
    bool OpenLocators(bool startNetwork) override
    {
        Network().locatorsOpen = true;
        return Request("OpenLocators " + std::to_string(startNetwork));
    }
    bool AreLocatorsOpen() const override { return Network().locatorsOpen; }
    bool SendServerQuery() override { return Request("SendServerQuery"); }
    bool JoinTeam(int team) override { return Request("JoinTeam " + std::to_string(team)); }
    bool JoinSpectators() override { return Request("JoinSpectators"); }
    const tkx::NetPacketGameStats& GetGameStats() const override { return Network().stats; }
    const ai::NetTeamManager& GetTeams() const override { return RecordingTeams(); }
    bool IsGameFinished() const override { return Network().gameFinished; }
    static tkx::Class s_class;
    tkx::Class* GetClass() const override { return &s_class; }

private:
    static bool Request(const std::string& line)
    {
        Network().requests.push_back(line);
        return Network().requestResult;
    }
};
inline tkx::Class RecordingNetwork::s_class = {"Network", sizeof(RecordingNetwork),
                                               tkx::CreateInstanceOf<RecordingNetwork>, &Object::StaticClass};

// The class registered, and the state fresh, for the object's lifetime.
class RecordingNetworkClass {
public:
    RecordingNetworkClass()
    {
        Network() = NetworkState();
        RecordingTeams().Clear();
        tkx::g_Kernel->RegisterClass(&RecordingNetwork::s_class);
    }
    ~RecordingNetworkClass()
    {
        RecordingTeams().Clear();
        tkx::g_Kernel->UnregisterClass(&RecordingNetwork::s_class);
    }
    RecordingNetworkClass(const RecordingNetworkClass&) = delete;
    RecordingNetworkClass& operator=(const RecordingNetworkClass&) = delete;
};

}  // namespace test
