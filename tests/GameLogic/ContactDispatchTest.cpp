/*
 * Checks which handler a pair of touching objects gets and which pairs are kept from colliding at
 * all. The fixture registers the extra classes and rebuilds the live world over them; tests then
 * add handlers for class pairs. Some ask ai::GetContactHandler or ai::CanCollide directly, others
 * run a collision pass and read the calls left by RecordingHandler, the joints on the bodies or
 * ai::g_CollisionPairs. Recorded calls sit in one static list that the fixture's constructor
 * empties, so within a test they add up from pass to pass.
 */
#include "LiveWorldFixture.h"

#include "Engine/landscape/GeomObject.h"
#include "GameLogic/Colliders/ContactHandlers.h"
#include "GameLogic/Colliders/SimpleContacts.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/GeomObj.h"
#include "GameLogic/Objects/Base/GeomObjPrototypeInfo.h"
#include "GameLogic/Objects/DummyObject.h"
#include "GameLogic/Objects/DummyObjectPrototypeInfo.h"
#include "GameLogic/Objects/ParticleSplinter.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePart.h"
#include "GameLogic/Objects/VehicleSplinter.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePartPrototypeInfo.h"
#include "Physics/Body.h"
#include "support/LogCapture.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace livetest {
namespace {

using ai::ContactHandlerEntry;

// The physic body and vehicle part classes are the game's; the wheel and shell classes are
// stand-ins under the names the dispatch looks for. A plain body dispatches as its owner, a
// vehicle part (a wheel among them) as itself.
class Wheel : public ai::VehiclePart {
public:
    // Built: an object awaiting its post-build touches nothing.
    Wheel(const ai::VehiclePartPrototypeInfo& record, ai::PhysicObj* owner) : VehiclePart(&record)
    {
        SetOwner(owner);
        PostBuildIfNeeded();
    }
    // StaticClass names the class by type and GetClass by object, both through this one
    // descriptor. Without the GetClass override a wheel would report its base class and miss
    // entries made for Wheel.
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }
};
// A body that the owner carries.
struct OwnedBody : ai::PhysicBody {
    explicit OwnedBody(ai::PhysicObj* owner) { SetOwner(owner); }
};
// Derives from Crate, so an entry registered for two crates also catches a shell;
// OnlyShellsMeetBodiesOutsideTheWorld relies on this.
class Shell : public Crate {
public:
    using Crate::Crate;
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }
};
class Bullet : public Shell {
public:
    using Shell::Shell;
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }
};
// The last value is the accessor of the base class. These accessors link Wheel to VehiclePart, and
// Bullet through Shell to Crate, so entries made for a base can serve the derived class.
tkx::Class Wheel::s_class = {"Wheel", sizeof(Wheel), nullptr, &ai::VehiclePart::StaticClass};
// A class the kernel never registered.
class Stray : public Object {
public:
    static tkx::Class s_class;
    tkx::Class* GetClass() const override { return &s_class; }
};
tkx::Class Stray::s_class = {"Stray", sizeof(Stray), nullptr, &Object::StaticClass};
tkx::Class Shell::s_class = {"Shell", sizeof(Shell), nullptr, &Crate::StaticClass};
tkx::Class Bullet::s_class = {"Bullet", sizeof(Bullet), nullptr, &Shell::StaticClass};

// One handler call as it came in. The count is copied out of the pointer, so later changes to it
// do not show.
struct Call {
    Object* first;
    Object* second;
    int count;
    bool swapped;
};
std::vector<Call>& Calls()
{
    static std::vector<Call> calls;
    return calls;
}
int RecordingHandler(Object* first, Object* second, dContact*, int* count, bool swapped)
{
    Calls().push_back({first, second, *count, swapped});
    return 1;
}
// Differs in address from RecordingHandler, so a lookup shows which of the two registrations won.
int OtherHandler(Object*, Object*, dContact*, int*, bool)
{
    return 1;
}

