// Trailer: made by prototype name and hitched on the universal joint at the basket's LP_TRAIL01,
// its softness by the towing vehicle's mass, moved and turned with the towing vehicle, detached
// and removed; a second trailer, a prototype that makes no vehicle and a pair without BASKET or
// CHASSIS hitch nothing and leave nothing behind.
#include "VehicleWorldFixture.h"

#include "GameLogic/Objects/Basket.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

#include <ode/ode.h>

#include <string>

namespace vehicletrailertest {
namespace {

using ai::Vehicle;
using vehicleworld::kHaulerEngine;
using vehicleworld::kHaulerParts;
using vehicleworld::VehicleItem;

// Drives a towing vehicle through attach, move, turn, detach and removal in a live container, then
// checks the ODE joint, the two hitch points, the object count and the log. The fixture's
// constructor loads these prototypes after the shared hauler and its parts. No test here steps the
// physics: the positions compared are those the calls themselves set. Removal has two stages,
// marking and then DeleteMarkedObjects, and the count checks depend on that order.
const std::string kTrailers =
    VehicleItem("trailer", "", "<Part id='CHASSIS' Prototype='chassis'/>", 2) +
    // A chassis model without LP_TRAIL01.
    VehicleItem("plainTrailer", "", "<Part id='CHASSIS' Prototype='chassis5'/>", 0) +
    VehicleItem("bareTrailer", "", "", 0) +
    VehicleItem("noBasket", kHaulerEngine, "<Part id='CHASSIS' Prototype='chassis'/><Part id='CABIN' Prototype='cabin'/>", 4) +
    // 75 with no wheels: a light towing vehicle.
    VehicleItem("light", kHaulerEngine, "<Part id='CHASSIS' Prototype='chassis'/><Part id='BASKET' Prototype='basket'/>", 0);

class Trailer : public vehicleworld::VehicleWorld {
protected:
    Trailer() { LoadVehicles(kTrailers); }
    // The object name is set before a trailer is attached because the trailer's name is built from
    // it: Truck gives Truck_Trailer.
    Vehicle* Tractor(const char* prototype = "hauler")
    {
        Vehicle* tractor = NewVehicle(prototype, CVector(64.0f, 5.0f, 64.0f));
        container->SetObjName(tractor->GetId(), "Truck");
        return tractor;
    }
    static CVector Anchor(dJointID joint)
    {
        dVector3 anchor;
        dJointGetUniversalAnchor(joint, anchor);
        return CVector(float(anchor[0]), float(anchor[1]), float(anchor[2]));
    }
    static CVector World(const Vehicle& vehicle, const CVector& local)
    {
        CVector out;
        vehicle.LocalToWorld(out, local.x, local.y, local.z);
        return out;
    }
    static void ExpectNear(const CVector& a, const CVector& b, float tolerance = 1e-3f)
    {
        EXPECT_NEAR(a.x, b.x, tolerance);
        EXPECT_NEAR(a.y, b.y, tolerance);
        EXPECT_NEAR(a.z, b.z, tolerance);
    }
    test::LogCapture log;
};

// The trailer stands with its chassis' LP_TRAIL01 on the basket's, under the joint's anchor.
TEST_F(Trailer, AttachedTrailerHangsAtTheBasketHitchOnTheUniversalJoint)
{
    Vehicle* tractor = Tractor();
    // 45 degrees about y: 0.3826834 is the sine and 0.9238795 the cosine of 22.5 degrees. Turning
    // before attaching exposes a hitch computed without the vehicle's rotation.
    tractor->SetRotation(Quaternion(0.0f, 0.3826834f, 0.0f, 0.9238795f));
    tractor->AttachTrailer("trailer");
    ASSERT_TRUE(tractor->TrailerExists());
    Vehicle* trailer = tractor->GetTrailer();
    ASSERT_NE(trailer, nullptr);
    EXPECT_EQ(trailer->GetName(), CStr("Truck_Trailer"));
    EXPECT_TRUE(trailer->IsTrailer());
    EXPECT_EQ(trailer->GetParent(), tractor);
    EXPECT_EQ(trailer->GetBelong(), tractor->GetBelong());

    const ai::Basket* basket = tractor->GetBasket();
    // The expected hitch is in the towing vehicle's local frame. World applies the vehicle's own
    // position and rotation afterwards, so neither belongs in this sum.
    const CVector hitch = basket->GetRelativePosition() +
                          basket->GetRelativeRotation().Rotate(CVector(0.0f, 0.2f, -1.5f)) + tractor->GetMassOffset();
    ExpectNear(tractor->GetTrailerHitchPoint(), hitch);
    ExpectNear(tractor->GetTrailerLoadPoint(), CVector(0.0f, 0.5f, -2.3f));
    const dJointID joint = tractor->GetTrailerJoint();
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(dJointGetType(joint), dJointTypeUniversal);
    // The body order matters in ODE: axis 1 is fixed to the first body and axis 2 to the second,
    // so a swap would exchange the two sets of limits.
    EXPECT_EQ(dJointGetBody(joint, 0), tractor->GetBody());
    EXPECT_EQ(dJointGetBody(joint, 1), trailer->GetBody());
    ExpectNear(Anchor(joint), World(*tractor, hitch));
    ExpectNear(World(*trailer, tractor->GetTrailerLoadPoint()), World(*tractor, hitch));
    ExpectNear(trailer->GetRotation().Rotate(CVector(0.0f, 0.0f, 1.0f)), tractor->GetDirection());
    // A sample across both axes: parameters ending in 2 belong to the second axis. Stops are in
    // radians, and 0.7853982 is a quarter of pi, so these two lie 45 degrees from the centre.
    for (const auto& [parameter, value] : std::vector<std::pair<int, double>>{
             {dParamLoStop, -0.7853982}, {dParamHiStop2, 0.7853982}, {dParamStopCFM2, 1e-5}, {dParamCFM, 1e-5},
             {dParamBounce, 0.0}, {dParamStopERP2, 0.9}, {dParamFudgeFactor, 0.001}})
        EXPECT_NEAR(dJointGetUniversalParam(joint, parameter), value, 1e-7) << parameter;
    // Axis 1 is the towing vehicle's up direction in world space. The turn is about y alone, so
    // the expected vector is still (0, 1, 0).
    dVector3 axis;
    dJointGetUniversalAxis1(joint, axis);
    ExpectNear(CVector(float(axis[0]), float(axis[1]), float(axis[2])), tractor->GetRotation().Rotate(CVector(0, 1, 0)));
}

TEST_F(Trailer, ALightTowingVehicleGetsTheSofterJoint)
{
    // A larger CFM makes an ODE constraint softer, so 0.001 yields more than 1e-5.
    for (const auto& [prototype, cfm] : {std::pair{"hauler", 1e-5}, std::pair{"light", 0.001}}) {
        Vehicle* tractor = Tractor(prototype);
        tractor->AttachTrailer("trailer");
        ASSERT_NE(tractor->GetTrailerJoint(), nullptr) << prototype;
        // Ties mass to softness with one comparison for both rows: for light, 75 > 100 and 0.001 <
        // 1e-4 are both false, so the sides agree; for hauler both must be true.
        EXPECT_EQ(tractor->GetMass() > 100.0f, cfm < 1e-4) << prototype;
        EXPECT_NEAR(dJointGetUniversalParam(tractor->GetTrailerJoint(), dParamCFM), cfm, 1e-9) << prototype;
        EXPECT_NEAR(dJointGetUniversalParam(tractor->GetTrailerJoint(), dParamStopCFM), cfm, 1e-9) << prototype;
        tractor->Remove();
        container->DeleteMarkedObjects();
    }
}

TEST_F(Trailer, MovingAndTurningTheTowingVehicleCarriesTheTrailer)
{
    Vehicle* tractor = Tractor();
    tractor->AttachTrailer("trailer");
    Vehicle* trailer = tractor->GetTrailer();
    const CVector before = trailer->GetPosition();
    tractor->SetPosition(tractor->GetPosition() + CVector(3.0f, 1.0f, -2.0f));
    ExpectNear(trailer->GetPosition(), before + CVector(3.0f, 1.0f, -2.0f));
    // Taken while the towing vehicle is still unturned, so this world offset is also the offset in
    // its own axes and can be turned directly by the new rotation, 90 degrees about y.
    const CVector offset = trailer->GetPosition() - tractor->GetPosition();
    const Quaternion turn(0.0f, 0.7071068f, 0.0f, 0.7071068f);
    tractor->SetRotation(turn);
    ExpectNear(trailer->GetPosition(), tractor->GetPosition() + turn.Rotate(offset));
    ExpectNear(World(*trailer, tractor->GetTrailerLoadPoint()), World(*tractor, tractor->GetTrailerHitchPoint()));
    ExpectNear(trailer->GetDirection(), tractor->GetDirection());
}

TEST_F(Trailer, DetachRemovesTheTrailerAndWithoutOneDoesNothing)
{
    Vehicle* tractor = Tractor();
    const int alone = container->GetCount();
    tractor->DetachTrailer();
    EXPECT_FALSE(tractor->TrailerExists());
    EXPECT_EQ(tractor->GetTrailer(), nullptr);
    EXPECT_EQ(container->GetCount(), alone);

    tractor->AttachTrailer("trailer");
    Vehicle* trailer = tractor->GetTrailer();
    EXPECT_GT(container->GetCount(), alone);
    tractor->DetachTrailer();
    EXPECT_EQ(tractor->GetTrailerId(), ai::INVALID_ID);
    EXPECT_EQ(tractor->GetTrailerJoint(), nullptr);
    // Detaching only marks the trailer, which is why its flags can still be read here. After
    // DeleteMarkedObjects the old pointer must not be used.
    EXPECT_TRUE(trailer->GetFlags() & ai::OF_REMOVED);
    EXPECT_TRUE(trailer->IsTrailer());
    container->DeleteMarkedObjects();
    EXPECT_EQ(container->GetCount(), alone);

    // The towing vehicle's removal takes a trailer along.
    tractor->AttachTrailer("trailer");
    trailer = tractor->GetTrailer();
    tractor->Remove();
    EXPECT_TRUE(trailer->GetFlags() & ai::OF_REMOVED);
}

TEST_F(Trailer, ASecondTrailerIsRefusedBeforeAnythingIsMade)
{
    Vehicle* tractor = Tractor();
    tractor->AttachTrailer("trailer");
    const ai::ObjId first = tractor->GetTrailerId();
    const int count = container->GetCount();
    tractor->AttachTrailer("trailer");
    EXPECT_EQ(container->GetCount(), count);
    EXPECT_EQ(tractor->GetTrailerId(), first);
    // The text says Warning, yet the line is expected under the letter I, not the E used for the
    // missing load point.
    EXPECT_EQ(log.LetterOf("Warning: attaching trailer twice to " + std::string(tractor->Describe().c_str())), 'I');
}

// Nothing is hitched and nothing made stays in the world.
TEST_F(Trailer, APairThatCannotHitchLeavesNothingBehind)
{
    struct Case {
        const char* tractor;
        const char* trailer;
        std::string error;
    };
    // The first two rows yield no vehicle: nowhere is no prototype at all and gadgetBox is a
    // Crate. The last two use vehicle prototypes that lack a part the hitch needs.
    const Case cases[] = {
        {"hauler", "nowhere", "Error: attaching invalid trailer to "},
        {"hauler", "gadgetBox", "Error: attaching invalid trailer to "},
        {"noBasket", "trailer", ": no BASKET"},
        {"hauler", "bareTrailer", ": the trailer has no CHASSIS"},
    };
    for (const Case& c : cases) {
        Vehicle* tractor = Tractor(c.tractor);
        container->DeleteMarkedObjects();
        const int count = container->GetCount();
        tractor->AttachTrailer(c.trailer);
        EXPECT_EQ(tractor->GetTrailerId(), ai::INVALID_ID) << c.trailer;
        EXPECT_EQ(tractor->GetTrailerJoint(), nullptr) << c.trailer;
        // Whatever the failed attempt made must be marked by now; deleting it brings the count
        // back, while an unmarked leftover would keep it higher.
        container->DeleteMarkedObjects();
        EXPECT_EQ(container->GetCount(), count) << c.trailer;
        const std::vector<std::string> texts = log.texts();
        EXPECT_THAT(texts, testing::Contains(testing::HasSubstr(c.error))) << c.trailer;
        tractor->Remove();
        container->DeleteMarkedObjects();
    }
}

TEST_F(Trailer, AMissingTrailerHitchPointIsReportedAndTheOriginTaken)
{
    Vehicle* tractor = Tractor();
    // Hitching goes on without the load point: the zero offset puts the trailer's own origin at
    // the hitch.
    tractor->AttachTrailer("plainTrailer");
    EXPECT_TRUE(tractor->TrailerExists());
    ExpectNear(tractor->GetTrailerLoadPoint(), CVector(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(log.LetterOf("Error: LoadPoint not found: LP_TRAIL01 on trailer fivewheeler_chassis"), 'E');
}

}  // namespace
}  // namespace vehicletrailertest
