/*
 * Keeps the effect systems as items and links an attached particle node to a running instance of
 * its own. Attaching takes a pooled slot, fills it and stores its binding on the node; animation
 * and emit requests later find the instance through that binding, while the system comes from the
 * item index. Detaching gives back borrowed mesh data, returns the slot and clears the node's
 * binding, so later calls on the node find nothing to work on. Systems are owned by the item list
 * and deleted on deactivation; instances belong to the slots.
 */
#include "Engine/scene/servers/ParticlesServer.h"

#include "Engine/ThreadChecks.h"
#include "Engine/particles/ParticleIndexRanges.h"
#include "Engine/particles/ParticlePools.h"
#include "Engine/particles/ParticleSystem.h"
#include "Engine/scene/nodes/NodeRenderRecords.h"
#include "Engine/scene/nodes/SgGameUnitNode.h"
#include "Engine/scene/nodes/SgParticlesNode.h"
#include "Engine/scene/servers/AnimatedModelParams.h"
#include "Engine/scene/servers/ParticleNodeSlots.h"
#include "Engine/scene/servers/ServerCallTimer.h"
#include "dxrender9/IDevice.h"

#include <span>

using namespace tkx;

namespace particlesserver {

constexpr const char* kGlowClass = "GlowQuad";
// The node's transparency mode whose value fades the effect's colours.
constexpr int kFadingTransparency = 3;
constexpr float kSecondsPerMillisecond = 0.001f;

// Null for a null node and for one whose binding was not set or was cleared; callers test for it
// before use.
ParticleBinding* NodeBinding(SgNode* node)
{
    ParticleBinding* binding = nullptr;
    if (node)
        node->GetParam(SgParticlesNode::kBindingParam, &binding);
    return binding;
}

// The first ancestor that is exactly a game unit; other model nodes don't count.
SgNode* GameUnitAncestor(const SgNode& node)
{
    for (SgNode* parent = node.GetParentNode(); parent; parent = parent->GetParentNode())
        if (parent->GetClass() == SgGameUnitNode::StaticClass())
            return parent;
    return nullptr;
}

// The emitter mesh of the model becomes the instance's one emission path (borrowed).
void UseMeshAsPath(ParticleNodeSlot& slot, int mesh)
{
    const InstanceGeometry& geometry = slot.meshData;
    // The mesh number comes from the particle node, not from the model, so it may lie past the
    // geometry; the instance then gets no path.
    if (mesh >= geometry.meshCount || size_t(mesh) >= geometry.vertices.size())
        return;
    ParticleSystemInstance& instance = slot.ownInstance;
    instance.pathVertices.push_back(static_cast<uint8_t*>(const_cast<void*>(geometry.vertices[mesh])));
    instance.pathFormats.push_back(geometry.vertexFormats[mesh]);
    instance.pathStrides.push_back(geometry.vertexStrides[mesh]);
    instance.pathPointCounts.push_back(geometry.vertexCounts[mesh]);
    // Tells the instance that the vertices aren't its own to free; DetachNode hands them back to
    // the model server.
    instance.ownsPath = 0;
    instance.currentPath = 0;
}

}  // namespace particlesserver

DataServer* CreateParticlesServer(IDevice* device)
{
    return new ParticlesServer(device);
}

ParticlesServer::ParticlesServer(IDevice* device, platform::MillisecondClock clock)
    : m_device(device), m_clock(clock), m_renderSection(AddServerProfilerSection("particles")),
      m_updateSection(AddServerProfilerSection("particles update"))
{
    // A function-local static runs its initialiser once per process, so a second server doesn't
    // set the pools up again.
    static const bool poolsMade = (InitParticlePools(), true);
    (void)poolsMade;
    if (m_device)
        CreateParticleIndexRanges(*m_device);
}

ParticlesServer::~ParticlesServer()
{
    if (m_device)
        ReleaseParticleIndexRanges(*m_device);
    Deactivate();
}

bool ParticlesServer::Deactivate()
{
    DataServer::Deactivate();
    // Payloads are deleted here through their real type, since an item holds them without one, and
    // before the entries that point to them are cleared.
    for (Item& item : Items())
        delete static_cast<ParticleSystem*>(item.payload);
    Items().clear();
    // Names must not lead to indices of the emptied list.
    RebuildNameIndex();
    return true;
}

