// Vehicle persistence: a saved game of a truck with its trailer, a path, two wheels and one gone,
// gun-pointing entries and the dead state written, read in a fresh world and written again the
// same; the attributes written only when they matter, the defaults of a runtime element that
// lacks them, wheel records and a Trailer element that give nothing.
#include "VehicleWorldFixture.h"

#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/ObjectsInOrder.h"
#include "GameLogic/PathRequest.h"
#include "support/LogCapture.h"
#include "support/PrototypeObjectLoader.h"
#include "support/XmlTestUtil.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>

namespace vehiclepersistencetest {
namespace {

using ai::Vehicle;
using tkx::cmn::XmlNode;
using vehicleworld::kHaulerEngine;
using vehicleworld::kHaulerParts;
using vehicleworld::VehicleItem;

// A truck of three wheel records whose last wheel prototype makes no wheel: built without it.
std::string ThreeWheeler()
{
    // Only the last wheel entry is exchanged, hence rfind; the two before it keep a real wheel.
    // The searched text has to match what VehicleItem writes to the letter: if it is not found,
    // rfind gives npos and replace throws.
    std::string item = VehicleItem("truck", kHaulerEngine, kHaulerParts, 3);
    const std::string last = "<Wheel Prototype='wheel'/>";
    item.replace(item.rfind(last), last.size(), "<Wheel Prototype='gadgetBox'/>");
    return item;
}

ref_ptr<XmlNode> TopElement(tkx::cmn::XmlFile* document, const char* name)
{
    ref_ptr<XmlNode> node(document->CreateNode(tkx::cmn::XML_EMPTY));
    document->FirstChild(node.get(), name);
    return node;
}

// Loads a truck with three wheel places, of which only two get a wheel, and a trailer without an
// engine. Save and Load make the round trip by way of a text; LoadRuntime skips the saving and
// reads a handwritten Runtime element.
class Persistence : public vehicleworld::VehicleWorld {
protected:
    Persistence()
    {
        LoadVehicles(ThreeWheeler() + VehicleItem("trailer", "", "<Part id='CHASSIS' Prototype='chassis'/>", 2));
        container->SetSaveMode(ai::SAVE_MODE_SAVED_GAME);
    }
    Vehicle* Truck(const char* prototype = "truck")
    {
        Vehicle* truck = NewVehicle(prototype, CVector(60.0f, 2.0f, 70.0f));
        // The trailer's name is made from this one: Truck gives Truck_Trailer.
        container->SetObjName(truck->GetId(), "Truck");
        return truck;
    }
    // The vehicle's element, as a save pass writes it.
    std::string Save(Vehicle* vehicle)
    {
        // An object remembers that it has been written, and a second writing is reported. With all
        // flags reset first, a test can save the same vehicle as often as it likes.
        for (ai::Obj* object : ai::ObjectsInOrder<ai::Obj>())
            object->ResetSavedFlag();
        auto document = test::NewDocument();
        ref_ptr<XmlNode> element = ai::NewElement(document.get(), "Object");
        vehicle->SaveToXml(document.get(), element.get());
        document->AppendChild(element.get());
        return test::SaveToString(*document);
    }
    // The element's object made, read and built, as a saved game's load does.
    Vehicle* Load(const std::string& text)
    {
        // The document stays in the member, so it is still there after the return.
        parsed = test::ParseDocument(text);
        ref_ptr<XmlNode> element = TopElement(parsed.get(), "Object");
        ai::Obj* object = container->GetEntityByObjId(loader.LoadObject(parsed.get(), element.get()));
        // Every object is built before the first one is post-built, so a post-build step that
        // reaches for another object finds it built.
        for (ai::Obj* built : ai::ObjectsInOrder<ai::Obj>())
            built->BuildIfNeeded();
        for (ai::Obj* built : ai::ObjectsInOrder<ai::Obj>())
            built->PostBuildIfNeeded();
        // An object of another class gives nullptr here, which the callers check.
        return dynamic_cast<Vehicle*>(object);
    }
    // The vehicle and all it holds out of the world, then read back from its saved element.
    Vehicle* SaveAndReload(Vehicle* vehicle)
    {
        // The text has to be taken first: DeleteMarkedObjects destroys the vehicle, and the
        // caller's pointer to it is dead from then on. With the old objects gone, their names and
        // ids are free for the loaded ones.
        const std::string text = Save(vehicle);
        vehicle->Remove();
        container->DeleteMarkedObjects();
        return Load(text);
    }
    // A vehicle of "truck" read from an element of the runtime attributes and children, with the
    // default parts of a level's element, and built.
    Vehicle* LoadRuntime(const std::string& attributes, const std::string& children,
                         const std::function<void(Vehicle&)>& before = nullptr)
    {
        const ai::ObjId id = container->CreateObject(prototypes.GetPrototypeIdByName("truck"), "", ai::INVALID_ID);
        auto* vehicle = static_cast<Vehicle*>(container->GetEntityByObjId(id));
        // The callback runs before the element is read, so a case can tell a value that the
        // reading resets from one that it leaves alone.
        if (before)
            before(*vehicle);
        parsed = test::ParseDocument("<Object><Runtime " + attributes + ">" + children + "</Runtime></Object>");
        // The level mode holds for this one load; the saved-game mode of the fixture is put back
        // at the end, since Save and Load count on it.
        container->SetSaveMode(ai::SAVE_MODE_LEVEL);
        vehicle->LoadFromXml(parsed.get(), TopElement(parsed.get(), "Object").get());
        vehicle->BuildIfNeeded();
        vehicle->PostBuildIfNeeded();
        container->SetSaveMode(ai::SAVE_MODE_SAVED_GAME);
        return vehicle;
    }
    static std::map<std::string, std::string> Attributes(const std::string& text, const char* element)
    {
        auto document = test::ParseDocument(text);
        ref_ptr<XmlNode> object = TopElement(document.get(), "Object");
        // "Object" means the top element itself; another name is looked up among its children.
        ref_ptr<XmlNode> node = std::string(element) == "Object" ? object
                                                                 : ai::FirstChildElement(document.get(), object.get(), element);
        return test::AttributesOf(node.get());
    }

