// Losing parts: a part broken off flies as a fading splinter that takes its node, with the start
// speed and spin of the speed given and the burning look; a part blown off goes with its effect,
// a node-less part elsewhere not stopping it; parts left without a parent part drop.
#include "VehicleWorldFixture.h"

#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/PhysicBodies/SimplePhysicBody.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePart.h"
#include "GameLogic/GameClasses.h"
#include "GameLogic/Objects/Base/ObjectsInOrder.h"
#include "GameLogic/Objects/VehicleSplinter.h"

#include <vector>

namespace partbreakofftest {
namespace {

// Adds the splinter class to those the vehicle world can make. It is passed to the base
// constructor as a function pointer, so it cannot use any state of the fixture.
ai::PrototypeInfo* MakeRecord(const CStr& className)
{
    if (className == "VehicleSplinter")
        return ai::CreatePrototypeInfo(className);
    return vehicleworld::MakeVehicleRecord(className);
}

class PartBreakOff : public vehicleworld::VehicleWorld {
protected:
    explicit PartBreakOff(bool withSplinters = true) : VehicleWorld(&MakeRecord)
    {
        // The mass of 8 is not what a splinter ends up with: the tests expect it to take over the
        // mass of the lost part.
        LoadVehicles(withSplinters ? "<Item Class='VehicleSplinter' Name='vehicleSplinter' ModelFile='demo_shard' "
                                     "Mass='8'/>"
                                   : "");
        hauler = NewVehicle("hauler", CVector(40.0f, 2.0f, 40.0f));
    }

    std::vector<ai::VehicleSplinter*> Splinters() const
    {
        std::vector<ai::VehicleSplinter*> found;
        for (ai::Obj* obj : ai::ObjectsOf<ai::Obj>(container->GetAllObjects())) {
            // A removed object can still be listed by the container, so the flag is checked too.
            // The test that loops over cases relies on this to find one splinter per round.
            if (auto* splinter = dynamic_cast<ai::VehicleSplinter*>(obj); splinter && !(obj->GetFlags() & ai::OF_REMOVED))
                found.push_back(splinter);
        }
        return found;
    }

