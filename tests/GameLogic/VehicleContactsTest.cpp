// The contacts of wheels and vehicle parts on the demo vehicle: friction by surface and on oil,
// the soil's rolling resistance off the map, crash damage by impact speed, angle, static scenery
// and ramming, the wreck filters, the ramming push, the skid and water effects, the normal tweaks
// and the geometry-object contact budget.
#include "VehicleWorldFixture.h"

#include "Engine/landscape/GeomObject.h"
#include "GameLogic/Colliders/ClashDamage.h"
#include "GameLogic/Colliders/ContactEffects.h"
#include "GameLogic/Colliders/ContactHandlers.h"
#include "GameLogic/Colliders/ContactObjects.h"
#include "GameLogic/Colliders/PartContacts.h"
#include "GameLogic/Colliders/WheelContacts.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/DamageInfo.h"
#include "GameLogic/Objects/Chassis.h"
#include "Physics/Geom.h"

#include <cmath>
#include <ode/ode.h>
#include <string>
#include <vector>

namespace vehiclecontactstest {
namespace {

using ai::Vehicle;
using ai::Wheel;

// The same 100 is written as HitForce='100' in the item the fixture loads; the expected damages
// below are worked out from this constant, so the two must change together.
constexpr float kHitForce = 100.0f;

// What the contacts asked of the live world's services.
struct Recorded {
    // The service lambdas capture nothing and reach the record through this one static object. It
    // outlives every test, which is why the fixture's constructor overwrites it.
    static Recorded& Get()
    {
        static Recorded recorded;
        return recorded;
    }
    // Effect names in the order they were asked for; positions are dropped.
    std::vector<std::string> effects;
    // What isNetworkGame answers; a test flips it in the middle of its run.
    bool network = false;
};

using vehicleworld::ContactAt;
using vehicleworld::HealthLost;

// Reads ODE's force accumulator, copied out as floats. ODE adds to it until a world step clears
// it, and no test here steps the world, so a test zeroes it with dBodySetForce before the call it
// measures.
CVector BodyForce(const ai::PhysicObj& object)
{
    const dReal* force = dBodyGetForce(object.GetBody());
    return {float(force[0]), float(force[1]), float(force[2])};
}

// Two vehicles of one prototype stand 5 apart along z, and one shared contact is handed straight
// to the handlers. No physics step runs, so a test sets velocities, calls a handler and reads what
// it left in the contact, the bodies, the health or the record.
class VehicleContacts : public vehicleworld::VehicleWorld {
protected:
    VehicleContacts()
    {
        // Made again now that the vehicle classes are registered, so that its table knows them.
        scene.reset();
        // The reset above has already destroyed the old scene; assignment alone would build the
        // new one while the old one still existed.
        scene = std::make_unique<ai::DynamicScene>();
        ai::DynamicScene::MakeCurrent(scene.get());
        LoadVehicles(vehicleworld::VehicleItem("rammer", "HitForce='100'", vehicleworld::kHaulerParts, 4));
        // Cleared before the services are installed, so nothing recorded by an earlier test shows
        // up here.
        Recorded::Get() = Recorded();
        ai::LiveWorldServices& services = ai::GetLiveWorldServices();
        services.isNetworkGame = [] { return Recorded::Get().network; };
        services.createOrientedEffect = [](const CStr& name, const CVector&) {
            Recorded::Get().effects.push_back(name.c_str());
        };
        a = Place(CVector(40.0f, 2.0f, 40.0f));
        b = Place(CVector(40.0f, 2.0f, 45.0f));
        // Face to face: both take the hit in front.
        b->SetRotation(Quaternion(0.0f, 1.0f, 0.0f, 0.0f));
    }
    ~VehicleContacts() override
    {
        // The services and the global properties are shared by the whole test program. Putting
        // default-made ones back here lets a test change either freely without restoring it.
        ai::GetLiveWorldServices() = ai::LiveWorldServices();
        ai::g_GlobalProperties = ai::GlobalProperties();
    }

