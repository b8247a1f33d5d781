/*
 * Checks a collector that queues requests for parts, a script function and scene nodes, carries
 * them out in Flush and drops them in Clear. Part, Particles and the native RecordStep write what
 * reaches them into the shared Steps list, which the fixture empties before each test. Parts are
 * queued by id, so the container that holds them is made global first; nodes are queued by pointer
 * and kept alive by reference counts.
 */
#include "GameLogic/DataForRenderCollector.h"

#include "Core/Kernel.h"
#include "Core/script/ScriptError.h"
#include "Core/script/ScriptServer.h"
#include "Core/script/sArgStack.h"
#include "Engine/scene/nodes/SgNode.h"
#include "GameLogic/GameObjectInterfaces.h"
#include "GameLogic/Objects/Base/Obj.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "support/AssertRecorder.h"
#include "support/TestLog.h"
#include "support/WorkingFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace dataforrendercollectortest {

using ai::DataForRenderCollector;

std::vector<std::string>& Steps()
{
    static std::vector<std::string> steps;
    return steps;
}

class Part : public ai::Obj, public ai::IVehiclePartRenderData {
public:
    // Keeps only the whole part of a.x and the two ints: (1, 0, 0) with 2 and 3 becomes "decal 1 2
    // 3".
    void PlaceDecal(const CVector& a, const CVector&, const CVector&, int meshGroup, int decalKind) override
    {
        Steps().push_back("decal " + std::to_string(int(a.x)) + " " + std::to_string(meshGroup) + " " +
                          std::to_string(decalKind));
    }
    void UpdateMeshGroup(int a, int b) override
    {
        Steps().push_back("mesh " + std::to_string(a) + " " + std::to_string(b));
    }
};

// A particle node of three particles that records what reaches it.
class Particles : public SgNode {
public:
    // The pointer's real type depends on the id: a vector of points for positions, of floats for
    // ages. Each cast must match the list type queued for that id.
    bool SetParam(int id, const void* value) override
    {
        Steps().push_back("particles");
        params.push_back(id);
        if (id == DataForRenderCollector::kParticlePositionsParam) {
            const auto& points = *static_cast<const tkx::Vector<CVector>*>(value);
            // Bounded by both lists, so a shorter one leaves the remaining particles as they were.
            for (size_t i = 0; i < points.size() && i < positions.size(); ++i)
                positions[i] = points[i];
        }
        if (id == DataForRenderCollector::kParticleAgesParam)
            listSize = static_cast<const tkx::Vector<float>*>(value)->size();
        return true;
    }
    std::vector<int> params;
    // 9 marks a particle that no list has touched.
    std::vector<CVector> positions{CVector(9, 9, 9), CVector(9, 9, 9), CVector(9, 9, 9)};
    size_t listSize = 0;
};

int RecordStep(sArgStack& stack)
{
    Steps().push_back(stack.NextIn().GetString());
    return 1;
}

class Collector : public ::testing::Test {
protected:
    Collector()
    {
        testlog::Open();
        Steps().clear();
        container->SetGlobal();
        ScriptServer* scripts = tkx::g_Kernel->GetScriptServer();
        scripts->RegisterNative(RecordStep, "CollectorTestStep", "void", "const char*", "records a step");
        // The script state outlives the fixture, so PlayerDead is defined anew here and set to nil
        // in the destructor, also after tests that replaced it.
        EXPECT_EQ(scripts->Execute("function PlayerDead(p) CollectorTestStep('dead ' .. p.x) end", "collector_test"),
                  SCRIPT_OK);
    }
    ~Collector() override { tkx::g_Kernel->GetScriptServer()->Execute("PlayerDead = nil", "collector_test"); }

    Part* NewPart()
    {
        auto* part = new Part;
        container->AddObject(part);
        return part;
    }

    test::AssertRecorder asserts;
    std::unique_ptr<ai::ObjContainer> container = std::make_unique<ai::ObjContainer>();
    // Declared last and so destroyed first, while the container and its objects still exist.
    DataForRenderCollector collector;
};

