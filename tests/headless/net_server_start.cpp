// net_server_start: the game's network object starts a death-match server on the multiplayer
// arena of the game folder. The level comes up headless (support/demos/HeadlessLevel.h); the
// server starts inside a private loopback-only network namespace (support/PrivateNetwork.h), so
// its game port and the LAN locator's port are its own. It checks the start's result and
// messages, the four player respawn locations the server found, the local player's server id
// and death-match belong, and that Stop ends the game. The spawn, rotate and teleport managers'
// classes are not built yet: their creation reports its assertion and the start goes on.
// Exit 77 (skipped) where no private namespace can be made.
//   net_server_start [GAME_FOLDER]
#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "Engine/world/World.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Net/Network.h"
#include "GameLogic/Objects/Base/Obj.h"
#include "support/PrivateNetwork.h"
#include "support/demos/CheckList.h"
#include "support/demos/HeadlessGameLogic.h"
#include "support/demos/HeadlessLevel.h"

#include <cstdio>
#include <string>

namespace {

constexpr int kSkipped = 77;
constexpr uint16_t kGamePort = 23456;
bool g_skipped = false;

int StartServer(ai::GameLogic& logic)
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
    checks.Expect(network->Stop() && network->GetNetworkMode() == ai::NO_NETWORK_GAME, "Stop ends the game");
    checks.Expect(!CVAR(r_renderWhenInactive).GetB(), "r_renderWhenInactive off");
    return checks.Passed() ? 0 : 1;
}

bool RunArena(ai::GameLogic& logic)
{
    World world{WorldServices{}};
    testsupport::HeadlessLevel level(logic, world);
    if (!level.Load("mp_arena", "net_server_start"))
        return false;
    level.Start(0.0f);
    const test::PrivateNetworkResult result = test::RunInPrivateNetwork([&] {
        const int code = StartServer(logic);
        std::fflush(stdout);
        return code;
    });
    if (!result.ran) {
        std::printf("skipped: %s\n", result.skipReason.c_str());
        g_skipped = true;
        return true;
    }
    return result.exitCode == 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const bool passed = testsupport::RunHeadlessGameLogic(argc, argv, "net_server_start", {"demo_hauler"}, RunArena);
    if (g_skipped)
        return kSkipped;
    std::printf("%s\n", passed ? "net_server_start: passed" : "net_server_start: FAILED");
    return passed ? 0 : 1;
}
