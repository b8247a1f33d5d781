// Dummy objects and splinters over the test models: static scenery and its triangle meshes, the
// model exchange and the ModelName property, the adopted part node, the particle splinters'
// contacts, rest and sinking, and the particle system's splinters made as game objects.
#include "PartsWorldFixture.h"

#include "Core/AIParam.h"
#include "Engine/particles/ParticleClasses.h"
#include "Engine/particles/ParticleSystemInstance.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "GameLogic/GameClasses.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/DummyObject.h"
#include "GameLogic/Objects/DummyObjectPrototypeInfo.h"
#include "GameLogic/Objects/ParticleSplinter.h"
#include "GameLogic/Objects/PhysicBodies/SimplePhysicBody.h"
#include "GameLogic/Objects/VehicleSplinter.h"
#include "GameLogic/Colliders/SimpleContacts.h"
#include "GameLogic/ParticleSplinterHost.h"
#include "support/LogCapture.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace dummyobjecttest {
namespace {

using ai::DummyObject;
using ai::ParticleSplinter;

// A multi-part object of the class name the contacts take for a vehicle, driven by no player.
class Truck : public ai::ComplexPhysicObj {
public:
    using ComplexPhysicObj::ComplexPhysicObj;
    // Declared here and defined below the class, because the record needs sizeof(Truck), which is
    // known once the class is complete.
    static tkx::Class s_class;
    tkx::Class* GetClass() const override { return &s_class; }
};
tkx::Class Truck::s_class = {"Vehicle", sizeof(Truck), nullptr, &ai::ComplexPhysicObj::StaticClass};

// Differs from AssemblyRecord in the object it creates, so the "truck" item with its parts is read
// as for other assemblies but yields a Truck, whose class name is "Vehicle".
class TruckRecord : public partsworld::AssemblyRecord {
public:
    ai::Obj* CreateObject() const override { return new Truck(this); }
};

// Chooses the record for a class name in the prototype text. "Vehicle" is caught first to get the
// test's own record, the three dummy classes go to the game's factory, and the rest, such as
// "VehiclePart", falls through to the parts world.
ai::PrototypeInfo* MakeRecord(const CStr& className)
{
    if (className == "Vehicle")
        return new TruckRecord;
    for (const char* dummy : {"DummyObject", "VehicleSplinter", "ParticleSplinter"})
        if (className == dummy)
            return ai::CreatePrototypeInfo(className);
    return partsworld::MakePartRecord(className);
}

// "prop" and "loose" each set CollisionTrimeshAllowed to the opposite of what they end up with:
// "prop" forbids triangle meshes but gets them through DisablePhysics, and "loose" allows them but
// stays without.
constexpr const char* kPrototypes =
    "<Item Class='DummyObject' Name='prop' ModelFile='demo_bollard' Mass='60' DisablePhysics='1' "
    "  CollisionTrimeshAllowed='0'/>"
    "<Item Class='DummyObject' Name='loose' ModelFile='demo_bollard' Mass='10' CollisionTrimeshAllowed='1'/>"
    "<Item Class='DummyObject' Name='live' ModelFile='demo_bollard' IsUpdating='1'/>"
    "<Item Class='DummyObject' Name='ghost' ModelFile='demo_bollard' DisableGeometry='1'/>"
    "<Item Class='ParticleSplinter' Name='particleSplinter' ModelFile='demo_shard' Mass='1'/>"
    "<Item Class='VehicleSplinter' Name='vehicleSplinter' ModelFile='demo_shard' Mass='8'/>"
    "<Item Class='VehiclePart' Name='roof' ModelFile='prim3' Mass='100'/>"
    "<Item Class='Vehicle' Name='truck'><MainPartDescription id='ROOF'/>"
    "<Parts><Part id='ROOF' Prototype='roof'/></Parts></Item>";

// Terrain and water heights that the tests set.
struct Levels {
    // One instance for the whole process: the height functions installed in the services capture
    // nothing and read from here. Values set by one test would outlive it, so the fixture's
    // constructor puts the defaults back.
    static Levels& Get()
    {
        static Levels levels;
        return levels;
    }
    float terrain = 0.0f;
    // Far below the default terrain, so the sinking rule stays out of play until a test raises the
    // water.
    float water = -100.0f;
};

// The dummy classes registered before the live world is made again, so that its table knows them.
struct DummyClasses {
    livetest::ScopedClass simple{ai::SimplePhysicObj::StaticClass()};
    livetest::ScopedClass dummy{DummyObject::StaticClass()};
    livetest::ScopedClass vehicleSplinter{ai::VehicleSplinter::StaticClass()};
    livetest::ScopedClass particleSplinter{ParticleSplinter::StaticClass()};
    livetest::ScopedClass truck{&Truck::s_class};
};

class Dummies : public partsworld::PartsWorld, protected DummyClasses {
protected:
    // Base classes are built in the order they are declared, so PartsWorld has made its scene
    // before DummyClasses registers anything. The body therefore replaces that scene with one made
    // after the registration.
    Dummies() : PartsWorld(&MakeRecord)
    {
        // The old scene is destroyed first. With the assignment alone, the new scene would be
        // constructed while the old one still existed.
        scene.reset();
        scene = std::make_unique<ai::DynamicScene>();
        ai::DynamicScene::MakeCurrent(scene.get());
        ai::SimplePhysicObj::RegisterProperties(nullptr);
        DummyObject::RegisterProperties();
        Load(kPrototypes);
        Levels::Get() = Levels();
        ai::LiveWorldServices& services = ai::GetLiveWorldServices();
        services.terrainHeight = [](float, float) { return Levels::Get().terrain; };
        services.waterLevel = [](int, int) { return Levels::Get().water; };
    }
    // Puts default services back, so the height functions of this fixture do not stay installed
    // for later tests.
    ~Dummies() override { ai::GetLiveWorldServices() = ai::LiveWorldServices(); }

