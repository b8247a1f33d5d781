// The player's pass map: its cells stop only the local player's vehicle, an unpassable cell with
// horizontal pushes alone, a soft cell with a drag.
#include "Engine/landscape/GeomObject.h"
#include "GameLogic/Colliders/ContactHandlers.h"
#include "GameLogic/Colliders/PassCellContact.h"
#include "GameLogic/Objects/PhysicBodies/PhysicBody.h"
#include "GameLogicFixture.h"
#include "LiveWorldFixture.h"
#include "support/Rover.h"

#include <vector>

namespace passcellcontacttest {
namespace {

using test::Rover;

// The contact handler gets a body and not a vehicle, so the owner set here is what links a part to
// its vehicle.
struct OwnedBody : ai::PhysicBody {
    explicit OwnedBody(ai::PhysicObj* owner) { SetOwner(owner); }
};

class PassCells : public gamelogicfixture::GameLogicTest {
protected:
    PassCells()
    {
        StartGame();
        vehicle = Add(new Rover(&crateRecord));
        vehicle->SetPosition({10, 1, 10});
        // Makes this Rover the local player's vehicle, the one that the cells are to stop.
        player->vehicle = vehicle;
        logic->AddPlayer(player);
    }

    // The contacts left of those with the normals' y components, and the answer.
    static int Meet(ai::PhysicBody& body, GeomObjectPassCell& cell, std::vector<dContact>& contacts)
    {
        int count = int(contacts.size());
        // The count goes in as the number of contacts and comes back as the number kept, so the
        // resize cuts off the dropped tail. The answer is separate: it is also 0 when the cell
        // ignores the body and leaves the contacts alone.
        const int answer = ai::PartPassCellContact(&body, &cell, contacts.data(), &count, false);
        contacts.resize(size_t(count));
        return answer;
    }
    static std::vector<dContact> Normals(const std::vector<float>& ys)
    {
        std::vector<dContact> contacts;
        for (const float y : ys) {
            // Zeroed on purpose, so that a friction of 0 later proves the surface was not touched.
            dContact contact {};
            contact.geom.normal[0] = 1.0;
            contact.geom.normal[1] = y;
            // The depth repeats the y component as a label, so a contact can still be recognised
            // after the handler has moved it.
            contact.geom.depth = y;
            contacts.push_back(contact);
        }
        return contacts;
    }
    CVector Force() const
    {
        // ODE sums up forces until the next step, so this reads what the handler added as long as
        // the world is not stepped in between.
        const dReal* force = dBodyGetForce(vehicle->GetBody());
        return {float(force[0]), float(force[1]), float(force[2])};
    }

    livetest::ScopedClass vehicleClass{&Rover::s_class};
    gamelogicfixture::Player* player = Add(new gamelogicfixture::Player);
    Rover* vehicle = nullptr;
    GeomObjectPassCell wall;
};

TEST_F(PassCells, AnUnpassableCellKeepsOnlyHorizontalPushes)
{
    OwnedBody part(vehicle);
    // Dropping 0.5 moves -0.9 into its place; dropping that moves 0.0005 there. What is left is
    // 0.0005 and then 0, in that order.
    std::vector<dContact> contacts = Normals({0.5f, 0.0f, 0.0005f, -0.9f});
    EXPECT_EQ(Meet(part, wall, contacts), 1);
    // The last contact took the first one's place and was dropped in turn.
    ASSERT_EQ(contacts.size(), 2u);
    EXPECT_FLOAT_EQ(float(contacts[0].geom.depth), 0.0005f);
    EXPECT_FLOAT_EQ(float(contacts[1].geom.depth), 0.0f);
    for (const dContact& contact : contacts) {
        EXPECT_EQ(contact.surface.mode, ai::kSoftContactMode);
        EXPECT_FLOAT_EQ(float(contact.surface.mu), ai::g_GlobalProperties.m_playerPassMapUnpassableMu);
        EXPECT_FLOAT_EQ(float(contact.surface.soft_erp), ai::g_GlobalProperties.m_playerPassMapUnpassableErp);
        EXPECT_FLOAT_EQ(float(contact.surface.soft_cfm), ai::g_GlobalProperties.m_playerPassMapUnpassableCfm);
    }
    // Here 0.002 is already too steep while 0.0005 passed above, and downward normals count as
    // well. Nothing is left, so the answer is 0.
    contacts = Normals({0.002f, -0.5f, 1.0f});
    EXPECT_EQ(Meet(part, wall, contacts), 0);
    EXPECT_TRUE(contacts.empty());
}

TEST_F(PassCells, ASoftCellDragsTheVehicleAndMakesNoContact)
{
    OwnedBody part(vehicle);
    GeomObjectPassCell soft;
    soft.SetSlowZone(true);
    dMass mass;
    // The sphere gives a total mass of 3, the factor expected in the drag.
    dMassSetSphereTotal(&mass, 3.0, 1.0);
    vehicle->SetBodyMass(mass);
    vehicle->SetLinearVelocity({4, 0, -2});
    std::vector<dContact> contacts = Normals({0.0f, 1.0f});
    EXPECT_EQ(Meet(part, soft, contacts), 0);
    // The drag is resistance times mass and works against the velocity: 4 along x gives -12 times
    // the resistance, and -2 along z gives +6 times.
    const float drag = ai::g_GlobalProperties.m_playerPassMapSoftResistance * 3.0f;
    EXPECT_FLOAT_EQ(Force().x, -4.0f * drag);
    EXPECT_FLOAT_EQ(Force().z, 2.0f * drag);
}

TEST_F(PassCells, OnlyTheFirstListedPlayersVehicleMeetsTheCells)
{
    // One body belongs to a Rover that no player drives and one to a crate that is no Rover, and
    // the cell must ignore both.
    Rover* other = Add(new Rover(&crateRecord));
    test::Crate* cart = Add(static_cast<test::Crate*>(crateRecord.CreateObject()));
    OwnedBody otherPart(other);
    OwnedBody cartPart(cart);
    OwnedBody part(vehicle);
    std::vector<dContact> contacts = Normals({0.0f});
    EXPECT_EQ(Meet(otherPart, wall, contacts), 0);
    EXPECT_EQ(Meet(cartPart, wall, contacts), 0);
    EXPECT_EQ(contacts[0].surface.mu, 0.0) << "contacts left as they came";
    EXPECT_EQ(Meet(part, wall, contacts), 1);
    // Without a listed player every vehicle meets them.
    logic->ClearPlayers();
    // The same Rover that was ignored before is stopped now, so an empty player list widens the
    // rule instead of switching it off.
    EXPECT_EQ(Meet(otherPart, wall, contacts), 1);
}

}  // namespace
}  // namespace passcellcontacttest
