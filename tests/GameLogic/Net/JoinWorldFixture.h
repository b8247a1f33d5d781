// A live world of players and haulers with the server's level "arena", the three manager
// prototypes (a real spawn manager) and the objects a server spawns: the dummy "mpDummyObject"
// (the bollard model, mass 100, static) and the scene-node object "sparks" (the crate model), for the tests of a
// network game's world: the host is a player in a hauler. A test may add prototypes of its own,
// of classes its record factory knows.
#pragma once
#include "../LevelGameLogic.h"
#include "../PlayerWorldFixture.h"
#include "NetworkFixture.h"

#include "GameLogic/GameClasses.h"
#include "GameLogic/Objects/DummyObject.h"
#include "GameLogic/Objects/SgNodeObj.h"
#include "GameLogic/Objects/SpawnManager.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace networktest {

inline ai::PrototypeInfo* MakeJoinRecord(const CStr& className)
{
    if (className == "DummyObject" || className == "SgNodeObj" || className == "SpawnManager")
        return ai::CreatePrototypeInfo(className);
    return playerworld::MakePlayerRecord(className);
}

struct JoinClasses {
    livetest::ScopedClass network{ai::Network::StaticClass()};
    livetest::ScopedClass teams{ai::NetTeamManager::StaticClass()};
    livetest::ScopedClass skins{ai::SkinManager::StaticClass()};
    livetest::ScopedClass simple{ai::SimplePhysicObj::StaticClass()};
    livetest::ScopedClass dummy{ai::DummyObject::StaticClass()};
    livetest::ScopedClass node{ai::SgNodeObj::StaticClass()};
    livetest::ScopedClass spawner{ai::SpawnManager::StaticClass()};
};

class JoinWorld : protected JoinClasses, protected levelgamelogic::LevelGameLogic, public playerworld::PlayerWorld {
protected:
    explicit JoinWorld(const std::string& extra = "", ai::PrototypeManager::RecordFactory factory = &MakeJoinRecord)
        : PlayerWorld("<Item Class='Crate' Name='rotateManager'/><Item Class='SpawnManager' Name='spawnManager'/>"
                      "<Item Class='Crate' Name='teleportManager'/>"
                      "<Item Class='DummyObject' Name='mpDummyObject' ModelFile='demo_bollard' Mass='100' "
                      "  DisablePhysics='1'/>"
                      "<Item Class='SgNodeObj' Name='sparks' ModelFile='demo_crate'/>" +
                          extra,
                      factory)
    {
        ai::SimplePhysicObj::RegisterProperties(nullptr);
        ai::DummyObject::RegisterProperties();
        ai::SgNodeObj::RegisterProperties();
        RegisterMapCommand();
        maps.Write("data/maps/arena.ssl", "");
        working.Register("data/maps/arena.ssl");
        host = NewPlayer();
        host->AddChild(NewHauler());
        logic->AddPlayer(host);
    }

    ai::Network& network() const { return *static_cast<ai::Network*>(logic->GetNetwork()); }
    // The packets of the commands that reach the remote end (a RemotePeer or a RemoteServer) once
    // count of them have come and a fifth of a second later, so that one too many shows.
    template <class Remote>
    std::vector<std::vector<uint8_t>> Collect(Remote& remote, std::initializer_list<uint8_t> commands, size_t count)
    {
        std::vector<std::vector<uint8_t>> taken;
        const auto sift = [&] {
            for (const std::vector<uint8_t>& packet : remote.received)
                if (std::find(commands.begin(), commands.end(), packet[1]) != commands.end())
                    taken.push_back(packet);
            remote.received.clear();
            return taken.size() > count;
        };
        remote.PumpUntil(network(), [&] { return sift() || taken.size() == count; });
        remote.PumpUntil(network(), sift, 200);
        return taken;
    }
    bool StartServer()
    {
        const bool started = network().StartServer("duel", kGamePort, "", "arena", "hauler", 1, 1, 8, 0, 10, 5);
        if (started)
            container->AddServerObject(host->GetVehicle(), -1);
        return started;
    }

    test::TempFolder maps;
    test::WorkingFolder working{maps.path()};
    test::AssertRecorder asserts;
    ai::Player* host = nullptr;
};

}  // namespace networktest
