// A network client asks the server for the shells of the local player's vehicle only, from each
// launcher whose shells the server makes: rockets, mortar shells and plasma bunches. The client
// makes its own shell all the same.
#include "GameLogicFixture.h"
#include "LiveWorldFixture.h"

#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Base/Shell.h"
#include "GameLogic/Objects/Guns/Gun.h"
#include "support/Rover.h"
#include "support/TempFolder.h"

#include <vector>

namespace clientshellstest {
namespace {

using test::Rover;

// Loads three pairs of a shell and its launcher and puts a player into the game. FireFrom then
// fires one shot under whatever network mode the test has set, and gives back the ids of the
// shells that the client asked the server for.
class ClientShells : public gamelogicfixture::GameLogicTest {
protected:
    ClientShells()
    {
        StartGame();
        folder.Write("Objects.xml",
                     "<Prototypes><Item Class='Rocket' Name='rocket' Size='0.2 0.2 1'/>"
                     "<Item Class='RocketLauncher' Name='rocketLauncher' ModelFile='hauler_cannon' BulletPrototype='rocket' "
                     "Durability='100'/>"
                     "<Item Class='MortarShell' Name='mortarShell' Size='0.25 0.25 0.5' FlyTime='12'/>"
                     "<Item Class='Mortar' Name='mortar' ModelFile='hauler_cannon' BulletPrototype='mortarShell' "
                     "InitialVelocity='50' Durability='100'/>"
                     "<Item Class='PlasmaBunch' Name='bunch' GeomType='sphere' Radius='0.3' Velocity='30' FlyTime='3'/>"
                     "<Item Class='PlasmaBunchLauncher' Name='plasma' ModelFile='hauler_cannon' BulletPrototype='bunch' "
                     "Durability='100'/></Prototypes>");
        // Has to come before any FireFrom, which looks the launchers up by prototype name.
        ai::GetPrototypeManager()->AddFromFile((folder / "Objects.xml").c_str());
        logic->AddPlayer(player);
    }
    // A launcher of the prototype on a carrier of the parent fires once; the shells it sent.
    std::vector<ai::ObjId> FireFrom(const char* launcher, ai::ObjId parent)
    {
        Rover* carrier = Add(new Rover(&crateRecord));
        carrier->SetPosition({10, 1, 10});
        // With INVALID_ID the carrier gets no parent and so belongs to no player.
        if (parent != ai::INVALID_ID)
            carrier->SetParent(parent, false);
        const int id = ai::GetPrototypeManager()->GetPrototypeId(CStr(launcher));
        // CreateNewObject gives an id, which is looked up and cast. The result is null if nothing
        // was made or if it is no gun.
        auto* gun = dynamic_cast<ai::Gun*>(
            ai::theObjects->GetEntityByObjId(ai::theObjects->CreateNewObject(id, "", ai::INVALID_ID, -1)));
        // An ASSERT_ macro returns without a value and cannot be used in a function that returns
        // one, so the check is an EXPECT_ and a return of its own.
        EXPECT_NE(gun, nullptr) << launcher;
        if (!gun)
            return {};
        gun->SetOwner(carrier);
        // Cleared right before the shot, so the result holds nothing from earlier shots or from
        // making the gun.
        gamelogicfixture::Counts().createdShells.clear();
        gun->Fire();
        return gamelogicfixture::Counts().createdShells;
    }

    // Declared ahead of the other members, so the class is registered before they are built and
    // stays so until they are gone.
    livetest::ScopedClass roverClass{&Rover::s_class};
    gamelogicfixture::Player* player = Add(new gamelogicfixture::Player);
    test::TempFolder folder;
};

TEST_F(ClientShells, EveryLauncherAsksForTheLocalPlayersShellsOnlyOnAClient)
{
    for (const char* launcher : {"rocketLauncher", "mortar", "plasma"}) {
        SCOPED_TRACE(launcher);
        // The mode is shared state and must be set before the shot. Each launcher goes through
        // four shots: client with the player, client without, server, and no network.
        gamelogicfixture::Counts().networkMode = ai::CLIENT_GAME;
        const std::vector<ai::ObjId> sent = FireFrom(launcher, player->GetId());
        ASSERT_EQ(sent.size(), 1u);
        // The id that was sent must belong to a shell that exists here, which shows that the
        // client made its own as well as asking.
        ai::Obj* shell = ai::theObjects->GetEntityByObjId(sent.front());
        ASSERT_NE(shell, nullptr);
        EXPECT_TRUE(shell->IsKindOf(ai::Shell::StaticClass()));
        EXPECT_TRUE(FireFrom(launcher, ai::INVALID_ID).empty());
        gamelogicfixture::Counts().networkMode = ai::SERVER_GAME;
        EXPECT_TRUE(FireFrom(launcher, player->GetId()).empty());
        gamelogicfixture::Counts().networkMode = ai::NO_NETWORK_GAME;
        EXPECT_TRUE(FireFrom(launcher, player->GetId()).empty());
    }
}

}  // namespace
}  // namespace clientshellstest