TEST_F(Collector, RunsRequestsInQueueOrderAcrossKindsOnce)
{
    Part* part = NewPart();
    // Kinds are interleaved, so a queue kept per kind would give a different order.
    collector.AddDecalRequest(part->GetId(), CVector(1, 0, 0), CVector(), CVector(), 2, 3);
    collector.AddPlayerDeadRequest(7, 0, 0);
    collector.AddPartRequest(part->GetId(), 4, 5);
    collector.Flush();
    EXPECT_EQ(Steps(), (std::vector<std::string>{"decal 1 2 3", "dead 7", "mesh 4 5"}));
    collector.Flush();
    EXPECT_EQ(Steps().size(), 3u);
    EXPECT_EQ(collector.GetCount(), 0u);
    EXPECT_TRUE(asserts.texts().empty());
}

TEST_F(Collector, DropsRequestsOfRemovedObjectsSilently)
{
    Part* part = NewPart();
    const ai::ObjId id = part->GetId();
    collector.AddPartRequest(id, 1, 1);
    part->Remove();
    container->DeleteMarkedObjects();
    // Taken after the deletion, so only what the flush itself logs is compared.
    const size_t mark = testlog::Mark();
    collector.Flush();
    EXPECT_TRUE(Steps().empty());
    EXPECT_EQ(testlog::Since(mark), "");
}

TEST_F(Collector, ARequestQueuedDuringTheFlushRunsInTheSameFlush)
{
    // Enough requests ahead that appending moves the queue's array.
    for (int i = 0; i < 20; ++i)
        collector.AddPlayerDeadRequest(float(i), 0, 0);
    // Only the first request, with x of 0, queues another, so the append happens with 19 still
    // waiting. The script may name QueueMore before it is registered, as Lua looks globals up when
    // the call runs.
    ASSERT_EQ(tkx::g_Kernel->GetScriptServer()->Execute(
                  "function PlayerDead(p) CollectorTestStep('dead ' .. p.x) if p.x == 0 then QueueMore() end end",
                  "collector_test"),
              SCRIPT_OK);
    // Static, so the lambda can reach the collector without a capture.
    static DataForRenderCollector* target = nullptr;
    target = &collector;
    tkx::g_Kernel->GetScriptServer()->RegisterNative(
        [](sArgStack&) {
            target->AddPlayerDeadRequest(99, 0, 0);
            return 1;
        },
        "QueueMore", "void", "", "queues one more request");
    collector.Flush();
    ASSERT_EQ(Steps().size(), 21u);
    EXPECT_EQ(Steps().back(), "dead 99");
    EXPECT_EQ(collector.GetCount(), 0u);
}

TEST_F(Collector, AFailingPlayerDeadIsLoggedAndTheFlushGoesOn)
{
    Part* part = NewPart();
    ASSERT_EQ(tkx::g_Kernel->GetScriptServer()->Execute("function PlayerDead(p) error('no luck') end", "collector_test"),
              SCRIPT_OK);
    collector.AddPlayerDeadRequest(1, 2, 3);
    collector.AddPartRequest(part->GetId(), 6, 7);
    const size_t mark = testlog::Mark();
    collector.Flush();
    const std::string log = testlog::Since(mark);
    // The file and the message are searched for separately, leaving the text between them open.
    EXPECT_NE(log.find("E DataForRenderCollector.cpp"), std::string::npos) << log;
    EXPECT_NE(log.find("(PlayerDead/ @ 0): run-time script error"), std::string::npos) << log;
    EXPECT_EQ(Steps(), std::vector<std::string>{"mesh 6 7"});
}

