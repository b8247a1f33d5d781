// Multi-part objects: the parts placed at their load points, the slots and their lookups, the
// mass, the attach rule and the Parts element.
#include "PartsWorldFixture.h"

#include "Core/Kernel.h"
#include "Core/xml/XmlFile.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "support/PrototypeObjectLoader.h"
#include "support/XmlTestUtil.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace complexphysicobjtest {
namespace {

using ai::ComplexPhysicObj;
using ai::VehiclePart;
using partsworld::Gun;

constexpr float kPi = 3.14159265f;

// The demo vehicle's part models; the guns sit on the cabin's mounts, a tool and a plain part on
// gun mounts, a trailer at the origin of the basket.
constexpr const char* kPrototypes =
    "<Item Class='Chassis' Name='chassis' ModelFile='hauler_chassis' Mass='900' ResourceType='CHASSIS' "
    "  LoadPoints='LP_CABIN, LP_BASKET'/>"
    "<Item Class='Cabin' Name='cabin' ModelFile='hauler_cabin' Mass='300' ResourceType='CABIN' "
    "  LoadPoints='LP_GUN01, LP_GUN02'/>"
    "<Item Class='Cabin' Name='bareCabin' ModelFile='hauler_cabin' Mass='300' ResourceType='CABIN'/>"
    "<Item Class='VehiclePart' Name='basket' ModelFile='hauler_basket' Mass='250' ResourceType='BASKET'/>"
    "<Item Class='VehiclePart' Name='plate' ModelFile='hauler_wheel' Mass='5'/>"
    "<Item Class='Gun' Name='gun' ModelFile='hauler_wheel' Mass='20' ResourceType='SMALL_GUN'/>"
    "<Item Class='CompoundVehiclePart' Name='rack' ModelFile='hauler_basket' Mass='30'/>"
    "<Item Class='Crate' Name='box'/>"
    "<Item Class='Assembly' Name='hauler'>"
    "<MainPartDescription id='CHASSIS' partResourceType='CHASSIS'>"
    "  <PartDescription id='CABIN' partResourceType='CABIN' lpName='LP_CABIN'>"
    "    <PartDescription id='CABIN_SMALL_GUN' partResourceType='SMALL_GUN' lpName='LP_GUN01'/>"
    "    <PartDescription id='CABIN_BIG_GUN' partResourceType='BIG_GUN' lpName='LP_GUN02'/>"
    "    <PartDescription id='CABIN_TOOL' partResourceType='GOODS' lpName='LP_GUN01'/>"
    "  </PartDescription>"
    "  <PartDescription id='BASKET' partResourceType='BASKET' lpName='LP_BASKET'>"
    "    <PartDescription id='GUN_PAA' lpName='NO_LP'/><PartDescription id='GUN_ACQ' lpName='NO_LP'/>"
    "    <PartDescription id='LOST' lpName='LP_NOWHERE'/>"
    "  </PartDescription>"
    "  <PartDescription id='HITCH'/>"
    "</MainPartDescription>"
    "<Parts><Part id='CHASSIS' Prototype='chassis'/><Part id='CABIN' Prototype='cabin'/>"
    "<Part id='BASKET' Prototype='basket'/></Parts></Item>";

// Every test starts with the prototypes of kPrototypes. A test that needs more calls Load again
// and puts kPrototypes in front of its additions, because these and Hauler() draw on the
// prototypes in that text.
class ComplexObjects : public partsworld::PartsWorld {
protected:
    ComplexObjects() { Load(kPrototypes); }

