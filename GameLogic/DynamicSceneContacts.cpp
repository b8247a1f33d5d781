// The live world's contact callback and its table of class-pair registrations.
#include "Core/Kernel.h"
#include "GameLogic/Colliders/BreakableObjectContact.h"
#include "GameLogic/Colliders/ContactHandlers.h"
#include "GameLogic/Colliders/MonsterContacts.h"
#include "GameLogic/Colliders/PartContacts.h"
#include "GameLogic/Colliders/PassCellContact.h"
#include "GameLogic/Colliders/ShellContact.h"
#include "GameLogic/Colliders/ShellWaterContact.h"
#include "GameLogic/Colliders/SimpleContacts.h"
#include "GameLogic/Colliders/WheelContacts.h"
#include "GameLogic/DynamicScene.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/PhysicObj.h"
#include "GameLogic/Objects/BlastWave.h"
#include "GameLogic/Objects/Monsters/Boss03Part.h"
#include "GameLogic/Objects/Monsters/BossMetalArmLoad.h"
#include "Physics/Body.h"
#include "Physics/Collide.h"
#include "Physics/Geom.h"

#include <ode/ode.h>

namespace ai {
namespace {

// Both the size of the callback's contact array and the limit handed to the narrow phase; the two
// must stay equal or contacts would be written past the array.
constexpr int kMaxContacts = 32;

// Classes the callback treats apart, found by name when the live world is made (null while a
// class is not registered: its rule never applies).
struct DispatchClasses {
    tkx::Class* physicBody = nullptr;
    tkx::Class* vehiclePart = nullptr;
    tkx::Class* shell = nullptr;
    // Compared for the exact class in IsBullet, while the other three also match derived classes.
    tkx::Class* bullet = nullptr;
};
DispatchClasses g_classes;
PartOwnerGetter g_partOwner = nullptr;

// The registrations, in their order: a row whose class is not registered is left out. Rows
// with the handlers of other classes join the table at their places as those classes land.
struct Registration {
    const char* first;  // null: geoms without a game object
    const char* second;
    ContactHandler handler;
};
// A row names its classes in the order its handler takes them; NearCallback turns a pair round
// when it arrives the other way. A new handler can therefore rely on which argument is which, but
// its row must list the classes in that order.
const Registration kRegistrations[] = {
    {nullptr, nullptr, &AcceptContact},
    {"GeomObjectWater", "Object", &IgnoreContact},
    {"DummyObject", "Object", &AcceptContact},
    {"DummyObject", "PhysicObj", &DummyPhysicObjContact},
    {"DummyObject", "GeomObject", &DummyGeomObjectContact},
    {"DummyObject", "VehiclePart", &DummyPartContact},
    {"ParticleSplinter", "Object", &GeomObjContactParams},
    {"VehiclePart", "ParticleSplinter", &PartParticleSplinterContact},
    {"VehiclePart", "BreakableObject", &BreakableObjectContact},
    {"VehiclePart", "VehiclePart", &PartPartContact},
    {"VehiclePart", "GeomObjectLandscape", &PartLandscapeContact},
    {"VehiclePart", "GeomObjectStatics", &PartStaticsContact},
    {"VehiclePart", "GeomObjectRoad", &PartRoadContact},
    {"VehiclePart", "GeomObjectWater", &PartWaterContact},
    {"VehiclePart", "Town", &PartStaticsContact},
    {"Wheel", nullptr, &WheelContact},
    {"Wheel", "Object", &WheelContact},
    {"Wheel", "GeomObject", &WheelContact},
    {"Wheel", "GeomObjectRoad", &WheelRoadContact},
    {"Wheel", "GeomObjectLandscape", &WheelLandscapeContact},
    {"Wheel", "GeomObjectWater", &WheelWaterContact},
    {"Wheel", "BreakableObject", &BreakableObjectContact},
    {"Shell", "PhysicObj", &ShellContact},
    {"Shell", "Wheel", &ShellContact},
    {"Shell", "PhysicBody", &ShellContact},
    {"Shell", "StaticAutoGun", &ShellContact},
    {"Shell", "VehiclePart", &ShellContact},
    {"Shell", "GeomObject", &ShellContact},
    {"Shell", "GeomObjectWater", &ShellWaterContact},
    {"Shell", nullptr, &ShellContact},
    {"Shell", "GeomObjectRoad", &ShellContact},
    {"Shell", "BreakableObject", &BreakableObjectContact},
    {"Shell", "Mine", &ShellContact},
    {"BreakableObject", "GeomObject", &BreakableGroundContact},
    {"BreakableObject", "GeomObjectWater", &SplinterWaterContact},
    {"VehicleSplinter", "GeomObjectLandscape", &AcceptContact},
    {"VehicleSplinter", "GeomObjectRoad", &AcceptContact},
    {"VehicleSplinter", "ParticleSplinter", &IgnoreContact},
    {"DummyObject", "GeomObjectWater", &SplinterWaterContact},
    {"ParticleSplinter", "GeomObjectWater", &ParticleSplinterWaterContact},
    {"BlastWave", "Object", &IgnoreContact},
    {"BlastWave", "PhysicObj", &BlastWave::Apply},
    {"BlastWave", "PhysicBody", &BlastWave::Apply},
    {"Zombie", "VehiclePart", &ZombieVehicleContact},
    {"Zombie", "Wheel", &ZombieVehicleContact},
    {"Zombie", "Shell", &ZombieShellContact},
    {"Zombie", "BlastWave", &ZombieBlastWaveContact},
    {"Zombie", "Zombie", &ZombieZombieContact},
    {"Bat", "Bat", &IgnoreContact},
    {"PhysicUnit", "VehiclePart", &PhysicUnitVehicleContact},
    {"PhysicUnit", "Wheel", &PhysicUnitVehicleContact},
    {"PhysicUnit", "Shell", &PhysicUnitShellContact},
    {"PhysicUnit", "BlastWave", &PhysicUnitBlastWaveContact},
    {"GeomObj", "Object", &GeomObjContactParams},
    {"GeomObj", "Shell", &GeomObjShellContact},
    {"GeomObj", "GeomObjectWater", &SplinterWaterContact},
    {"VehiclePart", "GeomObj", &PartGeomObjContact},
    {"BlastWave", "GeomObj", &BlastWave::Apply},
    {"Wheel", "GeomObj", &WheelGeomObjContact},
    {"ParticleSplinter", "GeomObj", &IgnoreContact},
    {"GeomObj", "GeomObj", &IgnoreContact},
    {"Bat", "GeomObj", &IgnoreContact},
    {"Zombie", "GeomObj", &IgnoreContact},
    {"BossMetalArmLoad", "Object", &BossMetalArmLoadContact},
    {"Shell", "BossMetalArmLoad", &ShellContact},
    {"Boss03Part", "Wheel", &IgnoreContact},
    {"Boss03Part", "VehiclePart", &Boss03PartContact},
    {"Boss04Part", "VehiclePart", &IgnoreContact},
    {"Boss04Part", "Wheel", &IgnoreContact},
    {"Boss04Part", "GeomObjectLandscape", &IgnoreContact},
    {"Boss04StationPart", "Boss04StationPart", &IgnoreContact},
    {"Boss04StationPart", "GeomObjectLandscape", &IgnoreContact},
    {"Object", "GeomObjectPassCell", &IgnoreContact},
    {"VehiclePart", "GeomObjectPassCell", &PartPassCellContact},
    {"VehiclePart", "Wheel", &PartWheelContact},
    {"Wheel", "Wheel", &WheelWheelContact},
    {"Wheel", "DummyObject", &WheelDummyContact},
};
// In a network game splinters do not touch vehicles: the peers would not agree on them.
const Registration kNetworkGameRegistrations[] = {
    {"ParticleSplinter", "VehiclePart", &IgnoreContact},
    {"ParticleSplinter", "Wheel", &IgnoreContact},
    {"VehicleSplinter", "VehiclePart", &IgnoreContact},
    {"VehicleSplinter", "Wheel", &IgnoreContact},
};

bool IsOfClass(const Object* object, const tkx::Class* cl)
{
    // A geom without a game object and a class that was not registered both give false, so callers
    // need no null tests of their own.
    return object && cl && object->IsKindOf(cl);
}

// The object a geom's contacts dispatch as, and the owner when the geom is a body part's.
Object* DispatchObject(dGeomID geom, Obj*& partOwner)
{
    // Cleared first, because the early return below leaves the owner unset for everything that is
    // not a body part.
    partOwner = nullptr;
    auto* object = static_cast<Object*>(phys::GeomGetData(geom));
    if (!IsOfClass(object, g_classes.physicBody))
        return object;
    auto* part = static_cast<Obj*>(object);
    partOwner = g_partOwner ? g_partOwner(part) : nullptr;
    // A vehicle part keeps its own class so that the VehiclePart rows apply to it, yet its owner
    // is still reported. Another part with an owner dispatches as that owner, and one without an
    // owner as itself.
    if (IsOfClass(part, g_classes.vehiclePart) || !partOwner)
        return part;
    return partOwner;
}

bool InCurrentWorld(dGeomID geom)
{
    const dBodyID body = dGeomGetBody(geom);
    // A geom without a body is static and counts as part of every world; one with a body must
    // belong to the world that Collide recorded for this tick.
    return !body || phys::BodyGetWorld(body) == g_CurrentWorld;
}

// A bullet keeps the contact nearest to its own first geom.
void KeepNearestToBullet(const Obj* bullet, dContact* contacts, int& count)
{
    // The class test guards the cast below. A bullet without a body, or whose body has no geom,
    // keeps all its contacts.
    if (!bullet->IsKindOf(PhysicObj::StaticClass()))
        return;
    const dBodyID body = static_cast<const PhysicObj*>(bullet)->GetBody();
    const dGeomID own = body ? dBodyGetFirstGeom(body) : nullptr;
    if (!own)
        return;
    const dReal* reference = dGeomGetPosition(own);
    int nearest = 0;
    dReal nearestDistance = 0;
    for (int i = 0; i < count; ++i) {
        const dReal* p = contacts[i].geom.pos;
        // Squared distance is enough for comparing. With the geom at (0, 0, 0) and contacts at (3,
        // 4, 0) and (1, 2, 2) the values are 25 and 9, so the second contact is kept.
        const dReal distance = (p[0] - reference[0]) * (p[0] - reference[0]) +
                               (p[1] - reference[1]) * (p[1] - reference[1]) +
                               (p[2] - reference[2]) * (p[2] - reference[2]);
        // The first contact always seeds the minimum, and the strict comparison keeps the earlier
        // of two equally near ones.
        if (i == 0 || distance < nearestDistance) {
            nearest = i;
            nearestDistance = distance;
        }
    }
    // Needs at least one contact, which the caller ensures by returning on an empty result.
    contacts[0] = contacts[nearest];
    count = 1;
}

template <size_t N> void Register(const Registration (&rows)[N])
{
    tkx::Kernel& kernel = *tkx::g_Kernel;
    for (const Registration& row : rows) {
        tkx::Class* first = row.first ? kernel.FindClass(row.first) : nullptr;
        tkx::Class* second = row.second ? kernel.FindClass(row.second) : nullptr;
        // A null name is a valid row side and stands for geoms without a game object. A name that
        // finds no class must drop the row, since passing its null on would register the handler
        // for those geoms instead.
        if ((row.first && !first) || (row.second && !second))
            continue;
        RegisterContactHandler(first, second, row.handler);
    }
}

bool IsBullet(const Obj* owner)
{
    // Takes the reported owner rather than the dispatched object. A class derived from Bullet does
    // not count and keeps all its contacts.
    return owner && g_classes.bullet && owner->GetClass() == g_classes.bullet;
}

}  // namespace

void SetPartOwnerGetter(PartOwnerGetter getter)
{
    g_partOwner = getter;
}

Obj* GetPartOwner(Obj* part)
{
    return g_partOwner ? g_partOwner(part) : nullptr;
}

void DynamicScene::RegisterContactHandlers()
{
    tkx::Kernel& kernel = *tkx::g_Kernel;
    // The values follow the field order of DispatchClasses. They are looked up anew for each live
    // world, so a class registered after this point is not seen until the next one is made.
    g_classes = {kernel.FindClass("PhysicBody"), kernel.FindClass("VehiclePart"), kernel.FindClass("Shell"),
                 kernel.FindClass("Bullet")};
    // The table is initialised before the rows go in, and the network rows follow the common ones,
    // which already name the pair of VehiclePart and ParticleSplinter.
    InitContactHandlers();
    Register(kRegistrations);
    if (IsLiveNetworkGame())
        Register(kNetworkGameRegistrations);
}

void DynamicScene::NearCallback(void* data, dGeomID o1, dGeomID o2)
{
    if (!phys::GeomIsEnabled(o1) || !phys::GeomIsEnabled(o2))
        return;
    // Spaces are opened here rather than collided: the library calls this function again for the
    // geoms inside, so nested spaces unfold until two plain geoms meet.
    if (dGeomIsSpace(o1) || dGeomIsSpace(o2)) {
        // A space never meets itself here: geoms of one inner space never touch each other.
        if (o1 != o2)
            phys::SpaceCollide2(o1, o2, data, &NearCallback);
        return;
    }
    // Counts pairs of plain enabled geoms, including those that the handler and world tests below
    // still drop; pairs with a space are not counted.
    ++g_CollisionPairs;
    Obj* owner1 = nullptr;
    Obj* owner2 = nullptr;
    Object* d1 = DispatchObject(o1, owner1);
    Object* d2 = DispatchObject(o2, owner2);
    const ContactHandlerEntry entry = GetContactHandler(d1, d2);
    // Comparing the handler itself lets an ignored pair leave before the costly narrow phase, so
    // IgnoreContact need not be called for it.
    if (entry.handler == &IgnoreContact)
        return;
    // Shells meet everything, whatever world their bodies are in.
    if (!IsOfClass(d1, g_classes.shell) && !IsOfClass(d2, g_classes.shell) &&
        (!InCurrentWorld(o1) || !InCurrentWorld(o2)))
        return;
    dContact contacts[kMaxContacts];
    // The stride is the size of a whole dContact, so each result lands in the geom member of its
    // own element and the surface data beside it can be filled in afterwards.
    int count = phys::Collide(o1, o2, kMaxContacts, &contacts[0].geom, sizeof(dContact));
    if (count <= 0)
        return;
    // Done before the handler runs, so a bullet's handler sees a single contact. When both owners
    // are bullets, the first one's geom decides.
    if (IsBullet(owner1))
        KeepNearestToBullet(owner1, contacts, count);
    else if (IsBullet(owner2))
        KeepNearestToBullet(owner2, contacts, count);
    // Gives each contact usable surface values before the handler, which gets the array by pointer
    // and may change them.
    SetDefaultContactSurface(contacts, count);
    Object* first = entry.swapped ? d2 : d1;
    Object* second = entry.swapped ? d1 : d2;
    // A refusal makes no joints, though whatever the handler did has already happened. The count
    // goes by pointer, so a handler can also reduce the contacts that become joints.
    if (!entry.handler(first, second, contacts, &count, entry.swapped))
        return;
    // The bodies stay in the order of o1 and o2 even when the handler's arguments were swapped,
    // because the contact normals were computed for that order. A null body attaches the joint to
    // the static environment.
    const dBodyID body1 = phys::GeomGetContactBody(o1);
    const dBodyID body2 = phys::GeomGetContactBody(o2);
    for (int i = 0; i < count && i < kMaxContacts; ++i) {
        // The joints belong to the contact group and are not kept here; emptying the group after
        // the step destroys them together.
        const dJointID joint = dJointCreateContact(g_CurrentWorld, g_ContactGroup, &contacts[i]);
        dJointAttach(joint, body1, body2);
    }
}

}  // namespace ai
