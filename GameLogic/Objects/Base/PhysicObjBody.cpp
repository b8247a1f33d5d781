// PhysicObj: the body's mass, velocities, forces, flags and the geoms on it.
#include "GameLogic/Objects/Base/PhysicObj.h"

#include "Core/Log.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/OdeVector.h"
#include "Physics/Body.h"
#include "Physics/Geom.h"

#include <cmath>
#include <ode/ode.h>

// Transforms are deprecated in the library but are one of the engine's geom classes.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace ai {
namespace {

// The mass's inertia diagonal; the shapes' records have no other terms.
bool HasInertia(const dMass& mass)
{
    // The library stores the inertia as rows of four values, so the diagonal sits at 0, 5 and 10.
    // A term that is not a number fails the comparison and counts as no inertia.
    return mass.I[0] > 0 && mass.I[5] > 0 && mass.I[10] > 0;
}

}  // namespace

// The record is taken by value, so replacing a bad one leaves the caller's copy as it was.
void PhysicObj::SetBodyMass(dMass mass)
{
    // The negated comparison also catches a mass that is not a number, which a plain "< 0.001"
    // would let through. A mass of 0.0005 ends as a sphere of total 1 and radius 1, with 0.4 on
    // each inertia axis.
    if (!(mass.mass >= 0.001)) {
        tkx::LogLine(tkx::LOG_ERROR, FormatStr("Error: mass is too low: %.3f for ", mass.mass) + Describe());
        dMassSetSphereTotal(&mass, 1, 1);
    } else if (!HasInertia(mass)) {
        tkx::LogLine(tkx::LOG_ERROR, FormatStr("Error: mass %.3f has no inertia for ", mass.mass) + Describe());
        dMassSetSphereTotal(&mass, 1, 1);
    }
    // A bad mass is logged even when there is no body to receive it.
    if (const dBodyID body = GetBody())
        dBodySetMass(body, &mass);
}

// Without a body the mass reads as 0, a value that SetMass itself would refuse.
float PhysicObj::GetMass() const
{
    const dBodyID body = GetBody();
    if (!body)
        return 0.0f;
    dMass mass;
    dBodyGetMass(body, &mass);
    return float(mass.mass);
}

void PhysicObj::SetMass(float mass)
{
    if (!std::isfinite(mass) || mass < 0.1f) {
        tkx::LogLine(tkx::LOG_ERROR, FormatStr("Error: mass %.3f is too little for ", mass) + Describe());
        return;
    }
    const dBodyID body = GetBody();
    if (!body)
        return;
    dMass record;
    dBodyGetMass(body, &record);
    // Scales the inertia by the same factor as the mass and keeps the shape of the distribution:
    // going from 2 to 6 triples every inertia term. The record must therefore be read from the
    // body first.
    dMassAdjust(&record, mass);
    dBodySetMass(body, &record);
}

CVector PhysicObj::GetLinearVelocity() const
{
    const dBodyID body = GetBody();
    return body ? ToVector(dBodyGetLinearVel(body)) : CVector(0, 0, 0);
}

void PhysicObj::SetLinearVelocity(const CVector& velocity)
{
    if (const dBodyID body = GetBody())
        dBodySetLinearVel(body, velocity.x, velocity.y, velocity.z);
}

CVector PhysicObj::GetAngularVelocity() const
{
    const dBodyID body = GetBody();
    return body ? ToVector(dBodyGetAngularVel(body)) : CVector(0, 0, 0);
}

void PhysicObj::SetAngularVelocity(const CVector& velocity)
{
    if (const dBodyID body = GetBody())
        dBodySetAngularVel(body, velocity.x, velocity.y, velocity.z);
}

CVector PhysicObj::GetPointVelocity(const CVector& worldPoint) const
{
    // Starts at zero because the library call is skipped without a body, and the vector is
    // returned either way.
    dVector3 velocity = {0, 0, 0};
    if (const dBodyID body = GetBody())
        dBodyGetPointVel(body, worldPoint.x, worldPoint.y, worldPoint.z, velocity);
    return ToVector(velocity);
}

// The point is in the body's frame, whose zero is the centre of mass and not the object's origin.
// A point measured from the origin needs the mass offset subtracted first.
CVector PhysicObj::GetRelPointVelocity(const CVector& localPoint) const
{
    dVector3 velocity = {0, 0, 0};
    if (const dBodyID body = GetBody())
        dBodyGetRelPointVel(body, localPoint.x, localPoint.y, localPoint.z, velocity);
    return ToVector(velocity);
}

// Replaces whatever force has been gathered for the coming step, while AddForce adds to it. The
// library empties the sum after each step, so a lasting force has to be given again for every
// step.
void PhysicObj::SetForce(const CVector& force)
{
    if (const dBodyID body = GetBody())
        dBodySetForce(body, force.x, force.y, force.z);
}

void PhysicObj::AddForce(const CVector& force)
{
    if (const dBodyID body = GetBody())
        dBodyAddForce(body, force.x, force.y, force.z);
}

// A force whose line misses the centre of mass also adds a torque.
void PhysicObj::AddForceAtPos(const CVector& force, const CVector& worldPoint)
{
    if (const dBodyID body = GetBody())
        dBodyAddForceAtPos(body, force.x, force.y, force.z, worldPoint.x, worldPoint.y, worldPoint.z);
}

// Only the point is in the body's frame; the force keeps its world axes.
void PhysicObj::AddForceAtRelPos(const CVector& force, const CVector& localPoint)
{
    if (const dBodyID body = GetBody())
        dBodyAddForceAtRelPos(body, force.x, force.y, force.z, localPoint.x, localPoint.y, localPoint.z);
}