    template <class Kind = DummyObject> Kind* Place(const char* prototype, const CVector& position)
    {
        Kind* object = New<Kind>(prototype);
        object->SetPosition(position);
        return object;
    }
    // Walks ODE's list of the geoms attached to the body. A geom transform appears as one entry;
    // the geom it wraps is not attached to the body and is not listed.
    static std::vector<dGeomID> Geoms(const ai::PhysicObj& object)
    {
        std::vector<dGeomID> geoms;
        for (dGeomID geom = dBodyGetFirstGeom(object.GetBody()); geom; geom = dBodyGetNextGeom(geom))
            geoms.push_back(geom);
        return geoms;
    }
    // Every geom hidden from contact joints, and the transforms masked as static scenery.
    static void ExpectSwitchedOffScenery(const ai::PhysicObj& object)
    {
        const std::vector<dGeomID> geoms = Geoms(object);
        // Without geoms the loop would check nothing and pass. As this is a helper, a failed
        // assertion here leaves the helper and not the test that called it.
        ASSERT_FALSE(geoms.empty());
        bool transform = false;
        for (dGeomID geom : geoms) {
            EXPECT_EQ(phys::GeomGetContactBody(geom), nullptr);
            if (dGeomGetClass(geom) == dGeomTransformClass) {
                transform = true;
                EXPECT_EQ(dGeomGetCategoryBits(geom), 1ul);
            }
        }
        // At least one transform must have been met, or the category check in the loop never ran.
        EXPECT_TRUE(transform);
        EXPECT_TRUE(object.GetState() & ai::PS_TRANSFORMS_MASKED);
    }
    // Needs an object with at least one description, since front() on an empty list is undefined.
    static int KindOfFirst(const DummyObject& object) { return object.GetDescriptions().front().kind; }
    // Counts all joints on the body, not contact joints alone, so the number means contacts just
    // for an object that no other joint holds.
    int Contacts(const ai::PhysicObj& object) { return dBodyGetNumJoints(object.GetBody()); }
};

TEST_F(Dummies, OnlyStaticSceneryGetsTriangleMeshes)
{
    DummyObject* prop = Place("prop", {64, 5, 64});
    DummyObject* loose = Place("loose", {70, 5, 64});
    EXPECT_EQ(KindOfFirst(*prop), ai::GEOM_TRIMESH) << "DisablePhysics overrides the file";
    EXPECT_NE(KindOfFirst(*loose), ai::GEOM_TRIMESH);
    EXPECT_FALSE(prop->IsEnabled());
    ExpectSwitchedOffScenery(*prop);
    EXPECT_TRUE(loose->IsEnabled());
    // DisableGeometry shows in the object's own space, which is switched off as a whole.
    EXPECT_TRUE(Place("ghost", {76, 5, 64})->IsOwnSpaceSwitchedOff());
}

TEST_F(Dummies, DummiesUpdateOnlyWhenTheirPrototypeSaysSo)
{
    // The "loose" item does not mention IsUpdating, so this checks the default for dummies, and
    // "live" checks the attribute.
    EXPECT_FALSE(Prototype("loose").IsUpdating());
    EXPECT_TRUE(Prototype("live").IsUpdating());
}

TEST_F(Dummies, AChangedModelKeepsSwitchedOffScenerySwitchedOff)
{
    DummyObject* prop = Place("prop", {64, 5, 64});
    // Whether or not the body may switch itself off.
    prop->SetAutoDisable(true, 0.01f, 0.01f, 10);
    prop->ChangeModel(CStr("prim3"));
    EXPECT_EQ(prop->GetModelName(), CStr("prim3"));
    EXPECT_EQ(prop->GetPhysicBody()->GetModelName(), CStr("prim3"));
    EXPECT_EQ(KindOfFirst(*prop), ai::GEOM_TRIMESH);
    // The helper reads the geoms afresh, so it checks those the body has after the exchange: a new
    // set that came up switched on would be caught here.
    ExpectSwitchedOffScenery(*prop);
}

TEST_F(Dummies, TheModelNamePropertyChangesGeometryAndMassButNotTheNode)
{
    DummyObject* loose = Place("loose", {64, 5, 64});
    SgAnimatedModelNode* node = loose->GetPhysicBody()->GetNode();
    ASSERT_NE(node, nullptr);
    // Held by value, so that the old sizes can still be compared after the property has changed
    // the object's own descriptions.
    const ai::GeomDescriptions before = loose->GetDescriptions();
    const dReal inertiaBefore = loose->GetPhysicBody()->GetMassRecord().I[0];
    const int id = loose->GetPropertyId("ModelName");
    // The number itself matters: the unknown model test below passes 45 directly.
    EXPECT_EQ(id, 45);
    EXPECT_TRUE(loose->SetPropertyById(id, tkx::AIParam(CStr("prim3"))));
    ASSERT_FALSE(loose->GetDescriptions().empty());
    EXPECT_FLOAT_EQ(loose->GetDescriptions().front().size.x, 2.0f) << "prim3's collision box";
    EXPECT_NE(loose->GetDescriptions().front().size.x, before.front().size.x);
    EXPECT_NE(loose->GetPhysicBody()->GetMassRecord().I[0], inertiaBefore);
    // The total mass stays the 10 of the prototype, while the inertia checked above changes with
    // the new shape.
    EXPECT_FLOAT_EQ(loose->GetMass(), 10.0f);
    EXPECT_EQ(loose->GetPhysicBody()->GetNode(), node);
    // Name and node now differ on purpose: the object reports "prim3" but still shows the bollard.
    // Code that needs the visible model cannot take it from the name after this property was set.
    EXPECT_EQ(node->GetServerItem(), Item("demo_bollard"));
    tkx::AIParam value;
    ASSERT_TRUE(loose->GetPropertyByIndex(id, value));
    EXPECT_EQ(value.AsString(), CStr("prim3"));
}

TEST_F(Dummies, AModelTheServerDoesNotHoldIsLoggedAndChangesNothing)
{
    DummyObject* loose = Place("loose", {64, 5, 64});
    const ai::GeomDescriptions before = loose->GetDescriptions();
    // The second name is a path to a model file. It is refused as well, so a model is found by the
    // name the server holds it under and not by its file.
    for (const char* name : {"nowhere", "../../data/models/test/prim3.sam"}) {
        SCOPED_TRACE(name);
        test::LogCapture log;
        loose->ChangeModel(CStr(name));
        // Setting the property reports success even though the model is unknown, so a caller
        // cannot learn of the failure from the result.
        EXPECT_TRUE(loose->SetPropertyById(45, tkx::AIParam(CStr(name))));
        // One message from ChangeModel and one from the property. The capture is made anew for
        // each name, so the count does not grow over the loop.
        ASSERT_EQ(log.texts().size(), 2u);
        // Looking backwards from position 0 can match at the very start alone, which makes this a
        // "begins with" check; the rest of the message is left open.
        EXPECT_EQ(log.texts()[0].rfind("Error: unknown model '" + std::string(name) + "' for DummyObject", 0), 0u);
        EXPECT_EQ(log.texts()[1], log.texts()[0]);
        EXPECT_EQ(loose->GetModelName(), CStr("demo_bollard"));
        EXPECT_EQ(loose->GetPhysicBody()->GetModelName(), CStr("demo_bollard"));
        EXPECT_EQ(loose->GetDescriptions().size(), before.size());
        EXPECT_FLOAT_EQ(loose->GetDescriptions().front().size.y, before.front().size.y);
    }
}

TEST_F(Dummies, AnAdoptedPartNodeWithoutADescriptionBecomesABoxOfItsBounds)
{
    DummyObject* dummy = Place("loose", {64, 5, 64});
    SgNode* part = tkx::APP0->CreateNodeFromHandle(tkx::APP0->GetServerItemHandle(CStr("boundsonly")));
    ASSERT_NE(part, nullptr);
    dummy->AdoptPartNode(part, nullptr);
    EXPECT_EQ(dummy->GetPhysicBody()->GetNode(), part);
    EXPECT_EQ(dummy->GetModelName(), CStr("boundsonly"));
    ASSERT_EQ(dummy->GetDescriptions().size(), 1u);
    const ai::GeomDescription& box = dummy->GetDescriptions().front();
    EXPECT_EQ(box.kind, ai::GEOM_BOX);
    EXPECT_FLOAT_EQ(box.size.x, 2.0f);
    EXPECT_FLOAT_EQ(box.size.y, 3.0f);
    EXPECT_FLOAT_EQ(box.size.z, 4.0f);
    // Half of the height of 3: the box reaches from 0 to 3 and is centred on x, so it follows the
    // bounds and is not centred on the node's origin.
    EXPECT_FLOAT_EQ(box.position.y, 1.5f);
    EXPECT_FLOAT_EQ(box.position.x, 0.0f);
    // With a description the geoms are the description.
    ai::GeomDescription sphere;
    sphere.kind = ai::GEOM_SPHERE;
    sphere.radius = 0.7f;
    SgNode* other = tkx::APP0->CreateNodeFromHandle(tkx::APP0->GetServerItemHandle(CStr("prim3")));
    // The model "prim3" has a collision box of its own, yet the sphere passed in is the one
    // description left. It replaces the earlier box and is not added to it.
    dummy->AdoptPartNode(other, &sphere);
    ASSERT_EQ(dummy->GetDescriptions().size(), 1u);
    EXPECT_EQ(dummy->GetDescriptions().front().kind, ai::GEOM_SPHERE);
    EXPECT_FLOAT_EQ(dummy->GetDescriptions().front().radius, 0.7f);
}

TEST_F(Dummies, ANodeThatIsNoModelNodeIsAssertedAndLeavesTheDummyAsItWas)
{
    DummyObject* dummy = Place("loose", {64, 5, 64});
    SgAnimatedModelNode* node = dummy->GetPhysicBody()->GetNode();
    const ai::GeomDescriptions before = dummy->GetDescriptions();
    auto* plain = new SgNode;
    dummy->AdoptPartNode(plain, nullptr);
    // The fixture records the assertion and the run goes on, so the checks below show that the
    // dummy kept its node, name and geoms after the refusal.
    EXPECT_EQ(asserts.texts(), std::vector<std::string>{"IS_KIND_OF( m_Node, SgAnimatedModelNode )"});
    EXPECT_EQ(dummy->GetPhysicBody()->GetNode(), node);
    EXPECT_EQ(dummy->GetModelName(), CStr("demo_bollard"));
    EXPECT_EQ(dummy->GetDescriptions().size(), before.size());
    // The refused node was not taken over, so it still belongs to the test.
    delete plain;
}

TEST_F(Dummies, SplintersFadeAsTheyUpdate)
{
    auto* vehicleSplinter = Place<ai::VehicleSplinter>("vehicleSplinter", {40, 5, 40});
    auto* particleSplinter = Place<ParticleSplinter>("particleSplinter", {50, 5, 50});
    // The list type is spelled out because the two pointers have different types and a bare braced
    // list would not compile.
    for (ai::SimplePhysicObj* splinter : std::initializer_list<ai::SimplePhysicObj*>{vehicleSplinter, particleSplinter}) {
        splinter->GetPhysicBody()->StartFading(0.0f, 2.0f);
        splinter->Update(1.0f, 0);
        SgNode* node = splinter->GetPhysicBody()->GetNode();
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->GetTransparencyMode(), 3);
        // An update of 1 s is halfway through the fade of 2 s, hence 0.5.
        EXPECT_FLOAT_EQ(node->GetTransparency(), 0.5f);
    }
}

