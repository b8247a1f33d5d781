// Compound vehicle parts: the prototype's Part entries, the sub-parts made on creation with their
// summed mass and durability, the owner passed on, and the Parts element written and read.
#include "PartsWorldFixture.h"

#include "Core/Kernel.h"
#include "Core/xml/XmlFile.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/PhysicBodies/CompoundVehiclePart.h"
#include "support/PrototypeObjectLoader.h"
#include "support/XmlTestUtil.h"

#include <string>

namespace compoundvehicleparttest {
namespace {

using ai::CompoundVehiclePart;

// Gives CompoundVehiclePart a class and a prototype record for the tests, then checks the
// sub-parts that such a compound builds from its Part entries. MakeRecord maps the class name in
// the items to the record, whose CreateObject makes the part, and the fixture loads the items
// through it. The tests then read the sub-parts' sums, change the owner, and load and save the
// Parts element. Saving is tried in level mode and in saved-game mode, which differ in what they
// leave out.
class TestCompound : public CompoundVehiclePart {
public:
    using CompoundVehiclePart::CompoundVehiclePart;
    static tkx::Class s_class;
    tkx::Class* GetClass() const override { return &s_class; }
};
// The name has to match both the Class attribute in kItems and the comparison in MakeRecord. The
// last field ties the class to its base.
tkx::Class TestCompound::s_class = {"TestCompound", sizeof(TestCompound), nullptr, &CompoundVehiclePart::StaticClass};

class TestCompoundRecord : public ai::CompoundVehiclePartPrototypeInfo {
public:
    ai::Obj* CreateObject() const override { return new TestCompound(this); }
};

ai::PrototypeInfo* MakeRecord(const CStr& className)
{
    if (className == "TestCompound")
        return new TestCompoundRecord;
    // The plain VehiclePart items, armA and armB, get their records from the shared maker.
    return partsworld::MakePartRecord(className);
}

// StartDurability is below Durability, so the current and the greatest values differ: 30 + 50 = 80
// against 40 + 60 = 100 for the rack.
const std::string kItems =
    "<Item Class='VehiclePart' Name='armA' ModelFile='hauler_cabin' Mass='10' Durability='40' StartDurability='30'/>"
    "<Item Class='VehiclePart' Name='armB' ModelFile='hauler_cabin' Mass='20' Durability='60' StartDurability='50'/>"
    "<Item Class='TestCompound' Name='rack' ModelFile='hauler_basket' Mass='5'>"
    "  <Part id='left' Prototype='armA'/><Part id='right' Prototype='armB'/></Item>"
    "<Item Class='TestCompound' Name='twice' ModelFile='hauler_basket' Mass='5'>"
    "  <Part id='left' Prototype='armA'/><Part id='mid' Prototype='armA'/><Part id='left' Prototype='armB'/></Item>"
    "<Item Class='TestCompound' Name='bare' ModelFile='hauler_basket' Mass='5'/>";

class CompoundParts : public partsworld::PartsWorld {
protected:
    CompoundParts() : PartsWorld(&MakeRecord) { Load(kItems); }

    // Writes each sub-part as id=prototype@loadPoint with a space after it, in the order of the
    // map's keys. The expected strings therefore end in a space.
    std::string SubParts(const CompoundVehiclePart& part) const
    {
        std::string text;
        for (const auto& [id, sub] : part.GetSubParts())
            text += std::string(id.c_str()) + "=" + sub.part->GetPrototypeInfo()->GetName().c_str() + "@" +
                    std::to_string(sub.loadPoint) + " ";
        return text;
    }

