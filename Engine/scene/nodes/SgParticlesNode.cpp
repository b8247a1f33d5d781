/*
 * Links a scene node to an item of the particles server and passes stepping, drawing, bounds and
 * emitter values on to that server. The binding received through SetParam gives access to the
 * running effect instance, which IsFree, Restart and OnParentDeleted use. Tick decides whether the
 * effect advances and records when it did, while IsFree counts its own calls towards deletion. An
 * item, a binding and an instance can each be absent, so the methods test for what they need.
 */
#include "Engine/scene/nodes/SgParticlesNode.h"

#include "Core/Assert.h"
#include "Core/Kernel.h"
#include "Core/timer/Timer.h"
#include "Core/xml/XmlNode.h"
#include "Engine/particles/ParticleSystem.h"
#include "Engine/particles/ParticleSystemInstance.h"
#include "Engine/scene/nodes/NodeRenderRecords.h"
#include "Engine/scene/nodes/NodeServerLink.h"
#include "Engine/scene/nodes/NodeXmlValues.h"
#include "Engine/scene/servers/AnimatedModelParams.h"
#include "Engine/scene/servers/DataServer.h"
#include "Engine/scene/servers/ParticleBinding.h"

namespace sgparticlesnode {

constexpr const char* kEmitterMeshAttribute = "psNumEmitterMesh";
// Checks a node of the main-thread kind waits, and checks without live particles an ordinary
// one waits, before it is free.
constexpr int kMainThreadFreeChecks = 20;
constexpr int kIdleFreeChecks = 2;

}  // namespace sgparticlesnode

tkx::Class SgParticlesNode::s_class = {"SgParticlesNode", sizeof(SgParticlesNode),
                                       tkx::CreateInstanceOf<SgParticlesNode>, &SgNode::StaticClass};

SgParticlesNode::SgParticlesNode()
{
    AttachNodeToServer(*this, ParticlesServer());
    RegisterNodeInScene(*this);
}

// The binding, the idle count and the last step time start from their defaults instead of being
// copied, and the copy is then attached in its own right.
SgParticlesNode::SgParticlesNode(const SgParticlesNode& other) : SgNode(other), m_emitterMesh(other.m_emitterMesh)
{
    AttachNodeToServer(*this, ParticlesServer());
    RegisterNodeInScene(*this);
}

SgParticlesNode::~SgParticlesNode()
{
    // The links are released here, while the object is still a SgParticlesNode and virtual calls
    // still reach its overrides.
    ReleaseNodeLinks(*this, ParticlesServer());
}

DataServer* SgParticlesNode::ParticlesServer()
{
    return ApplicationServer(tkx::tkxApplication::kParticlesServer);
}

Object* SgParticlesNode::Clone() const
{
    return new SgParticlesNode(*this);
}

INodeServer* SgParticlesNode::GetServer()
{
    return ParticlesServer();
}

tkx::ParticleSystem* SgParticlesNode::ItemSystem()
{
    tkx::ParticleSystem* system = nullptr;
    // Gives null when the server does not answer the query, so callers test the result before
    // using it.
    return GetServerItemParam(kItemSystemParam, &system) ? system : nullptr;
}

bool SgParticlesNode::ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!SgNode::ReadFromXmlNode(file, node))
        return false;
    // Reset first, so that reading a file without the attribute does not keep an earlier mesh
    // number.
    m_emitterMesh = -1;
    ReadNodeDecimal(node, sgparticlesnode::kEmitterMeshAttribute, m_emitterMesh);
    return true;
}

bool SgParticlesNode::WriteToXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    SgNode::WriteToXmlNode(file, node);
    node->SetAttribute(sgparticlesnode::kEmitterMeshAttribute, FormatStr("%d", m_emitterMesh).c_str());
    return true;
}

bool SgParticlesNode::SetParam(int id, const void* value)
{
    switch (id) {
    case kBindingParam:
        // The value is the address of a binding pointer, not the binding itself.
        m_binding = *static_cast<ParticleBinding* const*>(value);
        return true;
    case kServerItemParam:
        RebindNodeItem(*this, ParticlesServer(), *static_cast<const int32_t*>(value));
        return true;
    case kEmitterMeshParam:
        tkx::Assert(false, "the emitter mesh of a particle node is set by its file");
        m_emitterMesh = *static_cast<const int32_t*>(value);
        // The new mesh number is stored before the node is rebound to the item it already has, so
        // it is in place when the attachment is renewed.
        RebindNodeItem(*this, ParticlesServer(), GetServerItem());
        return true;
    case kEmitAtParam:
    case kParticlePositionsParam:
    case kEmitAtPointsParam:
    case kParticleSizesParam:
    case kParticleAgesParam:
        if (DataServer* server = ParticlesServer()) {
            // The record lives on the stack and is valid only during the call. The id counts as
            // handled even when there is no server to receive it.
            const NodeValueRecord record{value, this};
            server->SetItemParam(GetServerItem(), id, &record);
        }
        return true;
    default:
        return SgNode::SetParam(id, value);
    }
}

