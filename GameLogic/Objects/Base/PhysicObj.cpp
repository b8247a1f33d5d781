// PhysicObj: construction, destruction, the frame hooks, placement and the body.
#include "GameLogic/Objects/Base/PhysicObj.h"

#include "Core/Assert.h"
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/cvar/EngineConfig.h"
#include "GameLogic/DynamicScene.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/OdeVector.h"
#include "GameLogic/Objects/Base/PhysicObjPrototypeInfo.h"
#include "GameLogic/Objects/Base/PhysicObjScriptMethods.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/IntersectionShape.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/SphereGeom.h"
#include "GameLogic/Utils.h"
#include "Physics/Body.h"
#include "Physics/Geom.h"
#include "platform/Thread.h"

#include <cmath>
#include <cstdio>
#include <algorithm>
#include <ode/ode.h>

// Transforms are deprecated in the library but are one of the engine's geom classes.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace ai {
namespace {

// "r g b a" of a colour console variable as 0xAARRGGBB.
uint32_t ParseColor(const CStr& text)
{
    // These values stand for components missing from the text: "255 0 0" gives 0xFFFF0000, fully
    // opaque. Each component is cut to its low 8 bits, so 256 becomes 0.
    unsigned r = 0, g = 0, b = 0, a = 255;
    std::sscanf(text.c_str(), "%u %u %u %u", &r, &g, &b, &a);
    return (a & 0xFF) << 24 | (r & 0xFF) << 16 | (g & 0xFF) << 8 | (b & 0xFF);
}

// The body's pose may also be read while the live world draws its debug information.
void AssertBodyReader()
{
    tkx::Assert(platform::CurrentThreadId() == tkx::g_Kernel->GetMainThreadId() ||
                    (gDynamicScene && gDynamicScene->bIsRenderingDebugInfo()),
                "GetCurrentThreadId() == tkx::g_Kernel->GetMainThreadId() || gDynamicScene->bIsRenderingDebugInfo()");
}

}  // namespace

tkx::Class PhysicObj::s_class = {"PhysicObj", sizeof(PhysicObj), &CannotCreateDirectly, &Obj::StaticClass, -1,
                                 g_physicObjScriptMethods};

// Owns the body: deleting the holder destroys it.
struct PhysicObj::BodyHolder : tkx::KernelHeap {
    dBodyID body = nullptr;
    ~BodyHolder() { phys::BodyDestroy(body); }
};

ClassFilter& PhysicObj::GetLookSphereClasses()
{
    static ClassFilter classes;
    return classes;
}

// The body is made first because both spheres are attached to it. Without a physics world there is
// no body, and the spheres are created unattached.
PhysicObj::PhysicObj(const PhysicObjPrototypeInfo* prototype) : Obj(prototype)
{
    if (tkx::g_Kernel->GetEngineCfg()) {
        m_highlightColor = ParseColor(CVAR(g_contourColor).GetS());
        m_highlightWidth = CVAR(g_contourWidth).GetF();
    }
    CreateBody();
    const dBodyID body = GetBody();
    // A look radius of 0.01 or less means that the object has no look sphere.
    if (prototype && prototype->GetLookRadius() > 0.01f) {
        m_lookSphere = IntersectionSphere::Create(0, nullptr, prototype->GetLookRadius());
        if (body)
            dGeomSetBody(m_lookSphere->GetGeom(), body);
        m_lookSphere->SetClassFilter(GetLookSphereClasses());
    }
    m_linkSphere = SphereGeom::Create(nullptr, nullptr, 1.0f);
    // The geom's user data points back to this object, so code that is handed the geom can find
    // its owner.
    phys::GeomSetData(m_linkSphere->GetGeom(), this);
    if (body)
        dGeomSetBody(m_linkSphere->GetGeom(), body);
}

