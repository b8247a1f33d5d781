// Bullet: the ray, the immediate hit and the tracer line.
#include "GameLogic/Objects/Guns/Bullet.h"

#include "Core/Profiler.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/SceneWorld.h"
#include "GameLogic/DataForRenderCollector.h"
#include "GameLogic/DebugDraw.h"
#include "GameLogic/DynamicScene.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Guns/BulletPrototypeInfo.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/GeomCollider.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/RayGeom.h"
#include "GameLogic/Objects/PhysicBodies/SimplePhysicBody.h"
#include "Physics/Geom.h"

namespace ai {

namespace {

// Carries out a shot as a single ray test instead of a flying object. The bullet's geometry is one
// RayGeom, reached through GetRay, which holds the direction and the range. The launcher must set
// position, direction, range and any tracer node before Launch, because Launch queues the tracer
// line, resolves the hit and removes the bullet in one go. A hit reported during that call
// shortens the line through DrawTracerTo.
constexpr uint32_t kRayColour = 0xFFFFFFFFu;

}  // namespace

tkx::Class Bullet::s_class = {"Bullet", sizeof(Bullet), &CannotCreateDirectly, &Shell::StaticClass};

bool BulletPrototypeInfo::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!ShellPrototypeInfo::LoadFromXml(file, node))
        return false;
    // Set after the base has loaded, so the body is a ray whatever the base chose; GetRay depends
    // on it.
    SetBodyType(BODY_RAY);
    return true;
}

Obj* BulletPrototypeInfo::CreateObject() const
{
    return new Bullet(this);
}

Bullet::Bullet(const BulletPrototypeInfo* prototype) : Shell(prototype)
{
    if (RayGeom* ray = GetRay())
        phys::GeomSetData(ray->GetGeom(), static_cast<Object*>(this));
    Deactivate();
    // Comes after Deactivate so that the geoms end up enabled while the body stays out of the
    // simulation.
    EnableGeoms();
}

Bullet::~Bullet()
{
    if (!m_tracerNode)
        return;
    // The scene graph can already be gone, in which case there is nothing to take the node out of.
    if (SceneGraph* graph = GetSceneGraph())
        graph->RemoveIfFree(m_tracerNode);
    m_tracerNode = nullptr;
}

// Takes the body's first geom. Null when the body, the geom or the ray shape is missing; the
// setters then do nothing.
RayGeom* Bullet::GetRay() const
{
    const SimplePhysicBody* body = GetPhysicBody();
    const auto* collider = body && body->GetNumGeoms() > 0 ? dynamic_cast<GeomCollider*>(body->GetGeom(0)) : nullptr;
    return collider ? dynamic_cast<RayGeom*>(collider->GetShape()) : nullptr;
}

const RayGeom* Bullet::GetRayGeom() const
{
    return GetRay();
}

CVector Bullet::GetDirection() const
{
    const RayGeom* ray = GetRay();
    return ray ? ray->GetDirection() : Shell::GetDirection();
}

void Bullet::SetDirection(const CVector& direction)
{
    if (RayGeom* ray = GetRay())
        ray->SetDirection(direction);
}

void Bullet::SetRange(float range)
{
    if (RayGeom* ray = GetRay())
        ray->SetLength(range);
}

void Bullet::GetCellBounds(CellRect& rect) const
{
    rect = CellRect {};
}

void Bullet::DrawDebugGeoms(IDebugPrimitives&) const
{
    if (const RayGeom* ray = GetRay())
        AddDebugLine(GetPosition(), GetPosition() + ray->GetDirection() * ray->GetLength(), kRayColour);
}

void Bullet::QueueTracerLine(int kind, const CVector& end)
{
    DataForRenderCollector* collector = g_GameLogic ? g_GameLogic->GetRenderCollector() : nullptr;
    // Most callers need no test of their own: a bullet without a tracer node simply queues
    // nothing.
    if (!m_tracerNode || !collector)
        return;
    tkx::Vector<CVector> points;
    points.push_back(GetPosition());
    points.push_back(end);
    collector->AddNodeParamRequest(DataForRenderCollector::Kind(kind), m_tracerNode, points);
}

void Bullet::DrawTracerTo(const CVector& point)
{
    // Moves the end of the line that Launch has added, so it has to be queued after that request.
    QueueTracerLine(DataForRenderCollector::kMoveParticles, point);
}

void Bullet::Launch()
{
    const tkx::ProfilerScope profile(g_GameLogic ? g_GameLogic->GetProfilerSection(GameLogic::kBulletsSection)
                                                 : nullptr);
    // The line is first drawn at full length, before the hit is known. From the origin along (1,
    // 0, 0) with range 100 it ends at (100, 0, 0); a hit at 40 then moves the end to (40, 0, 0).
    if (const RayGeom* ray = GetRay())
        QueueTracerLine(DataForRenderCollector::kAddParticles,
                        GetPosition() + ray->GetDirection() * ray->GetLength());
    if (gDynamicScene)
        gDynamicScene->ResolveInstantHit(this);
    // The shot is over here whether or not it struck something; callers must not use the bullet
    // after Launch.
    Remove();
}

}  // namespace ai