TEST_F(Dummies, ParticleSplintersPassThroughEachOtherAndBounceOffVehicleParts)
{
    ParticleSplinter* a = Place<ParticleSplinter>("particleSplinter", {40, 20, 40});
    // Just 0.05 above the first splinter, so the two overlap and would touch if splinters collided
    // with each other.
    ParticleSplinter* b = Place<ParticleSplinter>("particleSplinter", {40, 20.05f, 40});
    ai::ComplexPhysicObj* truck = New<ai::ComplexPhysicObj>("truck");
    truck->SetPosition({80, 20, 80});
    // Keeps the truck at height 20, so the third splinter, 0.45 above it, meets the roof.
    truck->SetGravity(false);
    ParticleSplinter* c = Place<ParticleSplinter>("particleSplinter", {80, 20.45f, 80});
    scene->Collide(0.04f, ai::g_World);
    EXPECT_EQ(Contacts(*a), 0);
    EXPECT_EQ(Contacts(*b), 0);
    EXPECT_GT(Contacts(*c), 0);
}

TEST_F(Dummies, AnExpiredSplinterPassesThroughNpcVehiclesOnly)
{
    ai::ComplexPhysicObj* truck = New<ai::ComplexPhysicObj>("truck");
    ai::VehiclePart* roof = truck->FindPart(CStr("ROOF"));
    ASSERT_NE(roof, nullptr);
    ParticleSplinter* splinter = Place<ParticleSplinter>("particleSplinter", {80, 20.45f, 80});
    // Calls the contact handler directly with a fresh, zeroed contact on each call. The result 1
    // keeps the contact and 0 lets the splinter pass through.
    const auto meet = [&] {
        dContact contact {};
        int count = 1;
        return ai::PartParticleSplinterContact(roof, splinter, &contact, &count, false);
    };
    EXPECT_EQ(meet(), 1);
    splinter->SetLifeTimers(6.0f, 1.0f, 0.0f);
    EXPECT_EQ(meet(), 1) << "its time to collide with NPC vehicles runs";
    // Just the second timer differs from the call before, so it is this one that ends the
    // collisions, although 6 s of the first are left.
    splinter->SetLifeTimers(6.0f, 0.0f, 0.0f);
    EXPECT_EQ(meet(), 0);
    // Remove marks the truck and does not delete it, so the pointer to its roof can still be used
    // in the next call.
    truck->Remove();
    EXPECT_EQ(meet(), 1) << "a vehicle no longer in the world";
}