TEST_F(Collector, NodeRequestsReachEveryNodeBelowAndOnlyAsMuchAsTheList)
{
    auto* group = new SgNode;
    // The test's own count; the Release at the end gives it back and with it the tree.
    group->AddRef();
    auto* near = new Particles;
    auto* middle = new SgNode;
    auto* deep = new Particles;
    group->AddChild(near);
    group->AddChild(middle);
    middle->AddChild(deep);

    const tkx::Vector<CVector> two = {CVector(1, 1, 1), CVector(2, 2, 2)};
    // The first two requests name group and reach both particle nodes; the third names middle and
    // reaches only deep, which is why deep has one id more than near.
    collector.AddNodeParamRequest(DataForRenderCollector::kMoveParticles, group, two);
    collector.AddNodeParamRequest(DataForRenderCollector::kParticleAges, group, tkx::Vector<float>{0.5f});
    collector.AddNodeParamRequest(DataForRenderCollector::kAddParticles, middle, two);
    collector.Flush();

    EXPECT_EQ(near->params, (std::vector<int>{9474, 9477}));
    // The tree holds middle without a count: its request runs and leaves it to the tree.
    EXPECT_EQ(deep->params, (std::vector<int>{9474, 9477, 9475}));
    EXPECT_EQ(deep->GetParent(), middle);
    EXPECT_EQ(middle->GetRefCount(), 0);
    // Two points for three particles: the second becomes 2, the third keeps its 9.
    EXPECT_EQ(deep->positions[1].x, 2.0f);
    EXPECT_EQ(deep->positions[2].x, 9.0f);
    EXPECT_EQ(deep->listSize, 1u);
    Steps().clear();
    // Back to the test's own count, so the flush returned those it held for the requests.
    EXPECT_EQ(group->GetRefCount(), 1);
    group->Release();
}

TEST_F(Collector, ANodeItsOwnerLetGoIsNotTouchedAndFreedAfterwards)
{
    auto* owner = new SgNode;
    owner->AddRef();
    auto* child = new Particles;
    owner->AddChild(child);
    collector.AddNodeParamRequest(DataForRenderCollector::kMoveParticles, owner, tkx::Vector<CVector>{CVector()});
    // The count runs 1 for the test, 2 with the request, 1 after this. The one left is the
    // collector's, and the flush must take that as a node nobody else uses. After the flush, owner
    // and child may no longer be read.
    owner->Release();
    // Still alive: a use after free here is what AddressSanitizer would report.
    EXPECT_EQ(owner->GetRefCount(), 1);
    collector.Flush();
    EXPECT_TRUE(Steps().empty());
    EXPECT_EQ(collector.GetCount(), 0u);
}

TEST_F(Collector, ClearExecutesNothingAndGivesTheNodesBack)
{
    Part* part = NewPart();
    auto* node = new SgNode;
    node->AddRef();
    collector.AddPartRequest(part->GetId(), 1, 2);
    collector.AddPlayerDeadRequest(0, 0, 0);
    collector.AddNodeParamRequest(DataForRenderCollector::kParticleSizes, node, tkx::Vector<float>{1.0f});
    // One count from the test, one from the queued request; Clear gives back the second only.
    EXPECT_EQ(node->GetRefCount(), 2);
    collector.Clear();
    EXPECT_EQ(node->GetRefCount(), 1);
    EXPECT_TRUE(Steps().empty());
    node->Release();
}

TEST_F(Collector, TheDemoServerScriptReportsWhereThePlayerDied)
{
    const char* source = std::getenv("SKIDRAIL_SOURCE_DIR");
    // Without this variable the test fails rather than being skipped.
    ASSERT_NE(source, nullptr);
    test::WorkingFolder folder(source);
    ASSERT_TRUE(folder.Register("data/scripts/server.lua"));
    // Replaces the fixture's PlayerDead, so the report is looked for in the log and not in Steps.
    ASSERT_EQ(tkx::g_Kernel->GetScriptServer()->ExecuteScriptFile("data\\scripts\\server.lua"), SCRIPT_OK);
    collector.AddPlayerDeadRequest(1, 2, 3);
    const size_t mark = testlog::Mark();
    collector.Flush();
    EXPECT_NE(testlog::Since(mark).find("server.lua: player destroyed at 1.0 2.0 3.0"), std::string::npos)
        << testlog::Since(mark);
}

}  // namespace dataforrendercollectortest
