/*
 * Finds the object the player points at, by searching a cone from the camera around the line
 * through the mouse. Update gathers the camera and mouse rays, and Aim turns them into an axis, a
 * reach and a slope. FindTarget then walks the visible landscape cells, filters their objects with
 * Candidate and keeps the one Score puts nearest to the axis. Aim has to run before a search,
 * which reads the cone it stored. One probe sphere and one ray are reused and moved even by const
 * methods, so two searches on the same cone must not run at once.
 */
#include "GameLogic/InfoCone.h"

#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/math/MathUtil.h"
#include "Core/timer/Timer.h"
#include "Engine/landscape/CollisionCell.h"
#include "Engine/landscape/CollisionCells.h"
#include "Engine/landscape/PhysicsDebugDraw.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "Engine/tkxapp.h"
#include "GameLogic/ApplicationOverlayView.h"
#include "GameLogic/DebugOverlay.h"
#include "GameLogic/DynamicScene.h"
#include "GameLogic/Objects/Base/ComplexPhysicObj.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/OdeVector.h"
#include "GameLogic/Objects/Base/SimplePhysicObj.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/GeomCollider.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/RayGeom.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/SphereGeom.h"
#include "GameLogic/Objects/PhysicBodies/PhysicBody.h"
#include "GameLogic/Objects/PhysicBodies/SimplePhysicBody.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePart.h"
#include "GameLogic/Objects/Vehicle.h"
#include "Physics/Collide.h"
#include "Physics/Geom.h"

#include <cmath>

