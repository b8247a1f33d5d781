// The particles' pass: every particle node of the pass in one batch, sorted so that nodes of
// one effect and one system are drawn one after another.
#include "Engine/scene/servers/ParticlesServer.h"

#include "Core/Assert.h"
#include "Core/cvar/EngineConfig.h"
#include "Engine/DeviceValues.h"
#include "Engine/ThreadChecks.h"
#include "Engine/landscape/Landscape.h"
#include "Engine/particles/ParticleSystem.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/SceneWorld.h"
#include "Engine/scene/nodes/SgParticlesNode.h"
#include "Engine/scene/servers/ModelLightingCache.h"
#include "Engine/scene/servers/ParticleBinding.h"
#include "Engine/scene/servers/ServerCallTimer.h"
#include "Engine/world/World.h"
#include "dxrender9/IDevice.h"
#include "dxrender9/effects/IEffect.h"
#include "dxrender9/shaders/EffectParams.h"

#include <algorithm>
#include <array>
#include <numeric>

using namespace tkx;

namespace particlesserverrender {

constexpr int kDepthTestNoWrite = 2;
constexpr int kWireframe = 1;
constexpr int kTextureStages = 8;

// Either the instance or the system may be null, for a node without a binding or without an
// existing item; such an entry is sorted with the rest and skipped when drawing.
struct DrawnNode {
    SgNode* node = nullptr;
    ParticleSystemInstance* instance = nullptr;
    ParticleSystem* system = nullptr;
};

// What the pass's effects are given once each: the world's light and the landscape's fog.
struct PassLighting {
    // Stays false when there is no scene graph or world; SetOn then does nothing, so the defaults
    // below are not sent to an effect.
    bool lit = false;
    CVector ambient{1.0f, 1.0f, 1.0f};
    CVector diffuse{1.0f, 1.0f, 1.0f};
    CVector fog{1.0f, 0.0f, 0.0f};
    bool ambientSet = false;
    bool diffuseSet = false;
    bool fogSet = false;

    void SetOn(IEffect& effect)
    {
        if (!lit)
            return;
        SetOnce(effect, LIGHT_AMBIENT, ambient, ambientSet);
        SetOnce(effect, LIGHT_DIFFUSE, diffuse, diffuseSet);
        SetOnce(effect, FOG_TERM, fog, fogSet);
    }

private:
    static void SetOnce(IEffect& effect, int param, const CVector& value, bool& done)
    {
        // The flag is set only once an effect that has the parameter took the value, so effects
        // without it don't use up the one setting.
        if (done || !effect.HasParam(param))
            return;
        effect.SetVector3(param, value.x, value.y, value.z);
        done = true;
    }
};

PassLighting CurrentLighting()
{
    PassLighting lighting;
    SceneGraph* graph = GetSceneGraph();
    World* world = graph ? graph->GetWorld() : nullptr;
    if (!world)
        return lighting;
    graph->SetSunLight();
    lighting.lit = true;
    lighting.ambient = ColorToVector(world->GetAmbientColor());
    lighting.diffuse = ColorToVector(world->GetDiffuseColor());
    world->GetLandscape().GetFogParams(lighting.fog);
    return lighting;
}

}  // namespace particlesserverrender

// The caller must have checked the device. The five pushed states come back through PopPassStates,
// one pop for each push; the other states are set outright.
void ParticlesServer::PushPassStates()
{
    m_device->PushAndSetCullMode(kCullClockwise);
    m_device->PushAndSetDepthMode(particlesserverrender::kDepthTestNoWrite);
    m_device->PushAndSetBlendMode(kBlendOff);
    m_device->PushAndSetFogEnable(false);
    m_device->PushAndSetLighting(false);
    m_device->SetAlphaTest(0, false);
    m_device->SetTextureOp(0, kColourChannel, kModulate);
    m_device->SetTextureOp(0, kAlphaChannel, kModulate);
    m_device->SetTextureOp(1, kColourChannel, kStageOff);
    m_device->SetTextureOp(1, kAlphaChannel, kStageOff);
    for (int stage = 0; stage < particlesserverrender::kTextureStages; ++stage)
        m_device->ResetTexCoords(stage);
    if (CVAR(lsWireframe).GetB())
        m_device->SetFillMode(particlesserverrender::kWireframe, false);
}

void ParticlesServer::PopPassStates()
{
    m_device->PopBlendMode();
    m_device->PopDepthMode();
    m_device->PopCullMode();
    m_device->PopFogEnable();
    m_device->PopLighting();
    // Alpha test was set without a push, so it is set to a known state rather than restored.
    m_device->SetAlphaTest(0, false);
}

int ParticlesServer::Render(SgNode** nodes, int count, ModelRenderParams params)
{
    using particlesserverrender::DrawnNode;
    AssertRenderSide();
    ServerCallTimer timer(m_renderSection, m_clock);
    Assert(count < kMaxNodesPerClass, "numNodes < MAX_NODES_PER_CLASS");
    // Left before any state is pushed, so this way out has nothing to pop.
    if (count <= 0 || params.mode != 0 || !m_device) {
        timer.Finish();
        return 0;
    }
    // The arrays below have room for 2000 entries, so nodes past that number are not drawn in this
    // call: of 2100 nodes the first 2000 remain.
    count = std::min(count, kMaxNodesPerClass);
    PushPassStates();
    particlesserverrender::PassLighting lighting = particlesserverrender::CurrentLighting();

    std::array<DrawnNode, kMaxNodesPerClass> drawn;
    std::array<int, kMaxNodesPerClass> order;
    for (int i = 0; i < count; ++i) {
        // Declared inside the loop so that a node that sets nothing leaves null, not the previous
        // node's binding.
        ParticleBinding* binding = nullptr;
        nodes[i]->GetParam(SgParticlesNode::kBindingParam, &binding);
        drawn[i] = {nodes[i], binding ? binding->instance : nullptr, GetSystem(nodes[i]->GetServerItem())};
    }
    std::iota(order.begin(), order.begin() + count, 0);
    // Sorts indices instead of the entries. With nodes 0, 1, 2 on systems B, A, B of one effect,
    // and A at the lower address, the order becomes 1, 0, 2; the stable sort keeps nodes of one
    // system in their given order.
    std::stable_sort(order.begin(), order.begin() + count, [&drawn](int a, int b) {
        const ParticleSystem* left = drawn[a].system;
        const ParticleSystem* right = drawn[b].system;
        const IEffect* leftEffect = left ? left->m_shader : nullptr;
        const IEffect* rightEffect = right ? right->m_shader : nullptr;
        // std::less orders pointers to unrelated objects consistently, which plain < doesn't
        // promise and the sort needs.
        if (leftEffect != rightEffect)
            return std::less<const IEffect*>()(leftEffect, rightEffect);
        return std::less<const ParticleSystem*>()(left, right);
    });
    for (int i = 0; i < count; ++i) {
        const DrawnNode& entry = drawn[order[i]];
        if (!entry.system || !entry.instance)
            continue;
        // Given before the system draws; a system without an effect is still drawn.
        if (entry.system->m_shader)
            lighting.SetOn(*entry.system->m_shader);
        entry.system->Render(entry.node->GetRenderMatrix(), *entry.instance);
    }
    PopPassStates();
    timer.Finish();
    // 1 means the pass ran, even if every entry was skipped.
    return 1;
}
