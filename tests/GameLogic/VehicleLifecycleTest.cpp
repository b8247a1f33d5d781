// Vehicle lifecycle: made only from its prototype, the order of Remove and PassToAnotherMap, the
// container emptied of the vehicle's objects, and the small operations handed on to the wheels.
#include "VehicleWorldFixture.h"

#include "Core/Kernel.h"
#include "GameLogic/GeomRepositoryItem.h"
#include "GameLogic/IzvratRepository.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace vehiclelifecycletest {
namespace {

using ai::Vehicle;
using vehicleworld::TestGadget;
using Lines = std::vector<std::string>;

// Adds to the world fixture a standard hauler and two readings, the removed flag and the summed
// mass of the wheels.
class Lifecycle : public vehicleworld::VehicleWorld {
protected:
    // Loads the prototypes before it makes the vehicle. A test that needs the container's count
    // between those two steps does them itself.
    Vehicle* Hauler()
    {
        LoadVehicles();
        return NewVehicle("hauler", CVector(64.0f, 5.0f, 64.0f));
    }
    // Reads a flag of an object that still exists, so it has to be asked before
    // DeleteMarkedObjects takes the marked objects away.
    static bool Removed(const ai::Obj* object) { return (object->GetFlags() & ai::OF_REMOVED) != 0; }
    // A vehicle's GetMass includes its wheels, so the body's own mass is GetMass less this sum.
    static float WheelsMass(const Vehicle* vehicle)
    {
        float mass = 0.0f;
        for (const Vehicle::WheelInfo& info : vehicle->GetWheels())
            mass += info.wheel->GetMass();
        return mass;
    }
};

TEST_F(Lifecycle, AVehicleIsMadeOnlyFromItsPrototype)
{
    Vehicle* hauler = Hauler();
    EXPECT_EQ(tkx::g_Kernel->New("Vehicle"), nullptr);
    EXPECT_EQ(hauler->Clone(), nullptr);
    // The texts stand in the order of the calls: the kernel's New asserts first, Clone second.
    // Both calls return null as well.
    EXPECT_EQ(asserts.texts(), (Lines{"!\"Object cannot be created directly\"", "!\"Object cannot be cloned\""}));
    asserts.clear();
}

// The wheels leave their joints and go first, then the gadgets, then the parts; nothing of the
// vehicle stays in the container.
TEST_F(Lifecycle, RemoveTakesTheWheelsThenTheGadgetsThenTheParts)
{
    LoadVehicles();
    // Counted after the loading and before the vehicle is made, so the last check covers the
    // vehicle, its parts, its wheels and the gadget together.
    const int before = container->GetCount();
    Vehicle* hauler = NewVehicle("hauler", CVector(64.0f, 5.0f, 64.0f));
    TestGadget* gadget = NewGadget(1, "GADGET_COMMON");
    hauler->AddChild(gadget);
    // Index 3 is the last of the hauler's four wheels.
    ai::Wheel* wheel = hauler->GetWheel(3);
    // The probe runs inside the gadget's own Remove and its text is added to the call's line, so
    // it shows the state at that moment, not after the whole removal.
    gadget->probe = [&] {
        return std::string(wheel->GetJoint() ? "joint" : "no joint") + (Removed(wheel) ? ", wheel removed" : "") +
               (Removed(hauler->GetCabin()) ? ", cabin removed" : "");
    };
    hauler->Remove();
    // "cabin removed" is missing from the line: the parts were still in place when the gadget
    // went, and the checks below find them removed afterwards.
    EXPECT_EQ(calls, Lines{"gadget Remove: no joint, wheel removed"});
    // The probe holds references to this test's locals, so it is dropped before anything else can
    // call it.
    gadget->probe = nullptr;
    EXPECT_EQ(wheel->GetVehicle(), nullptr);
    EXPECT_TRUE(Removed(hauler->GetCabin()));
    EXPECT_TRUE(Removed(hauler->GetChassis()));
    // Remove merely marks the objects. The wheel, cabin and chassis are read above because their
    // pointers are no longer good after this call.
    container->DeleteMarkedObjects();
    EXPECT_EQ(container->GetCount(), before);
}

// The parts pass with the vehicle's body, then the cargo, the wheels and the gadgets.
TEST_F(Lifecycle, PassToAnotherMapTakesThePartsCargoWheelsAndGadgetsAlong)
{
    Vehicle* hauler = Hauler();
    TestGadget* fitted = NewGadget(1, "GADGET_COMMON");
    hauler->AddChild(fitted);
    // The cargo lies in the repository, entered by its object id, while the fitted gadget is a
    // child of the vehicle. Its own name tells the two apart in the recorded lines.
    TestGadget* cargo = NewGadget(-1, "GADGET_COMMON");
    cargo->name = "cargo";
    ai::GeomRepositoryItem item = ai::GeomRepositoryItem::MakeObjectItem(cargo->GetId());
    ASSERT_TRUE(hauler->GetRepository()->AddItem(item, 0));
    ai::Wheel* wheel = hauler->GetWheel(0);
    // Both gadgets share one probe, so the two lines can be compared: the wheel is still "here"
    // for the cargo and "passed" for the fitted gadget, which puts the wheels between them.
    const auto probe = [&] {
        return std::string(hauler->GetCabin()->IsPassingToAnotherMap() ? "cabin passed" : "cabin here") +
               (wheel->IsPassingToAnotherMap() ? ", wheel passed" : ", wheel here");
    };
    fitted->probe = probe;
    cargo->probe = probe;
    // A status other than 0, so that the 0 expected below is the work of PassToAnotherMap.
    hauler->SetMoveStatus(2);
    hauler->PassToAnotherMap();
    EXPECT_EQ(calls, (Lines{"cargo PassToAnotherMap: cabin passed, wheel here",
                            "gadget PassToAnotherMap: cabin passed, wheel passed"}));
    EXPECT_TRUE(hauler->IsPassingToAnotherMap());
    EXPECT_EQ(hauler->GetMoveStatus(), 0);
    EXPECT_EQ(hauler->GetEngineIdleSoundNode(), nullptr) << "forgotten with the old map's scene";
    EXPECT_EQ(hauler->GetEngineHighSoundNode(), nullptr);
    // The gadgets outlive the test body, but the probes refer to its locals and must not be called
    // after it.
    fitted->probe = nullptr;
    cargo->probe = nullptr;
}

TEST_F(Lifecycle, TheWheelsMassesFollowTheBodysUnlessItWasNearlyMassless)
{
    Vehicle* hauler = Hauler();
    const float wheels = WheelsMass(hauler);
    const float own = hauler->GetMass() - wheels;
    // SetMass takes the body's mass without the wheels, and the wheels scale by new over old.
    // Doubling the body's mass doubles theirs.
    hauler->SetMass(2.0f * own);
    EXPECT_NEAR(WheelsMass(hauler), 2.0f * wheels, 1e-3f);
    hauler->SetMass(0.1f);
    const float light = WheelsMass(hauler);
    // The factor is now 0.1 / (2 x own) on wheels of 2 x wheels, which leaves 0.1 x wheels / own.
    EXPECT_NEAR(light, 0.1f * wheels / own, 1e-4f);
    // By the ratio the wheels would grow fiftyfold, from 0.1 to 5. An old mass this small is not
    // used as a divisor and the wheels keep their mass.
    hauler->SetMass(5.0f);
    EXPECT_FLOAT_EQ(WheelsMass(hauler), light) << "the old own mass was 0.1";
    EXPECT_NEAR(hauler->GetMass(), 5.0f + WheelsMass(hauler), 1e-3f);
}

TEST_F(Lifecycle, BelongReachesTheWheelsAndTheLogoDoesNot)
{
    Vehicle* hauler = Hauler();
    const int logo = hauler->GetWheel(0)->GetLogo();
    hauler->SetBelong(7);
    // Three more than the wheels' logo, so the two differ whatever value the wheels started with.
    hauler->SetLogo(logo + 3);
    for (const Vehicle::WheelInfo& info : hauler->GetWheels()) {
        EXPECT_EQ(info.wheel->GetBelong(), 7);
        EXPECT_EQ(info.wheel->GetLogo(), logo);
    }
    EXPECT_EQ(hauler->GetLogo(), logo + 3);
}

// Turning the vehicle turns its wheels about its origin: they keep their load points.
TEST_F(Lifecycle, TurningKeepsTheWheelsAtTheirLoadPoints)
{
    Vehicle* hauler = Hauler();
    Quaternion turn;
    turn.FromAxisAngle(CVector(0.0f, 1.0f, 0.0f), 1.2f);
    hauler->SetRotation(turn);
    for (const Vehicle::WheelInfo& info : hauler->GetWheels()) {
        // The offset is compared in world axes with the rest offset turned the same way. Nothing
        // has moved the suspension here, so the difference is zero.
        const CVector offset = info.wheel->GetPosition() - hauler->GetPosition();
        EXPECT_NEAR((offset - turn.Rotate(info.wheel->GetRestOffset())).Length(), 0.0f, 1e-4f);
    }
}

TEST_F(Lifecycle, ModesAndTimedCoefficients)
{
    LoadVehicles(vehicleworld::VehicleItem("parked", "PhysicsDisabled='1'", vehicleworld::kHaulerParts, 4));
    // Built on the stack straight from the prototype's info, without the container: the
    // constructor alone applies the attribute.
    const Vehicle parked(&Prototype<ai::VehiclePrototypeInfo>("parked"));
    EXPECT_FALSE(parked.IsEnabled()) << "PhysicsDisabled";

    Vehicle* hauler = NewVehicle("hauler", CVector(64.0f, 5.0f, 64.0f));
    EXPECT_FLOAT_EQ(hauler->GetQuodDamageCoeff(), 1.0f);
    hauler->SetQuodDamage(3.0f, 2.0f);
    EXPECT_FLOAT_EQ(hauler->GetQuodDamageCoeff(), 3.0f);
    // With no time left the coefficient reads 1 again, although 3 was passed.
    hauler->SetQuodDamage(3.0f, 0.0f);
    EXPECT_FLOAT_EQ(hauler->GetQuodDamageCoeff(), 1.0f) << "the time ran out";
    EXPECT_FLOAT_EQ(hauler->GetQuodDamageTimeLeft(), 0.0f);

    // 72 / 3.6 = 20 metres a second; the multiplier of 0.5 below makes it 10.
    EXPECT_FLOAT_EQ(hauler->GetCabinMaxSpeed(), 20.0f) << "72 km/h";
    hauler->SetSpeedMultiplier(0.5f, 1.0f);
    EXPECT_FLOAT_EQ(hauler->GetCabinMaxSpeed(), 10.0f);
}

}  // namespace
}  // namespace vehiclelifecycletest
