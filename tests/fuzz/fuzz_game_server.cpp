// The game as a LAN server on the demo level flat_test, and a hostile client on the private
// loopback: each input is a connection of its own, put in one of the server's states of a
// connection (the first byte), that sends its packets (the rest); the server takes them over
// three frames of the game, and the client leaves, which removes its player again.
#include "FuzzGame.h"
#include "FuzzNetwork.h"

#include "Engine/net/NetLayerPacket.h"
#include "Engine/net/NetPeer.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Net/NetConnectionStates.h"
#include "GameLogic/Net/Network.h"

#include <cstdlib>

namespace {

constexpr int kWait = 2000;

size_t Connections()
{
    return fuzz::GameNetwork().GetConnections().size();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::EnterPrivateNetworkOrExit();
    fuzz::StartGameRun();
    fuzz::LoadLocalPlayer();
    if (!fuzz::GameNetwork().StartServer("fuzz", fuzz::kGamePort, "", "flat_test", "dustHauler", 1, 1, 8, 0, 10, 5))
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    constexpr int kStates = ai::NS_SRV_DISCONNECTED - ai::NS_SRV_HELLO_SENT + 1;
    const fuzz::HostileSession session = fuzz::ReadSession(data, size, ai::NS_SRV_HELLO_SENT, kStates);
    ai::Network& network = fuzz::GameNetwork();
    static fuzz::RemoteHost client(false);
    client.Connect();
    // A fresh connection gets its hello whatever the inputs before it did.
    if (!client.PumpUntil([] { return Connections() == 2 && fuzz::GameNetwork().GetConnections()[1].state == ai::NS_SRV_HELLO_SENT; },
                          kWait))
        std::abort();
    network.GetConnections()[1].state = session.state;
    for (const std::span<const uint8_t> packet : session.packets)
        client.Send(packet);
    for (int frame = 0; frame < 3; ++frame) {
        client.Service(2);
        network.Update(0.04f);
        fuzz::StepGame();
    }
    if (client.Peer())
        client.Peer()->Disconnect(tkx::CMD_QUIT);
    if (!client.PumpUntil([] { return Connections() == 1; }, kWait))
        std::abort();
    return 0;
}