bool SgParticlesNode::GetParam(int id, void* value)
{
    switch (id) {
    case kBindingParam:
        *static_cast<ParticleBinding**>(value) = m_binding;
        return true;
    case kServerItemParam:
        *static_cast<int32_t*>(value) = GetServerItem();
        return true;
    case kEmitterMeshParam:
        *static_cast<int32_t*>(value) = m_emitterMesh;
        return true;
    default:
        return SgNode::GetParam(id, value);
    }
}

bool SgParticlesNode::GetParamIds(tkx::Set<int>& ids)
{
    SgNode::GetParamIds(ids);
    // The binding and the ids 9473 to 9477 are not listed; the latter are forwarded to the server
    // and have no stored value in the node.
    ids.insert({kServerItemParam, kEmitterMeshParam});
    return true;
}

// Each call can advance the idle count, so this is not a plain query: calling it more often makes
// the node free sooner.
bool SgParticlesNode::IsFree()
{
    const tkx::ParticleSystem* system = ItemSystem();
    // For this kind the count rises on every check, whether or not particles are alive.
    if (system && system->mainThreadOnly == 1)
        return ++m_idleCount > sgparticlesnode::kMainThreadFreeChecks;
    if (!m_binding)
        return true;
    // A check that finds live particles neither raises nor clears the count. Idle, live, idle,
    // idle gives 1, 1, 2, 3, so the node is free at the fourth check.
    if (!m_binding->instance || m_binding->instance->count == 0)
        ++m_idleCount;
    return m_idleCount > sgparticlesnode::kIdleFreeChecks;
}

void SgParticlesNode::OnParentDeleted()
{
    if (m_binding && m_binding->instance)
        m_binding->instance->maxParticles = 0;
}

void SgParticlesNode::Restart()
{
    tkx::ParticleSystem* system = ItemSystem();
    if (system && m_binding && m_binding->instance)
        system->Reset(*m_binding->instance);
}

// Returns false only when there is no item or no server; a step skipped because the node was not
// drawn still returns true.
bool SgParticlesNode::Tick(int step, int now, bool onMainThread)
{
    DataServer* server = ParticlesServer();
    if (GetServerItem() < 0 || !server)
        return false;
    const int frame = tkx::g_Kernel->GetTimer()->GetFrameCount();
    // In frame 120 the node must have been visible in frame 119. The test above 0 keeps a stored
    // value of 0 from counting as drawn in frame 1.
    const bool drawnLastFrame = GetPreviousVisibleFrame() == frame - 1 && GetPreviousVisibleFrame() > 0;
    const bool removing = IsInRemoveIfFree();
    // A node being removed that was last stepped at 1000 and is not drawn is skipped at 1400 and
    // stepped at 1500.
    if (!drawnLastFrame && !(removing && now - m_lastAnimatedTime >= kRemovalStepMilliseconds))
        return true;
    // During removal the whole time since the last step is made up, 500 in that example. The
    // initial -1000 marks a node never stepped, which takes the ordinary step instead.
    const int elapsed = removing && m_lastAnimatedTime >= 0 ? now - m_lastAnimatedTime : step;
    server->AnimateNode(GetServerItem(), {this, elapsed}, onMainThread ? 1 : 0);
    // Set only when a step was really taken, so skipped time keeps adding up for a node being
    // removed.
    m_lastAnimatedTime = now;
    return true;
}

bool SgParticlesNode::Render(int, const CMatrix*, int, int)
{
    DataServer* server = ParticlesServer();
    if (GetServerItem() < 0 || !server)
        return false;
    const NodeMatrixRecord record{&GetRenderMatrix(), this};
    server->RenderItem(GetServerItem(), &record);
    return true;
}

bool SgParticlesNode::TicksOnMainThread()
{
    const tkx::ParticleSystem* system = ItemSystem();
    return system && system->mainThreadOnly == 1;
}

void SgParticlesNode::ComputeLocalBounds(CVector& min, CVector& max)
{
    // The minimum corner comes first, then the maximum. The zeros stand when there is no item or
    // the query leaves the box untouched.
    float box[6] = {};
    if (GetServerItem() >= 0) {
        BoundingBoxQuery query{this, box};
        GetServerItemParam(model_item::kBoundingBox, &query);
    }
    min.Set(box[0], box[1], box[2]);
    max.Set(box[3], box[4], box[5]);
}
