// The small node kinds over recording servers: their creation by class name, local boxes,
// render records, the particle node's free checks and orphaning, the sprite's phase and angle,
// and the load point following its parent's link point.
#include "Core/Kernel.h"
#include "Engine/particles/ParticleSystem.h"
#include "Engine/particles/ParticleSystemInstance.h"
#include "Engine/scene/nodes/NodeKindServers.h"
#include "Engine/scene/nodes/SgDecalsNode.h"
#include "Engine/scene/nodes/SgLinesNode.h"
#include "Engine/scene/nodes/SgLoadpointNode.h"
#include "Engine/scene/nodes/SgParticlesOpaqueNode.h"
#include "Engine/scene/nodes/SgPointLightSourceNode.h"
#include "Engine/scene/nodes/SgProjectorNode.h"
#include "Engine/scene/nodes/SgSpriteNode.h"
#include "Engine/scene/servers/ParticleBinding.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>

namespace sgnodekindstest {

using nodekinds::NodeKindsApplication;
using tkx::tkxApplication;

// Holds the recording servers, the scene world and the nodes of one test. Nodes come from Make,
// and the servers' answers and recorded calls are set up and read through m_app.
class NodeKinds : public testing::Test {
protected:
    // A node of the class made through the class registry, with the item (none for -1); the
    // test owns it unless it is given away (to a parent, or deleted by the test).
    SgNode* Make(const char* className, int item, bool owned = true)
    {
        // New returns a plain Object, so the cast also checks that the registered class really is
        // a node kind.
        Object* object = tkx::g_Kernel->New(className);
        auto* node = dynamic_cast<SgNode*>(object);
        EXPECT_NE(nullptr, node) << className;
        // EXPECT_NE records the failure but lets the function go on, hence the explicit return of
        // null.
        if (!node)
            return nullptr;
        if (owned)
            m_nodes.emplace_back(node);
        // The item is set after construction, so with -1 the node stays as its constructor left
        // it.
        if (item >= 0)
            node->SetServerItem(item);
        return node;
    }

