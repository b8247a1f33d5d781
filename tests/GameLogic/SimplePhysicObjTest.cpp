// Simple objects of a test class whose prototypes name their body type: the body kinds, the
// radius and size defaults, the scale and the mass, the dead timer, the runtime attributes, the
// properties and the script methods.
#include "BodyWorldFixture.h"

#include "Core/AIParam.h"
#include "Core/script/ScriptError.h"
#include "Core/script/ScriptServer.h"
#include "Core/script/sArgStack.h"
#include "Core/timer/Timer.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/SimplePhysicObj.h"
#include "GameLogic/Objects/Base/SimplePhysicObjPrototypeInfo.h"
#include "GameLogic/Objects/PhysicBodies/BoxyBody.h"
#include "GameLogic/Objects/PhysicBodies/GenericBody.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/GeomCollider.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/SphereGeom.h"
#include "GameLogic/Objects/PhysicBodies/PhysicHelpers.h"
#include "GameLogic/Objects/PhysicBodies/RayBody.h"
#include "GameLogic/Objects/PhysicBodies/SphericBody.h"
#include "support/LogCapture.h"
#include "support/XmlTestUtil.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <string>

namespace simplephysicobjtest {
namespace {

using ai::SimplePhysicObj;

// The smallest concrete object class for these tests: it inherits the base's constructors and
// behaviour and adds just a class descriptor of its own, so the objects under test run the base's
// code unchanged.
class SimpleThing : public SimplePhysicObj {
public:
    using SimplePhysicObj::SimplePhysicObj;

    static tkx::Class s_class;
    tkx::Class* GetClass() const override { return &s_class; }
};
// The parent is given as the address of its StaticClass function, not as the result of a call, so
// this static needs nothing from the base's descriptor while statics are still being initialised.
tkx::Class SimpleThing::s_class = {"SimpleThing", sizeof(SimpleThing), nullptr, &SimplePhysicObj::StaticClass};

// The body type comes from the attribute "BodyType", as a concrete record kind would set it.
class SimpleThingRecord : public ai::SimplePhysicObjPrototypeInfo {
public:
    // The base reads its own attributes first, and its failure ends the load before the body type
    // is touched.
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override
    {
        if (!SimplePhysicObjPrototypeInfo::LoadFromXml(file, node))
            return false;
        // BODY_NONE is what SetBodyType gets if the read leaves the variable as it is.
        int type = ai::BODY_NONE;
        ai::ReadIntAttribute(type, node, "BodyType");
        SetBodyType(type);
        return true;
    }
    // The new object keeps this record as its prototype, and the raw pointer passes to the caller.
    ai::Obj* CreateObject() const override { return new SimpleThing(this); }
};

// Class names other than SimpleThing fall through to the crate records, which the crate item at
// the head of each loaded file relies on.
ai::PrototypeInfo* MakeRecord(const CStr& className)
{
    return className == "SimpleThing" ? new SimpleThingRecord : test::MakeCrateRecord(className);
}

class SimpleObjects : public bodyworld::BodyWorld {
protected:
    // The members below are built before this body runs, so both class scopes are already in place
    // when the properties are registered.
    SimpleObjects() : BodyWorld(&MakeRecord) { SimplePhysicObj::RegisterProperties(nullptr); }

    // The prototypes of the items, loaded and refreshed (with refresh) against the test models.
    void Load(const std::string& items, bool refresh = true)
    {
        // The crate item is put before the given items because the fixture looks up its record at
        // the end of the load.
        const std::string path =
            folder.Write("Simple.xml", "<Prototypes><Item Class='Crate' Name='crate'/>" + items + "</Prototypes>");
        prototypes.LoadFromFile(path.c_str());
        // Without the refresh the prototypes stay as the file gave them, which the unit box test
        // uses to get a body with no geom descriptions.
        if (refresh)
            prototypes.Refresh(path.c_str());
        crate = Record("crate");
    }
    // The cast is unchecked, so the name has to belong to an item of class SimpleThing; the
    // crate's record has another type.
    const SimpleThingRecord& Prototype(const char* name)
    {
        const int id = prototypes.GetPrototypeIdByName(name);
        return *static_cast<const SimpleThingRecord*>(prototypes.GetPrototypeInfo(id));
    }
    // A built object of the prototype at the position.
    SimpleThing* New(const char* name, const CVector& position = {64, 5, 64})
    {
        // The container hands back an id, and the object is then looked up by it. If nothing is
        // found the result is null and no position is set, which the body kind test asserts
        // against.
        const ai::ObjId id = container->CreateNewObject(prototypes.GetPrototypeIdByName(name), "", ai::INVALID_ID, 1);
        auto* object = static_cast<SimpleThing*>(container->GetEntityByObjId(id));
        if (object)
            object->SetPosition(position);
        return object;
    }
    void Update(SimpleThing& object, float dt) { object.Update(dt, 0); }