int g_capsuleCollisions = 0;
// A collider returns the number of contacts found; 0 means that the capsules add no joints while
// the counter shows that they were tried.
int CountingCollider(dGeomID, dGeomID, int, dContactGeom*, int)
{
    ++g_capsuleCollisions;
    return 0;
}

class ContactDispatch : public LiveWorld {
protected:
    ContactDispatch()
    {
        RegisterLandscapeClasses();
        for (tkx::Class* cl : {ai::PhysicBody::StaticClass(), ai::VehiclePart::StaticClass(), &Wheel::s_class,
                               &Shell::s_class, &Bullet::s_class, ai::GeomObj::StaticClass(),
                               ai::SimplePhysicObj::StaticClass(), ai::DummyObject::StaticClass(),
                               ai::VehicleSplinter::StaticClass(), ai::ParticleSplinter::StaticClass()})
            m_classes.push_back(std::make_unique<ScopedClass>(cl));
        // Has to follow the registrations above: a world made earlier would have a handler table
        // without these classes.
        RemakeLiveWorld();
        // The bodies' owner lookup.
        ai::PhysicBody::RegisterProperties();
        Calls().clear();
    }
    ~ContactDispatch() override
    {
        // Both hooks are global, and a test may have installed its own isNetworkGame; the reset
        // keeps that out of the next test.
        ai::SetPartOwnerGetter(nullptr);
        ai::GetLiveWorldServices() = ai::LiveWorldServices();
    }

    // The table is built over the classes registered when the live world is made.
    void RemakeLiveWorld()
    {
        // Destroys the old scene before the new one is constructed; assigning alone would build
        // the second while the first still exists.
        scene.reset();
        scene = std::make_unique<ai::DynamicScene>();
        ai::DynamicScene::MakeCurrent(scene.get());
    }

    // A box on the body of the object, in its own space, whose contacts dispatch as the part.
    dGeomID PartGeom(ai::PhysicObj* carrier, Object* part, const CVector& size)
    {
        // Created outside any space, then put in the carrier's own. The body decides where the box
        // moves, the data pointer which object its contacts belong to, so the two may differ.
        // Sizes are full edge lengths: an edge of 4 reaches 2 from the centre.
        const dGeomID geom = dCreateBox(nullptr, size.x, size.y, size.z);
        phys::SpaceAdd(carrier->GetOwnSpace(), geom);
        phys::GeomSetData(geom, part);
        dGeomSetBody(geom, carrier->GetBody());
        m_geoms.push_back(geom);
        return geom;
    }
    template <class Kind> Kind* NewShell(const CVector& position)
    {
        auto* shell = new Kind(crate);
        container->AddObject(shell);
        shell->SetPosition(position);
        shell->PostBuildIfNeeded();
        return shell;
    }
    // Joints of earlier passes remain until ai::EmptyContactJointGroup, so a test that expects
    // none after a second pass empties the group first.
    void Collide() { scene->Collide(0.04f, ai::g_World); }
    // Counts every joint on the body, which equals its contacts as long as nothing else joins it.
    int ContactJointsOf(const ai::PhysicObj* obj) { return dBodyGetNumJoints(obj->GetBody()); }
    void TearDown() override
    {
        // Runs before the fixture's destructor, so the geoms go while the fixture's members still
        // exist.
        for (dGeomID geom : m_geoms)
            phys::GeomDestroy(geom);
    }