    // Members are initialised after the base but before the constructor body, so the class is
    // registered by the time LoadVehicles reads the splinter prototype.
    livetest::ScopedClass splinterClass{ai::VehicleSplinter::StaticClass()};
    ai::Vehicle* hauler = nullptr;
};

// The same world without a splinter prototype, for the path where no splinter can be made.
class NoSplinterPrototype : public PartBreakOff {
protected:
    NoSplinterPrototype() : PartBreakOff(false) {}
};

TEST_F(PartBreakOff, APartWithoutNodeOrOutsideItsSlotStays)
{
    ai::VehiclePart* cabin = hauler->FindPart(CStr("CABIN"));
    ASSERT_NE(cabin, nullptr);
    ASSERT_NE(cabin->GetNode(), nullptr);
    // The slot is found by the part's own name, so a name without a slot makes the call leave the
    // part alone. The right name is put back before the check, because FindPart is asked for
    // CABIN.
    cabin->SetPartName(CStr("NOSUCHSLOT"));
    hauler->BreakOffPart(cabin, 10.0f, false);
    cabin->SetPartName(CStr("CABIN"));
    EXPECT_EQ(hauler->FindPart(CStr("CABIN")), cabin);
    // Now the slot is right but there is no node to hand over, and again the part must stay.
    cabin->SetNode(nullptr);
    hauler->BreakOffPart(cabin, 10.0f, false);
    EXPECT_EQ(hauler->FindPart(CStr("CABIN")), cabin);
    EXPECT_TRUE(Splinters().empty());
}

TEST_F(PartBreakOff, ASplinterTakesTheNodeAndFliesAtHalfToOneAndAHalfTheSpeed)
{
    struct Case {
        float speed;
        bool burning;
    };
    // The zero speed shows that the spin does not depend on the speed, and the two rounds at 10
    // differ only in burning.
    for (const Case& c : {Case{10.0f, false}, Case{0.0f, true}, Case{10.0f, true}}) {
        // Each round needs a new vehicle, as the basket is gone after the break-off.
        ai::Vehicle* vehicle = NewVehicle("hauler", CVector(80.0f, 2.0f, 80.0f));
        const float mass = vehicle->GetMass();
        ai::VehiclePart* basket = vehicle->FindPart(CStr("BASKET"));
        // Node and mass are read beforehand, because the node passes to the splinter and the part
        // is marked removed.
        SgNode* node = basket->GetNode();
        const float partMass = basket->GetMass();
        vehicle->BreakOffPart(basket, c.speed, c.burning);
        EXPECT_EQ(vehicle->FindPart(CStr("BASKET")), nullptr);
        EXPECT_TRUE(basket->GetFlags() & ai::OF_REMOVED);
        EXPECT_FLOAT_EQ(vehicle->GetMass(), mass) << "no re-placement before the orphans go";
        const std::vector<ai::VehicleSplinter*> splinters = Splinters();
        ASSERT_EQ(splinters.size(), 1u);
        ai::VehicleSplinter* splinter = splinters.front();
        EXPECT_EQ(splinter->GetPhysicBody()->GetNode(), node);
        EXPECT_FLOAT_EQ(splinter->GetMass(), partMass);
        EXPECT_EQ(splinter->GetBelong(), vehicle->GetBelong());
        const float speed = splinter->GetLinearVelocity().Length();
        // For speed 10 the length must lie between 5 and 15, and for speed 0 it must be about 0;
        // the 1e-3 allows for float error.
        EXPECT_GE(speed, 0.5f * c.speed - 1e-3f);
        EXPECT_LE(speed, 1.5f * c.speed + 1e-3f);
        const float spin = splinter->GetAngularVelocity().Length();
        // The spin keeps to 2 to 6 in every round, even when the splinter does not fly.
        EXPECT_GE(spin, 2.0f - 1e-3f);
        EXPECT_LE(spin, 6.0f + 1e-3f);
        const int effect = splinter->GetPhysicBody()->GetEffectAction();
        if (c.burning) {
            EXPECT_EQ(splinter->GetPhysicBody()->GetAnimAction(), 8);
            // Either of two effects may be picked for a burning part, so the test accepts both;
            // without burning the effect is left unchecked.
            EXPECT_TRUE(effect == 8 || effect == 9) << effect;
        } else {
            EXPECT_EQ(splinter->GetPhysicBody()->GetAnimAction(), 0);
        }
        // Marks both as removed, so that the next round counts only its own splinter.
        splinter->Remove();
        vehicle->Remove();
    }
}

TEST_F(PartBreakOff, APartAtTheOriginFliesUp)
{
    ai::VehiclePart* chassis = hauler->FindPart(CStr("CHASSIS"));
    hauler->SetRotation(Quaternion(0.0f, 0.0f, 0.0f, 1.0f));
    const CVector offset = chassis->GetPosition() - hauler->GetPosition();
    // The chassis sits on the vehicle's origin, so there is no outward direction to throw it in
    // and up has to serve instead. The assert guards this premise, without which the test would
    // prove nothing.
    ASSERT_LT(offset.Length(), 0.0001f);
    hauler->BreakOffPart(chassis, 10.0f, false);
    const std::vector<ai::VehicleSplinter*> splinters = Splinters();
    ASSERT_EQ(splinters.size(), 1u);
    EXPECT_GT(splinters.front()->GetLinearVelocity().y, 0.0f);
}

TEST_F(PartBreakOff, OrphansDropWhenTheirParentPartBreaksOff)
{
    const float mass = hauler->GetMass();
    hauler->BreakOffPart(hauler->FindPart(CStr("CHASSIS")), 10.0f, true);
    // Breaking off the chassis does not take its dependants along: the cabin stays until
    // RemoveOrphanParts runs.
    EXPECT_NE(hauler->FindPart(CStr("CABIN")), nullptr);
    hauler->RemoveOrphanParts(4.0f);
    EXPECT_EQ(hauler->FindPart(CStr("CABIN")), nullptr);
    EXPECT_EQ(hauler->FindPart(CStr("BASKET")), nullptr);
    // One splinter is the chassis and the other two are the orphans, CABIN and BASKET. Only after
    // this step is the mass expected to fall.
    EXPECT_EQ(Splinters().size(), 3u);
    EXPECT_LT(hauler->GetMass(), mass);
}

TEST_F(PartBreakOff, ANodelessPartElsewhereDoesNotStopABlowOff)
{
    // BASKET comes before CABIN in slot-name order.
    hauler->FindPart(CStr("BASKET"))->SetNode(nullptr);
    ai::VehiclePart* cabin = hauler->FindPart(CStr("CABIN"));
    // If the walk over the parts ended at the node-less BASKET, CABIN would never be reached.
    // Blowing off makes no splinter, unlike breaking off.
    hauler->BlowOffPart(cabin);
    EXPECT_EQ(hauler->FindPart(CStr("CABIN")), nullptr);
    EXPECT_TRUE(cabin->GetFlags() & ai::OF_REMOVED);
    EXPECT_TRUE(Splinters().empty());
}

TEST_F(NoSplinterPrototype, ThePartStillGoes)
{
    ai::VehiclePart* cabin = hauler->FindPart(CStr("CABIN"));
    // A failed splinter must not keep the part on the vehicle.
    hauler->BreakOffPart(cabin, 10.0f, false);
    EXPECT_EQ(hauler->FindPart(CStr("CABIN")), nullptr);
    EXPECT_TRUE(Splinters().empty());
}

}  // namespace
}  // namespace partbreakofftest