TEST_F(Dummies, ARestingSplinterStopsOnARoofAndSwitchesOffNearTheTerrain)
{
    // All three splinters start without speed. One rests 7 above the terrain, as if on a roof, one
    // rests 0.15 above it, and one is as low but slides at 0.2. A single update must treat them in
    // three different ways.
    Levels::Get().terrain = 3.0f;
    ParticleSplinter* roof = Place<ParticleSplinter>("particleSplinter", {40, 10, 40});
    ParticleSplinter* ground = Place<ParticleSplinter>("particleSplinter", {50, 3.15f, 50});
    ParticleSplinter* sliding = Place<ParticleSplinter>("particleSplinter", {60, 3.15f, 60});
    sliding->SetLinearVelocity({0.2f, 0, 0});
    for (ParticleSplinter* splinter : {roof, ground, sliding})
        splinter->Update(0.04f, 0);
    EXPECT_FALSE(roof->GetState() & ai::PS_BODY_AWAKE);
    EXPECT_TRUE(roof->GetState() & ai::PS_COLLISION_ON);
    // The body sleeps but its geoms can still make contacts, so other objects do not pass through
    // a splinter lying on a roof.
    for (dGeomID geom : Geoms(*roof))
        EXPECT_NE(phys::GeomGetContactBody(geom), nullptr);
    EXPECT_FALSE(ground->GetState() & ai::PS_COLLISION_ON);
    // Either way of switching off will do: the object's own space as a whole or the geom itself.
    EXPECT_TRUE(ground->IsOwnSpaceSwitchedOff() || !phys::GeomIsEnabled(Geoms(*ground).front()));
    // Being near the terrain is not enough: a splinter that still moves stays awake and keeps its
    // collisions.
    EXPECT_TRUE(sliding->GetState() & ai::PS_BODY_AWAKE);
    EXPECT_TRUE(sliding->GetState() & ai::PS_COLLISION_ON);
}

