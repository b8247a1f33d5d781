// A network client asks the server for the rockets of the local player's vehicle only.
#include "GameLogicFixture.h"
#include "LiveWorldFixture.h"

#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Guns/Rocket.h"
#include "GameLogic/Objects/Guns/RocketLauncher.h"
#include "support/Rover.h"
#include "support/TempFolder.h"

#include <vector>

namespace rocketclienttest {
namespace {

using test::Rover;

// Each shot is fired from a new carrier, whose parent decides whether it belongs to the local
// player. FireFrom returns the ids recorded as sent during that shot, and the test repeats it
// under different network modes. The members are built before the constructor body runs, so the
// player already exists when the game starts and is added to it.
class ClientRockets : public gamelogicfixture::GameLogicTest {
protected:
    ClientRockets()
    {
        StartGame();
        folder.Write("Objects.xml", "<Prototypes><Item Class='Rocket' Name='rocket' Size='0.2 0.2 1'/>"
                                    "<Item Class='RocketLauncher' Name='launcher' ModelFile='hauler_cannon' BulletPrototype='rocket' "
                                    "Durability='100'/></Prototypes>");
        ai::GetPrototypeManager()->AddFromFile((folder / "Objects.xml").c_str());
        logic->AddPlayer(player);
    }
    // A launcher on a carrier of the parent; the rockets it sent.
    std::vector<ai::ObjId> FireFrom(ai::ObjId parent)
    {
        Rover* carrier = Add(new Rover(&crateRecord));
        carrier->SetPosition({10, 1, 10});
        if (parent != ai::INVALID_ID)
            carrier->SetParent(parent, false);
        const int id = ai::GetPrototypeManager()->GetPrototypeId(CStr("launcher"));
        auto* gun = dynamic_cast<ai::RocketLauncher*>(
            ai::theObjects->GetEntityByObjId(ai::theObjects->CreateNewObject(id, "", ai::INVALID_ID, -1)));
        // EXPECT with an explicit return, because ASSERT cannot be used in a function that returns
        // a value.
        EXPECT_NE(gun, nullptr);
        if (!gun)
            return {};
        gun->SetOwner(carrier);
        // Cleared right before the shot so that the list returned holds this shot's rockets and
        // none from an earlier call.
        gamelogicfixture::Counts().createdShells.clear();
        gun->Fire();
        return gamelogicfixture::Counts().createdShells;
    }

    livetest::ScopedClass roverClass{&Rover::s_class};
    gamelogicfixture::Player* player = Add(new gamelogicfixture::Player);
    test::TempFolder folder;
};

// Both conditions are needed: the game must be a client and the carrier must have the player as
// its parent. A client's carrier without a parent sends nothing, and neither does the player's own
// carrier on a server or without a network.
TEST_F(ClientRockets, OnlyTheLocalPlayersRocketsGoToTheServer)
{
    gamelogicfixture::Counts().networkMode = ai::CLIENT_GAME;
    const std::vector<ai::ObjId> sent = FireFrom(player->GetId());
    ASSERT_EQ(sent.size(), 1u);
    // The recorded id must lead to a rocket that exists on this side too.
    ai::Obj* rocket = ai::theObjects->GetEntityByObjId(sent.front());
    ASSERT_NE(rocket, nullptr);
    EXPECT_TRUE(rocket->IsKindOf(ai::Rocket::StaticClass()));
    EXPECT_TRUE(FireFrom(ai::INVALID_ID).empty());
    gamelogicfixture::Counts().networkMode = ai::SERVER_GAME;
    EXPECT_TRUE(FireFrom(player->GetId()).empty());
    gamelogicfixture::Counts().networkMode = ai::NO_NETWORK_GAME;
    EXPECT_TRUE(FireFrom(player->GetId()).empty());
}

}  // namespace
}  // namespace rocketclienttest