// Without a world the holder stays unset and GetBody returns null. The placement getters then
// answer with the zero vector and the identity rotation.
void PhysicObj::CreateBody()
{
    if (!g_World) {
        tkx::LogLine(tkx::LOG_ERROR, "Error: no physics world for a physical object");
        return;
    }
    m_bodyHolder = new BodyHolder();
    m_bodyHolder->body = phys::BodyCreate(g_World);
    // Both callbacks find their object through this pointer.
    phys::BodySetData(m_bodyHolder->body, this);
    phys::BodySetEnabledCallback(m_bodyHolder->body, &OnBodyEnabled);
    // The geoms' owners follow the body and the cells are relinked after every integration.
    phys::BodySetMovedCallback(m_bodyHolder->body, &OnBodyMoved);
}

// The spheres go before the body they are attached to, and the intersection shape is told to
// forget its owner while the body still exists. The object's own space is destroyed after the
// body, and the reference to the shape is dropped last.
PhysicObj::~PhysicObj()
{
    delete m_lookSphere;
    if (m_intersectionShape)
        m_intersectionShape->ResetOwner();
    delete m_linkSphere;
    delete m_bodyHolder;
    if (m_ownsSpace)
        phys::SpaceDestroy(m_ownSpace);
    m_intersectionShape.reset();
}

Object* PhysicObj::Clone() const
{
    tkx::Assert(false, "!\"Object cannot be cloned\"");
    return nullptr;
}

// The cast holds because the constructor accepts no other kind of prototype record. The result is
// null for an object made without one.
const PhysicObjPrototypeInfo* PhysicObj::GetPhysicPrototype() const
{
    return static_cast<const PhysicObjPrototypeInfo*>(GetPrototypeInfo());
}

dBodyID PhysicObj::GetBody() const
{
    return m_bodyHolder ? m_bodyHolder->body : nullptr;
}

float PhysicObj::GetIntersectionRadius() const
{
    return m_intersectionShape ? m_intersectionShape->GetRadius() : 0.0f;
}

// A prototype radius of 0.01 or less leaves the object without a shape, and GetIntersectionRadius
// then gives 0.
void PhysicObj::Build()
{
    const PhysicObjPrototypeInfo* prototype = GetPhysicPrototype();
    if (!prototype || prototype->GetIntersectionRadius() <= 0.01f)
        return;
    IntersectionShape* shape = new IntersectionShape();
    m_intersectionShape = shape->InitFromObj(this);
}

void PhysicObj::PostBuild()
{
    LinkToCollisionCells();
    // Shows a highlight that was requested before the object was built.
    if (m_highlighted)
        ShowContour(m_highlightColor, m_highlightWidth);
}

void PhysicObj::PassToAnotherMap()
{
    Obj::PassToAnotherMap();
    UnlinkFromCollisionCells();
    tkx::LogLine(tkx::LOG_INFO, CStr(GetClassName()) + " '" + GetName() + "' id=" + FormatStr("%d", GetId()) +
                                    " passes to another map");
}

// The object leaves the collision cells at once, although the container deletes it only later.
void PhysicObj::Remove()
{
    Obj::Remove();
    UnlinkFromCollisionCells();
}

void PhysicObj::Update(float dt, int updateKind)
{
    Obj::Update(dt, updateKind);
    // Objects that the physics step does not move are moved here, after the base update has
    // applied the queued modifiers.
    if (m_updatedByPhysics == 0)
        UpdateNotByODE(dt);
    m_timeSinceHitEffect += dt;
}

CStr PhysicObj::Describe() const
{
    const CVector position = GetPosition();
    const Quaternion rotation = GetRotation();
    return Obj::Describe() + FormatStr(" pos = %.3f %.3f %.3f, rot = %.4f %.4f %.4f %.4f", position.x, position.y,
                                       position.z, rotation.x, rotation.y, rotation.z, rotation.w);
}

void PhysicObj::AddToUpdateList()
{
    Obj::AddToUpdateList();
    Activate();
}