    // Built objects of the game's splinter, geometry and part classes and the wheel stand-in, in
    // the container until the end of the test.
    struct Kinds {
        explicit Kinds(ai::ObjContainer& objects) : container(objects) {}
        ~Kinds()
        {
            // Remove only marks an object; DeleteMarkedObjects frees it. Both happen in the
            // destructor's body, while the records the objects were built from are still alive.
            for (ai::Obj* obj : std::initializer_list<ai::Obj*>{particle, vehicleSplinter, dummy, geom, part})
                obj->Remove();
            container.DeleteMarkedObjects();
        }
        template <class Kind, class Record> Kind* Add(const Record& record)
        {
            auto* obj = new Kind(&record);
            container.AddObject(obj);
            obj->PostBuildIfNeeded();
            return obj;
        }
        // The order of members matters: the initialisers below call Add, which needs the container
        // reference and the records to exist already.
        ai::ObjContainer& container;
        ai::DummyObjectPrototypeInfo dummyRecord;
        ai::GeomObjPrototypeInfo geomRecord;
        ai::VehiclePartPrototypeInfo partRecord;
        ai::ParticleSplinter* particle = Add<ai::ParticleSplinter>(dummyRecord);
        ai::VehicleSplinter* vehicleSplinter = Add<ai::VehicleSplinter>(dummyRecord);
        ai::DummyObject* dummy = Add<ai::DummyObject>(dummyRecord);
        ai::GeomObj* geom = Add<ai::GeomObj>(geomRecord);
        ai::VehiclePart* part = Add<ai::VehiclePart>(partRecord);
        // Held by value and not in the container, so the destructor's loop leaves it out. Members
        // go in reverse order, so it is destroyed before partRecord.
        Wheel wheel{partRecord, nullptr};
    };

    std::vector<dGeomID> m_geoms;
    ai::VehiclePartPrototypeInfo wheelRecord;
    // The classes leave with the test.
    std::vector<std::unique_ptr<ScopedClass>> m_classes;
};

// The last registration covering a pair wins, for derived classes too. Water against Object is
// ignored at first; VehiclePart against water then overrides it for the wheel, while the crate
// keeps the earlier entry.
TEST_F(ContactDispatch, LaterRegistrationsOverwriteEarlierOnes)
{
    ai::InitContactHandlers();
    ai::RegisterContactHandler(GeomObjectWater::StaticClass(), Object::StaticClass(), &ai::IgnoreContact);
    ai::RegisterContactHandler(ai::VehiclePart::StaticClass(), GeomObjectWater::StaticClass(), &OtherHandler);
    ai::RegisterContactHandler(Object::StaticClass(), GeomObjectPassCell::StaticClass(), &ai::IgnoreContact);
    ai::RegisterContactHandler(ai::VehiclePart::StaticClass(), GeomObjectPassCell::StaticClass(), &RecordingHandler);
    Wheel wheel(wheelRecord, nullptr);
    GeomObjectPassCell passCell;
    GeomObjectWater water;
    Crate* crate = NewCrate({10, 5, 10});
    const ContactHandlerEntry partPass = ai::GetContactHandler(&wheel, &passCell);
    EXPECT_EQ(partPass.handler, &RecordingHandler);
    EXPECT_FALSE(partPass.swapped);
    // One registration serves both orders: asked for in reverse, the pair gives the same handler
    // with swapped set.
    const ContactHandlerEntry passPart = ai::GetContactHandler(&passCell, &wheel);
    EXPECT_EQ(passPart.handler, &RecordingHandler);
    EXPECT_TRUE(passPart.swapped);
    EXPECT_EQ(ai::GetContactHandler(crate, &passCell).handler, &ai::IgnoreContact);
    EXPECT_EQ(ai::GetContactHandler(&water, &wheel).handler, &OtherHandler);
    EXPECT_EQ(ai::GetContactHandler(&water, crate).handler, &ai::IgnoreContact);
    EXPECT_EQ(ai::GetContactHandler(crate, crate).handler, &ai::AcceptContact) << "a pair without an entry";
    // From here the crate's own state decides: the lookup yields IgnoreContact, though no
    // registration in this test names crate against wheel.
    crate->PassToAnotherMap();
    EXPECT_EQ(ai::GetContactHandler(crate, &wheel).handler, &ai::IgnoreContact);
}