    Vehicle* Place(const CVector& position)
    {
        Vehicle* vehicle = NewVehicle("rammer", position);
        vehicle->SetLinearVelocity(CVector(0.0f, 0.0f, 0.0f));
        return vehicle;
    }
    static ai::VehiclePart* Chassis(Vehicle* vehicle) { return vehicle->GetPartByName("CHASSIS"); }
    // a drives head-on (+z) into b, which stands: the contact halfway, its normal along z.
    void Crash(float speed)
    {
        // Only velocities and the contact are set, nothing is moved, so a test can crash the same
        // pair repeatedly from unchanged positions.
        a->SetLinearVelocity(CVector(0.0f, 0.0f, speed));
        // Spin would add its own share to the velocity at the contact point.
        a->SetAngularVelocity(CVector(0.0f, 0.0f, 0.0f));
        contact = ContactAt(CVector(40.0f, 2.0f, 42.5f), CVector(0.0f, 0.0f, 1.0f));
    }
    // Passes the fixture's own contact, so what the handler writes (friction, a turned normal)
    // stays there for the test to read, and for the next call unless the contact is made anew.
    int Call(ai::ContactHandler handler, Object* first, Object* second, bool swapped = false)
    {
        // The handler may change the count, but it is lost on return; a test that cares about it
        // has to call the handler directly.
        int count = 1;
        return handler(first, second, &contact, &count, swapped);
    }
    // The speed the clash computes for a's crash at the speed.
    float ImpactSpeed(float speed)
    {
        // This overwrites a's velocity and the contact, and leaves both ready for a handler call
        // at the same speed.
        Crash(speed);
        ai::DamageInfo damage;
        float impact = 0.0f;
        // Asking the clash code for the speed keeps the expected damages independent of how it is
        // derived from velocity and normal; the damage filled in alongside is dropped.
        ai::ComputeClashDamage(*a, b, ai::ContactPosition(contact), ai::ContactNormal(contact), impact, damage, true,
                               true);
        return impact;
    }
    void ClearDamage()
    {
        // Both go back to full health, so that the next measured loss comes from one hit only.
        for (Vehicle* vehicle : {a, b})
            vehicle->GetHealthValue().Value().Set(vehicle->GetHealthValue().GetMax());
    }