void PhysicObj::RemoveFromUpdateList()
{
    Obj::RemoveFromUpdateList();
    Deactivate();
}

bool PhysicObj::IsOwnSpaceSwitchedOff() const
{
    // A space is itself a geom in ODE, which is why the cast and the geom query work on it.
    return m_ownsSpace && m_ownSpace && !phys::GeomIsEnabled(reinterpret_cast<dGeomID>(m_ownSpace));
}

// Limits hit effects to one per 0.1 seconds or so. Objects whose prototype does not update are
// exempt, since the timer advances only in Update and would hold them back for good.
bool PhysicObj::CanPlayHitEffect() const
{
    const PhysicObjPrototypeInfo* prototype = GetPhysicPrototype();
    return m_timeSinceHitEffect > 0.1f || (prototype && !prototype->IsUpdating());
}

void PhysicObj::SetHighlight(uint32_t color, float width)
{
    m_highlighted = true;
    m_highlightColor = color;
    m_highlightWidth = width;
    ShowContour(color, width);
}

void PhysicObj::ResetHighlight()
{
    m_highlighted = false;
    HideContour();
}

// Placement.

void PhysicObj::GetPosition(CVector& out) const
{
    // The body's position is the centre of mass, so the origin is found by taking off the turned
    // offset. With no rotation, a centre of (5, 1, 0) and an offset of (0, 1, 0) give (5, 0, 0).
    CVector center;
    GetMassCenter(center);
    out = center - GetRotation().Rotate(m_massOffset);
}

CVector PhysicObj::GetPosition() const
{
    CVector position;
    GetPosition(position);
    return position;
}

void PhysicObj::GetPositionOut(CVector& out) const
{
    GetPosition(out);
}

void PhysicObj::GetRotation(Quaternion& out) const
{
    AssertBodyReader();
    const dBodyID body = GetBody();
    if (!body) {
        out.Set(0, 0, 0, 1);
        return;
    }
    out = phys::FromLibraryQuaternion(dBodyGetQuaternion(body));
}

Quaternion PhysicObj::GetRotation() const
{
    Quaternion rotation;
    GetRotation(rotation);
    return rotation;
}

void PhysicObj::GetMassCenter(CVector& out) const
{
    AssertBodyReader();
    const dBodyID body = GetBody();
    out = body ? ToVector(dBodyGetPosition(body)) : CVector(0, 0, 0);
}

void PhysicObj::SetMassCenter(const CVector& center)
{
    AssertBodyReader();
    if (const dBodyID body = GetBody()) {
        dBodySetPosition(body, center.x, center.y, center.z);
        // Setting the position by hand does not run the body's moved callback, so the geoms'
        // owners and the cell links are brought up to date here.
        FollowBody();
    }
}

void PhysicObj::LocalToWorld(CVector& out, float x, float y, float z) const
{
    out = GetPosition() + GetRotation().Rotate(CVector(x, y, z));
}

void PhysicObj::SetPosition(const CVector& position)
{
    _SetPosition(position);
}

void PhysicObj::SetRotation(const Quaternion& rotation)
{
    _SetRotation(rotation);
}

// The inverse of GetPosition. It uses the current rotation, so a new rotation must already be on
// the body.
void PhysicObj::_SetPosition(const CVector& position)
{
    SetMassCenter(position + GetRotation().Rotate(m_massOffset));
    RelinkToCollisionCells();
}

void PhysicObj::_SetRotation(const Quaternion& rotation)
{
    // Read before the turn, because the body turns about its centre of mass and would swing the
    // origin away. With the origin at zero and an offset of (0, 0, 1), a quarter turn about y
    // would put the origin at (-1, 0, 1); _SetPosition moves the centre to (1, 0, 0) instead, and
    // the origin stays.
    const CVector origin = GetPosition();
    if (const dBodyID body = GetBody()) {
        dQuaternion q;
        phys::ToLibraryQuaternion(rotation, q);
        dBodySetQuaternion(body, q);
    }
    _SetPosition(origin);
}