    // Members are initialised before the constructor's body runs, so the class is in place by the
    // time Load reads the items.
    livetest::ScopedClass compoundClass{&TestCompound::s_class};
};

TEST_F(CompoundParts, SubPartsSumTheirMassAndDurabilityAndShareADurabilitySet)
{
    auto* rack = New<CompoundVehiclePart>("rack");
    ASSERT_NE(rack, nullptr);
    EXPECT_EQ(SubParts(*rack), "left=armA@0 right=armB@1 ");
    for (const auto& [id, sub] : rack->GetSubParts())
        EXPECT_EQ(sub.part->GetCompoundParent(), rack) << id.c_str();
    // Only the sub-parts count, 10 + 20. The rack's own Mass of 5 is not added, which is also why
    // the bare compound below weighs 0.
    EXPECT_FLOAT_EQ(rack->GetMass(), 30.0f);
    EXPECT_FLOAT_EQ(rack->GetTotalDurability(), 80.0f);
    EXPECT_EQ(rack->GetIntTotalDurability(), 80);
    EXPECT_EQ(rack->GetIntTotalMaxDurability(), 100);

    // The total is split evenly, 25 each, and not in proportion to what each part can hold, which
    // would be 20 and 30.
    rack->SetTotalDurability(50.0f);
    for (const auto& [id, sub] : rack->GetSubParts())
        EXPECT_FLOAT_EQ(sub.part->GetDurability().GetValue(), 25.0f) << id.c_str();
    // A half of 200 is more than either part can hold, so they stop at 40 and 60.
    rack->SetTotalDurability(200.0f);
    EXPECT_FLOAT_EQ(rack->GetTotalDurability(), 100.0f);

    auto* bare = New<CompoundVehiclePart>("bare");
    EXPECT_EQ(SubParts(*bare), "");
    EXPECT_FLOAT_EQ(bare->GetMass(), 0.0f);
    EXPECT_FLOAT_EQ(bare->GetTotalDurability(), 0.0f);
    EXPECT_FLOAT_EQ(bare->GetTotalMaxDurability(), 0.0f);
    // There are no parts to share the value among, and the call only has to return.
    bare->SetTotalDurability(50.0f);
}

TEST_F(CompoundParts, ARepeatedPartIdKeepsTheLaterEntryWithItsIndex)
{
    const auto& twice = Prototype<ai::CompoundVehiclePartPrototypeInfo>("twice");
    ASSERT_EQ(twice.GetParts().size(), 2u);
    const auto& left = twice.GetParts().at(CStr("left"));
    EXPECT_EQ(left.prototypeName, CStr("armB"));
    // The index is the entry's place in the list, counted from 0 with the replaced entry included,
    // so it can exceed the size of the map.
    EXPECT_EQ(left.index, 2);
    EXPECT_EQ(left.prototypeId, prototypes.GetPrototypeIdByName("armB"));
}

TEST_F(CompoundParts, TheSubPartsFollowOnlyARealChangeOfOwner)
{
    auto* rack = New<CompoundVehiclePart>("rack");
    auto* owner = New<ai::PhysicObj>("armA");
    ai::VehiclePart* left = rack->GetSubParts().at(CStr("left")).part;
    // Set behind the rack's back. The rack has no owner yet, so giving it null changes nothing and
    // must not reach the sub-parts; the real change and its undoing further down do.
    left->SetOwner(owner);
    rack->SetOwner(nullptr);
    EXPECT_EQ(left->GetOwner(), owner);
    rack->SetOwner(owner);
    rack->SetOwner(nullptr);
    EXPECT_EQ(left->GetOwner(), nullptr);
    EXPECT_EQ(rack->GetSubParts().at(CStr("right")).part->GetOwner(), nullptr);
}

TEST_F(CompoundParts, AnAbsentSubPartReadsAndWritesBackAsNotPresent)
{
    test::PrototypeObjectLoader loader;
    test::XmlHeld<tkx::cmn::XmlFile> parsed =
        test::ParseDocument("<Object Prototype='rack'><Parts><left present='no'/></Parts></Object>");
    ref_ptr<tkx::cmn::XmlNode> element(parsed.get()->CreateNode(tkx::cmn::XML_EMPTY));
    parsed.get()->FirstChild(element.get(), "Object");
    const size_t mark = testlog::Mark();
    auto* rack = static_cast<CompoundVehiclePart*>(
        container->GetEntityByObjId(loader.LoadObject(parsed.get(), element.get())));
    ASSERT_NE(rack, nullptr);
    EXPECT_EQ(testlog::Since(mark).find("Error"), std::string::npos);
    EXPECT_EQ(SubParts(*rack), "right=armB@1 ");
    ai::VehiclePart* right = rack->GetSubParts().at(CStr("right")).part;
    EXPECT_EQ(right->GetParentId(), rack->GetId());
    // Whole, as its prototype's Durability says: a level file leaves it out.
    right->GetDurability().Value().Set(60.0f);

    ref_ptr<tkx::cmn::XmlFile> document{tkx::g_Kernel->CreateXmlFile()};
    rack->ResetSavedFlag();
    ref_ptr<tkx::cmn::XmlNode> saved = ai::NewElement(document.get(), "Object");
    rack->SaveToXml(document.get(), saved.get());
    ref_ptr<tkx::cmn::XmlNode> parts = ai::FirstChildElement(document.get(), saved.get(), "Parts");
    EXPECT_EQ(test::AttributesOf(ai::FirstChildElement(document.get(), parts.get(), "left").get()),
              (std::map<std::string, std::string>{{"present", "no"}}));
    // Level mode writes nothing for a part that is just as its prototype describes it, whereas the
    // absent left part has to be recorded.
    EXPECT_TRUE(ai::FirstChildElement(document.get(), parts.get(), "right")->IsNull());

    // A saved game writes the right part even though it is whole, together with its index among
    // the prototype's entries.
    container->SetSaveMode(ai::SAVE_MODE_SAVED_GAME);
    rack->ResetSavedFlag();
    ref_ptr<tkx::cmn::XmlNode> game = ai::NewElement(document.get(), "Object");
    rack->SaveToXml(document.get(), game.get());
    container->SetSaveMode(ai::SAVE_MODE_LEVEL);
    parts = ai::FirstChildElement(document.get(), game.get(), "Parts");
    const auto written = test::AttributesOf(ai::FirstChildElement(document.get(), parts.get(), "right").get());
    EXPECT_EQ(written.at("present"), "yes");
    EXPECT_EQ(written.at("CompoundVehiclePartIndex"), "1");
}

}  // namespace
}  // namespace compoundvehicleparttest