TEST_F(ContactDispatch, ObjectAwaitingItsPostBuildReachesNoHandler)
{
    ai::RegisterContactHandler(&Crate::s_class, &Crate::s_class, &RecordingHandler);
    Crate* built = NewCrate({200, 0, 200});
    auto* pending = static_cast<Crate*>(crate->CreateObject());
    container->AddObject(pending);
    pending->SetPosition({200, 1, 200});
    // Build without post-build is the state under test; collision and the spaces are then switched
    // on so that they do not keep the pair apart.
    pending->BuildIfNeeded();
    pending->SuspendCollision(false);
    built->SuspendCollision(false);
    // An ODE space is itself a geom, so its handle can be cast and enabled as one.
    for (Crate* each : {built, pending})
        phys::GeomEnable(reinterpret_cast<dGeomID>(each->GetOwnSpace()));
    EXPECT_FALSE(ai::CanCollide(built, pending));
    Collide();
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(ContactJointsOf(built), 0);
    ai::EmptyContactJointGroup();
    pending->PostBuildIfNeeded();
    EXPECT_TRUE(ai::CanCollide(built, pending));
    // The same pair now reaches the handler, which shows that the earlier silence came from the
    // pending post-build.
    Collide();
    EXPECT_FALSE(Calls().empty());
}

TEST_F(ContactDispatch, SplintersMeetNeitherEachOtherNorGeometryObjects)
{
    Kinds of(*container);
    EXPECT_FALSE(ai::CanCollide(of.vehicleSplinter, of.particle));
    EXPECT_FALSE(ai::CanCollide(of.particle, of.vehicleSplinter));
    EXPECT_FALSE(ai::CanCollide(of.particle, of.geom));
    EXPECT_FALSE(ai::CanCollide(of.geom, of.particle));
    EXPECT_TRUE(ai::CanCollide(of.particle, of.dummy));
    // The handler takes the part first, so asking with the splinter first comes back swapped.
    const ContactHandlerEntry entry = ai::GetContactHandler(of.particle, of.part);
    EXPECT_EQ(entry.handler, &ai::PartParticleSplinterContact);
    EXPECT_TRUE(entry.swapped);
    // Water carries none of them.
    GeomObjectWater water;
    EXPECT_EQ(ai::GetContactHandler(of.dummy, &water).handler, &ai::SplinterWaterContact);
    EXPECT_EQ(ai::GetContactHandler(&water, of.geom).handler, &ai::SplinterWaterContact);
    EXPECT_EQ(ai::GetContactHandler(of.particle, &water).handler, &ai::ParticleSplinterWaterContact);
}

TEST_F(ContactDispatch, SplintersPassThroughVehiclesOnlyInALiveWorldMadeDuringANetworkGame)
{
    static bool network = false;
    ai::GetLiveWorldServices().isNetworkGame = [] { return network; };
    for (const bool during : {false, true}) {
        network = during;
        RemakeLiveWorld();
        // The flag is flipped once the world exists, so a check that read it at lookup time would
        // fail: with during true, it is already false when CanCollide must still refuse.
        network = !during;
        // Made inside the loop, after the world they live in, and gone before the next one
        // replaces it.
        Kinds of(*container);
        const std::pair<Object*, Object*> pairs[] = {{of.particle, of.part},
                                                     {of.particle, &of.wheel},
                                                     {of.vehicleSplinter, of.part},
                                                     {of.vehicleSplinter, &of.wheel}};
        for (const auto& [splinter, vehicle] : pairs) {
            SCOPED_TRACE(std::string(splinter->GetClass()->m_name) + " " + vehicle->GetClass()->m_name);
            EXPECT_EQ(ai::CanCollide(splinter, vehicle), !during);
            EXPECT_EQ(ai::CanCollide(vehicle, splinter), !during);
        }
    }
}

