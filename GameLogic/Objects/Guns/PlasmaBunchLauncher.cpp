// PlasmaBunchLauncher: its record, the shot of one bunch and the chains drawn through the bursts.
#include "GameLogic/Objects/Guns/PlasmaBunchLauncher.h"

#include "Core/xml/XmlRead.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/SceneWorld.h"
#include "Engine/scene/nodes/SgNode.h"
#include "GameLogic/DataForRenderCollector.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Guns/PlasmaBunch.h"
#include "GameLogic/Objects/Guns/PlasmaBunchLauncherPrototypeInfo.h"
#include "GameLogic/Objects/PhysicBodies/Effects.h"

namespace ai {

// Launches one bunch per shot and keeps a drawn chain running through the bunches of each burst.
// Fire makes the bunch, sets it up and hands it to AddToChain, which stores only its object id, so
// a bunch may vanish between updates. Each update looks the ids up again, drops the dead ones and
// queues points, radii and ages for the render collector. A chain moves from m_current to
// m_finished when firing stops, and the launcher holds its effect node until RemoveEffect takes it
// out of the scene.
tkx::Class PlasmaBunchLauncher::s_class = {"PlasmaBunchLauncher", sizeof(PlasmaBunchLauncher), &CannotCreateDirectly,
                                           &Gun::StaticClass};

namespace {

constexpr float kDeadTime = 100.0f;
// Lies far beyond kDeadTime, so a bunch's 100 seconds are over long before this time is reached.
constexpr float kTimeToCollideWithNpc = 10000000.0f;
// The radius of a chain point without a sphere bunch.
constexpr float kThinRadius = 0.01f;

DataForRenderCollector* RenderCollector()
{
    return g_GameLogic ? g_GameLogic->GetRenderCollector() : nullptr;
}

// Leaves the caller's pointer null, so a second call on the same chain does nothing. Without a
// scene graph the pointer is just dropped.
void RemoveEffect(SgNode*& effect)
{
    if (SceneGraph* graph = effect ? GetSceneGraph() : nullptr)
        graph->RemoveNode(&effect);
    effect = nullptr;
}

}  // namespace

bool PlasmaBunchLauncherPrototypeInfo::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!GunPrototypeInfo::LoadFromXml(file, node))
        return false;
    ReadIntAttribute(m_launcherType, node, "PblType");
    tkx::cmn::ReadXmlString(m_chainEffect, node, "Effect");
    return true;
}

Obj* PlasmaBunchLauncherPrototypeInfo::CreateObject() const
{
    return new PlasmaBunchLauncher(this);
}

PlasmaBunchLauncher::PlasmaBunchLauncher(const PlasmaBunchLauncherPrototypeInfo* prototype) : Gun(prototype) {}

PlasmaBunchLauncher::~PlasmaBunchLauncher()
{
    // Chain holds its node by a plain pointer and has no destructor of its own, so the nodes must
    // be removed here or they would stay in the scene.
    RemoveEffect(m_current.effect);
    for (Chain& chain : m_finished)
        RemoveEffect(chain.effect);
}

const PlasmaBunchLauncherPrototypeInfo* PlasmaBunchLauncher::GetLauncherPrototype() const
{
    return static_cast<const PlasmaBunchLauncherPrototypeInfo*>(GetPrototypeInfo());
}

bool PlasmaBunchLauncher::IsAimedAt(const CVector& point, float tolerance) const
{
    return GetLauncherPrototype()->IsChainLauncher() || Gun::IsAimedAt(point, tolerance);
}

// A gun without an owner launches its bunch with no belong, no speed bonus and in no vehicle's
// space.
void PlasmaBunchLauncher::Fire()
{
    // Comes before the creation, so the shot counts even when no bunch can be made.
    CountShot();
    auto* bunch = static_cast<PlasmaBunch*>(CreateShell(PlasmaBunch::StaticClass()));
    if (!bunch)
        return;
    CVector point, direction;
    GetShotStart(point, direction);
    PhysicObj* vehicle = GetOwner();
    if (vehicle) {
        bunch->SetBelong(vehicle->GetBelong());
        // A vehicle moving at 30 gives a bonus of 15. Only the length of the velocity is used, so
        // driving backwards adds speed too.
        bunch->AddSpeed(0.5f * vehicle->GetLinearVelocity().Length());
    }
    bunch->SetPosition(point);
    bunch->SetDirection(direction);
    bunch->SetDeadTimer(kDeadTime, kTimeToCollideWithNpc, false);
    if (vehicle && vehicle->GetOwnSpace())
        bunch->RelinkToSpace(vehicle->GetOwnSpace());
    AskServerForShell(*bunch);
    // Must follow SetPosition, because a new chain starts all its points at the bunch's position.
    AddToChain(*bunch);
}