    // Members are destroyed in reverse order: the nodes go first, while the graph and the servers
    // that record their detach calls still exist.
    NodeKindsApplication m_app;
    testsupport::SceneWorldDouble m_world;
    std::vector<std::unique_ptr<SgNode>> m_nodes;
};

TEST_F(NodeKinds, LocalBoxOfEveryKind)
{
    // The projector's box comes from this answer: a radius of 3 gives -3 to 3 on each axis. The
    // light server gets no answer, so the light falls back to 10.
    m_app.Server(tkxApplication::kProjectorsServer).AnswerValue(SgProjectorNode::kRadiusParam, 3.0f);
    // The out argument is an array of pointers here; the second one points to six floats, the
    // minimum corner followed by the maximum.
    m_app.Server(tkxApplication::kParticlesServer).Answer(0x3000, [](int, void* out) {
        float* box = static_cast<float**>(out)[1];
        const float values[6] = {-1, -2, -3, 4, 5, 6};
        std::copy(values, values + 6, box);
    });
    // The kinds whose box depends on an item give an empty box at the origin without one. Lines
    // and sprites give the same fixed box of 5, 1, 5 although they have no item.
    const struct {
        const char* className;
        int item;
        CVector min, max;
    } cases[] = {
        {"SgDecalsNode", 0, {-20, -20, -20}, {20, 20, 20}},
        {"SgDecalsNode", -1, {0, 0, 0}, {0, 0, 0}},
        {"SgParticlesNode", 0, {-1, -2, -3}, {4, 5, 6}},
        {"SgParticlesOpaqueNode", -1, {0, 0, 0}, {0, 0, 0}},
        {"SgProjectorNode", 0, {-3, -3, -3}, {3, 3, 3}},  // the server's radius
        {"SgProjectorNode", -1, {0, 0, 0}, {0, 0, 0}},
        {"SgPointLightSourceNode", 0, {-10, -10, -10}, {10, 10, 10}},  // no answer: 10
        {"SgPointLightSourceNode", -1, {0, 0, 0}, {0, 0, 0}},
        {"SgLinesNode", -1, {-5, -1, -5}, {5, 1, 5}},
        {"SgSpriteNode", -1, {-5, -1, -5}, {5, 1, 5}},
        {"SgLoadpointNode", 0, {0, 0, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SgNode* node = Make(c.className, c.item);
        ASSERT_NE(nullptr, node);
        // Filled with 9 so that a kind that leaves its outputs unwritten fails, even where the
        // expected box is all zeros.
        CVector min(9, 9, 9), max(9, 9, 9);
        node->ComputeLocalBounds(min, max);
        const std::string label = std::string(c.className) + " item " + std::to_string(c.item);
        EXPECT_TRUE(min.x == c.min.x && min.y == c.min.y && min.z == c.min.z) << label;
        EXPECT_TRUE(max.x == c.max.x && max.y == c.max.y && max.z == c.max.z) << label;
    }
}

// Compares the whole list of calls a server records over the short life of a node, so an extra,
// missing or misplaced call fails as well.
TEST_F(NodeKinds, AttachedKindsJoinTheirServersAndLeaveThemOnDestruction)
{
    const struct {
        const char* className;
        tkxApplication::ServerKind server;
        bool attached;
    } cases[] = {
        {"SgDecalsNode", tkxApplication::kDecalsServer, true},
        {"SgParticlesNode", tkxApplication::kParticlesServer, true},
        {"SgProjectorNode", tkxApplication::kProjectorsServer, true},
        {"SgPointLightSourceNode", tkxApplication::kLightsServer, true},
        {"SgLinesNode", tkxApplication::kLinesServer, false},
        {"SgSpriteNode", tkxApplication::kSpritesServer, false},
    };
    for (const auto& c : cases) {
        std::vector<std::string>& calls = m_app.Server(c.server).calls;
        // The list is kept by reference, so it shows the calls made after the clear; what was
        // recorded before is dropped.
        calls.clear();
        // Made unowned because it is deleted here; the fixture would otherwise delete it a second
        // time.
        delete Make(c.className, -1, false);
        // The node joins its server while it has no item yet, which is why the recorded call
        // carries -1. Lines and sprites neither attach nor detach.
        const std::vector<std::string> expected =
            c.attached ? std::vector<std::string>{"attach -1", "detach"} : std::vector<std::string>{};
        EXPECT_EQ(expected, calls) << c.className;
    }
}

TEST_F(NodeKinds, RenderRecordsCarryTheNodesValues)
{
    SgNode* projector = Make("SgProjectorNode", 1);
    const float radius = 7.0f;
    projector->SetParam(SgProjectorNode::kRadiusParam, &radius);
    projector->SetOrigin(CVector(1, 2, 3));
    // The order matters: Update builds the world matrix from the new origin, CopyToRenderState
    // hands it to the render side, and Render then fills its record from there.
    projector->Update(false, true);
    projector->CopyToRenderState();
    auto& projectors = m_app.Server(tkxApplication::kProjectorsServer);
    NodeLightRecord seen{};
    // The record is copied inside the callback, so nothing here depends on how long the node keeps
    // it.
    projectors.onRender = [&seen](const void* record) { seen = *static_cast<const NodeLightRecord*>(record); };
    EXPECT_TRUE(projector->Render(0, nullptr, 0, 0));
    EXPECT_EQ(7.0f, seen.radius);
    // m43 is the z translation of the matrix, here the 3 of the origin (1, 2, 3).
    EXPECT_EQ(3.0f, seen.matrix.m43);

    SgNode* lines = Make("SgLinesNode", 0);
    const uint32_t color = 0x80FF0000u;
    lines->SetParam(SgLinesNode::kColorParam, &color);
    LinesRenderRecord line{};
    m_app.Server(tkxApplication::kLinesServer).onRender = [&line](const void* record) {
        line = *static_cast<const LinesRenderRecord*>(record);
    };
    EXPECT_TRUE(lines->Render(0, nullptr, 0, 0));
    // The size was not set by the test, so 5 is the node's default; the colour is the one given
    // above.
    EXPECT_EQ(5, line.size);
    EXPECT_EQ(color, line.color);

    // Without an item nothing is drawn.
    for (const char* className : {"SgDecalsNode", "SgParticlesNode", "SgPointLightSourceNode", "SgSpriteNode"})
        EXPECT_FALSE(Make(className, -1)->Render(0, nullptr, 0, 0)) << className;
}

TEST_F(NodeKinds, ParticleNodesAreFreedByTheirKind)
{
    tkx::ParticleSystem mainThread;
    mainThread.mainThreadOnly = 1;
    tkx::ParticleSystem ordinary;
    auto& particles = m_app.Server(tkxApplication::kParticlesServer);
    // The item selects the system: item 0 gets the main-thread one, any other the ordinary one.
    // The answer captures locals by reference, so it must not be asked after they are gone.
    particles.Answer(SgParticlesNode::kItemSystemParam, [&](int item, void* out) {
        *static_cast<tkx::ParticleSystem**>(out) = item == 0 ? &mainThread : &ordinary;
    });
    tkx::ParticleSystemInstance live, empty;
    live.Init();
    live.count = 3;
    empty.Init();
    ParticleBinding liveBinding{&live}, emptyBinding{&empty};
    // A main-thread effect without a binding becomes free at the 21st check. For the ordinary
    // system, live particles hold the node, an empty instance is released at the third check, and
    // a missing binding at the first.
    const struct {
        int item;
        ParticleBinding* binding;
        int freeAtCheck;  // 0: never within 100 checks
    } cases[] = {{0, nullptr, 21}, {1, &liveBinding, 0}, {1, &emptyBinding, 3}, {1, nullptr, 1}};
    for (const auto& c : cases) {
        SgNode* node = Make("SgParticlesNode", c.item);
        // The parameter's value is itself a pointer, so the address of the pointer is passed.
        node->SetParam(SgParticlesNode::kBindingParam, &c.binding);
        // IsFree depends on how often it has been asked, so the loop counts the calls and stops at
        // the first true.
        int freeAt = 0;
        for (int check = 1; check <= 100 && freeAt == 0; ++check)
            if (node->IsFree())
                freeAt = check;
        EXPECT_EQ(c.freeAtCheck, freeAt) << "item " << c.item;
    }
    // Orphaned, the effect winds down.
    SgNode* orphan = Make("SgParticlesNode", 1);
    ParticleBinding* binding = &liveBinding;
    orphan->SetParam(SgParticlesNode::kBindingParam, &binding);
    orphan->OnParentDeleted();
    // OnParentDeleted reaches through the binding and sets the instance's particle limit to 0; its
    // three live particles were what kept the node from being free above.
    EXPECT_EQ(0u, live.maxParticles);
    m_nodes.clear();  // before the systems and bindings the server's answers point to
}

TEST_F(NodeKinds, ParticleNodesOfTheMainThreadKindTickOnTheMainThread)
{
    tkx::ParticleSystem mainThread;
    mainThread.mainThreadOnly = 1;
    m_app.Server(tkxApplication::kParticlesServer).Answer(SgParticlesNode::kItemSystemParam, [&](int item, void* out) {
        *static_cast<tkx::ParticleSystem**>(out) = item == 0 ? &mainThread : nullptr;
    });
    // Starts without an item, so no particle system is known and the node does not ask for the
    // main thread.
    SgNode* node = Make("SgParticlesNode", -1);
    EXPECT_FALSE(node->TicksOnMainThread());
    const int32_t item = 0;
    node->SetParam(SgNode::kServerItemParam, &item);
    EXPECT_TRUE(node->TicksOnMainThread());
    // The node moved to the registry of its new item's kind: it is ticked there.
    EXPECT_EQ(1u, m_world.graph.GetMainNodes().count(node));
    m_nodes.clear();  // before the system the server's answer points to
}

TEST_F(NodeKinds, SpritePhaseAndAngle)
{
    // The phase is (now - started) / period: (1750 - 1000) / 1500 = 0.5 and (5500 - 1000) / 1500 =
    // 3. Without looping it is capped at 1. A start after now wraps in unsigned arithmetic to a
    // huge value, which a looped sprite keeps and the other caps.
    const struct {
        uint32_t started, period, now;
        int32_t looped;
        float phase;
    } cases[] = {
        {1000, 1500, 1750, 0, 0.5f},
        {1000, 1500, 5500, 0, 1.0f},  // held on the last phase
        {1000, 1500, 5500, 1, 3.0f},  // looped: keeps growing
        {5000, 1000, 1000, 1, float(uint32_t(1000u - 5000u)) / 1000.0f},  // started in the future
        {5000, 1000, 1000, 0, 1.0f},
    };
    for (const auto& c : cases) {
        auto* sprite = static_cast<SgSpriteNode*>(Make("SgSpriteNode", 0));
        sprite->SetParam(SgSpriteNode::kTimeStartedParam, &c.started);
        sprite->SetParam(SgSpriteNode::kPeriodParam, &c.period);
        sprite->SetParam(SgSpriteNode::kLoopedParam, &c.looped);
        EXPECT_FLOAT_EQ(c.phase, sprite->GetPhase(c.now)) << c.started << " " << c.now << " " << c.looped;
    }
    auto* sprite = static_cast<SgSpriteNode*>(Make("SgSpriteNode", 0));
    const int32_t angularPeriod = 1000;
    sprite->SetParam(SgSpriteNode::kAngularPeriodParam, &angularPeriod);
    // 10250 is ten whole periods of 1000 plus 250, a quarter of a period, so the angle is a
    // quarter of a full turn; the whole turns are dropped.
    EXPECT_FLOAT_EQ(std::numbers::pi_v<float> / 2.0f, sprite->GetAngle(10250));
}

TEST_F(NodeKinds, ALoadPointFollowsItsParentsLinkPoint)
{
    SgNode* parent = Make("SgLinesNode", 0);  // any node whose server answers
    // Unowned, because the parent takes it as a child and destroys it.
    SgNode* withAnswer = Make("SgLoadpointNode", 2, false);
    parent->AddChild(withAnswer);
    // The answer is given by the parent's server, not by one of the load point. It returns the
    // queried item as x, so item 2 must arrive as an origin of 2.
    m_app.Server(tkxApplication::kLinesServer).Answer(SgLoadpointNode::kLinkPointTransformParam, [](int, void* out) {
        auto* query = static_cast<LoadpointQuery*>(out);
        query->origin = CVector(float(query->item), 1, 0);
        query->scale = CVector(2, 2, 2);
    });
    // The load point takes over its parent's tick start during its own Tick, hence the 7 checked
    // below.
    parent->SetTickStart(7);
    EXPECT_TRUE(withAnswer->Tick(0, 0, true));
    EXPECT_EQ(2.0f, withAnswer->GetOrigin().x);
    EXPECT_EQ(2.0f, withAnswer->GetScale().y);
    EXPECT_EQ(7, withAnswer->GetTickStart());

    // A parent whose server does not answer leaves the identity; no item, no tick.
    SgNode* orphanParent = Make("SgSpriteNode", 0);
    SgNode* identity = Make("SgLoadpointNode", 1, false);
    orphanParent->AddChild(identity);
    // Moved away first, so that the tick can be seen to put the transform back to the identity.
    identity->SetOrigin(CVector(5, 5, 5));
    EXPECT_TRUE(identity->Tick(0, 0, true));
    EXPECT_EQ(0.0f, identity->GetOrigin().x);
    EXPECT_EQ(1.0f, identity->GetRotation().w);
    EXPECT_FALSE(Make("SgLoadpointNode", -1)->Tick(0, 0, true));
    // Never written with its parent.
    EXPECT_FALSE(identity->GetSaveWithParent());
}

}  // namespace sgnodekindstest
