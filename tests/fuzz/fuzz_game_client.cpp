// The game as a LAN client on the demo level flat_test, and a hostile server on the private
// loopback: each input is a session of its own. The game connects, its connection is put in one
// of the client's states of a connection (the first byte), the server sends its packets (the
// rest), the client takes them over three frames of the game and stops its game; then every
// object of the level is cleared.
#include "FuzzGame.h"
#include "FuzzNetwork.h"

#include "Engine/net/NetAddress.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Net/NetConnectionStates.h"
#include "GameLogic/Net/Network.h"

#include <arpa/inet.h>

#include <atomic>
#include <cstdlib>
#include <thread>

namespace {

constexpr int kWait = 2000;
constexpr int kLeaveWait = 300;

// The game connects while the server's host answers from a thread of its own.
bool ConnectTheGame(fuzz::RemoteHost& server)
{
    std::atomic<bool> done{false};
    std::thread service([&] {
        while (!done && !server.Peer())
            server.Service(5);
    });
    const bool connected =
        fuzz::GameNetwork().ConnectToServer(tkx::NetAddress{htonl(INADDR_LOOPBACK), fuzz::kGamePort}, "127.0.0.1", "");
    done = true;
    service.join();
    return connected && server.PumpUntil([&] { return server.Peer() != nullptr; }, kWait);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::EnterPrivateNetworkOrExit();
    fuzz::StartGameRun();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    constexpr int kStates = ai::NS_CLT_DISCONNECTED - ai::NS_CLT_CONNECTED + 1;
    const fuzz::HostileSession session = fuzz::ReadSession(data, size, ai::NS_CLT_CONNECTED, kStates);
    static fuzz::RemoteHost server(true);
    fuzz::LoadLocalPlayer();
    ai::Network& network = fuzz::GameNetwork();
    if (!ConnectTheGame(server))
        std::abort();
    network.GetConnections()[0].state = session.state;
    for (const std::span<const uint8_t> packet : session.packets)
        server.Send(packet);
    for (int frame = 0; frame < 3; ++frame) {
        server.Service(2);
        network.Update(0.04f);
        fuzz::StepGame();
    }
    if (network.GetNetworkMode() != ai::NO_NETWORK_GAME)
        network.Stop();
    // A client that ended its game without a word is dropped here rather than timed out.
    if (!server.PumpUntil([&] { return server.Peer() == nullptr; }, kLeaveWait))
        server.Drop();
    fuzz::ClearGame();
    return 0;
}
