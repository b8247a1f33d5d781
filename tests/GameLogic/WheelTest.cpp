// Wheels on their vehicle: the suspension's spring and damper, breaking and repairing, the
// shock absorber's skin, the runtime element and the refused removal.
#include "VehicleWorldFixture.h"

#include "Core/xml/XmlNode.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/PhysicBodies/SimplePhysicBody.h"
#include "support/XmlTestUtil.h"

#include <gmock/gmock.h>
#include <ode/ode.h>

namespace wheeltest {
namespace {

using ai::Wheel;

class Wheels : public vehicleworld::VehicleWorld {
protected:
    Wheels()
    {
        LoadVehicles();
        vehicle = NewVehicle("hauler", CVector(64.0f, 5.0f, 64.0f));
        wheel = vehicle->GetWheel(0);
    }
    ~Wheels() override { ai::g_GlobalProperties = ai::GlobalProperties(); }

    // The wheel at the height above its rest point moving up at the speed; the suspension's force
    // on it (y) with the vehicle at rest.
    float SuspensionForce(float height, float speed)
    {
        wheel->SetPosition(vehicle->GetPosition() + wheel->GetRestOffset() + CVector(0.0f, height, 0.0f));
        // The vehicle's velocity goes to its wheels too: the wheel's own comes after it.
        vehicle->SetLinearVelocity(CVector(0.0f, 0.0f, 0.0f));
        wheel->SetLinearVelocity(CVector(0.0f, speed, 0.0f));
        dBodySetForce(wheel->GetBody(), 0, 0, 0);
        dBodySetForce(vehicle->GetBody(), 0, 0, 0);
        Wheel::OnPreStep(wheel->GetBody());
        EXPECT_NEAR(dBodyGetForce(vehicle->GetBody())[1], -dBodyGetForce(wheel->GetBody())[1], 1e-3) << height;
        return float(dBodyGetForce(wheel->GetBody())[1]);
    }

    ai::Vehicle* vehicle = nullptr;
    Wheel* wheel = nullptr;
};

// Default keys: springs 1000 and 2000 (above 0.7), damping 100 up and 200 down, range 1.
TEST_F(Wheels, SpringAndDamperByDeflectionAndMotion)
{
    ai::g_GlobalProperties.m_physicStepTime = 0.04f;
    struct Case {
        float height;
        float speed;
        float force;
    };
    const Case cases[] = {
        {0.3f, 0.5f, -300.0f - 50.0f},   // compressing: SpringSmall, DampUp
        {0.8f, 0.5f, -1600.0f - 50.0f},  // past the critical delta: SpringBig
        {0.3f, -0.5f, -300.0f + 100.0f}, // extending: DampDown
        {-0.2f, -0.5f, 200.0f + 125.0f}, // hanging, 20 kg over a step of 0.04: damping 250
        {-1.5f, 0.0f, 1000.0f},          // beyond the range: the range's force
    };
    for (const Case& c : cases)
        EXPECT_NEAR(SuspensionForce(c.height, c.speed), c.force, 0.05f) << c.height << " " << c.speed;
    ai::g_GlobalProperties.m_physicStepTime = 0.0f;
    EXPECT_NEAR(SuspensionForce(-0.2f, -0.5f), 200.0f, 0.05f) << "no step: no damping";
}

TEST_F(Wheels, BreakingShowsTheRimAndRepairingTheTyre)
{
    ai::SimplePhysicBody* body = wheel->GetPhysicBody();
    ASSERT_EQ(body->GetModelData()->ConfigurationCount(), 2u);
    wheel->Break();
    EXPECT_TRUE(wheel->IsBroken());
    EXPECT_EQ(body->GetCfg(), 1);
    wheel->Break();
    EXPECT_EQ(body->GetCfg(), 1) << "the last configuration stays";
    wheel->Repair();
    EXPECT_FALSE(wheel->IsBroken());
    EXPECT_EQ(body->GetCfg(), 0);
}

TEST_F(Wheels, ShockAbsorberSkinAndTheRuntimeElement)
{
    ASSERT_NE(wheel->GetSuspensionNode(), nullptr);
    auto document = test::NewDocument();
    ref_ptr<tkx::cmn::XmlNode> runtime = ai::NewElement(document.get(), "Runtime");
    wheel->SaveRuntimeToXml(document.get(), runtime.get());
    EXPECT_EQ(runtime->GetAttribute("SuspensionSkinNumber"), nullptr) << "skin 0 is not written";
    EXPECT_STREQ(runtime->GetAttribute("Broken"), "0");

    wheel->SetSkin(7);
    EXPECT_EQ(wheel->GetSuspensionSkin(), 2) << "four skins: the last is not chosen";
    wheel->SelectLastSkin();
    EXPECT_EQ(wheel->GetSuspensionSkin(), 3);
    wheel->SetCurAngle(0.25f);
    wheel->SaveRuntimeToXml(document.get(), runtime.get());
    EXPECT_STREQ(runtime->GetAttribute("SuspensionSkinNumber"), "3");

    Wheel* other = vehicle->GetWheel(1);
    other->LoadRuntimeFromXml(document.get(), runtime.get());
    EXPECT_EQ(other->GetSuspensionSkin(), 3);
    EXPECT_FLOAT_EQ(other->GetCurAngle(), 0.25f);
}

TEST_F(Wheels, AnAttachedWheelIsNotRemovedOnItsOwn)
{
    const size_t mark = testlog::Mark();
    wheel->Remove();
    EXPECT_THAT(testlog::Since(mark),
                ::testing::HasSubstr("Warning: attampt to remove " + std::string(wheel->Describe().c_str()) +
                                     ": it's attached to vehicle."));
    EXPECT_EQ(container->GetEntityByObjId(wheel->GetId()), wheel);
    EXPECT_EQ(wheel->GetFlags() & ai::OF_REMOVED, 0u);
    EXPECT_EQ(wheel->GetVehicle(), vehicle);
}

}  // namespace
}  // namespace wheeltest
