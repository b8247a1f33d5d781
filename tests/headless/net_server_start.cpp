// net_server_start: the game's network object starts a death-match server on the multiplayer
// arena of the game folder. The level comes up headless (support/demos/HeadlessLevel.h); the
// server starts inside a private loopback-only network namespace (support/PrivateNetwork.h), so
// its game port and the LAN locator's port are its own. It checks the start's result and
// messages, the four player respawn locations the server found, the local player's server id
// and death-match belong; then a few frames run: the three start bots join one per frame, named
// from the global properties' list, each driving a vehicle at a spawn location of its own (the
// local player keeps the vehicle the level gave it); the statistics table lists the four; and
// Stop ends the game. The spawn, rotate and teleport managers'
// classes are not built yet: their creation reports its assertion and the start goes on.
// Exit 77 (skipped) where no private namespace can be made.
//   net_server_start [GAME_FOLDER]
#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Net/Network.h"
#include "GameLogic/Net/NetConnectionStates.h"
#include "GameLogic/Objects/Base/Obj.h"
#include "GameLogic/Objects/Location.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Objects/Vehicle.h"
#include "support/demos/CheckList.h"
#include "support/demos/HeadlessLevel.h"
#include "support/demos/PrivateNetworkLevel.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr uint16_t kGamePort = 23456;

constexpr int kFrames = 10;
constexpr float kFrameTime = 1.0f / 30.0f;

// One line per participant; the number of spawn locations where one of them drives.
size_t ReportParticipants(const ai::GameLogic& logic, const ai::Network& network)
{
    std::vector<const ai::Location*> taken;
    for (size_t i = 0; i < logic.GetPlayers().size() && i < network.GetConnections().size(); ++i) {
        const auto* player = dynamic_cast<const ai::Player*>(logic.GetPlayers()[i]);
        const ai::Vehicle* vehicle = player ? player->GetVehicle() : nullptr;
        const CVector at = vehicle ? vehicle->GetPosition() : CVector(0.0f, 0.0f, 0.0f);
        const CVector facing = vehicle ? vehicle->GetDirection() : CVector(0.0f, 0.0f, 0.0f);
        std::printf("participant %zu: %s \"%s\" logo %d, %s, vehicle %s at %.1f %.1f %.1f facing %.2f %.2f\n", i,
                    player ? player->GetName().c_str() : "?", player ? player->GetNetName().c_str() : "",
                    player ? player->GetLogo() : -1, ai::GetConnectionStateName(network.GetConnections()[i].state),
                    vehicle ? vehicle->GetName().c_str() : "none", at.x, at.y, at.z, facing.x, facing.z);
        for (const ai::Location* location : network.GetPlayerSpawnLocations())
            if (vehicle && (location->GetPosition() - at).Length() < 3.0f &&
                std::find(taken.begin(), taken.end(), location) == taken.end())
                taken.push_back(location);
    }
    return taken.size();
}

int StartServer(ai::GameLogic& logic, testsupport::HeadlessLevel& level)
{
    testsupport::CheckList checks;
    auto* network = dynamic_cast<ai::Network*>(logic.GetNetwork());
    checks.Expect(network != nullptr, "the game logic's network object");
    if (!network)
        return 1;
    const bool started = network->StartServer("arena duel", kGamePort, "secret", "mp_arena", "dustHauler", 1, 1, 8,
                                              3, 10, 5);
    checks.Expect(started, "the server started, its locator sockets open");
    checks.Expect(network->GetNetworkMode() == ai::SERVER_GAME, "server mode");
    checks.Expect(CVAR(r_renderWhenInactive).GetB(), "r_renderWhenInactive on");
    const size_t spawns = network->GetPlayerSpawnLocations().size();
    std::printf("player spawn locations: %zu, pending bots: %d, players: %zu\n", spawns, network->GetPendingBots(),
                logic.GetPlayers().size());
    checks.Expect(spawns == 4, "the arena's four respawn locations");
    if (!logic.GetPlayers().empty()) {
        const ai::Obj* local = logic.GetPlayers()[0];
        std::printf("local player %s: server id %d, belong %d\n", local->GetName().c_str(), local->GetServerId(),
                    local->GetBelong());
        checks.Expect(local->GetServerId() >= 0 && local->GetBelong() == 1098, "the local player's server id and belong");
    }
    for (int frame = 0; frame < kFrames; ++frame)
        level.Step(kFrameTime);
    const size_t driving = ReportParticipants(logic, *network);
    std::printf("statistics entries: %d\n", int(network->GetGameStats().count));
    checks.Expect(logic.GetPlayers().size() == 4 && network->GetPendingBots() == 0, "the three start bots joined");
    checks.Expect(driving == 4, "the server's and the three bots' vehicles, each at a spawn location of its own");
    checks.Expect(network->GetGameStats().count == 4, "the statistics table lists the four");
    checks.Expect(network->Stop() && network->GetNetworkMode() == ai::NO_NETWORK_GAME, "Stop ends the game");
    checks.Expect(!CVAR(r_renderWhenInactive).GetB(), "r_renderWhenInactive off");
    return checks.Passed() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    return testsupport::RunOnLevelInPrivateNetwork(argc, argv, "net_server_start", {"demo_hauler"}, "mp_arena", StartServer);
}
