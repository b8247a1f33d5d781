/*
 * Handles the pairs that need little more than a surface or a yes or no. A result of 1 keeps the
 * contacts, with any surface written into them beforehand, and 0 lets the objects pass through
 * each other. The water and shell handlers return 0 throughout and matter only for their side
 * effects.
 */
#include "GameLogic/Colliders/SimpleContacts.h"

#include "Core/stringtkx.h"
#include "GameLogic/Colliders/ContactHandlers.h"
#include "GameLogic/Colliders/ContactObjects.h"
#include "GameLogic/Colliders/ContactTargets.h"
#include "GameLogic/Colliders/ShellTargets.h"
#include "GameLogic/Objects/Base/PhysicObj.h"
#include "GameLogic/Objects/PhysicBodies/PhysicBody.h"

namespace ai {
namespace {

constexpr float kMinSplashSpeed = 1.0f;

bool IsCinematic(Object* object)
{
    const PhysicObj* obj = AsPhysicObj(object);
    return obj && obj->IsCinematic();
}

}  // namespace

void SetGeomObjContactSurface(dContact* contacts, int count)
{
    constexpr dSurfaceParameters kGeomObj = {
        .mode = kSoftContactMode, .mu = 1.0, .bounce = 0.0, .bounce_vel = 10.0, .soft_erp = 0.1, .soft_cfm = 0.001};
    SetContactSurfaces(contacts, count, kGeomObj);
}

int GeomObjContactParams(Object*, Object*, dContact* contacts, int* count, bool)
{
    SetGeomObjContactSurface(contacts, *count);
    return 1;
}

// Bounce sets in only above an approach speed of 0.01 and gives back a thousandth of it. The ERP
// of 0.9 corrects most of the penetration in one step, and the CFM of 0 leaves the contact
// unsoftened.
int BreakableGroundContact(Object* breakable, Object*, dContact* contacts, int* count, bool)
{
    if (auto* resting = dynamic_cast<IRestingObject*>(breakable))
        resting->CheckRest();
    constexpr dSurfaceParameters kBreakableGround = {
        .mode = kSoftContactMode | dContactBounce, .mu = 0.8, .bounce = 0.001, .bounce_vel = 0.01, .soft_erp = 0.9,
        .soft_cfm = 0.0};
    SetContactSurfaces(contacts, *count, kBreakableGround);
    return 1;
}

int DummyPhysicObjContact(Object* dummy, Object* other, dContact*, int*, bool)
{
    // An object that is not physical leaves this null, and the contact is kept even for a
    // cinematic dummy.
    const PhysicObj* obj = AsPhysicObj(other);
    if (IsCinematic(dummy) && obj && (obj->IsCinematic() || !obj->IsEnabled()))
        return 0;
    return 1;
}

int DummyGeomObjectContact(Object* dummy, Object*, dContact*, int*, bool)
{
    return IsCinematic(dummy) ? 0 : 1;
}

int PartParticleSplinterContact(Object* part, Object* splinter, dContact* contacts, int* count, bool)
{
    const PhysicBody* body = part && part->IsKindOf(PhysicBody::StaticClass()) ? static_cast<PhysicBody*>(part) : nullptr;
    // Both conditions must hold: an expired splinter still collides with a part that has no NPC
    // vehicle as owner.
    if (IsExpiredLooseObject(splinter) && body && IsNpcVehicle(body->GetOwner()))
        return 0;
    SetGeomObjContactSurface(contacts, *count);
    return 1;
}

// The speed is the full length of the velocity, so a splinter skimming sideways splashes like a
// falling one.
int SplinterWaterContact(Object* splinter, Object*, dContact* contacts, int* count, bool)
{
    const PhysicObj* obj = AsPhysicObj(splinter);
    if (obj && *count > 0 && obj->GetLinearVelocity().Length() >= kMinSplashSpeed)
        PlayEffect("ET_PS_SPLINTER_WATERSPLASH", ContactPosition(contacts[0]));
    return 0;
}

int ParticleSplinterWaterContact(Object* splinter, Object*, dContact*, int*, bool)
{
    if (splinter && splinter->IsKindOf(Obj::StaticClass()))
        static_cast<Obj*>(splinter)->Remove();
    return 0;
}

int GeomObjShellContact(Object*, Object* shell, dContact* contacts, int* count, bool)
{
    // Other shells also implement this interface, so the class name is tested too; they pass
    // without exploding here.
    auto* bullet = dynamic_cast<IShell*>(shell);
    if (bullet && *count > 0 && IsA(shell, "Bullet"))
        bullet->ExplodeAt(ContactPosition(contacts[0]));
    return 0;
}

}  // namespace ai
