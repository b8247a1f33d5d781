// PhysicBody: construction, the colliders and their shapes, the owner and the model origin.
#include "GameLogic/Objects/PhysicBodies/PhysicBody.h"

#include "Core/Assert.h"
#include "Core/Log.h"
#include "Engine/landscape/PhysicsDebugDraw.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "GameLogic/DynamicScene.h"
#include "GameLogic/Objects/Base/PhysicObj.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/BoxGeom.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/CylinderGeoms.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/GeomCollider.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/RayGeom.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/SphereGeom.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/TriMeshGeom.h"
#include "GameLogic/Objects/PhysicBodies/PhysicBodyPrototypeInfo.h"
#include "GameLogic/Objects/PhysicBodies/PhysicHelpers.h"
#include "Physics/Body.h"
#include "Physics/GeomClasses.h"

#include <algorithm>
#include <cmath>
#include <ode/ode.h>

namespace ai {
namespace {

constexpr float kRayLength = 1000.0f;
const CVector kForward(0.0f, 0.0f, 1.0f);

// The inverse rotation, provided the quaternion has unit length.
Quaternion Conjugate(const Quaternion& q)
{
    return {-q.x, -q.y, -q.z, q.w};
}

// The shape of the description in no space and without callback; null for a kind it cannot be.
Geom* CreateShape(const GeomDescription& description)
{
    switch (description.kind) {
    case GEOM_BOX: return BoxGeom::Create(nullptr, description.size, nullptr);
    case GEOM_SPHERE: return SphereGeom::Create(nullptr, nullptr, description.radius);
    case GEOM_CYLINDER: return CylinderGeom::Create(nullptr, nullptr, description.radius, description.size.y);
    case GEOM_CAPSULE: return CCylinderGeom::Create(nullptr, nullptr, description.radius, description.size.y);
    case GEOM_RAY: return RayGeom::Create(nullptr, nullptr, kRayLength);
    case GEOM_TRIMESH:
        // A mesh without its arrays counts as an invalid kind, so callers handle both through the
        // same null result.
        if (!description.vertices || !description.indices)
            return nullptr;
        return TriMeshGeom::Create(nullptr, description.vertices->values.data(), description.vertexCount,
                                   description.indices->values.data(), description.indexCount, nullptr,
                                   3 * sizeof(float));
    default: return nullptr;
    }
}

// The pose is local to the collider that holds the shape, not a world pose.
void PlaceShape(Geom& shape, const CVector& position, const Quaternion& rotation)
{
    dQuaternion q;
    phys::ToLibraryQuaternion(rotation, q);
    phys::GeomSetPosition(shape.GetGeom(), position.x, position.y, position.z);
    phys::GeomSetQuaternion(shape.GetGeom(), q);
}

// The description's sizes on a shape of its class.
void ResizeShape(Geom& shape, const GeomDescription& description, float scale)
{
    switch (shape.GetClassId()) {
    case phys::SPHERE_CLASS: static_cast<SphereGeom&>(shape).SetRadius(description.radius); break;
    case phys::BOX_CLASS: static_cast<BoxGeom&>(shape).SetLengths(description.size); break;
    case phys::CAPSULE_CLASS:
    case phys::CYLINDER_CLASS:
        static_cast<CylindricGeom&>(shape).SetParams(description.radius, description.size.y);
        break;
    case phys::TRIMESH_CLASS:
        // The other classes take absolute sizes, but a mesh is multiplied, so scaling it twice
        // adds up. A factor of 1.0005 is skipped as no change, while 1.01 rebuilds the mesh.
        if (std::fabs(scale - 1.0f) > 0.001f)
            static_cast<TriMeshGeom&>(shape).Scale(scale);
        break;
    default: break;
    }
}

}  // namespace

tkx::Class PhysicBody::s_class = {"PhysicBody", sizeof(PhysicBody), nullptr, &Obj::StaticClass};

PhysicBody::PhysicBody(const PhysicBodyPrototypeInfo* prototype) : Obj(prototype)
{
    dMassSetZero(&m_mass);
    if (prototype) {
        m_modelName = prototype->GetModelFile();
        m_modelId = prototype->GetModelId();
        m_descriptions = prototype->GetDescriptions();
        m_collisionTrimeshAllowed = prototype->IsCollisionTrimeshAllowed();
    }
    // Even before it has shapes the body has a first collider, from which the pose getters read.
    // RebuildGeoms deletes it and makes one collider per description.
    m_geoms.push_back(GeomCollider::Create(g_MainCollisionSpace, &OnGeomMoved));
}

PhysicBody::PhysicBody() : m_modelName("BOX")
{
    dMassSetZero(&m_mass);
    // One default description beside one collider keeps description i paired with collider i.
    m_descriptions.emplace_back();
    m_geoms.push_back(GeomCollider::Create(nullptr, &OnGeomMoved));
}

PhysicBody::~PhysicBody()
{
    DestroyGeoms();
    ReleaseNode();
}

tkx::Class* PhysicBody::GetBaseClass() const
{
    return &s_class;
}

void PhysicBody::SetSpace(dSpaceID space)
{
    for (GeomCollider* collider : m_geoms)
        collider->SetSpace(space);
}

void PhysicBody::DisableGeoms()
{
    for (GeomCollider* collider : m_geoms)
        phys::GeomDisable(collider->GetGeom());
}

void PhysicBody::EnableGeoms()
{
    for (GeomCollider* collider : m_geoms)
        collider->Enable();
}

float PhysicBody::GetMass() const
{
    return float(m_mass.mass);
}

ObjId PhysicBody::GetOwnerId() const
{
    return m_owner ? m_owner->GetId() : INVALID_ID;
}

// The owner's id is read at the time of the call. Linking, changing the owner and then unlinking
// would pass two different ids to the colliders.
void PhysicBody::LinkToCells()
{
    for (GeomCollider* collider : m_geoms)
        collider->LinkToCells(GetOwnerId());
}

void PhysicBody::UnlinkFromCells()
{
    for (GeomCollider* collider : m_geoms)
        collider->UnlinkFromCells(GetOwnerId());
}

void PhysicBody::UpdateCells()
{
    for (GeomCollider* collider : m_geoms)
        collider->UpdateCells(GetOwnerId());
}

CellRect PhysicBody::GetCellRect() const
{
    tkx::Assert(false, "0");
    return CellRect();
}

void PhysicBody::SetOwner(PhysicObj* owner)
{
    // The same owner does nothing here, so after an owner has received another rigid body
    // AttachGeomsToOwner must be called directly.
    if (owner == m_owner)
        return;
    // Set first, because both calls below work from the new owner.
    m_owner = owner;
    AttachGeomsToOwner();
    SetBodyWord();
}

void PhysicBody::AttachGeomsToOwner()
{
    const dBodyID body = m_owner ? m_owner->GetBody() : nullptr;
    for (GeomCollider* collider : m_geoms) {
        // User data carries no type, so the pointer is stored as an Object* and must be read back
        // as one; the address of another base could differ.
        phys::GeomSetData(collider->GetGeom(), static_cast<Object*>(this));
        // A null body detaches the collider, so the same loop serves a body that has lost its
        // owner.
        dGeomSetBody(collider->GetGeom(), body);
    }
    if (m_owner && body && !(m_owner->GetState() & PS_BODY_AWAKE) && !phys::BodyGetAutoDisableFlag(body))
        SetGeomsContactsStatic();
}

void PhysicBody::SetGeomsContactsStatic()
{
    for (GeomCollider* collider : m_geoms)
        collider->SetContactsStatic();
}

void PhysicBody::AddCollider(GeomCollider* collider)
{
    m_geoms.push_back(collider);
}

// Empty colliders are skipped, so the number of shapes can be below GetNumGeoms and a position in
// the list need not be a collider index. What the list already held stays.
void PhysicBody::CollectShapes(tkx::Vector<Geom*>& shapes) const
{
    for (const GeomCollider* collider : m_geoms)
        if (Geom* shape = collider->GetShape())
            shapes.push_back(shape);
}

int PhysicBody::GetNumGeoms() const
{
    return int(m_geoms.size());
}

Geom* PhysicBody::GetGeom(int index) const
{
    if (!tkx::Assert(index >= 0 && index < GetNumGeoms(), "index < GetNumGeoms()"))
        return nullptr;
    return m_geoms[size_t(index)];
}

// Deletes the colliders, which the body owns. Until new ones are made the pose getters answer zero
// and the identity. Cell links go through the colliders, so they must be undone before this call.
void PhysicBody::DestroyGeoms()
{
    for (GeomCollider* collider : m_geoms)
        delete collider;
    m_geoms.clear();
}

void PhysicBody::CreateGeomsFromDescriptions(const GeomDescriptions& descriptions, bool inMainSpace)
{
    for (const GeomDescription& description : descriptions) {
        GeomCollider* collider =
            GeomCollider::Create(inMainSpace ? g_MainCollisionSpace : nullptr, inMainSpace ? &OnGeomMoved : nullptr);
        // Added before the shape is known, so an invalid kind still takes its place: if
        // description 1 of three fails, collider 2 still belongs to description 2. PlaceShapes and
        // ScaleGeoms pair the two by index, which also needs m_geoms to be empty when the loop
        // starts.
        m_geoms.push_back(collider);
        Geom* shape = CreateShape(description);
        if (!shape) {
            tkx::LogLine(tkx::LOG_INFO, FormatStr("Invalid geom type: %d for ", description.kind) + Describe() +
                                            ", model = " + m_modelName);
            tkx::Assert(false, "0");
            continue;
        }
        collider->SetShape(shape);
        // With the shapes at their plain description poses the model origin coincides with the
        // collider: relPos is 0 and relRot the identity.
        PlaceShape(*shape, description.position, description.rotation);
    }
}

GeomCollider* PhysicBody::CreateDetachedCollider(const GeomDescription& description)
{
    // The shape comes first, so a failure leaves no collider to delete. The caller owns the result
    // until AddCollider hands it to a body.
    Geom* shape = CreateShape(description);
    if (!shape)
        return nullptr;
    GeomCollider* collider = GeomCollider::Create(nullptr, nullptr);
    collider->SetShape(shape);
    PlaceShape(*shape, description.position, description.rotation);
    return collider;
}

void PhysicBody::RebuildGeoms()
{
    if (m_node)
        BuildGeomDescriptions(GetNodeItem(m_node), m_descriptions, m_collisionTrimeshAllowed, false, &IsBodyPrimitive,
                              true);
    else
        BuildGeomDescriptionsByName(m_modelName, m_descriptions, m_collisionTrimeshAllowed, false, &IsBodyPrimitive,
                                    true);
    // The order matters: the links are undone while the old colliders exist, and the new ones are
    // attached once they are all made. A relative pose set earlier is lost, and LinkToCells is not
    // called here, so a caller that needs either must restore it.
    UnlinkFromCells();
    DestroyGeoms();
    CreateGeomsFromDescriptions(m_descriptions, true);
    AttachGeomsToOwner();
}

void PhysicBody::RebuildGeomsFrom(const GeomDescriptions& descriptions)
{
    // GetDescriptions hands out a reference to m_descriptions, so the argument may be the body's
    // own list; the copy stays steady through the teardown.
    const GeomDescriptions copy = descriptions;
    UnlinkFromCells();
    DestroyGeoms();
    CreateGeomsFromDescriptions(copy, true);
    AttachGeomsToOwner();
    m_descriptions = copy;
}

void PhysicBody::ScaleGeoms(const GeomDescriptions& descriptions, float scale)
{
    // Read before the loop, because it is derived from shape 0 and description 0, and both are
    // about to change.
    const CVector relativePosition = GetRelativePosition();
    m_descriptions = descriptions;
    // With unequal counts, surplus descriptions get no shape and surplus colliders keep theirs at
    // its old size.
    const size_t count = std::min(m_geoms.size(), m_descriptions.size());
    for (size_t i = 0; i < count; ++i)
        if (Geom* shape = m_geoms[i]->GetShape()) {
            PlaceShape(*shape, m_descriptions[i].position, m_descriptions[i].rotation);
            ResizeShape(*shape, m_descriptions[i], scale);
        }
    // The loop left the shapes at their description poses, so the rotation read back is the
    // identity and only the saved position is applied. With relPos (0, 1, 0) and a new description
    // 0 at (0, 0, 2), shape 0 goes to (0, 0, 2) and ends at (0, 1, 2).
    SetRelativePosition(relativePosition);
}

// The model origin.

void PhysicBody::GetModelOrigin(CVector& position, Quaternion& rotation) const
{
    position = CVector(0.0f, 0.0f, 0.0f);
    rotation = Quaternion(0.0f, 0.0f, 0.0f, 1.0f);
    // Without a first shape nothing can be derived, and the origin stays on the collider itself.
    const Geom* shape = m_geoms.empty() ? nullptr : m_geoms[0]->GetShape();
    if (!shape)
        return;
    const GeomDescription first = m_descriptions.empty() ? GeomDescription() : m_descriptions[0];
    // Solves shape 0 = O x D_0 for O. Without rotations, a shape at (0, 3, 0) whose description
    // says (0, 1, 0) puts the origin at (0, 2, 0). The rotation must come first, since the
    // position uses it.
    rotation = shape->GetRotation() * Conjugate(first.rotation);
    position = shape->GetPosition() - rotation.Rotate(first.position);
}

void PhysicBody::GetWorldPose(CVector& position, Quaternion& rotation) const
{
    CVector relativePosition;
    Quaternion relativeRotation;
    GetModelOrigin(relativePosition, relativeRotation);
    const Quaternion q = GetGeomRotation();
    // With the collider at (10, 0, 0), turned 90 degrees about +Y, and relPos (0, 0, 2), the
    // offset turns to (2, 0, 0) and the origin stands at (12, 0, 0).
    position = GetGeomPosition() + q.Rotate(relativePosition);
    rotation = q * relativeRotation;
}

// Each shape is placed from the same origin, so the layout of the shapes among themselves is kept.
// The origin itself is not stored: the next read derives it again from shape 0.
void PhysicBody::PlaceShapes(const CVector& position, const Quaternion& rotation)
{
    for (size_t i = 0; i < m_geoms.size(); ++i) {
        Geom* shape = m_geoms[i]->GetShape();
        if (!shape)
            continue;
        const GeomDescription description = i < m_descriptions.size() ? m_descriptions[i] : GeomDescription();
        PlaceShape(*shape, position + rotation.Rotate(description.position), rotation * description.rotation);
    }
    // The node is drawn at the model origin, which has just moved, so it has to follow.
    UpdateNodeTransform();
}

CVector PhysicBody::GetGeomPosition() const
{
    return m_geoms.empty() ? CVector(0.0f, 0.0f, 0.0f) : m_geoms[0]->GetPosition();
}

Quaternion PhysicBody::GetGeomRotation() const
{
    return m_geoms.empty() ? Quaternion(0.0f, 0.0f, 0.0f, 1.0f) : m_geoms[0]->GetRotation();
}

CVector PhysicBody::GetGeomDirection() const
{
    return GetGeomRotation().Rotate(kForward);
}

CVector PhysicBody::GetRelativePosition() const
{
    CVector position;
    Quaternion rotation;
    GetModelOrigin(position, rotation);
    return position;
}

Quaternion PhysicBody::GetRelativeRotation() const
{
    CVector position;
    Quaternion rotation;
    GetModelOrigin(position, rotation);
    return rotation;
}

CVector PhysicBody::GetRelativeDirection() const
{
    return GetRelativeRotation().Rotate(kForward);
}

CVector PhysicBody::GetPosition() const
{
    CVector position;
    Quaternion rotation;
    GetWorldPose(position, rotation);
    return position;
}

Quaternion PhysicBody::GetRotation() const
{
    CVector position;
    Quaternion rotation;
    GetWorldPose(position, rotation);
    return rotation;
}

CVector PhysicBody::GetDirection() const
{
    return GetRotation().Rotate(kForward);
}

void PhysicBody::SetRelativePosition(const CVector& position)
{
    // The rotation argument is evaluated before any shape moves, so it is still the old one that
    // gets kept.
    if (!m_geoms.empty())
        PlaceShapes(position, GetRelativeRotation());
}

void PhysicBody::SetRelativeRotation(const Quaternion& rotation)
{
    if (!m_geoms.empty())
        PlaceShapes(GetRelativePosition(), rotation);
}

void PhysicBody::SetRelativePose(const CVector& position, const Quaternion& rotation)
{
    if (!m_geoms.empty())
        PlaceShapes(position, rotation);
}

void PhysicBody::SetPosition(const CVector& position)
{
    // Brings the world position into the collider's frame, the reverse of GetWorldPose. For a
    // collider at (10, 0, 0) turned 90 degrees about +Y, the target (12, 0, 0) differs by (2, 0,
    // 0), which turns back to relPos (0, 0, 2).
    SetRelativePosition(Conjugate(GetGeomRotation()).Rotate(position - GetGeomPosition()));
}

void PhysicBody::SetRotation(const Quaternion& rotation)
{
    // Solves q x relRot = rotation for relRot. The relative position is kept, so the model turns
    // about its own origin, not about the collider's.
    SetRelativeRotation(Conjugate(GetGeomRotation()) * rotation);
}

void PhysicBody::SetDirection(const CVector& direction)
{
    const float length = direction.Length();
    // A zero, tiny, NaN or infinite direction leaves the rotation as it was.
    if (!(length > 1e-6f) || !std::isfinite(length))
        return;
    const CVector d = direction * (1.0f / length);
    Quaternion yaw, pitch;
    // The yaw is measured from +Z towards +X: (1, 0, 0) gives 90 degrees and (0, 0, 1) gives 0.
    yaw.FromAxisAngle(CVector(0.0f, 1.0f, 0.0f), std::atan2(d.x, d.z));
    // A positive turn about +X tips +Z downwards, hence the minus: d.y = 0.5 gives a pitch of -30
    // degrees, which points up. The clamp keeps a d.y rounded just past 1 from making asin return
    // NaN.
    pitch.FromAxisAngle(CVector(1.0f, 0.0f, 0.0f), -std::asin(std::clamp(d.y, -1.0f, 1.0f)));
    // The pitch acts first, about the model's own X axis, and the yaw then turns the result about
    // the vertical. In the other order the forward axis would miss the direction.
    SetRotation(yaw * pitch);
}

// Changes only the name and the item id; the node and geoms still show the old model until they
// are rebuilt, as SetModel does.
void PhysicBody::SetModelName(const CStr& name)
{
    m_modelName = name;
    m_modelId = GetModelItem(name);
}

void PhysicBody::SetModel(const CStr& name)
{
    // The name goes first because the node is made from it, and the node goes before the geoms
    // because RebuildGeoms reads the item from the node when there is one.
    SetModelName(name);
    ReloadNode();
    RebuildGeoms();
}

void PhysicBody::DrawDebugGeoms(IDebugPrimitives& draw) const
{
    // A body without a node cannot be tested for this and is drawn regardless.
    if (m_node && !WasRenderedThisFrame(*m_node))
        return;
    for (const GeomCollider* collider : m_geoms)
        if (collider->IsEnabled())
            DrawDebugGeom(draw, collider->GetGeom());
}

}  // namespace ai