TEST_F(Dummies, ASplinterSunkMoreThanTwoBelowTheWaterGoes)
{
    Levels::Get().water = 10.0f;
    // The terrain is moved far below, so that neither splinter counts as resting near it.
    Levels::Get().terrain = -50.0f;
    // The limit lies at 10 - 2 = 8. At 8.1 the splinter is 1.9 under water and stays; at 7.9 it is
    // 2.1 under and goes.
    ParticleSplinter* shallow = Place<ParticleSplinter>("particleSplinter", {40, 8.1f, 40});
    ParticleSplinter* deep = Place<ParticleSplinter>("particleSplinter", {50, 7.9f, 50});
    for (ParticleSplinter* splinter : {shallow, deep})
        splinter->Update(0.04f, 0);
    EXPECT_FALSE(shallow->GetFlags() & ai::OF_REMOVED);
    // The update marks the splinter and does not delete it, so the pointer can still be read here.
    EXPECT_TRUE(deep->GetFlags() & ai::OF_REMOVED);
}

TEST_F(Dummies, APhysicModelEffectThrowsParticleSplinterObjects)
{
    // The host is what turns the effect's splinters into game objects. It is global, so it is
    // taken out again right after the update, before the checks.
    ai::InstallParticleSplinterHost();
    tkx::PhysicModelParticleSystem system;
    system.modelName = "demo_shard";
    system.pathEnable = 0;
    system.emitter.emitLength = tkx::EmitterParams::kBurst;
    // In burst mode this value is the number emitted at once, so a single update of 1/30 s already
    // gives 3 splinters.
    system.emitter.emitAtPeriod = 3.0f;
    tkx::ParticleSystemInstance instance;
    instance.Init();
    const int before = container->GetCount();
    system.Reset(instance);
    system.Update(instance, 1.0f / 30.0f, false, 1.0f);
    ai::RemoveParticleSplinterHost();
    EXPECT_EQ(container->GetCount(), before + 3);
    int splinters = 0;
    // Searches the ids 0 to 63. An entity of another class casts to null and is skipped, while a
    // splinter with a higher id would be missed and fail the count below.
    for (ai::ObjId id = 0; id < 64; ++id)
        if (auto* splinter = dynamic_cast<ParticleSplinter*>(container->GetEntityByObjId(id))) {
            ++splinters;
            EXPECT_EQ(splinter->GetModelName(), CStr("demo_shard"));
        }
    EXPECT_EQ(splinters, 3);
}

}  // namespace
}  // namespace dummyobjecttest