ParticleSystem* ParticlesServer::GetSystem(int item) const
{
    const Item* entry = GetItem(item);
    return entry ? static_cast<ParticleSystem*>(entry->payload) : nullptr;
}

int ParticlesServer::LoadItem(const char* fileSpec, const CStr& id)
{
    // Looked up first, so asking twice for one id gives the same index rather than a second copy
    // of the system.
    if (const int existing = GetItemByName(id, false); existing != -1)
        return existing;
    CStr path;
    if (!FileReferencePath(fileSpec, path))
        return -1;
    return AppendItem(ParticleSystem::LoadFromFile(path.c_str()), path, path, id);
}

bool ParticlesServer::GetItemParam(int item, int id, void* out)
{
    if (id == kNodeBoundsParam) {
        // Answers for the system of the node in the query and ignores the item argument. Without a
        // node or system the box is all zeros, and the call still succeeds.
        auto& query = *static_cast<BoundingBoxQuery*>(out);
        const ParticleSystem* system = query.node ? GetSystem(query.node->GetServerItem()) : nullptr;
        const CVector min = system ? system->bboxMin : CVector(0.0f, 0.0f, 0.0f);
        const CVector max = system ? system->bboxMax : CVector(0.0f, 0.0f, 0.0f);
        const float box[6] = {min.x, min.y, min.z, max.x, max.y, max.z};
        std::copy(std::begin(box), std::end(box), query.box);
        return true;
    }
    ParticleSystem* system = GetSystem(item);
    if (id == kUpdateXFormParam && system) {
        *static_cast<uint8_t*>(out) = system->updateXForm;
        return true;
    }
    if (id == kSystemParam && system) {
        *static_cast<ParticleSystem**>(out) = system;
        return true;
    }
    return DataServer::GetItemParam(item, id, out);
}

bool ParticlesServer::SetItemParam(int item, int id, const void* value)
{
    if (id < SgParticlesNode::kEmitAtParam || id > SgParticlesNode::kParticleAgesParam)
        return DataServer::SetItemParam(item, id, value);
    const auto& record = *static_cast<const NodeValueRecord*>(value);
    ParticleSystem* system = GetSystem(item);
    ParticleBinding* binding = particlesserver::NodeBinding(record.node);
    // A request that can't be carried out, such as one for a node that isn't attached, is dropped
    // but still reported as handled.
    if (!system || !binding || !binding->instance || !record.value)
        return true;
    ParticleSystemInstance& instance = *binding->instance;
    switch (id) {
    case SgParticlesNode::kEmitAtParam:
        // The node's current matrix is passed on before the instance emits, which the requests
        // that only set positions, sizes or ages don't do.
        system->UpdateBeforeFirstEmit(instance, record.node->GetWorldMatrix());
        system->EmitAt(instance, *static_cast<const CVector*>(record.value));
        break;
    case SgParticlesNode::kEmitAtPointsParam: {
        const auto& points = *static_cast<const Vector<CVector>*>(record.value);
        system->UpdateBeforeFirstEmit(instance, record.node->GetWorldMatrix());
        system->EmitAtPoints(instance, std::span<const CVector>(points.data(), points.size()));
        break;
    }
    case SgParticlesNode::kParticlePositionsParam: {
        const auto& points = *static_cast<const Vector<CVector>*>(record.value);
        system->SetParticlePositions(instance, std::span<const CVector>(points.data(), points.size()));
        break;
    }
    case SgParticlesNode::kParticleSizesParam: {
        const auto& sizes = *static_cast<const Vector<float>*>(record.value);
        system->SetParticleSizes(instance, std::span<const float>(sizes.data(), sizes.size()));
        break;
    }
    case SgParticlesNode::kParticleAgesParam: {
        const auto& ages = *static_cast<const Vector<float>*>(record.value);
        system->SetParticleAges(instance, std::span<const float>(ages.data(), ages.size()));
        break;
    }
    default:
        break;
    }
    return true;
}

int ParticlesServer::RenderItem(int, const void*)
{
    return 0;
}