    test::PrototypeObjectLoader loader;
    test::XmlHeld<tkx::cmn::XmlFile> parsed;
    test::LogCapture log;
};

TEST_F(Persistence, ASavedTruckWithItsTrailerComesBackAsItWasSaved)
{
    Vehicle* truck = Truck();
    // The numbers are the sine and cosine of 15 degrees, half the angle, so the truck is turned by
    // 30 degrees about the y axis.
    truck->SetRotation(Quaternion(0.0f, 0.258819f, 0.0f, 0.9659258f));
    truck->AttachTrailer("trailer");
    Vehicle* trailer = truck->GetTrailer();
    // The trailer swung off its straight line, as towing leaves it.
    trailer->SetRotation(Quaternion(0.0f, 0.0871557f, 0.0f, 0.9961947f) * trailer->GetRotation());
    truck->SetExternalPath({{10.0f, 20.0f}, {30.0f, 40.0f}, {50.0f, 60.0f}});
    truck->SetCanBeDistractedFromMoving(true);
    truck->SetReactingOnDisturbingVehicles(false);
    truck->SetHeadlights(true);
    truck->SetFlags(truck->GetFlags() | ai::OF_DEAD);
    ai::VehicleDamage& damage = truck->GetDamageState();
    damage.timeAfterDeath = 2.5f;
    damage.numBlownParts = 2;
    damage.timeAfterLastBlow = 0.75f;
    damage.deathDamage = 37.0f;
    truck->GetCombatState().gunPointed = {{12, true}, {5, false}};
    ASSERT_EQ(truck->GetWheels().size(), 3u);
    // The third place exists but is empty. The size counts places, not wheels, and the gap has to
    // come back as a gap.
    ASSERT_EQ(truck->GetWheel(2), nullptr);
    // Copied by value, since the reload destroys the trailer.
    const CVector trailerPosition = trailer->GetPosition();
    const Quaternion trailerRotation = trailer->GetRotation();

    const std::string first = Save(truck);
    Vehicle* loaded = SaveAndReload(truck);
    ASSERT_NE(loaded, nullptr);
    // Comparing the whole text also covers what is not checked one by one below.
    EXPECT_EQ(Save(loaded), first);

    ASSERT_TRUE(loaded->TrailerExists());
    Vehicle* back = loaded->GetTrailer();
    EXPECT_EQ(back->GetName(), CStr("Truck_Trailer"));
    EXPECT_TRUE(back->IsTrailer());
    EXPECT_NE(loaded->GetTrailerJoint(), nullptr);
    EXPECT_NEAR((back->GetPosition() - trailerPosition).Length(), 0.0f, 2e-3f);
    const CVector forward(0.0f, 0.0f, 1.0f);
    // The rotations are compared by where they take the forward vector, because a quaternion and
    // its negative have different numbers but mean the same turn.
    EXPECT_NEAR((back->GetRotation().Rotate(forward) - trailerRotation.Rotate(forward)).Length(), 0.0f, 1e-3f);
    EXPECT_EQ(back->GetNumWheels(), 2);
    ASSERT_EQ(loaded->GetNumWheels(), 3);
    EXPECT_NE(loaded->GetWheel(0), nullptr);
    EXPECT_NE(loaded->GetWheel(1), nullptr);
    EXPECT_EQ(loaded->GetWheel(2), nullptr);
    EXPECT_NE(loaded->GetWheel(0)->GetJoint(), nullptr);
    ASSERT_NE(loaded->GetExternalPath(), nullptr);
    EXPECT_EQ(loaded->GetExternalPath()->GetNumPoints(), 3u);
    EXPECT_EQ(loaded->GetMotion().moveStatus, 1);
    EXPECT_EQ(loaded->GetDeathDamage(), 37);
    EXPECT_EQ(loaded->GetNumBlownParts(), 2);
    EXPECT_EQ(loaded->GetLightStates()[1], ai::LIGHT_HEADLIGHTS_ON);
    EXPECT_EQ(loaded->GetCombatState().gunPointed, (tkx::Map<ai::ObjId, bool>{{5, false}, {12, true}}));
    EXPECT_FALSE(loaded->IsReactingOnDisturbingVehicles());
}

// A saved wheel whose place is missing or is none a body can take stands where the vehicle holds
// it; a steering angle that is no angle is not taken.
TEST_F(Persistence, ASavedWheelWithoutAUsablePlaceTakesItsPlaceFromTheVehicle)
{
    // Renaming the attribute to NoPos takes Pos away; the other two rows keep it with values that
    // no body can stand at.
    const struct {
        const char* name;
        const char* place;
    } cases[] = {{"no Pos", "NoPos=\"0 0 0\""}, {"Pos NaN", "Pos=\"nan 0 nan\""}, {"Pos far out", "Pos=\"1e30 2 70\""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Vehicle* truck = Truck();
        const CVector place = truck->GetWheel(0)->GetPosition();
        std::string text = Save(truck);
        // The line break after the name keeps <Wheels and <WheelInfo from matching; the writer
        // puts the first attribute on a line of its own.
        const size_t wheel = text.find("<Wheel\n");
        ASSERT_NE(wheel, std::string::npos);
        // The 1 skips the tab. A failed find wraps round to 0, and npos + 1 in the check is that
        // same 0.
        const size_t pos = text.find("\tPos=\"", wheel) + 1;
        ASSERT_NE(pos, std::string::npos + 1);
        // pos + 5 is the first character after the opening quote, so the next quote found closes
        // the value. The 10 below does the same for CurAngle.
        text.replace(pos, text.find('"', pos + 5) + 1 - pos, c.place);
        const size_t angle = text.find("CurAngle=\"", wheel);
        ASSERT_NE(angle, std::string::npos);
        text.replace(angle, text.find('"', angle + 10) + 1 - angle, "CurAngle=\"nan\"");
        truck->Remove();
        container->DeleteMarkedObjects();
        Vehicle* loaded = Load(text);
        ASSERT_NE(loaded, nullptr);
        ASSERT_NE(loaded->GetWheel(0), nullptr);
        EXPECT_LT((loaded->GetWheel(0)->GetPosition() - place).Length(), 0.01f);
        EXPECT_EQ(loaded->GetWheel(0)->GetCurAngle(), 0.0f);
        loaded->Remove();
        container->DeleteMarkedObjects();
    }
}

// The wheels and the trailer are written with the vehicle, and cleared for the next save with it.
TEST_F(Persistence, AVehicleWithItsTrailerIsSavedAgainAfterItsSavedFlagIsReset)
{
    Vehicle* truck = Truck();
    truck->AttachTrailer("trailer");
    for (int pass = 0; pass < 2; ++pass) {
        // Only the truck is reset here, unlike in Save, which resets every object. The second pass
        // stays quiet only if the truck hands the reset on to its wheels and its trailer.
        truck->ResetSavedFlag();
        auto document = test::NewDocument();
        ref_ptr<XmlNode> element = ai::NewElement(document.get(), "Object");
        truck->SaveToXml(document.get(), element.get());
    }
    EXPECT_TRUE(asserts.texts().empty());
    EXPECT_THAT(log.texts(), testing::Not(testing::Contains(testing::HasSubstr("is already saved to XML"))));
}

// What is written only when it matters: the path attributes of a vehicle that follows none, and
// ReactOnDisturbingVehicles only as "0".
TEST_F(Persistence, PathAndReactionAttributesAreWrittenOnlyWhenTheyMatter)
{
    Vehicle* truck = Truck();
    const std::string idle = Save(truck);
    const auto object = Attributes(idle, "Object");
    for (const char* name : {"PathNum", "IsMovingAlongExternalPath", "CanBeDistractedFromMoving"})
        EXPECT_EQ(object.count(name), 0u) << name;
    EXPECT_EQ(idle.find("<Path"), std::string::npos);
    EXPECT_EQ(Attributes(idle, "Runtime").count("ReactOnDisturbingVehicles"), 0u);
    // A truck that has not died writes no DeathDamage; the dead one further up carried 37.
    EXPECT_EQ(Attributes(idle, "Runtime").count("DeathDamage"), 0u);
    truck->SetReactingOnDisturbingVehicles(false);
    // at() throws when the attribute is missing, which fails the test as well.
    EXPECT_EQ(Attributes(Save(truck), "Runtime").at("ReactOnDisturbingVehicles"), "0");
}

TEST_F(Persistence, ARuntimeElementReadsWithItsDefaultsAndRefusesWhatItCannotTake)
{
    const std::string wheel = "<Wheel Prototype='wheel'/>";
    struct Case {
        const char* name;
        std::string attributes;
        std::string children;
        std::function<void(Vehicle&)> before;
        std::function<void(Vehicle&)> check;
    };
    // A missing Headlights switches off lights that were on, while a gear outside the gearbox
    // leaves the 2 set before. Without a Wheels element the vehicle has its default wheels; once
    // there is one, a place without a record stays empty. A gun entry without an Id is passed
    // over, and one without Pointed reads as false.
    const Case cases[] = {
        {"a negative NumBlownParts", "NumBlownParts='-3'", "", nullptr,
         [](Vehicle& v) { EXPECT_EQ(v.GetNumBlownParts(), 0); }},
        {"no Headlights", "", "", [](Vehicle& v) { v.SetHeadlights(true); },
         [](Vehicle& v) { EXPECT_EQ(v.GetLightStates()[1], ai::LIGHT_HEADLIGHTS_OFF); }},
        {"no Wheels", "", "", nullptr,
         [](Vehicle& v) {
             EXPECT_NE(v.GetWheel(0), nullptr);
             EXPECT_NE(v.GetWheel(1), nullptr);
         }},
        {"a wheel not present", "",
         "<Wheels><WheelInfo Id='0' present='0'>" + wheel + "</WheelInfo><WheelInfo Id='1'>" + wheel +
             "</WheelInfo></Wheels>",
         nullptr,
         [](Vehicle& v) {
             EXPECT_EQ(v.GetWheel(0), nullptr);
             EXPECT_NE(v.GetWheel(1), nullptr);
             EXPECT_EQ(v.GetWheel(2), nullptr);
         }},
        {"record ids outside the wheels", "",
         "<Wheels><WheelInfo Id='3'>" + wheel + "</WheelInfo><WheelInfo Id='-1'>" + wheel +
             "</WheelInfo><WheelInfo Id='1'>" + wheel + "</WheelInfo></Wheels>",
         nullptr,
         [](Vehicle& v) {
             // The ids 3 and -1 lie outside 0 to 2. Their records are dropped with a message each,
             // and they neither lengthen the list of wheels nor fill place 0.
             EXPECT_EQ(v.GetNumWheels(), 3);
             EXPECT_EQ(v.GetWheel(0), nullptr);
             EXPECT_NE(v.GetWheel(1), nullptr);
         }},
        {"ReactOnDisturbingVehicles 1", "ReactOnDisturbingVehicles='1'", "", nullptr,
         [](Vehicle& v) { EXPECT_TRUE(v.IsReactingOnDisturbingVehicles()); }},
        {"the top gear", "CurrentGear='4'", "", nullptr, [](Vehicle& v) { EXPECT_EQ(v.GetCurrentGear(), 4); }},
        {"a gear beyond the gearbox", "CurrentGear='5'", "", [](Vehicle& v) { v.SetCurrentGear(2); },
         [](Vehicle& v) { EXPECT_EQ(v.GetCurrentGear(), 2); }},
        {"a negative gear", "CurrentGear='-1'", "", [](Vehicle& v) { v.SetCurrentGear(2); },
         [](Vehicle& v) { EXPECT_EQ(v.GetCurrentGear(), 2); }},
        {"GunPointed without an Id", "", "<GunPointed><Gun Pointed='1'/><Gun Id='4'/></GunPointed>", nullptr,
         [](Vehicle& v) { EXPECT_EQ(v.GetCombatState().gunPointed, (tkx::Map<ai::ObjId, bool>{{4, false}})); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The count must come back to this number after the removal, so a refused record may not
        // leave a stray object in the container.
        const int before = container->GetCount();
        Vehicle* vehicle = LoadRuntime(c.attributes, c.children, c.before);
        c.check(*vehicle);
        vehicle->Remove();
        container->DeleteMarkedObjects();
        EXPECT_EQ(container->GetCount(), before);
    }
    const std::vector<std::string> texts = log.texts();
    // The messages are counted over all rows: two wheel ids, 3 and -1, and below two gears, 5 and
    // -1. The other rows may add none of either kind.
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [](const std::string& t) { return t.find("outside the 3 wheels of") != std::string::npos; }),
              2);
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [](const std::string& t) { return t.find("Error: number out of range: CurrentGear=") == 0; }),
              2);
}

TEST_F(Persistence, ATrailerElementThatGivesNoVehicleHitchesNothing)
{
    // Both entries end the same way: the truck itself loads, but it has no trailer id and no
    // joint.
    for (const char* trailer : {"<Trailer Prototype='gadgetBox'/>", "<Trailer Prototype='nowhere'/>"}) {
        SCOPED_TRACE(trailer);
        Vehicle* truck = Truck();
        std::string text = Save(truck);
        truck->Remove();
        container->DeleteMarkedObjects();
        // The truck was saved without a trailer. rfind finds the closing tag of the outer element,
        // so the Trailer becomes its last child.
        text.insert(text.rfind("</Object>"), trailer);
        Vehicle* loaded = Load(text);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->GetTrailerId(), ai::INVALID_ID);
        EXPECT_EQ(loaded->GetTrailerJoint(), nullptr);
        const std::vector<std::string> texts = log.texts();
        EXPECT_THAT(texts, testing::Contains(testing::StartsWith("Error: loading trailer which is not a vehicle: ")));
        // The loaded truck has to go before the next round makes another one of the same name.
        loaded->Remove();
        container->DeleteMarkedObjects();
    }
}

}  // namespace
}  // namespace vehiclepersistencetest