void PhysicObj::SetTorque(const CVector& torque)
{
    if (const dBodyID body = GetBody())
        dBodySetTorque(body, torque.x, torque.y, torque.z);
}

void PhysicObj::AddTorque(const CVector& torque)
{
    if (const dBodyID body = GetBody())
        dBodyAddTorque(body, torque.x, torque.y, torque.z);
}

// The torque's axes turn with the body, unlike those of AddTorque, which are the world's.
void PhysicObj::AddRelTorque(const CVector& torque)
{
    if (const dBodyID body = GetBody())
        dBodyAddRelTorque(body, torque.x, torque.y, torque.z);
}

// Without a body this answers false, as IsEnabled and IsCinematic do, so false alone does not
// prove that a body exists.
bool PhysicObj::IsGravityEnabled() const
{
    const dBodyID body = GetBody();
    return body && dBodyGetGravityMode(body) != 0;
}

void PhysicObj::SetGravity(bool enabled)
{
    if (const dBodyID body = GetBody())
        dBodySetGravityMode(body, enabled);
}

bool PhysicObj::IsEnabled() const
{
    const dBodyID body = GetBody();
    return body && phys::BodyIsEnabled(body);
}

bool PhysicObj::IsCinematic() const
{
    const dBodyID body = GetBody();
    return body && phys::BodyIsFrozen(body);
}

void PhysicObj::SetCinematic(bool cinematic)
{
    if (const dBodyID body = GetBody())
        phys::BodySetFrozen(body, cinematic);
}

// The library takes forces, so the impulse becomes the force that delivers it within one step: an
// impulse of 10 with a step of 0.02 gives a force of 500, and 500 * 0.02 is 10 again. The step
// time must not be zero and must match the step the world is really advanced by.
void PhysicObj::AddImpulse(const CVector& impulse)
{
    AddForce(impulse / g_GlobalProperties.m_physicStepTime);
}

void PhysicObj::AddImpulseAtPos(const CVector& impulse, const CVector& worldPoint)
{
    AddForceAtPos(impulse / g_GlobalProperties.m_physicStepTime, worldPoint);
}

void PhysicObj::AddImpulseAtRelPos(const CVector& impulse, const CVector& localPoint)
{
    AddForceAtRelPos(impulse / g_GlobalProperties.m_physicStepTime, localPoint);
}

void PhysicObj::SetAutoDisable(bool enable, float linearThreshold, float angularThreshold, int steps)
{
    const dBodyID body = GetBody();
    if (!body)
        return;
    phys::BodySetAutoDisableFlag(body, enable);
    // Switching it off leaves the thresholds and the step count on the body untouched; the other
    // arguments are ignored.
    if (!enable)
        return;
    phys::BodySetAutoDisableLinearThreshold(body, linearThreshold);
    phys::BodySetAutoDisableAngularThreshold(body, angularThreshold);
    phys::BodySetAutoDisableSteps(body, steps);
    // With no idle time required, the number of quiet steps alone decides when the body falls
    // asleep.
    phys::BodySetAutoDisableTime(body, 0.0f);
}

// Walks the geoms attached to the body itself. The inner geom of a transform is not attached to
// the body, so it is reached only through its transform.
void PhysicObj::DisableGeoms()
{
    if (const dBodyID body = GetBody())
        for (dGeomID geom = dBodyGetFirstGeom(body); geom; geom = dBodyGetNextGeom(geom))
            phys::GeomHideBody(geom);
}

void PhysicObj::EnableGeoms()
{
    if (const dBodyID body = GetBody())
        for (dGeomID geom = dBodyGetFirstGeom(body); geom; geom = dBodyGetNextGeom(geom))
            phys::GeomShowBody(geom);
}

// Each geom gets the same position exactly as given; the mass offset is not applied here.
void PhysicObj::SetGeomsPosition(const CVector& position)
{
    if (const dBodyID body = GetBody())
        for (dGeomID geom = dBodyGetFirstGeom(body); geom; geom = dBodyGetNextGeom(geom))
            phys::GeomSetPosition(geom, position.x, position.y, position.z);
}

void PhysicObj::SetGeomsRotation(const Quaternion& rotation)
{
    dQuaternion q;
    // The library keeps w first while the engine keeps it last, so no rotation, (0, 0, 0, 1),
    // becomes (1, 0, 0, 0). One conversion serves all the geoms.
    phys::ToLibraryQuaternion(rotation, q);
    if (const dBodyID body = GetBody())
        for (dGeomID geom = dBodyGetFirstGeom(body); geom; geom = dBodyGetNextGeom(geom))
            phys::GeomSetQuaternion(geom, q);
}

void PhysicObj::MaskTransformGeoms()
{
    m_state |= PS_TRANSFORMS_MASKED;
    if (const dBodyID body = GetBody())
        for (dGeomID geom = dBodyGetFirstGeom(body); geom; geom = dBodyGetNextGeom(geom))
            if (dGeomGetClass(geom) == dGeomTransformClass) {
                // Two geoms are tested when the category of either meets the collide bits of the
                // other. Two masked transforms never match, since 1 & ~1 is 0 both ways, while a
                // masked one still meets a geom with bits 0xFFFF.
                dGeomSetCategoryBits(geom, 1);
                dGeomSetCollideBits(geom, ~1ul);
            }
}

void PhysicObj::UnmaskTransformGeoms()
{
    if (const dBodyID body = GetBody())
        for (dGeomID geom = dBodyGetFirstGeom(body); geom; geom = dBodyGetNextGeom(geom))
            if (dGeomGetClass(geom) == dGeomTransformClass) {
                // Category and collide bits now share the low sixteen bits, so two such transforms
                // match each other again.
                dGeomSetCategoryBits(geom, 0xFFFF);
                dGeomSetCollideBits(geom, 0xFFFF);
            }
}

}  // namespace ai
