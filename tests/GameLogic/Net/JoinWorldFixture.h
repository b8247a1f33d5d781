// A live world of players and haulers with the server's level "arena" and the three manager
// prototypes, for the tests of a network game's world: the host is a player in a hauler. A test
// may add prototypes of its own, of classes its record factory knows.
#pragma once
#include "../LevelGameLogic.h"
#include "../PlayerWorldFixture.h"
#include "NetworkFixture.h"

namespace networktest {

struct JoinClasses {
    livetest::ScopedClass network{ai::Network::StaticClass()};
    livetest::ScopedClass teams{ai::NetTeamManager::StaticClass()};
    livetest::ScopedClass skins{ai::SkinManager::StaticClass()};
};

class JoinWorld : protected JoinClasses, protected levelgamelogic::LevelGameLogic, public playerworld::PlayerWorld {
protected:
    explicit JoinWorld(const std::string& extra = "",
                       ai::PrototypeManager::RecordFactory factory = &playerworld::MakePlayerRecord)
        : PlayerWorld("<Item Class='Crate' Name='rotateManager'/><Item Class='Crate' Name='spawnManager'/>"
                      "<Item Class='Crate' Name='teleportManager'/>" +
                          extra,
                      factory)
    {
        RegisterMapCommand();
        maps.Write("data/maps/arena.ssl", "");
        working.Register("data/maps/arena.ssl");
        host = NewPlayer();
        host->AddChild(NewHauler());
        logic->AddPlayer(host);
    }

    ai::Network& network() const { return *static_cast<ai::Network*>(logic->GetNetwork()); }
    void InPrivateNetwork(const std::function<int()>& check)
    {
        const test::PrivateNetworkResult result = test::RunInPrivateNetwork(check);
        if (!result.ran)
            GTEST_SKIP() << result.skipReason;
        EXPECT_EQ(result.exitCode, 0) << "failed step " << result.exitCode;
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