TEST_F(ContactDispatch, AnUnregisteredClassIsReportedOnceAndMetAsNoObject)
{
    // nullptr stands for no object; the stray's contacts land on this entry.
    ai::RegisterContactHandler(nullptr, GeomObjectPassCell::StaticClass(), &RecordingHandler);
    Stray stray;
    GeomObjectPassCell passCell;
    test::LogCapture log;
    // The second lookup gives the same handler but must add no second log line.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(ai::GetContactHandler(&stray, &passCell).handler, &RecordingHandler);
    EXPECT_EQ(log.texts(), std::vector<std::string>{"Error: contacts of the unregistered class Stray dispatch as no object"});
}

TEST_F(ContactDispatch, IgnoredPairsNeverReachTheCollider)
{
    // Capsule pairs are collided by a counter here (no other test of this program uses them).
    dSetColliderOverride(dCapsuleClass, dCapsuleClass, &CountingCollider);
    Crate* a = NewCrate({200, 0, 200});
    Crate* b = NewCrate({200, 0, 200});
    for (Crate* crate : {a, b}) {
        const dGeomID capsule = dCreateCapsule(nullptr, 1, 1);
        phys::SpaceAdd(crate->GetOwnSpace(), capsule);
        phys::GeomSetData(capsule, crate);
        dGeomSetBody(capsule, crate->GetBody());
        m_geoms.push_back(capsule);
    }
    // This first pass proves that the capsules do meet; without it the zero after the second pass
    // would mean little.
    Collide();
    EXPECT_GT(g_capsuleCollisions, 0);
    g_capsuleCollisions = 0;
    ai::EmptyContactJointGroup();
    ai::RegisterContactHandler(&Crate::s_class, &Crate::s_class, &ai::IgnoreContact);
    Collide();
    // The pair is still found, but dropped before the collider runs.
    EXPECT_GT(ai::g_CollisionPairs, 0);
    EXPECT_EQ(g_capsuleCollisions, 0);
    EXPECT_EQ(ContactJointsOf(a), 0);
}

TEST_F(ContactDispatch, ObjectPassingToAnotherMapCollidesWithNothing)
{
    Crate* a = NewCrate({200, 0, 200});
    NewCrate({200, 1, 200});
    Collide();
    EXPECT_GT(ContactJointsOf(a), 0);
    ai::EmptyContactJointGroup();
    a->PassToAnotherMap();
    Collide();
    EXPECT_EQ(ContactJointsOf(a), 0);
}

TEST_F(ContactDispatch, OnlyShellsMeetBodiesOutsideTheWorld)
{
    ai::RegisterContactHandler(&Crate::s_class, &Crate::s_class, &RecordingHandler);
    Crate* a = NewCrate({200, 0, 200});
    NewCrate({200, 1, 200});
    a->SetUpdatingByODE(false);
    Collide();
    EXPECT_TRUE(Calls().empty());
    Shell* shell = NewShell<Shell>({200, 0, 200});
    shell->SetUpdatingByODE(false);
    Collide();
    EXPECT_FALSE(Calls().empty());
    // The two crates are still within reach of each other, so a call without the shell would mean
    // that they got through as well.
    for (const Call& call : Calls())
        EXPECT_TRUE(call.first == shell || call.second == shell);
}

TEST_F(ContactDispatch, BulletKeepsItsNearestContact)
{
    ai::RegisterContactHandler(&Crate::s_class, &Crate::s_class, &RecordingHandler);
    Crate* target = NewCrate({300, 0, 300});
    target->SuspendCollision(false);
    // The two boxes of this test reach 2 and 0.5 from their centres, together 2.5, which is the
    // height between the two objects.
    PartGeom(target, target, {4, 4, 4});
    ai::RegisterContactHandler(&Bullet::s_class, &Crate::s_class, &RecordingHandler);
    Bullet* bullet = NewShell<Bullet>({300, 2.5f, 300});
    bullet->SuspendCollision(false);
    OwnedBody part(bullet);
    // Last attached: the bullet's first geom.
    const dGeomID own = PartGeom(bullet, &part, {1, 1, 1});
    phys::GeomEnable(reinterpret_cast<dGeomID>(target->GetOwnSpace()));
    phys::GeomEnable(reinterpret_cast<dGeomID>(bullet->GetOwnSpace()));
    ASSERT_EQ(dBodyGetFirstGeom(bullet->GetBody()), own);
    Collide();
    ASSERT_FALSE(Calls().empty());
    // Two box faces normally give several contact points; the handler must be told of one.
    for (const Call& call : Calls())
        EXPECT_EQ(call.count, 1);
}

