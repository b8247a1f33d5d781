// Doubles for the scene tests: a landscape with one height that records the collision moves, a
// world that owns a scene graph and makes it the current one, a render-thread state the test
// sets (suspended flag and thread id), and node kinds whose answers the test scripts.
#pragma once
#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/math/AABB.h"
#include "Core/timer/Timer.h"
#include "Engine/RenderThreadState.h"
#include "Engine/scene/ISceneLandscape.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/NodeClassSlots.h"
#include "Engine/scene/SceneWorld.h"
#include "Engine/scene/nodes/INodeServer.h"
#include "Engine/scene/nodes/SgNode.h"
#include "support/CVarOverride.h"
#include "support/SceneWorldDouble.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace scenetest {

class FakeLandscape final : public ISceneLandscape {
public:
    float GetHeightClamped(float x, float z, int cellHint, int clamp) override
    {
        heightQueries.push_back({x, 0.0f, z});
        EXPECT_EQ(cellHint, -1);
        EXPECT_EQ(clamp, 1);
        return height;
    }
    void MoveNodeCollision(SgNode* node) override { moved.push_back(node); }
    void FitBoxHeight(AABB& box, float margin) override
    {
        box.min.y = height;
        box.max.y = height + 128.0f + margin;
    }
    void UnlinkNodeCollision(SgNode* node, int x, int z, bool last) override
    {
        unlinked.push_back({node, x, z, last});
    }
    // Every cell spans cellLow to cellHigh.
    void GetCellHeightBounds(float& low, float& high, int, int) const override
    {
        low = cellLow;
        high = cellHigh;
    }
    bool TraceCell(float&, int, int, const CVector&, const CVector&, bool) const override { return false; }
    SgNode* GetTerrainNode() override { return nullptr; }
    void RenderShadowMapCells(tkx::Vector<int32_t> cells) override { shadowMapCells.push_back(std::move(cells)); }
    tkx::Vector<tkx::Vector<int32_t>> shadowMapCells;

    struct Unlink {
        SgNode* node;
        int x, z;
        bool last;
    };
    float height = 0.0f;
    float cellLow = 0.0f, cellHigh = 0.0f;
    std::vector<CVector> heightQueries;
    std::vector<SgNode*> moved;
    std::vector<Unlink> unlinked;
};

// The current world over the recording landscape.
class FakeWorld final : public testsupport::SceneWorldDouble {
public:
    FakeWorld() : SceneWorldDouble(&landscape) {}
    ~FakeWorld() override { graph.Clear(); }

    FakeLandscape landscape;
};

class FakeRenderThread final : public tkx::RenderThreadState {
public:
    FakeRenderThread() : m_threaded(CVAR(mt_render_in_separate_thread), "yes") { tkx::SetRenderThreadState(this); }
    ~FakeRenderThread() override { tkx::SetRenderThreadState(nullptr); }
    bool IsRenderThreadSuspended() const override { return suspended; }
    uint32_t GetRenderThreadId() const override { return id; }

    bool suspended = false;
    uint32_t id = 0;

private:
    test::CVarOverride m_threaded;
};

class FakeServer final : public INodeServer {
public:
    bool GetItemParam(int item, int id, void* out) override
    {
        const auto found = params.find({item, id});
        if (found == params.end())
            return false;
        *static_cast<int32_t*>(out) = found->second;
        return true;
    }
    bool SetItemParam(int item, int id, const void* value) override
    {
        params[{item, id}] = *static_cast<const int32_t*>(value);
        return true;
    }

    std::map<std::pair<int, int>, int32_t> params;
};

struct TickCall {
    int step;
    int now;
    bool onMainThread;
};

// A node kind with scripted answers. Its descriptor's name is given, so that it can stand for
// the kinds that the bounds leave out ("SgSoundSourceNode", "SgSpriteNode").
class ScriptedNode : public SgNode {
public:
    explicit ScriptedNode(tkx::Class* descriptor = &s_class) : m_descriptor(descriptor) { ++Alive(); }
    ScriptedNode(const ScriptedNode& other) : SgNode(other), m_descriptor(other.m_descriptor) { ++Alive(); }
    ~ScriptedNode() override { --Alive(); }
    Object* Clone() const override { return new ScriptedNode(*this); }
    tkx::Class* GetClass() const override { return m_descriptor; }

    bool IsFree() override
    {
        ++isFreeCalls;
        return free;
    }
    bool Tick(int step, int now, bool onMainThread) override
    {
        ticks.push_back({step, now, onMainThread});
        return true;
    }
    bool TicksOnMainThread() override { return onMainThread; }
    void OnParentDeleted() override { ++parentDeletedCalls; }
    void ComputeLocalBounds(CVector& min, CVector& max) override
    {
        ++boundsComputed;
        min = boxMin;
        max = boxMax;
    }
    INodeServer* GetServer() override { return server; }
    bool GetParam(int id, void* value) override
    {
        const auto found = scriptedParams.find(id);
        if (found == scriptedParams.end())
            return SgNode::GetParam(id, value);
        *static_cast<int32_t*>(value) = found->second;
        return true;
    }
    bool Render(int flags, const CMatrix*, int step, int now) override
    {
        if (events)
            events->push_back("render " + std::string(GetName().c_str()) + " " + std::to_string(flags) + " " +
                              std::to_string(step) + " " + std::to_string(now));
        return true;
    }