// Moves the centre of mass while the origin and the transformed geoms stay where they are in the
// world. Going from no offset to (0, 1, 0) lowers each inner geom by 1 relative to the body, and
// the body then rises by 1.
void PhysicObj::SetMassOffset(const CVector& offset)
{
    const CVector origin = GetPosition();
    const CVector shift = m_massOffset - offset;
    if (const dBodyID body = GetBody())
        for (dGeomID geom = dBodyGetFirstGeom(body); geom; geom = dBodyGetNextGeom(geom)) {
            // Only a transform geom keeps a placement relative to the body, in its inner geom.
            // Others, such as the two spheres, stay centred on the body.
            if (dGeomGetClass(geom) != dGeomTransformClass)
                continue;
            const dGeomID inner = dGeomTransformGetGeom(geom);
            if (!inner)
                continue;
            const dReal* position = dGeomGetPosition(inner);
            phys::GeomSetPosition(inner, position[0] + shift.x, position[1] + shift.y, position[2] + shift.z);
        }
    // Stored before _SetPosition, which must place the centre with the new offset.
    m_massOffset = offset;
    _SetPosition(origin);
}

CVector PhysicObj::GetDirection() const
{
    return GetRotation().Rotate(CVector(0, 0, 1));
}

void PhysicObj::SetDirection(const CVector& direction)
{
    const float length = direction.Length();
    // Written as a negated comparison so that NaN is rejected too. A direction too short to
    // normalise leaves the rotation as it is.
    if (!(length > 1e-6f) || !std::isfinite(length))
        return;
    const CVector d = direction * (1.0f / length);
    Quaternion yaw;
    yaw.FromAxisAngle(CVector(0, 1, 0), std::atan2(d.x, d.z));
    Quaternion pitch;
    // Negative because a positive turn about x tips +z downwards. The clamp keeps rounding from
    // pushing the value outside the range of asin. The pitch is applied before the yaw: (1, 0, 0)
    // gives a yaw of 90 degrees and no pitch.
    pitch.FromAxisAngle(CVector(1, 0, 0), -std::asin(std::clamp(d.y, -1.0f, 1.0f)));
    SetRotation(yaw * pitch);
}

// Both vectors must be of unit length and at right angles, as nothing is normalised here. Up (0,
// 1, 0) and direction (0, 0, 1) give the side axis (1, 0, 0), which is no rotation.
void PhysicObj::SetOrientation(const CVector& direction, const CVector& up)
{
    SetRotation(QuaternionFromRows(up.Cross(direction), up, direction));
}

void PhysicObj::OnBodyEnabled(dBodyID body)
{
    auto* obj = static_cast<PhysicObj*>(phys::BodyGetData(body));
    const bool enabled = phys::BodyIsEnabled(body);
    // Only a real change between awake and asleep goes on, so repeated calls do not relink the
    // cells.
    if (!obj || enabled == obj->m_bodyEnabled)
        return;
    if (enabled)
        obj->m_state |= PS_BODY_AWAKE;
    else
        obj->m_state &= ~PS_BODY_AWAKE;
    obj->RelinkToCollisionCells();
    obj->m_bodyEnabled = enabled;
}

void PhysicObj::OnBodyMoved(dBodyID body)
{
    if (auto* obj = static_cast<PhysicObj*>(phys::BodyGetData(body)))
        obj->FollowBody();
}

// Runs the moved callback of each geom on the body that has one, then updates the cell links once,
// after all the geoms have followed.
void PhysicObj::FollowBody()
{
    if (const dBodyID body = GetBody())
        for (dGeomID geom = dBodyGetFirstGeom(body); geom; geom = dBodyGetNextGeom(geom))
            if (const phys::GeomCallback moved = phys::GeomGetCallback(geom))
                moved(geom);
    UpdateCollisionCellLinks();
}

}  // namespace ai