TEST_F(ContactDispatch, HiddenBodyGivesJointsWithoutIt)
{
    Crate* hidden = NewCrate({200, 0, 200});
    Crate* other = NewCrate({200, 1, 200});
    hidden->DisableGeoms();
    Collide();
    EXPECT_EQ(ContactJointsOf(hidden), 0);
    ASSERT_GT(ContactJointsOf(other), 0);
    const dJointID joint = dBodyGetJoint(other->GetBody(), 0);
    // A joint without a body on one side is tied to the static world. Either side may be the empty
    // one.
    EXPECT_TRUE(dJointGetBody(joint, 0) == nullptr || dJointGetBody(joint, 1) == nullptr);
}

TEST_F(ContactDispatch, WheelsDispatchAsThemselvesPartsAsTheirOwner)
{
    ai::RegisterContactHandler(&Crate::s_class, &Crate::s_class, &RecordingHandler);
    ai::RegisterContactHandler(&Wheel::s_class, &Crate::s_class, &RecordingHandler);
    // Two separate groups, 200 apart on x and z, keep the compound and the wheel from meeting each
    // other's crates.
    Crate* ground = NewCrate({300, 0, 300});
    Crate* compound = NewCrate({300, 1, 300});
    compound->SuspendCollision(false);
    ground->SuspendCollision(false);
    OwnedBody part(compound);
    PartGeom(compound, &part, {1, 1, 1});
    Crate* vehicle = NewCrate({100, 0, 100});
    vehicle->SuspendCollision(false);
    Wheel wheel(wheelRecord, vehicle);
    Crate* road = NewCrate({100, 1, 100});
    road->SuspendCollision(false);
    PartGeom(vehicle, &wheel, {1, 1, 1});
    for (Crate* crate : {ground, compound, vehicle, road})
        phys::GeomEnable(reinterpret_cast<dGeomID>(crate->GetOwnSpace()));
    Collide();
    bool compoundAsOwner = false;
    bool wheelAsItself = false;
    for (const Call& call : Calls()) {
        EXPECT_NE(call.first, &part);
        EXPECT_NE(call.second, &part);
        compoundAsOwner = compoundAsOwner || call.first == compound || call.second == compound;
        // Only this order counts, since the entry was registered as Wheel against Crate.
        wheelAsItself = wheelAsItself || (call.first == &wheel && call.second == road);
    }
    EXPECT_TRUE(compoundAsOwner);
    EXPECT_TRUE(wheelAsItself);
}

TEST_F(ContactDispatch, GeomsOfOneInnerSpaceNeverMeet)
{
    for (int i = 0; i < 2; ++i) {
        // Spheres of radius 1 with centres 0.5 apart overlap, yet sharing a space gives no pair.
        // The crate then adds one pair with each sphere, hence 2.
        const dGeomID sphere = dCreateSphere(nullptr, 1);
        phys::GeomSetPosition(sphere, 50, 0.5 * i, 50);
        phys::SpaceAdd(ai::g_InnerSimpleSpace, sphere);
        m_geoms.push_back(sphere);
    }
    Collide();
    EXPECT_EQ(ai::g_CollisionPairs, 0);
    NewCrate({50, 0, 50});
    Collide();
    EXPECT_EQ(ai::g_CollisionPairs, 2);
}

}  // namespace
}  // namespace livetest
