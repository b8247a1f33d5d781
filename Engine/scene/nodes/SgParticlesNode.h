// SgParticlesNode runs an item of the particles server, a particle effect, where the node
// stands. The server attaches the node (handing it its ParticleBinding as parameter 1) from
// construction to destruction and steps it: a node drawn in the previous frame every frame,
// and a node queued for removal (its parent gone) at least every 500 ms, until the effect has
// wound down and IsFree lets the scene graph delete it. Effects of the main-thread kind tick on
// the main thread; the others on the render side. SgParticlesOpaqueNode is the same node drawn
// in the opaque overlay pass.
#pragma once
#include "Engine/scene/nodes/SgNode.h"

#include <cstdint>

class DataServer;
struct ParticleBinding;

namespace tkx {
class ParticleSystem;
}

class SgParticlesNode : public SgNode {
public:
    static constexpr int kBindingParam = 1;
    static constexpr int kEmitterMeshParam = 9472;
    static constexpr int kEmitAtParam = 9473;
    static constexpr int kParticlePositionsParam = 9474;
    static constexpr int kEmitAtPointsParam = 9475;
    static constexpr int kParticleSizesParam = 9476;
    static constexpr int kParticleAgesParam = 9477;
    // Item parameter: the item's tkx::ParticleSystem*.
    static constexpr int kItemSystemParam = 16395;
    static constexpr int kRemovalStepMilliseconds = 500;

    // Attached to the application's particles server and registered in the scene graph.
    SgParticlesNode();
    SgParticlesNode(const SgParticlesNode& other);
    ~SgParticlesNode() override;

    Object* Clone() const override;
    // The node, then "psNumEmitterMesh" (-1 when absent).
    bool ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    // Always writes "psNumEmitterMesh".
    bool WriteToXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    // 1 the binding (pointer); 4360 and 9472 re-attach the node; 9473..9477 go to the server's
    // SetItemParam with {value, node}.
    bool SetParam(int id, const void* value) override;
    bool GetParam(int id, void* value) override;
    bool GetParamIds(tkx::Set<int>& ids) override;
    tkx::Class* GetClass() const override { return &s_class; }
    INodeServer* GetServer() override;
    // Main-thread effects: after the 21st check. Others: at once without a binding, else after
    // the third check that finds no live particle.
    bool IsFree() override;
    // The effect winds down: its live limit drops to 0.
    void OnParentDeleted() override;
    void Restart() override;
    bool Tick(int step, int now, bool onMainThread) override;
    bool Render(int flags, const CMatrix* matrix, int reserved1, int reserved2) override;
    // Only effects of the main-thread kind.
    bool TicksOnMainThread() override;
    // The server's bounds of the item's effect; empty without an item.
    void ComputeLocalBounds(CVector& min, CVector& max) override;

    int GetEmitterMesh() const { return m_emitterMesh; }
    int GetIdleCount() const { return m_idleCount; }
    int GetLastAnimatedTime() const { return m_lastAnimatedTime; }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

private:
    static DataServer* ParticlesServer();
    tkx::ParticleSystem* ItemSystem();

    int32_t m_lastAnimatedTime = -1000;
    int32_t m_emitterMesh = -1;
    int32_t m_idleCount = 0;
    ParticleBinding* m_binding = nullptr;
};