void ParticlesServer::AttachNode(SgNode* node)
{
    if (!node || !AssertMainThread())
        return;
    ParticleNodeSlot* slot = TakeParticleNodeSlot();
    if (!slot)
        return;
    slot->ownInstance.world = node->GetWorldMatrix();
    const ParticleSystem* system = GetSystem(node->GetServerItem());
    if (system && system->className == particlesserver::kGlowClass) {
        slot->traceLine = std::make_unique<TraceLine>(kGlowTraceInterval);
        slot->traceLine->SetOwnerNode(node);
        // The slot owns the trace; the instance only borrows the pointer, so both must end
        // together.
        slot->ownInstance.traceLine = slot->traceLine.get();
    }
    // Copied to a variable of the base type because NodeBinding reads the parameter back as a
    // ParticleBinding pointer.
    ParticleBinding* binding = slot;
    node->SetParam(SgParticlesNode::kBindingParam, &binding);
    int32_t mesh = -1;
    node->GetParam(SgParticlesNode::kEmitterMeshParam, &mesh);
    if (mesh < 0)
        return;
    SgNode* unit = particlesserver::GameUnitAncestor(*node);
    if (!unit)
        return;
    slot->modelNode = unit;
    slot->modelServer = dynamic_cast<DataServer*>(unit->GetServer());
    slot->emitterMesh = mesh;
    slot->modelItem = unit->GetServerItem();
    // Without a model item or server the binding still names the unit, but the instance gets no
    // mesh path.
    if (slot->modelItem == -1 || !slot->modelServer)
        return;
    MeshDataRequest request{unit, &slot->meshData};
    slot->hasMeshData = slot->modelServer->GetItemParam(slot->modelItem, model_item::kMeshData, &request);
    if (slot->hasMeshData)
        particlesserver::UseMeshAsPath(*slot, mesh);
}

void ParticlesServer::DetachNode(SgNode* node)
{
    ParticleNodeSlot* slot = SlotOfBinding(particlesserver::NodeBinding(node));
    if (!slot)
        return;
    // Only data that was really lent is given back, and this must come before the slot is released
    // because the request points into it.
    if (slot->hasMeshData && slot->modelServer) {
        MeshDataRequest request{slot->modelNode, &slot->meshData};
        slot->modelServer->SetItemParam(slot->modelItem, model_item::kFreeMeshData, &request);
    }
    if (slot->traceLine)
        slot->traceLine->SetOwnerNode(nullptr);
    ReleaseParticleNodeSlot(slot);
    ParticleBinding* none = nullptr;
    node->SetParam(SgParticlesNode::kBindingParam, &none);
}

void ParticlesServer::AnimateNode(int item, const NodeAnimation& animation, int onMainThread)
{
    ServerCallTimer timer(m_updateSection, m_clock);
    SgNode* node = animation.node;
    ParticleSystem* system = GetSystem(item);
    ParticleBinding* binding = particlesserver::NodeBinding(node);
    if (system && binding && binding->instance) {
        ParticleSystemInstance& instance = *binding->instance;
        const float dt = float(animation.elapsedMilliseconds) * particlesserver::kSecondsPerMillisecond;
        if (onMainThread)
            AssertMainThread();
        const CMatrix& matrix = onMainThread ? node->GetWorldMatrix() : node->GetRenderMatrix();
        // For example, a node that moved 0.5 units in 20 ms has dt 0.02 and a velocity of 0.5 * 50
        // = 25 units per second. The instance still holds the previous matrix here, so world is
        // replaced only after the difference is taken. The first step has no earlier position to
        // compare with and uses zero.
        const CVector position(matrix.m41, matrix.m42, matrix.m43);
        // A step of no time keeps the last velocity.
        if (!instance.updated)
            instance.parentVelocity = CVector(0.0f, 0.0f, 0.0f);
        else if (dt > 0.0f)
            instance.parentVelocity = (position - instance.GetTranslation()) * (1.0f / dt);
        instance.world = matrix;
        const bool fading = node->GetTransparencyMode() == particlesserver::kFadingTransparency;
        // Outside the fading mode the transparency is replaced by 1, whatever the node holds.
        system->Update(instance, dt, fading, fading ? node->GetTransparency() : 1.0f);
    }
    timer.Finish();
}

void ParticlesServer::ReadItems(DescriptorList& descriptors)
{
    LoadCache(descriptors);
}
