// The particles server: the data server of particle effects. An item is a ParticleSystem (the
// effect's template) read from its effect file, or every system of the effects cache
// "data\models\effects.bps" at once (ParticleCache.cpp). Each particle node attached to the
// server gets a pooled node slot: its ParticleSystemInstance and its ParticleBinding (handed to
// the node as parameter 1), the glow's visibility query, and the emitter mesh of a game unit
// above the node. The server steps a node's instance with the node's velocity and fade, draws
// all particle nodes of a pass in one batch sorted by effect and system, with the lighting and
// fog parameters set once, and forwards the node's particle requests to the item's system.
#pragma once
#include "Core/KernelAllocator.h"
#include "Engine/scene/servers/DataServer.h"
#include "platform/MonotonicClock.h"

namespace tkx {
class IDevice;
class IFile;
class ParticleSystem;
class ProfilerSection;
}  // namespace tkx

class ParticlesServer : public DataServer, public tkx::KernelHeap {
public:
    // Item parameters: {node, float[6]} the bounds of the node's item system; the system's
    // updateXForm flag (uint8); the item's tkx::ParticleSystem*.
    static constexpr int kNodeBoundsParam = 0x3000;
    static constexpr int kUpdateXFormParam = 12293;
    static constexpr int kSystemParam = 16395;
    // The most nodes one Render call sorts and draws.
    static constexpr int kMaxNodesPerClass = 2000;
    // The minimum time between two visibility traces of a glow, in milliseconds.
    static constexpr int kGlowTraceInterval = 500;
    static constexpr const char* kCachePath = "data\\models\\effects.bps";
    static constexpr uint32_t kCacheVersion = 2;

    // Makes the particle pools and the render classes' index ranges on the device (none
    // without one) and adds the profiler sections "particles" and "particles update".
    explicit ParticlesServer(tkx::IDevice* device, platform::MillisecondClock clock = platform::MonotonicMilliseconds);
    // Gives the index ranges back, then deactivates.
    ~ParticlesServer() override;

    // Deletes every item's system and empties the list.
    bool Deactivate() override;
    // The existing item of the id, else the system of the effect file ("file:" only); -1 for
    // another protocol, logged.
    int LoadItem(const char* fileSpec, const CStr& id) override;
    bool GetItemParam(int item, int id, void* out) override;
    // 9473..9477 take {value, node} (NodeRenderRecords.h), then the base's ids.
    bool SetItemParam(int item, int id, const void* value) override;
    // Nodes are drawn by Render only.
    int RenderItem(int item, const void* parameters) override;
    // The lit pass (mode 0) draws the nodes; any other pass, or no node, draws nothing and
    // returns 0.
    int Render(SgNode** nodes, int count, ModelRenderParams params) override;
    // One step of the node's instance with the node's velocity and fade, timed in "particles
    // update"; the matrix is the main-side one when onMainThread is set, else the render-side one.
    void AnimateNode(int item, const NodeAnimation& animation, int onMainThread) override;
    void AttachNode(SgNode* node) override;
    void DetachNode(SgNode* node) override;
    // The effects cache once per run, else the requested items one by one.
    void ReadItems(DescriptorList& descriptors) override;

    // Reads the effects cache unless one was read: every system of the file becomes an item.
    // A missing file or another version loads the requested items instead; a damaged file
    // (too short for what it declares) is logged, its systems are dropped and the requested
    // items are loaded.
    void LoadCache(DescriptorList& descriptors);
    // Writes every item's system to the effects cache.
    void SaveCache();
    bool IsCacheLoaded() const { return m_cacheLoaded; }

    // Null for an item that does not exist.
    tkx::ParticleSystem* GetSystem(int item) const;

private:
    // False when the file is damaged; the systems it made are dropped then.
    bool ReadCacheEntries(tkx::IFile& file);
    void PushPassStates();
    void PopPassStates();

    tkx::IDevice* m_device;
    platform::MillisecondClock m_clock;
    tkx::ProfilerSection* m_renderSection;
    tkx::ProfilerSection* m_updateSection;
    bool m_cacheLoaded = false;
};

// A new, inactive particles server on the device.
DataServer* CreateParticlesServer(tkx::IDevice* device);