namespace ai {

namespace {

constexpr float kFarAlongTheSight = 1000000.0f;
constexpr float kConePickRayLength = 5000.0f;
// Added to the reach, so that a target lying a little behind the aimed point is still found.
constexpr float kBeyondTarget = 10.0f;
constexpr float kProbeRadius = 0.1f;
constexpr float kDegenerateSlope = 0.05f;
constexpr float kShortestRay = 0.1f;
// How far before the contact the sight check stops, and the shortest distance it is made at.
constexpr float kCheckBack = 5.0f, kLeastCheck = 1.0f;

// The classes whose objects the cone can find.
constexpr const char* kTargetClasses[] = {"Vehicle", "StaticAutoGun", "BossMetalArm", "BossMetalArmLoad",
                                          "Boss02", "Boss03", "Boss04", "Boss04Drone", "Bat"};

// Uses the installed view when there is one and the application's own otherwise.
IDebugOverlayView& OverlayView()
{
    IDebugOverlayView* view = InstalledDebugOverlayView();
    return view ? *view : ApplicationOverlayView::Get();
}

bool IsTargetClass(const Obj& obj)
{
    for (const char* name : kTargetClasses)
        if (obj.IsKindOf(name))
            return true;
    return false;
}

// The node the object is drawn with: its first part's for a complex object.
const SgNode* NodeOf(const PhysicObj& obj)
{
    // An object without parts or without a body has no node, and Candidate then turns it down.
    if (const auto* complex = dynamic_cast<const ComplexPhysicObj*>(&obj))
        return complex->GetParts().empty() ? nullptr : complex->GetParts().begin()->second->GetNode();
    if (const auto* simple = dynamic_cast<const SimplePhysicObj*>(&obj))
        return simple->GetPhysicBody() ? simple->GetPhysicBody()->GetNode() : nullptr;
    return nullptr;
}

// The colliders of the body, the geoms that lie in the collision spaces.
void AddColliders(const PhysicBody& body, tkx::Vector<const Geom*>& geoms)
{
    for (int i = 0; i < body.GetNumGeoms(); ++i)
        geoms.push_back(body.GetCollider(i));
}

// The colliders of the object's bodies: every part's of a complex object.
tkx::Vector<const Geom*> GeomsOf(const PhysicObj& obj)
{
    tkx::Vector<const Geom*> geoms;
    if (const auto* complex = dynamic_cast<const ComplexPhysicObj*>(&obj)) {
        for (const auto& [slot, part] : complex->GetParts())
            AddColliders(*part, geoms);
    } else if (const auto* simple = dynamic_cast<const SimplePhysicObj*>(&obj); simple && simple->GetPhysicBody()) {
        AddColliders(*simple->GetPhysicBody(), geoms);
    }
    return geoms;
}

// The geom's centre; a collider's is that of the shape it holds.
CVector CentreOf(const Geom& geom)
{
    // A collider's position is that of its frame; the shape's offset is turned by the collider's
    // rotation before it is added.
    const auto* collider = dynamic_cast<const GeomCollider*>(&geom);
    if (!collider || !collider->GetShape())
        return geom.GetPosition();
    return geom.GetPosition() + geom.GetRotation().Rotate(collider->GetShape()->GetPosition());
}

}  // namespace

InfoCone::InfoCone()
    : m_probe(SphereGeom::Create(nullptr, nullptr, 1.0f)), m_ray(RayGeom::Create(nullptr, nullptr, 1.0f))
{
}

InfoCone::~InfoCone() = default;

// False without an application, in which case the cone keeps its former values.
bool InfoCone::Update(ObjId vehicle)
{
    tkx::tkxApplication* application = tkx::APP0;
    if (!application)
        return false;
    const CameraParams& camera = application->GetCamera();
    ConeSight sight;
    sight.origin = camera.WorldOrigin;
    const CMatrix placement = camera.GetPlacement();
    // The third row of the camera's placement is its forward direction.
    sight.forward = CVector(placement.m31, placement.m32, placement.m33);
    sight.picked = OverlayView().TracePickRay(sight.pick);
    const float mouseX = float(application->GetMouseX()), mouseY = float(application->GetMouseY());
    // A ray through the point m_infoAreaRadius pixels to the right of the mouse; its angle to the
    // axis becomes the half-angle of the cone.
    sight.edge = application->ScreenToRay(CVector2{mouseX + float(g_GlobalProperties.m_infoAreaRadius), mouseY});
    Aim(vehicle, sight);
    return true;
}

void InfoCone::Aim(ObjId vehicle, const ConeSight& sight)
{
    // Set before IsHidden is called below, since its ray starts from m_origin.
    m_origin = sight.origin;
    m_target = sight.forward * kFarAlongTheSight;
    CVector hit;
    // Aims at the picked point, or at whatever the ray towards it meets first within 5000 units.
    // With nothing picked, the far point along the camera's forward direction stays.
    if (sight.picked)
        m_target = IsHidden(sight.pick, hit, kConePickRayLength) ? hit : sight.pick;
    m_ownerId = vehicle;
    m_axis = m_target - m_origin;
    m_axisDir = m_axis.Normalized();
    m_maxDistance = m_axis.Length() + kBeyondTarget;
    // The axis is stretched to the full reach: a target 100 units away gives a length of 110.
    m_axis = m_axisDir * m_maxDistance;
    m_cosHalfAngle = m_axisDir.Dot(sight.edge.Normalized());
    m_probe->SetRadius(kProbeRadius);
    // The tangent of the half-angle, got from its cosine: 0.8 gives sqrt(1 / 0.64 - 1) = 0.75, so
    // the cone is 75 units in radius at a depth of 100.
    m_slope = std::sqrt(1.0f / (m_cosHalfAngle * m_cosHalfAngle) - 1.0f);
    // A cosine of 0 divides by zero, and one rounded above 1 puts a negative number under the
    // root; both get the small fixed slope.
    if (!std::isfinite(m_slope))
        m_slope = kDegenerateSlope;
}

// Casts a ray from the origin towards the point and gives the first hit. A length under 0.1, such
// as 0, means to go just as far as the point. Without a scene nothing is hidden, and hit is
// written only when the answer is true.
bool InfoCone::IsHidden(const CVector& point, CVector& hit, float length) const
{
    if (!gDynamicScene)
        return false;
    m_ray->SetStart(m_origin);
    m_ray->SetDirection((point - m_origin).Normalized());
    m_ray->SetLength(length >= kShortestRay ? length : (point - m_origin).Length());
    dContact contact;
    if (!gDynamicScene->TraceRay(m_ray.get(), &contact, false, false, false, false, nullptr, false, false))
        return false;
    hit = ToVector(contact.geom.pos);
    return true;
}

// Turns an id from a collision cell into an object the cone may choose, or null.
const PhysicObj* InfoCone::Candidate(ObjId id) const
{
    Obj* obj = theObjects ? theObjects->GetEntityByObjId(id) : nullptr;
    if (!obj)
        return nullptr;
    // A trailer stands for the vehicle that pulls it. The swap comes before the owner test, so the
    // owner's own trailer is turned down too.
    if (obj->IsKindOf(Vehicle::StaticClass()) && static_cast<Vehicle*>(obj)->IsTrailer() && obj->GetParent()) {
        Obj* tractor = obj->GetParent();
        if (!tractor->IsKindOf(PhysicObj::StaticClass()))
            return nullptr;
        obj = tractor;
    }
    if (obj->GetId() == m_ownerId || !obj->IsKindOf(PhysicObj::StaticClass()) || !IsTargetClass(*obj))
        return nullptr;
    const auto* candidate = static_cast<const PhysicObj*>(obj);
    if (const auto* complex = dynamic_cast<const ComplexPhysicObj*>(candidate); complex && complex->IsFakeObject())
        return nullptr;
    const SgNode* node = NodeOf(*candidate);
    const tkx::Timer* timer = tkx::g_Kernel->GetTimer();
    // The object must have been visible in the frame before the current one.
    if (!node || !timer || node->GetPreviousVisibleFrame() != timer->GetFrameCount() - 1)
        return nullptr;
    return candidate;
}

// Gives the cosine of the angle between the axis and the object's best geom, so 1 is dead centre.
// 0 means that no geom was in reach, inside the cone and in sight.
float InfoCone::Score(const PhysicObj& candidate) const
{
    float best = 0.0f;
    for (const Geom* geom : GeomsOf(candidate)) {
        if (!geom || !geom->IsEnabled())
            continue;
        const dSpaceID space = phys::GeomGetSpace(geom->GetGeom());
        // Geoms in no space or in the second space do not count.
        if (!space || space == g_SecondSpace)
            continue;
        const CVector toCentre = CentreOf(*geom) - m_origin;
        const float along = m_axisDir.Dot(toCentre);
        CVector low, high;
        geom->GetAABB(low, high);
        // Drops geoms whose centre is behind the origin or which lie beyond the reach by more than
        // half their box diagonal. With a reach of 110, a centre at 115 and a diagonal of 12
        // passes, as 115 - 6 = 109.
        if (along < 0.0f || along - 0.5f * (high - low).Length() > m_maxDistance)
            continue;
        const CVector probe = m_origin + m_axisDir * along;
        phys::GeomSetPosition(m_probe->GetGeom(), probe.x, probe.y, probe.z);
        // The sphere sits on the axis at the geom's depth and is as wide as the cone there, so
        // touching it stands for being inside the cone.
        m_probe->SetRadius(along * m_slope);
        dContactGeom contact;
        if (phys::Collide(geom->GetGeom(), m_probe->GetGeom(), 1, &contact, sizeof(contact)) <= 0)
            continue;
        const CVector toContact = ToVector(contact.pos) - m_origin;
        // The check stops 5 units before the contact, so that the target is less likely to block
        // the view of itself. A contact 3 units away would give -2 and is checked at 1 instead.
        const float checkDistance = std::max(toContact.Length() - kCheckBack, kLeastCheck);
        const CVector check = m_origin + toContact.Normalized() * checkDistance;
        CVector hit;
        // Length 0 makes the ray end at the check point, so things behind it do not hide the
        // target.
        if (IsHidden(check, hit, 0.0f))
            continue;
        best = std::max(best, m_axis.Normalized().Dot(toCentre.Normalized()));
    }
    return best;
}

// INVALID_ID when there are no collision cells or no object scores above 0.
ObjId InfoCone::FindTarget() const
{
    const CollisionCells* cells = GetCollisionCells();
    if (!cells)
        return INVALID_ID;
    IDebugOverlayView& view = OverlayView();
    // The walk's state is in the view: it is started here and moved on by each NextRingCell below.
    view.StartRingWalk(DebugRingCount(CVAR(lsViewDistanceDivider).GetF()));
    float best = 0.0f;
    ObjId result = INVALID_ID;
    int x = 0, z = 0;
    bool visible = false;
    while (view.NextRingCell(x, z, visible)) {
        if (!visible)
            continue;
        const CollisionCell* cell = cells->GetCollisionCell(x, z);
        if (!cell) {
            tkx::LogLine(tkx::LOG_INFO, FormatStr("Warning: null collision cell item, cellX = %d, cellZ = %d", x, z));
            continue;
        }
        for (int32_t id : cell->m_objectIds)
            if (const PhysicObj* candidate = Candidate(id)) {
                const float score = Score(*candidate);
                // Strictly greater, so the first of equal scores stays, and an object met again in
                // another cell changes nothing.
                if (score > best) {
                    best = score;
                    // The candidate's id rather than the cell's, since a trailer's id leads to its
                    // tractor.
                    result = candidate->GetId();
                }
            }
    }
    return result;
}

// Draws the probe at the place and size the last scored geom or Aim left it with.
void InfoCone::DrawDebug() const
{
    DrawDebugGeom(OverlayView().GetPrimitives(), m_probe->GetGeom());
}

}  // namespace ai