void PlasmaBunchLauncher::AddToChain(const PhysicObj& bunch)
{
    const PlasmaBunchLauncherPrototypeInfo* prototype = GetLauncherPrototype();
    if (prototype->GetChainEffect().IsEmpty() || !prototype->IsChainLauncher())
        return;
    // The first bunch of a burst creates the effect and later ones only join it. If the creation
    // fails, the bunch is not recorded and the next shot tries again.
    if (!m_current.effect) {
        const CVector position = bunch.GetPosition();
        m_current.effect = CreateOrientedEffect(prototype->GetChainEffect(), position,
                                                Quaternion(0.0f, 0.0f, 0.0f, 1.0f), false, 1.0f);
        if (DataForRenderCollector* collector = RenderCollector(); collector && m_current.effect)
            collector->AddNodeParamRequest(DataForRenderCollector::kAddParticles, m_current.effect,
                                           tkx::Vector<CVector>(kChainPoints, position));
    }
    if (m_current.effect)
        m_current.members.push_back(bunch.GetId());
}

PlasmaBunchLauncher::ChainFrame PlasmaBunchLauncher::CollectChain(tkx::Vector<ObjId>& members, const CVector& fill)
{
    ChainFrame frame;
    frame.points.assign(kChainPoints, fill);
    frame.radii.assign(kChainPoints, kThinRadius);
    frame.ages.assign(kChainPoints, 0.0f);
    // Erases while walking, so the iterator advances only past a kept bunch; frame.live is both
    // the count and the next free slot. With 23 live members the first 20 fill slots 0 to 19 and
    // the last three are erased for good, even if an older bunch dies later.
    for (auto it = members.begin(); it != members.end();) {
        Obj* obj = theObjects ? theObjects->GetEntityByObjId(*it) : nullptr;
        if (!obj || !obj->IsAlive() || !obj->IsKindOf(PlasmaBunch::StaticClass()) || frame.live >= kChainPoints) {
            it = members.erase(it);
            continue;
        }
        const auto* bunch = static_cast<const PlasmaBunch*>(obj);
        frame.points[frame.live] = bunch->GetPosition();
        // A box bunch keeps the thin radius assigned above.
        if (bunch->IsSphere())
            frame.radii[frame.live] = bunch->GetSphereRadius();
        frame.ages[frame.live] = bunch->GetFlightTime();
        ++frame.live;
        ++it;
    }
    return frame;
}

void PlasmaBunchLauncher::QueueChainFrame(SgNode* effect, const ChainFrame& frame)
{
    DataForRenderCollector* collector = RenderCollector();
    if (!collector)
        return;
    collector->AddNodeParamRequest(DataForRenderCollector::kMoveParticles, effect, frame.points);
    collector->AddNodeParamRequest(DataForRenderCollector::kParticleSizes, effect, frame.radii);
    collector->AddNodeParamRequest(DataForRenderCollector::kParticleAges, effect, frame.ages);
}

void PlasmaBunchLauncher::Update(float dt, int updateKind)
{
    Gun::Update(dt, updateKind);
    // The order matters: a chain that ends here is redrawn or removed by UpdateFinishedChains in
    // the same update.
    UpdateCurrentChain();
    UpdateFinishedChains();
}

void PlasmaBunchLauncher::UpdateCurrentChain()
{
    if (!m_current.effect)
        return;
    if (!IsFiring()) {
        m_finished.push_back(std::move(m_current));
        // Moving a Chain only copies its plain effect pointer, so without this reset the same node
        // would belong to two chains and be removed twice.
        m_current = Chain();
        return;
    }
    const CVector firePoint = GetFirePoint();
    // With 5 live bunches, points 5 to 19 lie at the fire point, which ties the chain to the gun
    // while it fires.
    QueueChainFrame(m_current.effect, CollectChain(m_current.members, firePoint));
    m_current.effect->SetOrigin(firePoint);
}

PlasmaBunchLauncher::ChainFrame PlasmaBunchLauncher::CollectFinishedChain(tkx::Vector<ObjId>& members)
{
    ChainFrame frame = CollectChain(members, CVector(0.0f, 0.0f, 0.0f));
    // With 3 live bunches, points 3 to 19 copy point 2, so the chain ends at its newest bunch and
    // not at the zero point used as fill. The test for live bunches keeps the index from becoming
    // -1.
    for (int i = frame.live; i < kChainPoints && frame.live > 0; ++i)
        frame.points[i] = frame.points[frame.live - 1];
    return frame;
}

void PlasmaBunchLauncher::UpdateFinishedChains()
{
    for (auto it = m_finished.begin(); it != m_finished.end();) {
        const ChainFrame frame = CollectFinishedChain(it->members);
        if (frame.live == 0) {
            // Goes before the erase, since the entry holds the launcher's pointer to the node.
            RemoveEffect(it->effect);
            it = m_finished.erase(it);
            continue;
        }
        QueueChainFrame(it->effect, frame);
        it->effect->SetOrigin(frame.points[frame.live - 1]);
        ++it;
    }
}

void PlasmaBunchLauncher::PassToAnotherMap()
{
    Gun::PassToAnotherMap();
    // Dropped without RemoveEffect, which would otherwise be handed nodes that are already gone.
    m_current = Chain();
    m_finished.clear();
}

}  // namespace ai