    static int& Alive()
    {
        static int alive = 0;
        return alive;
    }

    static inline tkx::Class s_class = {"ScriptedNode", sizeof(SgNode), nullptr, &SgNode::StaticClass};
    static inline tkx::Class s_soundSource = {"SgSoundSourceNode", sizeof(SgNode), nullptr, &SgNode::StaticClass};
    static inline tkx::Class s_sprite = {"SgSpriteNode", sizeof(SgNode), nullptr, &SgNode::StaticClass};

    bool free = true;
    bool onMainThread = true;
    int isFreeCalls = 0;
    int parentDeletedCalls = 0;
    int boundsComputed = 0;
    CVector boxMin{0.0f, 0.0f, 0.0f};
    CVector boxMax{0.0f, 0.0f, 0.0f};
    INodeServer* server = nullptr;
    std::vector<TickCall> ticks;
    // Parameters answered ahead of SgNode's (int32 values).
    std::map<int, int32_t> scriptedParams;
    std::vector<std::string>* events = nullptr;

private:
    tkx::Class* m_descriptor;
};

// The sine and cosine of 45 degrees, for quarter-turn quaternions.
inline constexpr float kHalf = 0.70710677f;

// Node classes of the given names for the scene tests. A name the kernel knows already (another
// test may have registered its own class under an engine name) is used as it is; otherwise a
// descriptor of the test is registered as a node class until the NodeKindScope that is alive
// ends, so that other tests can register their own classes under those names afterwards.
class NodeKindScope {
public:
    NodeKindScope() { ++Depth(); }
    ~NodeKindScope()
    {
        if (--Depth() > 0)
            return;
        for (auto& [name, kind] : Kinds())
            if (tkx::g_Kernel->FindClass(name.c_str()) == &kind) {
                tkx::g_Kernel->UnregisterClass(&kind);
                kind.m_classId = -1;
            }
    }
    NodeKindScope(const NodeKindScope&) = delete;
    NodeKindScope& operator=(const NodeKindScope&) = delete;

    static tkx::Class& Get(const char* name)
    {
        EXPECT_GT(Depth(), 0) << "node kinds need a NodeKindScope";
        if (tkx::Class* known = tkx::g_Kernel->FindClass(name))
            return *known;
        auto found = Kinds().find(name);
        if (found == Kinds().end()) {
            found = Kinds().emplace(name, tkx::Class{nullptr, sizeof(SgNode), nullptr, &SgNode::StaticClass}).first;
            found->second.m_name = found->first.c_str();
        }
        RegisterNodeClass(&found->second);
        EXPECT_TRUE(found->second.m_classId >= 0 && found->second.m_classId < 64) << name;
        return found->second;
    }

private:
    static std::map<std::string, tkx::Class>& Kinds()
    {
        static std::map<std::string, tkx::Class> kinds;
        return kinds;
    }
    static int& Depth()
    {
        static int depth = 0;
        return depth;
    }
};

// The engine's class of a node kind registered while it lives, unless its name is known already.
class RegisteredKind {
public:
    explicit RegisteredKind(tkx::Class* kind) : m_kind(tkx::g_Kernel->FindClass(kind->m_name) ? nullptr : kind)
    {
        if (m_kind)
            RegisterNodeClass(m_kind);
    }
    ~RegisteredKind()
    {
        if (m_kind) {
            tkx::g_Kernel->UnregisterClass(m_kind);
            m_kind->m_classId = -1;
        }
    }
    RegisteredKind(const RegisteredKind&) = delete;
    RegisteredKind& operator=(const RegisteredKind&) = delete;

private:
    tkx::Class* m_kind;
};

inline tkx::Class& NodeKind(const char* name)
{
    return NodeKindScope::Get(name);
}

// The kernel timer on a fixed step, advanced by the test.
class TestClock {
public:
    TestClock() : m_fixed(CVAR(timer_fixedtimestep), "yes") {}
    // One frame step of the given length; returns the new current time.
    int Advance(int milliseconds)
    {
        CVAR(timer_timestepvalue).SetInt(milliseconds, true);
        tkx::g_Kernel->GetTimer()->Tick();
        return Now();
    }
    static int Now() { return static_cast<int>(tkx::g_Kernel->GetTimer()->GetCurrentTime()); }

private:
    test::CVarOverride m_fixed;
    test::CVarOverride m_step{CVAR(timer_timestepvalue), "40"};
};

}  // namespace scenetest