    Vehicle* a = nullptr;
    Vehicle* b = nullptr;
    // Rewritten by ContactAt before a new case; handlers modify it in place.
    dContact contact {};
    GeomObjectRoad road;
    GeomObjectLandscape terrain;
    GeomObjectWater water;
};

TEST_F(VehicleContacts, TheLiveWorldsTableSendsWheelsAndPartsToTheirHandlers)
{
    // The lookup gets nothing but the two objects, so the scenery here has its specific class;
    // tests that call the static scenery handler directly make do with a plain GeomObject.
    GeomObjectStatics statics;
    test::Crate* crate = NewCrate(CVector(40.0f, 0.0f, 40.0f));
    Wheel* wheel = a->GetWheel(0);
    ai::VehiclePart* part = Chassis(a);
    const struct {
        Object* first;
        Object* second;
        ai::ContactHandler handler;
        // True when the handler wants its arguments the other way round: terrain before wheel is
        // swapped, wheel before terrain is not. Two wheels or two parts are also expected to
        // report true.
        bool swapped;
    } cases[] = {{wheel, nullptr, &ai::WheelContact, false},
                 {wheel, crate, &ai::WheelContact, false},
                 {wheel, &road, &ai::WheelRoadContact, false},
                 {&terrain, wheel, &ai::WheelLandscapeContact, true},
                 {wheel, &water, &ai::WheelWaterContact, false},
                 {wheel, b->GetWheel(0), &ai::WheelWheelContact, true},
                 {part, Chassis(b), &ai::PartPartContact, true},
                 {part, &terrain, &ai::PartLandscapeContact, false},
                 {&statics, part, &ai::PartStaticsContact, true},
                 {part, &road, &ai::PartRoadContact, false},
                 {part, &water, &ai::PartWaterContact, false},
                 {part, wheel, &ai::PartWheelContact, false},
                 {wheel, part, &ai::PartWheelContact, true}};
    for (const auto& c : cases) {
        const ai::ContactHandlerEntry entry = ai::GetContactHandler(c.first, c.second);
        // The second object may be null, a wheel touching something without an object, so the
        // message must not dereference it blindly.
        EXPECT_EQ(entry.handler, c.handler) << (c.second ? c.second->GetClass()->m_name : "none");
        EXPECT_EQ(entry.swapped, c.swapped) << (c.second ? c.second->GetClass()->m_name : "none");
    }
}

TEST_F(VehicleContacts, OnOilNoSurfaceGripsButTheSoilStillHoldsTheWheelBack)
{
    Wheel* wheel = a->GetWheel(0);
    const CVector velocity(0.0f, 0.0f, 4.0f);
    // The same terrain object is passed to all three handlers, so the friction expected here
    // follows from the handler called and not from the object.
    const struct {
        ai::ContactHandler handler;
        float mu;
    } surfaces[] = {{&ai::WheelContact, ai::g_GlobalProperties.m_defaultFriction},
                    {&ai::WheelRoadContact, ai::g_GlobalProperties.m_roadFriction},
                    {&ai::WheelLandscapeContact, ai::g_GlobalProperties.m_defaultLandscapeFriction}};
    // The dry pass has to come first, because the oil mode is switched on and not taken back.
    for (const bool oil : {false, true}) {
        if (oil)
            a->IncOnOilMode();
        for (const auto& surface : surfaces) {
            wheel->SetLinearVelocity(velocity);
            // The landscape handler adds a force to the wheel; left in place, it would count again
            // in the oily pass.
            dBodySetForce(wheel->GetBody(), 0, 0, 0);
            contact = ContactAt(wheel->GetPosition(), CVector(0.0f, 1.0f, 0.0f));
            EXPECT_EQ(Call(surface.handler, wheel, &terrain), 1);
            const float mu = oil ? 0.0f : surface.mu;
            EXPECT_FLOAT_EQ(float(contact.surface.mu), mu) << oil;
            EXPECT_FLOAT_EQ(float(contact.surface.mu2), 1.5f * mu) << oil;
            // ODE ignores mu2 and fdir1 unless these mode bits are set, so without them the
            // sideways friction checked above would have no effect.
            EXPECT_EQ(contact.surface.mode & (dContactMu2 | dContactFDir1), dContactMu2 | dContactFDir1);
            if (surface.handler == &ai::WheelLandscapeContact) {
                const float resistance = ai::g_GlobalProperties.m_defaultLandscapeResistance;
                // The resistance is speed times soil resistance times mass over radius, against
                // the motion. With resistance 0.5, mass 10 and radius 0.5 it would be -4 * 0.5 *
                // 10 / 0.5 = -40, on oil as well.
                EXPECT_NEAR(BodyForce(*wheel).z, -4.0f * resistance * wheel->GetMass() / wheel->GetRadius(), 1e-3)
                    << oil;
            }
        }
    }
}

TEST_F(VehicleContacts, AWheelOffTheMapReadsTheDefaultSoilAndTheTurboGripsHarder)
{
    Wheel* wheel = a->GetWheel(0);
    const float soil = ai::g_GlobalProperties.m_defaultLandscapeFriction;
    // With no turbo time left the value 3 is ignored and the grip stays 1. With time left, 0.5
    // gives 0.5 but 2 gives 4, so the grip is not simply proportional to the value.
    const struct {
        float turboTime, turboValue, grip;
    } cases[] = {{0.0f, 3.0f, 1.0f}, {1.0f, 0.5f, 0.5f}, {1.0f, 2.0f, 4.0f}};
    for (const auto& c : cases) {
        a->SetTurboThrottleTime(c.turboTime);
        a->SetTurboThrottleValue(c.turboValue);
        // The position of the contact, not that of the wheel, lies off the map; the wheel itself
        // stays where it was placed.
        contact = ContactAt(CVector(-40.0f, 0.0f, -5000.0f), CVector(0.0f, 1.0f, 0.0f));
        EXPECT_EQ(Call(&ai::WheelLandscapeContact, wheel, &terrain), 1);
        EXPECT_FLOAT_EQ(float(contact.surface.mu), soil * c.grip) << c.turboValue;
    }
}

TEST_F(VehicleContacts, CrashDamageStartsAtMinHitVelocity)
{
    const float impact = ImpactSpeed(3.0f);
    // The first threshold is the next float above the impact speed and must let the hit pass
    // without damage; the second equals it and must give full damage, so the limit is inclusive.
    for (const float least : {std::nextafter(impact, 10.0f), impact}) {
        ai::g_GlobalProperties.m_minHitVelocity = least;
        Crash(3.0f);
        EXPECT_EQ(Call(&ai::PartPartContact, Chassis(a), Chassis(b)), 1);
        // Damage grows linearly with impact speed: at 1.5 times the unit clash velocity a hit
        // force of 100 costs 150 health.
        const float expected = least > impact ? 0.0f : kHitForce * impact / ai::g_GlobalProperties.m_unitClashVelocity;
        EXPECT_NEAR(HealthLost(*a), expected, 1e-3) << least;
        EXPECT_NEAR(HealthLost(*b), expected, 1e-3) << least;
        ClearDamage();
    }
}

TEST_F(VehicleContacts, StaticSceneryHitsBackWithTheVehiclesOwnForceAndARamOnlyDealsMore)
{
    ai::g_GlobalProperties.m_staticClashCoeff = 0.5f;
    GeomObject statics;
    Crash(10.0f);
    // Measured against b but used for the scenery as well: b stands still and the contact is the
    // same, so the closing speed is the same.
    const float impact = ImpactSpeed(10.0f);
    const float unit = impact / ai::g_GlobalProperties.m_unitClashVelocity;
    EXPECT_EQ(Call(&ai::PartStaticsContact, Chassis(a), &statics), 1);
    // The scenery brings no hit force of its own. With unit at 2 the vehicle loses 100 * 0.5 * 2 =
    // 100.
    EXPECT_NEAR(HealthLost(*a), kHitForce * 0.5f * unit, 1e-3);
    ClearDamage();

    // The coefficient of the rammer scales what it deals, not what it takes: b loses twice the
    // plain damage while a's loss stays at the plain amount.
    a->SetRammingCoeff(2.0f);
    Crash(10.0f);
    EXPECT_EQ(Call(&ai::PartPartContact, Chassis(a), Chassis(b)), 1);
    EXPECT_NEAR(HealthLost(*a), kHitForce * unit, 1e-3);
    EXPECT_NEAR(HealthLost(*b), 2.0f * kHitForce * unit, 1e-3);
}

TEST_F(VehicleContacts, TheAngleFactorTurnsAtCosine0707AndTheDecalAbove20)
{
    // Must come before the damage is computed, since the index compared below belongs to the
    // registered decal.
    scene->RegisterClashDecal();
    const CVector position = a->GetPosition();
    for (const float cosine : {0.7071f, 0.7069f}) {
        // Sine in x and cosine in z make a unit vector, so the point lies 2 away from a at just
        // the wanted angle to its +z heading, about 45 degrees. The two cosines lie on either side
        // of 0.707.
        const CVector point = position + CVector(std::sqrt(1.0f - cosine * cosine), 0.0f, cosine) * 2.0f;
        EXPECT_FLOAT_EQ(ai::GetClashAngleFactor(*a, point), cosine > 0.707f ? 1.0f : 0.7f) << cosine;
    }
    for (const float speed : {19.9f, 20.2f}) {
        Crash(speed);
        ai::DamageInfo damage;
        float impact = 0.0f;
        ai::ComputeClashDamage(*a, b, ai::ContactPosition(contact), ai::ContactNormal(contact), impact, damage, true,
                               true);
        // -1 stands for no decal, expected at 19.9; at 20.2 the hit carries the registered one.
        EXPECT_EQ(damage.decal, speed > 20.0f ? scene->GetClashDecalIndex() : -1) << speed;
        EXPECT_EQ(damage.damageType, ai::DT_BLAST);
        EXPECT_FLOAT_EQ(damage.direction.z, 1.0f);
    }
}

TEST_F(VehicleContacts, AWreckPassesThroughNpcVehiclesButHitsThePlayers)
{
    // With a time of zero the wreck stops colliding with NPC vehicles at once, so no update is
    // needed between the kill and the check.
    ai::g_GlobalProperties.m_timeToCollideWithNpcVehicles = 0.0f;
    a->Kill();
    ASSERT_FALSE(a->CollidesWithNpcVehicles());
    Crash(5.0f);
    for (const bool player : {false, true}) {
        b->SetPlayerVehicle(player);
        EXPECT_EQ(Call(&ai::PartPartContact, Chassis(a), Chassis(b)), player ? 1 : 0) << player;
        EXPECT_EQ(Call(&ai::WheelWheelContact, a->GetWheel(0), b->GetWheel(0)), player ? 1 : 0) << player;
        EXPECT_EQ(Call(&ai::PartWheelContact, Chassis(a), b->GetWheel(0)), player ? 1 : 0) << player;
        // The wreck is now the side that owns the wheel: the filter has to work whichever side is
        // dead.
        EXPECT_EQ(Call(&ai::PartWheelContact, Chassis(b), a->GetWheel(0)), player ? 1 : 0) << player;
    }
    // In a network game only the life of both sides counts.
    Recorded::Get().network = true;
    // b is still the player's from the last pass, which offline gave 1. Here one dead and one
    // living side give 0, and two dead sides give 1.
    EXPECT_EQ(Call(&ai::PartPartContact, Chassis(a), Chassis(b)), 0);
    b->Kill();
    EXPECT_EQ(Call(&ai::PartPartContact, Chassis(a), Chassis(b)), 1);
}

TEST_F(VehicleContacts, OnlyThePlayersVehiclePushesWithItsThrowForce)
{
    ai::g_GlobalProperties.m_physicStepTime = 0.04f;
    a->SetThrowForce(200.0f);
    for (const bool player : {false, true}) {
        a->SetPlayerVehicle(player);
        dBodySetForce(b->GetBody(), 0, 0, 0);
        // With no speed at all the push can only come from the throw force.
        Crash(0.0f);
        ai::VehicleClash(a, b, contact, nullptr, nullptr);
        // The throw force acts as an impulse spread over one physics step: 200 / 0.04 = 5000 along
        // the contact normal.
        EXPECT_NEAR(BodyForce(*b).z, player ? 200.0f / 0.04f : 0.0f, 1e-2) << player;
    }
}

TEST_F(VehicleContacts, ASkidOnTheRoadKeepsItsEffectUntilAnUpdateWithoutOne)
{
    Wheel* wheel = a->GetWheel(0);
    const auto skid = [&] {
        wheel->SetLinearVelocity(CVector(0.0f, 0.0f, 0.0f));
        // The wheel spins about its axle while standing still, so its rim slides over the road.
        wheel->SetAngularVelocity(CVector(40.0f, 0.0f, 0.0f));
        contact = ContactAt(wheel->GetPosition(), CVector(0.0f, 1.0f, 0.0f));
        EXPECT_EQ(Call(&ai::WheelRoadContact, wheel, &road), 1);
    };
    skid();
    EXPECT_EQ(wheel->GetSurfaceEffectId(), ai::kRoadSurfaceEffect);
    SgNode* first = wheel->GetSurfaceEffect();
    ASSERT_NE(first, nullptr);
    // The first update still counts the skid that came before it. Only the second, with no skid in
    // between, drops the effect, so a wheel skidding on each step keeps one node instead of making
    // a new one.
    wheel->Update(0.04f, 0);
    EXPECT_EQ(wheel->GetSurfaceEffect(), first);
    wheel->Update(0.04f, 0);
    EXPECT_EQ(wheel->GetSurfaceEffect(), nullptr);
    skid();
    EXPECT_NE(wheel->GetSurfaceEffect(), nullptr);
    // A wheel that rolls as fast as it moves does not skid.
    wheel->Update(0.04f, 0);
    wheel->Update(0.04f, 0);
    // The linear velocity is still zero from the skid, so rim and road now have no relative speed.
    wheel->SetAngularVelocity(CVector(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(Call(&ai::WheelRoadContact, wheel, &road), 1);
    EXPECT_EQ(wheel->GetSurfaceEffect(), nullptr);
}

TEST_F(VehicleContacts, WaterCarriesNoWheelAndAFastOneSplashesAndIsDrawnOn)
{
    Wheel* wheel = a->GetWheel(0);
    const float radius = wheel->GetRadius();
    for (const float speed : {0.5f, 3.0f}) {
        wheel->SetLinearVelocity(CVector(speed, 0.0f, 0.0f));
        dBodySetForce(wheel->GetBody(), 0, 0, 0);
        contact = ContactAt(wheel->GetPosition(), CVector(0.0f, 1.0f, 0.0f));
        // A result of 0 means that no contact is kept: water acts through forces and effects
        // alone.
        EXPECT_EQ(Call(&ai::WheelWaterContact, wheel, &water), 0);
        // Below the splash speed there is no force. At speed 3 and radius 0.5 it is 3 * 0.5 * 0.5
        // = 0.75, and it points along the motion.
        EXPECT_NEAR(BodyForce(*wheel).x, speed < 1.0f ? 0.0f : speed * radius * radius, 1e-4) << speed;
        EXPECT_EQ(wheel->GetSurfaceEffectId(), speed < 1.0f ? 0 : ai::kWaterSurfaceEffect) << speed;
    }
    EXPECT_NE(wheel->GetSurfaceEffect(), nullptr);
    a->SetLinearVelocity(CVector(0.0f, 0.0f, 2.0f));
    dBodySetForce(a->GetBody(), 0, 0, 0);
    EXPECT_EQ(Call(&ai::PartWaterContact, Chassis(a), &water), 0);
    // A part, unlike a wheel, is held back: for a vehicle sized 2 by 1.5 in x and y the force at
    // speed 2 would be -2 * 2 * 1.5 = -6.
    EXPECT_NEAR(BodyForce(*a).z, -2.0f * a->GetSize().x * a->GetSize().y, 1e-3);
    EXPECT_NE(Chassis(a)->GetWaterEffect(), nullptr);
    // The same two-stage expiry as for a wheel's skid: one update keeps the effect, the next one
    // without contact removes it.
    a->UpdateContactState();
    EXPECT_NE(Chassis(a)->GetWaterEffect(), nullptr);
    a->UpdateContactState();
    EXPECT_EQ(Chassis(a)->GetWaterEffect(), nullptr);
}

TEST_F(VehicleContacts, TheWheelNormalTurnsOnlyForAGeomWithoutBodyThePartsWhatever)
{
    // Created in no space and attached to no body, so nothing else frees it; it is destroyed by
    // hand at the end of the test.
    const dGeomID loose = dCreateSphere(nullptr, 0.5);
    const dGeomID own = dBodyGetFirstGeom(a->GetWheel(0)->GetBody());
    for (const dGeomID geom : {loose, own}) {
        contact = ContactAt(CVector(40.0f, 0.0f, 40.0f), CVector(0.05f, -1.0f, 0.0f), geom);
        Call(&ai::WheelContact, a->GetWheel(0), &road);
        EXPECT_EQ(contact.geom.normal[1] > 0.0, geom == loose);
        // Made anew, because the wheel's handler may have turned the normal already and the part
        // must face a downward one itself.
        contact = ContactAt(CVector(40.0f, 0.0f, 40.0f), CVector(0.05f, -1.0f, 0.0f), geom);
        Call(&ai::PartRoadContact, Chassis(a), &road);
        EXPECT_GT(contact.geom.normal[1], 0.0);
    }
    // Swapped, the ground's normal points down into it.
    contact = ContactAt(CVector(40.0f, 0.0f, 40.0f), CVector(0.0f, -1.0f, 0.0f), nullptr, loose);
    Call(&ai::WheelContact, a->GetWheel(0), &road, true);
    EXPECT_LT(contact.geom.normal[1], 0.0);
    phys::GeomDestroy(loose);
}

TEST_F(VehicleContacts, SixGeometryObjectContactsOfAVehicleBetweenUpdates)
{
    test::Crate* debris = NewCrate(CVector(40.0f, 0.0f, 40.0f));
    contact = ContactAt(CVector(40.0f, 0.0f, 40.0f), CVector(0.0f, 1.0f, 0.0f));
    std::vector<int> answers;
    // Chassis and wheels take turns, so the budget must belong to the vehicle: wheels 0 and 2 and
    // the chassis use up six, and the seventh call, for wheel 2, gets 0.
    for (int i = 0; i < 7; ++i)
        answers.push_back(i % 2 ? Call(&ai::PartGeomObjContact, Chassis(a), debris)
                                : Call(&ai::WheelGeomObjContact, a->GetWheel(i % 4), debris));
    EXPECT_EQ(answers, (std::vector<int>{1, 1, 1, 1, 1, 1, 0}));
    int count = 1;
    // Called directly to see the count, which a refusal must also set to 0.
    EXPECT_EQ(ai::WheelGeomObjContact(a->GetWheel(0), debris, &contact, &count, false), 0);
    EXPECT_EQ(count, 0);
    // The update refills the budget.
    a->Update(0.04f, 0);
    EXPECT_EQ(Call(&ai::WheelGeomObjContact, a->GetWheel(0), debris), 1);
    EXPECT_FLOAT_EQ(float(contact.surface.soft_erp), 0.6f);
}

TEST_F(VehicleContacts, WheelContactsCountForTheVehicleWithTheSupportsVelocity)
{
    test::Crate* platform = NewCrate(CVector(40.0f, 0.0f, 40.0f));
    platform->SetLinearVelocity(CVector(1.0f, 0.0f, 0.0f));
    contact = ContactAt(CVector(40.0f, 0.0f, 40.0f), CVector(0.0f, 1.0f, 0.0f));
    Call(&ai::WheelContact, a->GetWheel(0), platform);
    // The terrain adds to the count but no velocity, so the sum stays at the platform's 1.
    Call(&ai::WheelContact, a->GetWheel(1), &terrain);
    EXPECT_EQ(a->GetWheelContactCount(), 2);
    EXPECT_FLOAT_EQ(a->GetSupportVelocitySum().x, 1.0f);
    // The count is required to be zero only after two pre-step calls without a new contact in
    // between.
    Vehicle::PreStepCallback(a->GetBody());
    Vehicle::PreStepCallback(a->GetBody());
    EXPECT_EQ(a->GetWheelContactCount(), 0);
}

TEST_F(VehicleContacts, SparklesBySurfaceAndSpeed)
{
    GeomObject statics;
    const struct {
        ai::ContactHandler handler;
        Object* other;
        float speed;
        const char* effect;
    } cases[] = {{&ai::PartRoadContact, &road, 15.0f, "ET_PS_ROADSPARKLE"},
                 {&ai::PartRoadContact, &road, 5.0f, "ET_PS_ROADSPARKLE_SLOW"},
                 {&ai::PartStaticsContact, &statics, 15.0f, "ET_PS_STATICSSPARKLE"},
                 {&ai::PartPartContact, nullptr, 5.0f, "ET_PS_VEHICLESPARKLE_SLOW"},
                 {&ai::PartStaticsContact, &statics, 0.5f, nullptr}};
    for (const auto& c : cases) {
        Recorded::Get().effects.clear();
        // A full second passes for both vehicles, so the effect of the previous case no longer
        // suppresses this one.
        a->Update(1.0f, 0);
        b->Update(1.0f, 0);
        Crash(c.speed);
        // A null entry stands for the chassis of b.
        Call(c.handler, Chassis(a), c.other ? c.other : Chassis(b));
        EXPECT_EQ(Recorded::Get().effects, c.effect ? std::vector<std::string>{c.effect} : std::vector<std::string>{})
            << c.speed;
    }
    // Within 0.1 s of a hit effect none plays.
    Recorded::Get().effects.clear();
    a->Update(1.0f, 0);
    Crash(15.0f);
    Call(&ai::PartStaticsContact, Chassis(a), &statics);
    // No time has passed since the first hit, so this one must add no second entry.
    Call(&ai::PartStaticsContact, Chassis(a), &statics);
    EXPECT_EQ(Recorded::Get().effects, std::vector<std::string>{"ET_PS_STATICSSPARKLE"});
}

}  // namespace
}  // namespace vehiclecontactstest