    ComplexPhysicObj* Hauler()
    {
        // The object comes with CHASSIS, CABIN and BASKET filled, the slots its Parts element
        // names; the others start empty. It is moved off the world origin so that a world position
        // can't pass for one in the object's frame: the cabin is then at (64, 5.8, 65.2), which
        // Place turns back into (0, 0.8, 1.2).
        ComplexPhysicObj* hauler = New<ComplexPhysicObj>("hauler");
        hauler->SetPosition(CVector(64.0f, 5.0f, 64.0f));
        return hauler;
    }
    VehiclePart* NewPart(const char* prototype) { return New<VehiclePart>(prototype); }
    // The part's model origin in the object's frame (the object is not turned).
    static CVector Place(const ComplexPhysicObj& object, const VehiclePart& part)
    {
        return part.GetPosition() - object.GetPosition();
    }
    static float TurnAboutUp(const VehiclePart& part)
    {
        // A turn by angle a about the y axis has y = sin(a/2) and w = cos(a/2), so twice the arc
        // tangent gives the angle back with its sign: 0.3 radians is held as y 0.149 and w 0.989.
        // The x and z components are ignored, so the result has a meaning for turns about up
        // alone.
        const Quaternion q = part.GetRelativeRotation();
        return 2.0f * std::atan2(q.y, q.w);
    }
};

void ExpectNear(const CVector& actual, const CVector& expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// The offsets add up along the chain of parents. For CABIN_BIG_GUN the chassis gives (0, 0.8, 1.2)
// at LP_CABIN and the cabin (0, 1.45, -0.5) at LP_GUN02, together (0, 2.25, 0.7). CABIN_TOOL names
// the same mount as CABIN_SMALL_GUN, so one load point may serve two slots.
TEST_F(ComplexObjects, PartsSitAtTheLoadPointsOfTheirParentsUpToTheRoot)
{
    ComplexPhysicObj* hauler = Hauler();
    VehiclePart* plate = NewPart("plate");
    hauler->SetPart(CStr("CABIN_TOOL"), plate, false);
    VehiclePart* hitch = NewPart("plate");
    hauler->SetPart(CStr("HITCH"), hitch, false);
    hauler->SetPart(CStr("CABIN_BIG_GUN"), NewPart("gun"), false);
    const struct {
        const char* slot;
        CVector place;
    } cases[] = {
        {"CHASSIS", {0.0f, 0.0f, 0.0f}},
        {"CABIN", {0.0f, 0.8f, 1.2f}},
        {"BASKET", {0.0f, 0.8f, -0.9f}},
        // LP_CABIN of the chassis, then LP_GUN01 of the cabin.
        {"CABIN_TOOL", {0.0f, 0.8f + 1.45f, 1.2f + 0.3f}},
        {"CABIN_BIG_GUN", {0.0f, 0.8f + 1.45f, 1.2f - 0.5f}},
        // NO_LP: the parent's origin.
        {"HITCH", {0.0f, 0.0f, 0.0f}},
    };
    std::printf("placement of the three-level object 'hauler' (slot: position in the object's frame, turn about "
                "up)\n");
    for (const auto& c : cases) {
        const VehiclePart* part = hauler->FindPart(CStr(c.slot));
        ASSERT_NE(part, nullptr) << c.slot;
        const CVector place = Place(*hauler, *part);
        std::printf("  %-14s (%.3f, %.3f, %.3f) %.3f\n", c.slot, double(place.x), double(place.y), double(place.z),
                    double(TurnAboutUp(*part)));
        ExpectNear(place, c.place, c.slot);
        EXPECT_STREQ(part->GetPartName().c_str(), c.slot);
        // Owner and parent id lead to the hauler itself, even for a gun that hangs on the cabin.
        // The part above a part is known from the slot descriptions, not from GetParentId().
        EXPECT_EQ(part->GetOwner(), hauler);
        EXPECT_EQ(part->GetParentId(), hauler->GetId());
        EXPECT_TRUE(part->IsPart());
    }
    EXPECT_TRUE(asserts.texts().empty());
}

// The mass centre moves by MassTranslation; the parts stay where their load points put them, placing
// after placing.
TEST_F(ComplexObjects, TheMassTranslationMovesNoPart)
{
    Load(std::string(kPrototypes) +
         "<Item Class='Assembly' Name='low' MassTranslation='0 -0.5 0.3'><MainPartDescription id='CHASSIS'>"
         "<PartDescription id='CABIN' lpName='LP_CABIN'/></MainPartDescription>"
         "<Parts><Part id='CHASSIS' Prototype='chassis'/><Part id='CABIN' Prototype='cabin'/></Parts></Item>");
    ComplexPhysicObj* low = New<ComplexPhysicObj>("low");
    low->SetPosition(CVector(64.0f, 5.0f, 64.0f));
    // The second pass catches an offset that builds up. If a placing left the translation in the
    // parts, the cabin's height would read 0.3 after the first pass and -0.2 after the second
    // instead of 0.8.
    for (int pass = 0; pass < 2; ++pass) {
        low->ReattachParts(false);
        ExpectNear(Place(*low, *low->FindPart(CStr("CABIN"))), {0.0f, 0.8f, 1.2f}, "cabin");
        ExpectNear(Place(*low, *low->FindPart(CStr("CHASSIS"))), {0.0f, 0.0f, 0.0f}, "chassis");
        ExpectNear(low->GetPosition(), {64.0f, 5.0f, 64.0f}, "origin");
        CVector centre;
        // The mass centre comes in world coordinates, the object's position plus the translation:
        // 5 - 0.5 = 4.5 in height and 64 + 0.3 = 64.3 in z.
        low->GetMassCenter(centre);
        ExpectNear(centre, {64.0f, 4.5f, 64.3f}, "mass centre");
    }
}

// A mount's limits are split into a middle, which becomes the gun's rotation, and a range around
// that middle, which is handed to the gun. For the big gun 0 to 90 degrees has its middle at 45
// and reaches 45 to each side; with the sense reversed the turn is -pi/4 and the range -pi/4 to
// pi/4. A symmetric mount needs no turn.
TEST_F(ComplexObjects, AGunTurnsToTheMiddleOfItsMountAndIsToldTheRange)
{
    ComplexPhysicObj* hauler = Hauler();
    // The casts are unchecked and rely on the prototype 'gun' being of class Gun.
    auto* small = static_cast<Gun*>(NewPart("gun"));
    auto* big = static_cast<Gun*>(NewPart("gun"));
    auto* tool = static_cast<Gun*>(NewPart("gun"));
    hauler->SetPart(CStr("CABIN_SMALL_GUN"), small, false);
    hauler->SetPart(CStr("CABIN_BIG_GUN"), big, false);
    hauler->SetPart(CStr("CABIN_TOOL"), tool, false);
    const struct {
        Gun* gun;
        float low, high, offset;
    } cases[] = {
        // -60 to +60 degrees.
        {small, -kPi / 3, kPi / 3, 0.0f},
        // 0 to 90 degrees about up: the model's limits are turned the other way.
        {big, -kPi / 4, kPi / 4, -kPi / 4},
        // Not a gun slot.
        {tool, 0.0f, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        const char* slot = c.gun->GetPartName().c_str();
        EXPECT_NEAR(c.gun->low, c.low, 1e-3f) << slot;
        EXPECT_NEAR(c.gun->high, c.high, 1e-3f) << slot;
        EXPECT_NEAR(c.gun->offset, c.offset, 1e-3f) << slot;
        EXPECT_NEAR(TurnAboutUp(*c.gun), c.offset, 1e-4f) << slot;
    }
    ExpectNear(Place(*hauler, *big), {0.0f, 0.8f + 1.45f, 1.2f - 0.5f}, "big gun");

    // Keeping the aim leaves a gun's rotation and range alone.
    Quaternion aim;
    aim.FromAxisAngle(CVector(0, 1, 0), 0.3f);
    small->SetRelativeRotation(aim);
    // 5 lies outside the range of both mounts, so it works as a marker: if it is still there after
    // ReattachParts(true), the range was not sent again, and -pi/3 after ReattachParts(false)
    // shows that it was.
    small->low = 5.0f;
    hauler->ReattachParts(true);
    EXPECT_NEAR(TurnAboutUp(*small), 0.3f, 1e-4f);
    EXPECT_FLOAT_EQ(small->low, 5.0f);
    hauler->ReattachParts(false);
    EXPECT_NEAR(TurnAboutUp(*small), 0.0f, 1e-4f);
    EXPECT_NEAR(small->low, -kPi / 3, 1e-3f);
}

TEST_F(ComplexObjects, ASavedGameSetsNoRotationAndMissingPlacesAreLogged)
{
    ComplexPhysicObj* hauler = Hauler();
    VehiclePart* cabin = hauler->FindPart(CStr("CABIN"));
    Quaternion turned;
    turned.FromAxisAngle(CVector(0, 1, 0), 1.0f);
    cabin->SetRelativeRotation(turned);
    // Whether ReattachParts(false) resets a rotation depends on the container's save mode. In
    // saved-game mode the cabin keeps its turn of 1 radian, in level mode the same call brings it
    // back to 0. The mode outlasts the call, so it must be set back before the second placing.
    container->SetSaveMode(ai::SAVE_MODE_SAVED_GAME);
    hauler->ReattachParts(false);
    container->SetSaveMode(ai::SAVE_MODE_LEVEL);
    EXPECT_NEAR(TurnAboutUp(*cabin), 1.0f, 1e-4f);
    hauler->ReattachParts(false);
    EXPECT_NEAR(TurnAboutUp(*cabin), 0.0f, 1e-4f);

    const size_t mark = testlog::Mark();
    // The order matters: LOST hangs on the basket and needs no cabin, while the last call needs
    // the CABIN slot to be empty so that CABIN_SMALL_GUN has no part above it.
    hauler->SetPart(CStr("LOST"), NewPart("plate"), true);
    hauler->SetPart(CStr("CABIN"), nullptr, true);
    hauler->AttachPartToLoadPoint(CStr("LOST"), hauler->FindPart(CStr("LOST")), 0, false);
    hauler->AttachPartToLoadPoint(CStr("CABIN_SMALL_GUN"), NewPart("plate"), 0, false);
    const std::string log = testlog::Since(mark);
    EXPECT_NE(log.find("Error: LoadPoint not found! Model = 'hauler_basket', lp = LP_NOWHERE for Assembly id = "),
              std::string::npos);
    EXPECT_NE(log.find("Warning: parent part for child does not exist in object ''"), std::string::npos);
    // A load point that the parent's model lacks doesn't keep the part out: it ends up at the
    // parent's origin, here that of the basket.
    ExpectNear(Place(*hauler, *hauler->FindPart(CStr("LOST"))), {0.0f, 0.8f, -0.9f}, "lost");
}

// SetPart releases the part it replaces instead of deleting it: parent id, owner and part state
// are cleared, and the old cabin lives on in the container as an object of its own. SetNewPart, in
// contrast, also removes the old part.
TEST_F(ComplexObjects, SettingAnOccupiedSlotDetachesTheOldPartWhichStaysInTheWorld)
{
    ComplexPhysicObj* hauler = Hauler();
    VehiclePart* old = hauler->FindPart(CStr("CABIN"));
    VehiclePart* cabin = NewPart("cabin");
    hauler->SetPart(CStr("CABIN"), cabin, false);
    EXPECT_EQ(hauler->FindPart(CStr("CABIN")), cabin);
    EXPECT_EQ(old->GetParentId(), ai::INVALID_ID);
    EXPECT_EQ(old->GetOwner(), nullptr);
    EXPECT_FALSE(old->IsPart());
    container->DeleteMarkedObjects();
    EXPECT_EQ(container->GetEntityByObjId(old->GetId()), old);
    EXPECT_TRUE(old->IsAlive());

    // The part leaves when it is removed; removing the object removes its parts.
    VehiclePart* basket = hauler->FindPart(CStr("BASKET"));
    basket->Remove();
    container->DeleteMarkedObjects();
    EXPECT_EQ(hauler->FindPart(CStr("BASKET")), nullptr);
    // The id is kept because the sweep below deletes the cabin together with its object, after
    // which the pointer must not be followed.
    const ai::ObjId cabinId = cabin->GetId();
    hauler->Remove();
    container->DeleteMarkedObjects();
    EXPECT_EQ(container->GetEntityByObjId(cabinId), nullptr);
    EXPECT_TRUE(asserts.texts().empty());
}

TEST_F(ComplexObjects, LookupsBySlotSubPartNameAndNameHash)
{
    ComplexPhysicObj* hauler = Hauler();
    auto* rack = static_cast<partsworld::CompoundPart*>(NewPart("rack"));
    VehiclePart* hook = NewPart("plate");
    // The sub-part goes straight into the rack's own table and gets no slot in the hauler.
    // GetPartByName looks inside compound parts and finds it; FindPart knows the slots alone and
    // returns null.
    rack->subParts[CStr("RACK_HOOK")] = ai::SubPart{hook, 0};
    hauler->SetPart(CStr("HITCH"), rack, false);
    EXPECT_EQ(hauler->GetPartByName(CStr("")), nullptr);
    EXPECT_EQ(hauler->GetPartByName(CStr("HITCH")), rack);
    EXPECT_EQ(hauler->GetPartByName(CStr("RACK_HOOK")), hook);
    EXPECT_EQ(hauler->FindPart(CStr("RACK_HOOK")), nullptr);
    // A sub-part is not taken off.
    const size_t mark = testlog::Mark();
    EXPECT_EQ(hauler->TakeOffPart(CStr("RACK_HOOK")), nullptr);
    EXPECT_NE(testlog::Since(mark).find("Warning: the sub-part 'RACK_HOOK' of a compound part can't be taken off"),
              std::string::npos);
    EXPECT_EQ(hauler->GetPartByName(CStr("RACK_HOOK")), hook);
    EXPECT_EQ(hauler->TakeOffPart(CStr("HITCH")), rack);
    EXPECT_EQ(hauler->FindPart(CStr("HITCH")), nullptr);
    EXPECT_EQ(hauler->TakeOffPart(CStr("HITCH")), nullptr);

    // GUN_PAA and GUN_ACQ share a name hash; the tree lists GUN_PAA first, the slot order GUN_ACQ.
    const uint16_t hash = ComplexPhysicObj::SlotNameHash(CStr("GUN_PAA"));
    // The names collide because the hash is a 16-bit CRC with polynomial 0x1021. PAA and ACQ
    // differ by the bits 0x11, 0x02 and 0x10, together 0x110210, which is 0x11021 shifted by four
    // bits; a difference that is a multiple of the polynomial leaves the remainder unchanged. The
    // test stops here without a collision, since the lines below need one.
    ASSERT_EQ(hash, ComplexPhysicObj::SlotNameHash(CStr("GUN_ACQ")));
    EXPECT_EQ(ComplexPhysicObj::SlotNameHash(CStr("123456789")), 0x29B1);
    EXPECT_EQ(ComplexPhysicObj::SlotNameHash(CStr("")), 0xFFFF);
    VehiclePart* first = NewPart("plate");
    // On a collision, storing and finding follow different orders: SetPartByNameHash fills the
    // first slot with that hash in the tree, GUN_PAA, while GetPartByNameHash returns GUN_ACQ once
    // that slot holds a part. A part set by hash is thus not certain to be the one found by it.
    hauler->SetPartByNameHash(hash, first, false);
    EXPECT_EQ(hauler->FindPart(CStr("GUN_PAA")), first);
    VehiclePart* second = NewPart("plate");
    hauler->SetPart(CStr("GUN_ACQ"), second, false);
    EXPECT_EQ(hauler->GetPartByNameHash(hash), second);
    EXPECT_EQ(hauler->GetPartByNameHash(ComplexPhysicObj::SlotNameHash(CStr("CABIN"))), hauler->FindPart(CStr("CABIN")));
    EXPECT_EQ(hauler->GetPartByNameHash(0x1234), nullptr);
}

// CanPartBeAttached depends on the parts between the slot and the root: each must be present, and
// its prototype must list the load point used. The slot's own content doesn't count, so the empty
// CABIN_SMALL_GUN gets true. The root has nothing above it and gets true even when the chassis is
// gone.
TEST_F(ComplexObjects, APartNeedsEveryPartAboveWithItsLoadPoints)
{
    ComplexPhysicObj* hauler = Hauler();
    const struct {
        const char* slot;
        bool can;
    } full[] = {{"CHASSIS", true}, {"CABIN", true}, {"CABIN_SMALL_GUN", true}, {"BASKET", true},
                // "NO_LP" is a load point the parent's prototype must list too.
                {"HITCH", false},  {"GUN_PAA", false}, {"NOWHERE", false}, {"LOST", false}};
    for (const auto& c : full)
        EXPECT_EQ(hauler->CanPartBeAttached(CStr(c.slot)), c.can) << c.slot;
    // The cabin offers no mounts.
    hauler->SetPart(CStr("CABIN"), NewPart("bareCabin"), false);
    // bareCabin has the same model as cabin but no LoadPoints, so the answer rests on the
    // prototype's list and not on the mounts in the model.
    EXPECT_FALSE(hauler->CanPartBeAttached(CStr("CABIN_SMALL_GUN")));
    EXPECT_TRUE(hauler->CanPartBeAttached(CStr("CABIN")));
    // No cabin: nothing above the mounts; no chassis: nothing at all but the root.
    hauler->SetPart(CStr("CABIN"), nullptr, false);
    EXPECT_FALSE(hauler->CanPartBeAttached(CStr("CABIN_BIG_GUN")));
    hauler->SetPart(CStr("CHASSIS"), nullptr, false);
    EXPECT_FALSE(hauler->CanPartBeAttached(CStr("CABIN")));
    EXPECT_TRUE(hauler->CanPartBeAttached(CStr("CHASSIS")));
    // Attached anyway, with a warning.
    const size_t mark = testlog::Mark();
    // The chassis is still missing, so the rule fails for CABIN. SetPart logs this and fills the
    // slot regardless; a caller that wants a refusal has to ask CanPartBeAttached first.
    hauler->SetPart(CStr("CABIN"), NewPart("cabin"), false);
    EXPECT_NE(testlog::Since(mark).find("Warning: attaching a physic object part that can't be attached. Object desc: "
                                        "Assembly id = "),
              std::string::npos);
    EXPECT_NE(hauler->FindPart(CStr("CABIN")), nullptr);
}

TEST_F(ComplexObjects, SetNewPartReplacesOnlyWithAPartThatWasMade)
{
    ComplexPhysicObj* hauler = Hauler();
    VehiclePart* old = hauler->FindPart(CStr("BASKET"));
    const int count = container->GetCount();
    // Three ways to fail: a prototype whose object is no vehicle part, an unknown prototype and an
    // unknown slot. Each returns false and leaves the old basket in place, and after the sweep the
    // object count is as before, so nothing made on the way is left over.
    EXPECT_FALSE(hauler->SetNewPart(CStr("BASKET"), CStr("box")));
    EXPECT_FALSE(hauler->SetNewPart(CStr("BASKET"), CStr("nothing")));
    EXPECT_FALSE(hauler->SetNewPart(CStr("NOWHERE"), CStr("basket")));
    container->DeleteMarkedObjects();
    EXPECT_EQ(container->GetCount(), count);
    EXPECT_EQ(hauler->FindPart(CStr("BASKET")), old);
    EXPECT_TRUE(old->IsAlive());
    // The id is read while the old basket still exists. Its removal and the new basket cancel out,
    // so the final count equals the first one.
    const ai::ObjId oldId = old->GetId();
    EXPECT_TRUE(hauler->SetNewPart(CStr("BASKET"), CStr("basket")));
    VehiclePart* made = hauler->FindPart(CStr("BASKET"));
    EXPECT_NE(made, old);
    EXPECT_EQ(made->GetBelong(), hauler->GetBelong());
    container->DeleteMarkedObjects();
    EXPECT_EQ(container->GetEntityByObjId(oldId), nullptr);
    EXPECT_EQ(container->GetCount(), count);
}

// A default part that makes no vehicle part is a critical error; what it made goes.
TEST_F(ComplexObjects, ADefaultPartOfAnotherClassLeavesItsSlotEmpty)
{
    Load(std::string(kPrototypes) +
         "<Item Class='Assembly' Name='boxed'><MainPartDescription id='CHASSIS'>"
         "<PartDescription id='CABIN' lpName='LP_CABIN'/></MainPartDescription>"
         "<Parts><Part id='CHASSIS' Prototype='chassis'/><Part id='CABIN' Prototype='box'/></Parts></Item>");
    const int count = container->GetCount();
    const size_t mark = testlog::Mark();
    ComplexPhysicObj* boxed = New<ComplexPhysicObj>("boxed");
    EXPECT_NE(testlog::Since(mark).find("Error: couldn't create part for Assembly id = "), std::string::npos);
    EXPECT_NE(testlog::Since(mark).find(" part name = CABIN, part prototype id = "), std::string::npos);
    EXPECT_NE(testlog::Since(mark).find(", part prototype name = 'box'"), std::string::npos);
    // The critical error is raised as exactly one assertion, which the fixture records as text, so
    // the rest of the object can still be examined.
    EXPECT_EQ(asserts.texts(), std::vector<std::string>{"!\"Critical error, see log\""});
    EXPECT_EQ(boxed->FindPart(CStr("CABIN")), nullptr);
    ASSERT_NE(boxed->FindPart(CStr("CHASSIS")), nullptr);
    container->DeleteMarkedObjects();
    // The object and its chassis.
    EXPECT_EQ(container->GetCount(), count + 2);
}

TEST_F(ComplexObjects, MassAndBoundsFollowTheParts)
{
    Load(std::string(kPrototypes) +
         "<Item Class='VehiclePart' Name='feather' ModelFile='hauler_wheel' Mass='0.025'/>"
         "<Item Class='Assembly' Name='light' MassSize='2 2 2'><MainPartDescription id='A'>"
         "<PartDescription id='B'/></MainPartDescription>"
         "<Parts><Part id='A' Prototype='feather'/><Part id='B' Prototype='feather'/></Parts></Item>");
    ComplexPhysicObj* light = New<ComplexPhysicObj>("light");
    EXPECT_FLOAT_EQ(light->GetPartsMass(), 0.05f);
    // The reported mass has a floor: 0.025 + 0.025 = 0.05 comes out as 1, while the hauler's 1450
    // passes unchanged. GetPartsMass gives the plain sum in both cases.
    EXPECT_FLOAT_EQ(light->GetMass(), 1.0f);
    ComplexPhysicObj* hauler = Hauler();
    EXPECT_FLOAT_EQ(hauler->GetPartsMass(), 900 + 300 + 250);
    EXPECT_FLOAT_EQ(hauler->GetMass(), 900 + 300 + 250);
    // The chassis frame spans x -1..1 and z -2.2..2.2 about the object's origin, the basket reaches
    // back to z -2.3; the box is in world axes, taken with the object unrotated.
    Quaternion turned;
    turned.FromAxisAngle(CVector(0, 1, 0), 0.7f);
    hauler->SetRotation(turned);
    // With the turn of 0.7 radians counted in, the chassis frame alone would span about 2 * 0.765
    // + 4.4 * 0.644 = 4.36 in x. The expected 2.0 shows that the rotation is left out; z runs from
    // -2.3 to 2.2, which is 4.5. The last check makes sure that UpdateBounds leaves the rotation
    // itself as it was.
    hauler->UpdateBounds();
    EXPECT_NEAR(hauler->GetBoundsMax().x - hauler->GetBoundsMin().x, 2.0f, 1e-3f);
    EXPECT_NEAR(hauler->GetBoundsMax().z - hauler->GetBoundsMin().z, 4.5f, 1e-3f);
    EXPECT_NEAR(hauler->GetBoundsMin().x, 63.0f, 1e-3f);
    EXPECT_NEAR(hauler->GetRotation().y, turned.y, 1e-5f);
}

// Writes objects to XML and reads them back. The helpers share the document member: Save and Parse
// put another document there, and Slot and Reload look up nodes through it. An element is
// therefore to be used before the next Save or Parse.
class PartsElement : public ComplexObjects {
protected:
    // Of the default side, so that unchanged parts are the same as their prototypes.
    ComplexPhysicObj* Hauler()
    {
        const ai::ObjId id = container->CreateNewObject(prototypes.GetPrototypeIdByName("hauler"), "", ai::INVALID_ID, 1000);
        return static_cast<ComplexPhysicObj*>(container->GetEntityByObjId(id));
    }
    // The object's element as a level file (or a saved game) writes it, in a document of its own.
    ref_ptr<tkx::cmn::XmlNode> Save(ComplexPhysicObj& object, int mode = ai::SAVE_MODE_LEVEL)
    {
        document = tkx::g_Kernel->CreateXmlFile();
        // The save mode belongs to the container, so Save and Reload both set it back to level
        // mode for whatever follows.
        container->SetSaveMode(mode);
        object.ResetSavedFlag();
        ref_ptr<tkx::cmn::XmlNode> element = ai::NewElement(document.get(), "Object");
        object.SaveToXml(document.get(), element.get());
        document->AppendChild(element.get());
        container->SetSaveMode(ai::SAVE_MODE_LEVEL);
        return element;
    }
    // The attributes of the slot's element of the saved Parts element; "absent" when there is none.
    std::map<std::string, std::string> Slot(tkx::cmn::XmlNode* element, const char* slot)
    {
        ref_ptr<tkx::cmn::XmlNode> parts = ai::FirstChildElement(document.get(), element, "Parts");
        ref_ptr<tkx::cmn::XmlNode> written = ai::FirstChildElement(document.get(), parts.get(), slot);
        // A search without a match gives a node whose IsNull() is true. The marker entry keeps a
        // missing element apart from one that is there without attributes, which would give an
        // empty map.
        return written->IsNull() ? std::map<std::string, std::string>{{"absent", ""}} : test::AttributesOf(written.get());
    }
    // An object of the element's prototype reading it.
    ComplexPhysicObj* Reload(tkx::cmn::XmlNode* element, int mode = ai::SAVE_MODE_LEVEL)
    {
        container->SetSaveMode(mode);
        auto* object = static_cast<ComplexPhysicObj*>(
            container->GetEntityByObjId(loader.LoadObject(document.get(), element)));
        container->SetSaveMode(ai::SAVE_MODE_LEVEL);
        return object;
    }
    ref_ptr<tkx::cmn::XmlNode> Parse(const std::string& text)
    {
        test::XmlHeld<tkx::cmn::XmlFile> parsed = test::ParseDocument(text);
        document = parsed.get();
        ref_ptr<tkx::cmn::XmlNode> element(document->CreateNode(tkx::cmn::XML_EMPTY));
        document->FirstChild(element.get(), "Object");
        return element;
    }
    std::string Slots(const ComplexPhysicObj& object)
    {
        std::string slots;
        // The parts come in name order and each entry ends with a space, so the expected strings
        // need that order and the trailing space.
        for (const auto& [slot, part] : object.GetParts())
            slots += std::string(slot.c_str()) + "=" + part->GetPrototypeInfo()->GetName().c_str() + " ";
        return slots;
    }

    ref_ptr<tkx::cmn::XmlFile> document{tkx::g_Kernel->CreateXmlFile()};
    test::PrototypeObjectLoader loader;
};

TEST_F(PartsElement, UnchangedDefaultsWriteAnEmptyElementThatReadsBackEveryDefault)
{
    ComplexPhysicObj* hauler = Hauler();
    ref_ptr<tkx::cmn::XmlNode> element = Save(*hauler);
    ref_ptr<tkx::cmn::XmlNode> parts = ai::FirstChildElement(document.get(), element.get(), "Parts");
    ASSERT_FALSE(parts->IsNull());
    // The empty element carries meaning: a slot it doesn't mention gets its default part on
    // reading. Without a Parts element a saved game gives an object with no parts at all.
    EXPECT_FALSE(parts->HasContent());
    ComplexPhysicObj* copy = Reload(element.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Slots(*copy), "BASKET=basket CABIN=cabin CHASSIS=chassis ");
    ExpectNear(Place(*copy, *copy->FindPart(CStr("CABIN"))), {0.0f, 0.8f, 1.2f}, "cabin");
}

TEST_F(PartsElement, ChangedAndAddedPartsAreWrittenAndASavedGameWritesAll)
{
    ComplexPhysicObj* hauler = Hauler();
    hauler->SetPart(CStr("CABIN"), NewPart("bareCabin"), false);
    // An emptied default slot has to be recorded as present='0'; left out, it would be filled with
    // the default basket again on reading.
    hauler->SetPart(CStr("BASKET"), nullptr, false);
    // This changes a part without replacing it. The value is written as Durability='3.000', so a
    // part of the default prototype is written too once one of its properties differs.
    hauler->FindPart(CStr("CHASSIS"))->SetPropertyById(20, tkx::AIParam(3.0f));
    hauler->SetPart(CStr("HITCH"), NewPart("plate"), false);
    ref_ptr<tkx::cmn::XmlNode> element = Save(*hauler);
    using Attributes = std::map<std::string, std::string>;
    EXPECT_EQ(Slot(element.get(), "BASKET"), (Attributes{{"present", "0"}}));
    EXPECT_EQ(Slot(element.get(), "CABIN"), (Attributes{{"present", "1"}, {"Prototype", "bareCabin"}}));
    EXPECT_EQ(Slot(element.get(), "CHASSIS"),
              (Attributes{{"present", "1"}, {"Prototype", "chassis"}, {"Durability", "3.000"}}));
    EXPECT_EQ(Slot(element.get(), "HITCH"), (Attributes{{"present", "yes"}, {"Prototype", "plate"}}));
    ComplexPhysicObj* copy = Reload(element.get());
    EXPECT_EQ(Slots(*copy), "CABIN=bareCabin CHASSIS=chassis HITCH=plate ");
    EXPECT_FLOAT_EQ(copy->FindPart(CStr("CHASSIS"))->GetDurability().GetValue(), 3.0f);

    ComplexPhysicObj* plain = Hauler();
    // The same unchanged object that gives an empty element in a level file lists each of its
    // parts in a saved game.
    ref_ptr<tkx::cmn::XmlNode> saved = Save(*plain, ai::SAVE_MODE_SAVED_GAME);
    for (const char* slot : {"BASKET", "CABIN", "CHASSIS"})
        EXPECT_EQ(Slot(saved.get(), slot)["present"], "1") << slot;
}

TEST_F(PartsElement, ReadingTheElement)
{
    // A listed slot that fails to load, because of a wrong class or an unknown prototype, stays
    // empty and doesn't fall back to its default; slots not listed keep theirs in level mode. In
    // the last row present='no' wins over the prototype given beside it, so LOST stays empty.
    const struct {
        const char* parts;
        int mode;
        const char* slots;
        const char* error;
    } cases[] = {
        {"", ai::SAVE_MODE_SAVED_GAME, "", nullptr},
        {"<Parts><CABIN present='0'/></Parts>", ai::SAVE_MODE_LEVEL, "BASKET=basket CHASSIS=chassis ", nullptr},
        {"<Parts><BASKET Prototype='box'/></Parts>", ai::SAVE_MODE_LEVEL, "CABIN=cabin CHASSIS=chassis ",
         "Error: the part 'BASKET' isn't a VehiclePart"},
        {"<Parts><BASKET Prototype='nothing'/></Parts>", ai::SAVE_MODE_LEVEL, "CABIN=cabin CHASSIS=chassis ",
         "Error: could not read object part from XML, part name = 'BASKET'"},
        {"<Parts><HITCH present='yes' Prototype='plate'/><LOST present='no' Prototype='plate'/></Parts>",
         ai::SAVE_MODE_LEVEL, "BASKET=basket CABIN=cabin CHASSIS=chassis HITCH=plate ", nullptr},
    };
    for (const auto& c : cases) {
        ref_ptr<tkx::cmn::XmlNode> element = Parse(std::string("<Object Prototype='hauler'>") + c.parts + "</Object>");
        const size_t mark = testlog::Mark();
        ComplexPhysicObj* object = Reload(element.get(), c.mode);
        ASSERT_NE(object, nullptr) << c.parts;
        EXPECT_EQ(Slots(*object), c.slots) << c.parts;
        if (c.error) {
            EXPECT_NE(testlog::Since(mark).find(c.error), std::string::npos) << c.parts;
        }
    }
}

TEST_F(ComplexObjects, PartsFollowTheObjectsSideAndUpdateList)
{
    ComplexPhysicObj* hauler = Hauler();
    hauler->SetBelong(7);
    for (const auto& [slot, part] : hauler->GetParts())
        EXPECT_EQ(part->GetBelong(), 7) << slot.c_str();
    // The object is inactive before the plate is attached, so the plate must take over that state,
    // and the side set earlier, from SetPart. AddToUpdateList then activates the attached part
    // along with its object.
    hauler->RemoveFromUpdateList();
    VehiclePart* plate = NewPart("plate");
    hauler->SetPart(CStr("HITCH"), plate, false);
    EXPECT_FALSE(plate->GetFlags() & ai::OF_ACTIVE);
    EXPECT_EQ(plate->GetBelong(), 7);
    hauler->AddToUpdateList();
    EXPECT_TRUE(plate->GetFlags() & ai::OF_ACTIVE);
    // Parts are not children; multi-part objects come from prototypes only.
    hauler->AddChild(NewPart("plate"));
    EXPECT_EQ(tkx::g_Kernel->New("ComplexPhysicObj"), nullptr);
    EXPECT_EQ(asserts.texts(), (std::vector<std::string>{"0", "!\"Object cannot be created directly\""}));
}

}  // namespace
}  // namespace complexphysicobjtest