    // Members are built in this order and destroyed in reverse, so the base class is in scope
    // before the derived one and outlives it.
    livetest::ScopedClass simpleClass{SimplePhysicObj::StaticClass()};
    livetest::ScopedClass testClass{&SimpleThing::s_class};
};

TEST_F(SimpleObjects, BodyTypesChooseTheBodyKind)
{
    // Types 0, 6 and 9 name no usable body. The item 'bare' is a ball without a model and serves
    // only the radius check further down.
    Load("<Item Class='SimpleThing' Name='none' BodyType='0'/>"
         "<Item Class='SimpleThing' Name='box' BodyType='1' ModelFile='prim3' Mass='4'/>"
         "<Item Class='SimpleThing' Name='ball' BodyType='2' ModelFile='skins5'/>"
         "<Item Class='SimpleThing' Name='bare' BodyType='2'/>"
         "<Item Class='SimpleThing' Name='cylinder' BodyType='3' ModelFile='skins5'/>"
         "<Item Class='SimpleThing' Name='ray' BodyType='5'/>"
         "<Item Class='SimpleThing' Name='old' BodyType='6'/>"
         "<Item Class='SimpleThing' Name='model' BodyType='7' ModelFile='prim3'/>"
         "<Item Class='SimpleThing' Name='odd' BodyType='9'/>");
    // The obsolete type asserts as its descriptions are made, by the load and by the refresh.
    EXPECT_EQ(asserts.texts(), std::vector<std::string>(2, "obsolete"));
    // One row for each item that is built: the expected body class, its geom count, whether its
    // first geom is enabled, and whether building it asserts. The unusable types still get a body,
    // a boxy one with a single disabled geom, so callers find a body in either case.
    const struct {
        const char* name;
        tkx::Class* kind;
        int geoms;
        bool enabled;
        bool asserted;
    } cases[] = {
        {"none", ai::BoxyBody::StaticClass(), 1, false, true},
        {"box", ai::BoxyBody::StaticClass(), 1, true, false},
        {"ball", ai::SphericBody::StaticClass(), 1, true, false},
        {"cylinder", ai::GenericBody::StaticClass(), 1, true, false},
        {"ray", ai::RayBody::StaticClass(), 1, true, false},
        {"old", ai::BoxyBody::StaticClass(), 1, false, true},
        {"model", ai::GenericBody::StaticClass(), 2, true, false},
        {"odd", ai::BoxyBody::StaticClass(), 1, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Earlier asserts are dropped so that the last column speaks of this creation alone, not
        // of the load or the previous row.
        asserts.clear();
        SimpleThing* object = New(c.name);
        ASSERT_NE(object, nullptr);
        ai::SimplePhysicBody* body = object->GetPhysicBody();
        EXPECT_EQ(body->GetClass(), c.kind);
        EXPECT_EQ(body->GetNumGeoms(), c.geoms);
        EXPECT_EQ(body->GetGeom(0)->IsEnabled(), c.enabled);
        EXPECT_EQ(!asserts.texts().empty(), c.asserted);
        EXPECT_EQ(body->GetOwner(), object);
    }
    // Radius is half the model's height, at least 0.1; Size the first description's.
    EXPECT_FLOAT_EQ(Prototype("ball").GetRadius(), 1.5f);
    // With no model there is no height to halve, so the lower limit of 0.1 shows.
    EXPECT_FLOAT_EQ(Prototype("bare").GetRadius(), 0.1f);
    EXPECT_FLOAT_EQ(Prototype("box").GetSize().x, 2.0f);
    // The radius is followed from the prototype down to the collision shape. The cast holds
    // because type 2 was just shown to build a spheric body.
    const auto* sphere = static_cast<const ai::SphereGeom*>(New("ball")->GetPhysicBody()->GetCollider(0)->GetShape());
    EXPECT_FLOAT_EQ(sphere->GetRadius(), 1.5f);
    // The x axis has to land on negative z, a quarter turn; an unturned description would give a z
    // of 0.
    const Quaternion turn = Prototype("cylinder").GetDescriptions().front().rotation;
    EXPECT_NEAR(turn.Rotate({1, 0, 0}).z, -1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(New("box")->GetMass(), 4.0f);
}

TEST_F(SimpleObjects, BodiesWithoutGeomsGetTheUnitBox)
{
    // The refresh is skipped on purpose: after one, the same item has two geoms, as the body kind
    // test shows, and the fallback would not be reached.
    Load("<Item Class='SimpleThing' Name='model' BodyType='7' ModelFile='prim3'/>", false);
    SimpleThing* object = New("model");
    ASSERT_EQ(object->GetPhysicBody()->GetNumGeoms(), 1);
    const auto* collider = object->GetPhysicBody()->GetCollider(0);
    EXPECT_EQ(collider->GetShape()->GetClassId(), 1);
    // The geom's data leads back to its body as an Object pointer. The cast matters because a base
    // part may lie at another address than the whole body.
    EXPECT_EQ(phys::GeomGetData(collider->GetGeom()), static_cast<Object*>(object->GetPhysicBody()));
}

TEST_F(SimpleObjects, ScaleMultipliesTheDescriptionsAndOnRequestTheMassByItsCube)
{
    Load("<Item Class='SimpleThing' Name='model' BodyType='7' ModelFile='prim3' Mass='10'/>"
         "<Item Class='SimpleThing' Name='big' BodyType='7' ModelFile='prim3' Mass='10' NodeScale='2 2 2'/>");
    SimpleThing* object = New("model");
    // This has to be a copy, since the calls below change the object's own descriptions and the
    // comparison needs the unscaled ones.
    const ai::GeomDescriptions before = object->GetDescriptions();
    object->SetScale(1.0f, true);
    EXPECT_FLOAT_EQ(object->GetMass(), 10.0f);
    // The mass grows with the volume: 10 * 2 * 2 * 2 = 80. The call before it, with scale 1, has
    // to leave 10.
    object->SetScale(2.0f, true);
    EXPECT_NEAR(object->GetMass(), 80.0f, 1e-3f);
    ASSERT_EQ(object->GetDescriptions().size(), before.size());
    // Positions, sizes and radii are lengths, so they grow by the factor itself and not by its
    // cube.
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_FLOAT_EQ(object->GetDescriptions()[i].position.y, 2.0f * before[i].position.y);
        EXPECT_FLOAT_EQ(object->GetDescriptions()[i].size.x, 2.0f * before[i].size.x);
        EXPECT_FLOAT_EQ(object->GetDescriptions()[i].radius, 2.0f * before[i].radius);
    }
    EXPECT_FLOAT_EQ(object->GetPhysicBody()->GetNode()->GetScale().x, 2.0f);
    SimpleThing* big = New("big");
    // A scale from the prototype enlarges the geoms but leaves the mass as written; only a request
    // through SetScale multiplies it.
    EXPECT_NEAR(big->GetMass(), 10.0f, 1e-4f);
    EXPECT_FLOAT_EQ(big->GetNodeScale(), 2.0f);
    EXPECT_FLOAT_EQ(big->GetDescriptions()[1].size.x, 2.0f * before[1].size.x);
}

TEST_F(SimpleObjects, ScalesThatAreNotPositiveAndFiniteAreRefused)
{
    Load("<Item Class='SimpleThing' Name='model' BodyType='7' ModelFile='prim3' Mass='10'/>"
         "<Item Class='SimpleThing' Name='flat' BodyType='7' ModelFile='prim3' NodeScale='0 1 1'/>");
    SimpleThing* object = New("model");
    // 1e30 is positive and finite and is refused all the same, so there is an upper limit too. NaN
    // is in the list because it compares false with everything and can slip through a plain range
    // test.
    for (const float scale : {0.0f, -2.0f, 1e30f, std::numeric_limits<float>::infinity(),
                              std::numeric_limits<float>::quiet_NaN()}) {
        // A fresh capture for each value makes the count of one line mean one message per refused
        // call.
        test::LogCapture log;
        object->SetScale(scale, true);
        ASSERT_EQ(log.texts().size(), 1u);
        EXPECT_THAT(log.texts()[0], ::testing::StartsWith("Error: invalid scale "));
        EXPECT_THAT(log.texts()[0], ::testing::HasSubstr("prototype = 'model'"));
    }
    // Checked after all five calls: a refusal that changed the scale or the mass along the way
    // would show here.
    EXPECT_FLOAT_EQ(object->GetNodeScale(), 1.0f);
    EXPECT_FLOAT_EQ(object->GetMass(), 10.0f);
    test::LogCapture log;
    // The capture starts after the load, so the message comes from building the object. It names
    // the 0 of '0 1 1', and the object falls back to scale 1.
    SimpleThing* flat = New("flat");
    EXPECT_FLOAT_EQ(flat->GetNodeScale(), 1.0f);
    EXPECT_THAT(log.texts().at(0), ::testing::StartsWith("Error: invalid NodeScale 0 of "));
    // A level object's NodeScale beyond the physics' reach.
    flat->SetProperty("NodeScale", tkx::AIParam(1e30f));
    EXPECT_FLOAT_EQ(flat->GetNodeScale(), 1.0f);
    // The wording is that of SetScale, not the NodeScale message of the creation above, so the
    // property is held to the same limits as a direct call.
    EXPECT_THAT(log.texts().back(), ::testing::StartsWith("Error: invalid scale 1e+30 "));
}

// A prototype's radius or size beyond the physics' reach is refused: the model's stays.
TEST_F(SimpleObjects, PrototypeRadiiAndSizesBeyondThePhysicsReachAreRefused)
{
    // The capture has to open before the load, because these values are refused while the
    // prototypes are read.
    test::LogCapture log;
    Load("<Item Class='SimpleThing' Name='model' BodyType='1' ModelFile='prim3'/>"
         "<Item Class='SimpleThing' Name='huge' BodyType='1' ModelFile='prim3' Radius='2e9' Size='1 1e30 1'/>"
         "<Item Class='SimpleThing' Name='flat' BodyType='1' ModelFile='prim3' Radius='-1' Size='1 0 1'/>");
    // This item gives neither Radius nor Size, so its values are the ones derived from the shared
    // model and serve as the reference for the two refused items.
    const SimpleThingRecord& model = Prototype("model");
    for (const char* name : {"huge", "flat"}) {
        SCOPED_TRACE(name);
        EXPECT_FLOAT_EQ(Prototype(name).GetRadius(), model.GetRadius());
        // The y part is compared because it is the bad one in both sizes, 1e30 and 0.
        EXPECT_FLOAT_EQ(Prototype(name).GetSize().y, model.GetSize().y);
    }
    // Other messages may stand between these, so each line is searched for on its own, whole and
    // with the attribute's text as written.
    const std::vector<std::string> lines = log.texts();
    for (const char* line : {"Error: invalid Radius '2e9' of prototype 'huge'", "Error: invalid Size '1 1e30 1' of prototype 'huge'",
                             "Error: invalid Radius '-1' of prototype 'flat'", "Error: invalid Size '1 0 1' of prototype 'flat'"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
}

TEST_F(SimpleObjects, TooLightMassesBecomeTheUnitSphereAndModelsSetTheLinkRadius)
{
    Load("<Item Class='SimpleThing' Name='feather' BodyType='1' Mass='0.0005'/>"
         "<Item Class='SimpleThing' Name='chest' BodyType='1' ModelFile='prim3'/>");
    test::LogCapture log;
    SimpleThing* feather = New("feather");
    EXPECT_THAT(log.texts().at(0), ::testing::StartsWith("Error: mass is too low: 0.00"));
    // 0.0005 is refused and replaced by 1 rather than raised to some smallest mass.
    EXPECT_FLOAT_EQ(feather->GetMass(), 1.0f);
    // Without a model there are no bounds to measure, and the link sphere has its default radius
    // of 15.
    EXPECT_FLOAT_EQ(feather->GetLinkSphere()->GetRadius(), 15.0f);
    // The crate 2 x 1 x 1 about its origin: its farthest corner is sqrt(1.5) away.
    EXPECT_FLOAT_EQ(New("chest")->GetLinkSphere()->GetRadius(), std::sqrt(1.5f));
}

TEST_F(SimpleObjects, DeadTimerRemovesAndStopsNpcCollisionsOnTime)
{
    Load("<Item Class='SimpleThing' Name='box' BodyType='1' ModelFile='prim3'/>");
    SimpleThing* soon = New("box");
    // A time of zero still arms the timer: the object goes at its next update, not inside this
    // call.
    soon->SetDeadTimer(0.0f, 0.0f, false);
    Update(*soon, 0.1f);
    EXPECT_TRUE(soon->GetFlags() & ai::OF_REMOVED);

    SimpleThing* timed = New("box");
    timed->SetDeadTimer(10.0f, 2.0f, false);
    int collidingUpdates = 0;
    // Nineteen steps of 0.5 make 9.5 of the 10 seconds, so the object must still be there. The
    // collision time left after each step is 1.5, 1, 0.5 and then 0, which is positive three
    // times. Steps of 0.5 are exact in binary, so no rounding blurs the limit.
    for (int i = 0; i < 19; ++i) {
        Update(*timed, 0.5f);
        collidingUpdates += timed->GetTimeToCollideWithNpc() > 0.0f ? 1 : 0;
        EXPECT_FALSE(timed->GetFlags() & ai::OF_REMOVED);
    }
    EXPECT_EQ(collidingUpdates, 3);
    // The twentieth step reaches 10 seconds exactly, and that is enough for the removal.
    Update(*timed, 0.5f);
    EXPECT_TRUE(timed->GetFlags() & ai::OF_REMOVED);

    test::LogCapture log;
    SimpleThing* untouched = New("box");
    // A time that is not a number would never count down to zero, so the call is refused and the
    // timer stays off.
    untouched->SetDeadTimer(std::numeric_limits<float>::quiet_NaN(), 1.0f, false);
    EXPECT_FALSE(untouched->IsDeadTimeActive());
    EXPECT_THAT(log.texts().at(0), ::testing::StartsWith("Error: invalid dead timer nan, 1 for SimpleThing"));
}

// The node drawn in the previous frame keeps the object; the first update after an undrawn frame
// removes it.
TEST_F(SimpleObjects, VisibleObjectsWaitForAnUndrawnFrame)
{
    Load("<Item Class='SimpleThing' Name='box' BodyType='1' ModelFile='prim3'/>");
    SimpleThing* object = New("box");
    // The timer runs out with the first update below, so from then on visibility alone keeps the
    // object.
    object->SetDeadTimer(0.5f, 0.0f, true);
    SgNode& node = *object->GetPhysicBody()->GetNode();
    const int frame = tkx::g_Kernel->GetTimer()->GetFrameCount();
    for (int i = 0; i < 5; ++i) {
        // The mark is set relative to the frame count read once above: one frame back counts as
        // drawn in the previous frame, two frames back does not.
        node.SetPreviousVisibleFrame(frame - 1);
        Update(*object, 0.5f);
        EXPECT_FALSE(object->GetFlags() & ai::OF_REMOVED);
    }
    node.SetPreviousVisibleFrame(frame - 2);
    Update(*object, 0.5f);
    EXPECT_TRUE(object->GetFlags() & ai::OF_REMOVED);
}

TEST_F(SimpleObjects, DeadTimerIsSavedOnlyWhileItRuns)
{
    Load("<Item Class='SimpleThing' Name='box' BodyType='1' ModelFile='prim3'/>");
    auto document = test::NewDocument();
    // Writes the object's runtime attributes into a new Runtime element and hands that over, so
    // each save starts from an empty node.
    const auto Saved = [&](SimpleThing& object) {
        auto runtime = test::NewHandle(*document, tkx::cmn::XML_ELEMENT, "Runtime");
        object.SaveRuntimeToXml(document.get(), runtime.get());
        return runtime;
    };
    SimpleThing* still = New("box");
    const std::map<std::string, std::string> none = test::AttributesOf(Saved(*still).get());
    // The absence of the attributes is the saved form of a timer that is off, so each of the four
    // names is checked.
    for (const char* name : {"DeadTimeActive", "DeadTimer", "TimeToCollideWithNpc", "TestVisibility"})
        EXPECT_EQ(none.count(name), 0u) << name;

    SimpleThing* timed = New("box");
    timed->SetDeadTimer(7.25f, 1.5f, true);
    timed->GetPhysicBody()->SetSkin(0, true);
    auto runtime = Saved(*timed);
    // Times are written with three decimals, which 7.25 and 1.5 survive without loss.
    EXPECT_EQ(test::AttributesOf(runtime.get()).at("DeadTimer"), "7.250");
    SimpleThing* loaded = New("box");
    // The target is a new object with its timer off, so the values checked below can only have
    // come from the saved node.
    loaded->LoadRuntimeFromXml(document.get(), runtime.get());
    EXPECT_TRUE(loaded->IsDeadTimeActive());
    EXPECT_FLOAT_EQ(loaded->GetDeadTimer(), 7.25f);
    EXPECT_FLOAT_EQ(loaded->GetTimeToCollideWithNpc(), 1.5f);
    EXPECT_TRUE(loaded->GetTestVisibility());
    EXPECT_EQ(std::string(loaded->GetPhysicBody()->GetModelName().c_str()), "prim3");
}

TEST_F(SimpleObjects, BodyFadingWaitsForTheSplintersLifeTime)
{
    ai::GlobalProperties& properties = ai::g_GlobalProperties;
    // The properties are global and shared with other tests: the current values are kept here,
    // replaced by a fresh object's defaults and put back at the end. The checks between are
    // EXPECTs, which do not leave the function, so a failed one still reaches the restoring lines.
    const float life = properties.m_splintersLifeTime, fade = properties.m_splintersFadeTime;
    properties.m_splintersLifeTime = ai::GlobalProperties().m_splintersLifeTime;
    properties.m_splintersFadeTime = ai::GlobalProperties().m_splintersFadeTime;
    Load("<Item Class='SimpleThing' Name='box' BodyType='1' ModelFile='prim3'/>");
    SimpleThing* object = New("box");
    ai::StartBodyFading(object);
    // A null object is accepted and ignored.
    ai::StartBodyFading(nullptr);
    SgNode& node = *object->GetPhysicBody()->GetNode();
    // Two half seconds use up the life time, and the node is still untouched. The third step
    // brings the transparency to 0.5 and the fourth to 0, so in this measure 0 is fully faded.
    for (int i = 0; i < 2; ++i)
        object->GetPhysicBody()->UpdateFading(0.5f);
    EXPECT_EQ(node.GetTransparencyMode(), 0);
    object->GetPhysicBody()->UpdateFading(0.5f);
    EXPECT_FLOAT_EQ(node.GetTransparency(), 0.5f);
    object->GetPhysicBody()->UpdateFading(0.5f);
    EXPECT_FLOAT_EQ(node.GetTransparency(), 0.0f);
    properties.m_splintersLifeTime = life;
    properties.m_splintersFadeTime = fade;
}

TEST_F(SimpleObjects, MassAndNodeScaleAreTheClassesOwnProperties)
{
    Load("<Item Class='SimpleThing' Name='box' BodyType='1' ModelFile='prim3' Mass='3'/>");
    SimpleThing* object = New("box");
    EXPECT_EQ(object->GetPropertyId("Mass"), 7);
    // Names are looked up without regard to case, while the name read back by id keeps its
    // registered spelling.
    EXPECT_EQ(object->GetPropertyId("nodescale"), 8);
    EXPECT_EQ(object->GetPropertyId("Pos"), 5);
    EXPECT_EQ(std::string(object->GetPropertyName(8).c_str()), "NodeScale");
    EXPECT_EQ(std::string(object->GetPropertyName(46).c_str()), "Skin");
    tkx::Set<int> ids;
    object->GetPropertyIds(ids);
    // An id occurs in a set at most once, so a sum of 3 means that all three are present.
    EXPECT_EQ(ids.count(7) + ids.count(8) + ids.count(5), 3u);
    tkx::AIParam value;
    ASSERT_TRUE(object->GetPropertyByIndex(7, value));
    EXPECT_FLOAT_EQ(value.AsFloat(), 3.0f);
    ASSERT_TRUE(object->GetDefaultPropertyByIndex(8, value));
    EXPECT_FLOAT_EQ(value.AsFloat(), 1.0f);
    value.SetFloat(2.0f);
    // Setting the scale through the property also multiplies the mass: 3 * 8 = 24.
    object->SetPropertyById(8, value);
    ASSERT_TRUE(object->GetPropertyByIndex(8, value));
    EXPECT_FLOAT_EQ(value.AsFloat(), 2.0f);
    EXPECT_NEAR(object->GetMass(), 24.0f, 1e-3f);
    value.SetFloat(6.0f);
    // The mass is taken as given even though the scale is 2; nothing multiplies it again.
    object->SetPropertyById(7, value);
    EXPECT_FLOAT_EQ(object->GetMass(), 6.0f);
}

// The refused scale comes last, so the check for scale 3 also proves that the script's bad value
// changed nothing.
constexpr const char* kSimpleObjScript = R"(
function simple_obj_methods(obj)
    obj:SetNodeAction(2)
    obj:SetNextForAnimation(5, -1)
    obj:SetScale(3)
    obj:SetDeadTimer(4, 1, false)
    obj:SetScale(-1)
end
)";

TEST_F(SimpleObjects, ScriptsReachTheBodyThroughTheMethods)
{
    const std::vector<std::vector<std::string>> texts = {
        {"SetNodeAction", "void", "int action", "Sets new action to object's node"},
        {"SetNextForAnimation", "void", "int action, int nextAction", "Sets next anim action for given action"},
        {"SetScale", "void", "float scale", "Sets scale for object"},
        {"SetDeadTimer", "void", "float time, float timeToCollideWithNpcVehicles, bool testVisibility",
         "Sets dead timer for object"},
    };
    // The method table ends with an entry whose name is null. The ASSERT in the loop stops before
    // a short table is read past that end, and the check after the loop finds surplus entries.
    const ScriptMethod* method = SimplePhysicObj::StaticClass()->m_scriptMethods;
    for (const auto& row : texts) {
        ASSERT_NE(method->m_name, nullptr);
        EXPECT_EQ((std::vector<std::string>{method->m_name, method->m_returnType, method->m_arguments,
                                             method->m_description}),
                  row);
        ++method;
    }
    EXPECT_EQ(method->m_name, nullptr);

    Load("<Item Class='SimpleThing' Name='ball' BodyType='2' ModelFile='skins5'/>");
    SimpleThing* object = New("ball");
    ScriptServer* server = tkx::g_Kernel->GetScriptServer();
    // Running the text only defines the function; the object reaches it later as the argument
    // pushed on the stack.
    ASSERT_EQ(server->Execute(kSimpleObjScript, "simple_obj_script_test"), SCRIPT_OK);
    sArgStack stack;
    stack.PushIn().SetObject(object);
    test::LogCapture log;
    ASSERT_EQ(server->CallFunction("simple_obj_methods", stack, 0), SCRIPT_OK)
        << GetLastScriptError()->m_message.c_str();
    EXPECT_EQ(object->GetPhysicBody()->GetNodeAction(), 2);
    // The next action is stored in the model's animation and not in the object, so the change is
    // looked for on the model itself.
    EXPECT_EQ(Model("skins5")->GetActionAnimation(5)->next, -1);
    EXPECT_FLOAT_EQ(object->GetNodeScale(), 3.0f);
    EXPECT_TRUE(object->IsDeadTimeActive());
    EXPECT_FLOAT_EQ(object->GetDeadTimer(), 4.0f);
    EXPECT_THAT(log.texts().at(0), ::testing::StartsWith("Error: invalid scale -1 for SimpleThing"));
}

}  // namespace
}  // namespace simplephysicobjtest
