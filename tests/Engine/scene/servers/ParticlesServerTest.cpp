// The particles server: items from effect files, the node slots and their emitter meshes, the
// node's step, the batch pass and the effects cache.
#include "Engine/scene/servers/ParticlesServer.h"

#include "Engine/particles/ParticleSystem.h"
#include "Engine/particles/ParticleSystemInstance.h"
#include "Engine/scene/ShaderFolder.h"
#include "Engine/scene/nodes/NodeKindServers.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "Engine/scene/nodes/SgParticlesNode.h"
#include "Engine/scene/servers/AnimatedModelParams.h"
#include "Engine/scene/servers/ParticleBinding.h"
#include "dxrender9/RecordingDeviceFixture.h"
#include "support/AssertRecorder.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/WorkingFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace particlesservertest {

using tkx::tkxApplication;

// Checks the particles server from loading an effect to drawing it. A node given an item number
// receives a binding from the server, and the binding's instance carries what belongs to that node
// alone, while the system behind the item is shared. The first fixture works without a device, the
// cache fixture adds a folder of its own to save and reload the items, and the pass fixture brings
// up a recording device to follow the draw order. Nodes have to go before the server, since
// deleting one hands its slot back.
std::string EffectSpec(const char* name)
{
    return "file:" + (scenetest::SourceFolder() / "data/models/particles" / name).string();
}

// A server whose items a test may add directly.
class OpenParticlesServer final : public ParticlesServer {
public:
    // There is no device behind this server, so the tests using it must stay clear of real
    // drawing.
    OpenParticlesServer() : ParticlesServer(nullptr) {}
    // One string fills all three text arguments, and the tests never delete a system they pass in.
    int Add(tkx::ParticleSystem* system, const char* id) { return AppendItem(system, id, id, id); }
};

class ParticlesServerTest : public ::testing::Test {
protected:
    // Nodes find their server through the application, so it is registered before a test can
    // create one.
    ParticlesServerTest() { app.UseServer(tkxApplication::kParticlesServer, &server); }
    ~ParticlesServerTest() override
    {
        // Nodes release their slots in the server as they die, so both groups are dropped while it
        // is still alive. The graph needs this most: world is declared before server and would
        // otherwise outlive it with its nodes.
        nodes.clear();
        world.graph.Clear();
    }

    // A particle node of the item.
    SgParticlesNode& AddNode(int item)
    {
        // Each node has its own allocation, so a reference returned earlier stays valid when the
        // vector grows or another node is erased.
        nodes.push_back(std::make_unique<SgParticlesNode>());
        SgParticlesNode& node = *nodes.back();
        // Setting the item is what gives the node its binding; -1 stands for a node without an
        // item.
        node.SetParam(SgNode::kServerItemParam, &item);
        return node;
    }
    static ParticleBinding* Binding(SgNode& node)
    {
        // Starts as null so that a query that writes nothing can be told from a binding.
        ParticleBinding* binding = nullptr;
        node.GetParam(SgParticlesNode::kBindingParam, &binding);
        return binding;
    }

    nodekinds::NodeKindsApplication app;
    testsupport::SceneWorldDouble world;
    OpenParticlesServer server;
    std::vector<std::unique_ptr<SgParticlesNode>> nodes;
};

TEST_F(ParticlesServerTest, LoadItemReadsEachIdOnceAndOnlyFromFiles)
{
    const int dust = server.LoadItem(EffectSpec("dust.xml").c_str(), "dust");
    ASSERT_EQ(0, dust);
    // The id is known: the missing file is not looked at.
    EXPECT_EQ(dust, server.LoadItem("file:no/such/effect.xml", "DUST"));
    test::LogCapture log;
    // The id is new this time, so the file spec is examined and its protocol refused. The item
    // count stays at 1.
    EXPECT_EQ(-1, server.LoadItem("new:dust", "other"));
    EXPECT_EQ((std::vector<std::string>{"protocol is not supported 2"}), log.texts());
    EXPECT_EQ(1, server.GetItemCount());
}

TEST_F(ParticlesServerTest, BoundsAreThoseOfTheNodesOwnItem)
{
    ASSERT_EQ(0, server.LoadItem(EffectSpec("dust.xml").c_str(), "dust"));
    SgParticlesNode& withItem = AddNode(0);
    SgParticlesNode& without = AddNode(-1);
    // The nines show that all six numbers are written, the minimum corner first and then the
    // maximum, also when the answer is all zeros.
    float box[6] = {9, 9, 9, 9, 9, 9};
    BoundingBoxQuery query{&withItem, box};
    // The first argument is not the item that answers.
    ASSERT_TRUE(server.GetItemParam(5, ParticlesServer::kNodeBoundsParam, &query));
    EXPECT_EQ((std::vector<float>{-3, 0, -3, 3, 3, 3}), std::vector<float>(std::begin(box), std::end(box)));
    // A node without an item still gets a successful answer, an empty box at the origin, even
    // though item 0 is named in the call.
    query.node = &without;
    ASSERT_TRUE(server.GetItemParam(0, ParticlesServer::kNodeBoundsParam, &query));
    EXPECT_EQ(std::vector<float>(6, 0.0f), std::vector<float>(std::begin(box), std::end(box)));
}

TEST_F(ParticlesServerTest, EveryNodeHasItsOwnBindingUntilItIsDeleted)
{
    ASSERT_EQ(0, server.LoadItem(EffectSpec("dust.xml").c_str(), "dust"));
    SgParticlesNode& first = AddNode(0);
    SgParticlesNode& second = AddNode(0);
    ParticleBinding* binding = Binding(first);
    ASSERT_NE(nullptr, binding);
    ASSERT_NE(nullptr, binding->instance);
    // Both nodes show the same system, but each needs its own instance or they would share their
    // particles' state.
    EXPECT_NE(binding->instance, Binding(second)->instance);
    // No emitter mesh: no model.
    EXPECT_EQ(nullptr, binding->modelNode);
    EXPECT_EQ(-1, binding->modelItem);
    EXPECT_EQ(-1, binding->emitterMesh);
    // Deletes the first node, after which the reference to it must not be used. Only the binding's
    // address is kept, to compare with the slot handed out next.
    nodes.erase(nodes.begin());
    // The released slot is the next one handed out.
    EXPECT_EQ(binding, Binding(AddNode(0)));
}

TEST_F(ParticlesServerTest, OnlyAGameUnitAboveTheNodeLendsItsMesh)
{
    ASSERT_EQ(0, server.LoadItem(EffectSpec("dust.xml").c_str(), "dust"));
    // The parent is an animated model but no game unit, so it must not be taken as the source of
    // an emitter mesh. Both nodes belong to the graph, which the fixture clears.
    auto* model = new SgAnimatedModelNode();
    world.graph.GetRoot()->AddChild(model);
    auto* node = new SgParticlesNode();
    model->AddChild(node);
    const int32_t mesh = 0;
    int item = 0;
    node->SetParam(SgNode::kServerItemParam, &item);
    {
        test::AssertRecorder asserts;
        // Mesh 0 is an ordinary index, yet setting it by hand raises an assertion and leaves the
        // binding without a model.
        node->SetParam(SgParticlesNode::kEmitterMeshParam, &mesh);
        EXPECT_EQ(asserts.texts(), std::vector<std::string>{"the emitter mesh of a particle node is set by its file"});
    }
    ParticleBinding* binding = Binding(*node);
    ASSERT_NE(nullptr, binding);
    EXPECT_EQ(nullptr, binding->modelNode);
    EXPECT_EQ(-1, binding->modelItem);
    // An emitter mesh would have filled the path vertices, so an empty list confirms that none was
    // borrowed.
    EXPECT_TRUE(binding->instance->pathVertices.empty());
}

TEST_F(ParticlesServerTest, TheNodesVelocityIsItsDisplacementOverTheStep)
{
    ASSERT_EQ(0, server.LoadItem(EffectSpec("dust.xml").c_str(), "dust"));
    SgParticlesNode& node = AddNode(0);
    // The instance stays the same across the steps, so each row of the table builds on the
    // position and velocity left by the row before.
    tkx::ParticleSystemInstance& instance = *Binding(node)->instance;
    const struct {
        CVector position;
        int milliseconds;
        CVector velocity;
    } steps[] = {
        {{4, 0, 0}, 50, {0, 0, 0}},     // the first step knows no previous position
        {{5, 0, 2}, 100, {10, 0, 20}},  // 1 and 2 units in 0.1 s
        {{9, 9, 9}, 0, {10, 0, 20}},    // a step of no time keeps the velocity
    };
    for (const auto& step : steps) {
        CMatrix matrix = CMatrix::Identity();
        // The position sits in the fourth row of the matrix, where the server reads it to work out
        // the displacement.
        matrix.m41 = step.position.x, matrix.m42 = step.position.y, matrix.m43 = step.position.z;
        node.SetRenderMatrix(matrix);
        server.AnimateNode(0, {&node, step.milliseconds}, 0);
        // In the last row the node has moved by 4, 9 and 7 units in 0 ms; dividing by that time
        // would be meaningless, so 10 and 20 stay.
        EXPECT_FLOAT_EQ(step.velocity.x, instance.parentVelocity.x) << step.milliseconds;
        EXPECT_FLOAT_EQ(step.velocity.z, instance.parentVelocity.z) << step.milliseconds;
        // The instance follows the node's matrix in every step, including the one that leaves the
        // velocity alone.
        EXPECT_FLOAT_EQ(step.position.x, instance.world.m41);
    }
}

TEST_F(ParticlesServerTest, APassWithNoNodeOrAnotherModeDrawsNothing)
{
    ASSERT_EQ(0, server.LoadItem(EffectSpec("dust.xml").c_str(), "dust"));
    SgNode* node = &AddNode(0);
    // Only the default mode draws particles, so a pass with mode 1 ends before the missing device
    // matters.
    ModelRenderParams mask;
    mask.mode = 1;
    EXPECT_EQ(0, server.Render(&node, 0, {}));
    EXPECT_EQ(0, server.Render(&node, 1, mask));
}

// The effects cache in a folder of its own.
class ParticleCacheTest : public ParticlesServerTest {
protected:
    // The folder is declared before the working folder and so exists when its path is taken. The
    // subfolders are made up front because the cache is saved to a relative path inside them.
    ParticleCacheTest() : working(folder.path()) { std::filesystem::create_directories(folder.path() / "data/models"); }
    // SaveCache may have written the file without WriteCache ever naming it, so it is registered
    // here too.
    ~ParticleCacheTest() override { working.Register(kCacheFile); }

    static constexpr const char* kCacheFile = "data/models/effects.bps";

    // A failed assertion here leaves only this helper; the calling test carries on.
    void WriteCache(const std::vector<uint8_t>& bytes)
    {
        folder.Write(kCacheFile, bytes);
        ASSERT_TRUE(working.Register(kCacheFile));
    }
    std::vector<uint8_t> ReadCache() const
    {
        // Binary mode keeps the bytes exact for the comparisons. A file that cannot be opened
        // gives an empty vector.
        std::ifstream in(folder / kCacheFile, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // The requests of a level: one effect file.
    DataServer::DescriptorList Requests() const
    {
        DataServer::DescriptorList requests(1);
        // No cache entry uses this id, so an item of this name proves that the requests were
        // loaded instead of the cache.
        requests[0].id = "requested";
        requests[0].fileSpec = EffectSpec("dust.xml").c_str();
        return requests;
    }
    // A cache of the systems of these effect files, with these item names.
    std::vector<uint8_t> CacheOf(const std::vector<std::pair<const char*, const char*>>& effects)
    {
        // The items are built in a server of their own, so the server under test starts empty and
        // can get them only from the file.
        OpenParticlesServer source;
        for (const auto& [id, file] : effects)
            source.LoadItem(EffectSpec(file).c_str(), id);
        source.SaveCache();
        return ReadCache();
    }

    test::TempFolder folder;
    test::WorkingFolder working;
};

TEST_F(ParticleCacheTest, SavedSystemsComeBackAsTheSameItems)
{
    const std::string longName(50, 'n');
    const std::vector<uint8_t> bytes = CacheOf({{"dust", "dust.xml"}, {longName.c_str(), "debris.xml"}});
    WriteCache(bytes);
    DataServer::DescriptorList requests = Requests();
    // A readable cache takes the place of the requests: the count below is 2 and not 3, and no
    // item is called "requested".
    server.LoadCache(requests);
    ASSERT_TRUE(server.IsCacheLoaded());
    ASSERT_EQ(2, server.GetItemCount());
    EXPECT_STREQ("dust", server.GetItemName(0).c_str());
    EXPECT_STREQ(longName.c_str(), server.GetItemName(1).c_str());
    EXPECT_STREQ("Model", server.GetSystem(1)->className.c_str());
    EXPECT_FLOAT_EQ(5.0f, server.GetSystem(1)->bboxMax.x);
    // Read once a run: other requests add nothing.
    server.LoadCache(requests);
    EXPECT_EQ(2, server.GetItemCount());
    // Written again, the items give the same bytes.
    server.SaveCache();
    // Equal bytes cover every stored field at once, beyond the few that are compared one by one
    // above.
    EXPECT_EQ(bytes, ReadCache());
}

TEST_F(ParticleCacheTest, AnotherVersionLoadsTheRequestsAndIsTriedAgain)
{
    // The accepted number is 2, so these are its neighbours on both sides.
    for (uint8_t version : {1, 3}) {
        OpenParticlesServer fresh;
        // Eight bytes make a complete header: the version in the first four, low byte first, then
        // a count of zero systems.
        WriteCache({version, 0, 0, 0, 0, 0, 0, 0});
        DataServer::DescriptorList requests = Requests();
        fresh.LoadCache(requests);
        EXPECT_FALSE(fresh.IsCacheLoaded());
        EXPECT_EQ(1, fresh.GetItemCount());
        WriteCache({2, 0, 0, 0, 0, 0, 0, 0});
        // The refused file left the flag unset, so this second call reads the cache again. The one
        // item is still that of the first fallback.
        fresh.LoadCache(requests);
        // No systems: the flag is set and nothing is added.
        EXPECT_TRUE(fresh.IsCacheLoaded());
        EXPECT_EQ(1, fresh.GetItemCount());
    }
}

TEST_F(ParticleCacheTest, AnEntryWithoutAttractorsIsFollowedByTheNext)
{
    OpenParticlesServer source;
    for (const char* className : {"Quad", "Rain"}) {
        tkx::ParticleSystem* system = tkx::ParticleSystem::New(className);
        // The class name is stored with the entry and is compared again after loading.
        system->className = className;
        source.Add(system, className[0] == 'Q' ? "first" : "second");
    }
    source.SaveCache();
    const std::vector<uint8_t> bytes = ReadCache();
    // The header takes 8 bytes and an entry without attractors 674, which gives 8 + 2 * 674 =
    // 1356. A changed record layout shows up here first.
    ASSERT_EQ(8u + 2u * 674u, bytes.size());
    WriteCache(bytes);
    DataServer::DescriptorList requests = Requests();
    server.LoadCache(requests);
    ASSERT_EQ(2, server.GetItemCount());
    // The second entry is the one to check: a wrong step over the first one's empty attractor list
    // would shift everything read after it.
    EXPECT_STREQ("second", server.GetItemName(1).c_str());
    EXPECT_STREQ("Rain", server.GetSystem(1)->className.c_str());
}

TEST_F(ParticleCacheTest, EveryTruncationFallsBackWithOneLineAndNoSystemOfTheFile)
{
    const std::vector<uint8_t> bytes = CacheOf({{"dust", "dust.xml"}, {"debris", "debris.xml"}});
    // Without attractors in the file, no cut would fall inside an attractor list and that part of
    // the reading would go untested.
    ASSERT_GT(bytes.size(), 8u + 2u * 674u) << "the effects have attractors";
    // Cuts through the count, the names, the records, the attractor counts and the attractors.
    std::vector<size_t> sizes;
    // The first cut keeps the four bytes of the version, so the file is refused for its length and
    // not for its version. As 674 = 23 * 29 + 7, the cuts fall at different offsets in successive
    // fixed-size records.
    for (size_t size = 4; size < bytes.size(); size += 29)
        sizes.push_back(size);
    // Steps of 29 can miss the very end, so a file short of a single byte is added.
    sizes.push_back(bytes.size() - 1);
    for (size_t size : sizes) {
        SCOPED_TRACE(size);
        OpenParticlesServer fresh;
        WriteCache({bytes.begin(), bytes.begin() + ptrdiff_t(size)});
        DataServer::DescriptorList requests = Requests();
        test::LogCapture log;
        fresh.LoadCache(requests);
        EXPECT_FALSE(fresh.IsCacheLoaded());
        // Systems read whole before the cut must be dropped as well; only the requested effect may
        // remain.
        ASSERT_EQ(1, fresh.GetItemCount());
        EXPECT_STREQ("requested", fresh.GetItemName(0).c_str());
        const std::vector<std::string> lines = log.texts();
        // Counts this one line among all that were logged, since loading the request may add
        // others.
        EXPECT_EQ(1, std::count(lines.begin(), lines.end(), "Error: particle cache is damaged: data\\models\\effects.bps"));
    }
}

}  // namespace particlesservertest

namespace particlesservertest {

// A system that records the instances it draws, in order.
class RecordingSystem final : public tkx::ParticleSystem {
public:
    // Keeps a reference to the caller's list, which both systems share, so the order across
    // systems is recorded too.
    explicit RecordingSystem(std::vector<const tkx::ParticleSystemInstance*>& drawn) : m_drawn(drawn) {}
    int Render(const CMatrix&, tkx::ParticleSystemInstance& instance) override
    {
        // The instance's address identifies the node, because each node has an instance of its
        // own.
        m_drawn.push_back(&instance);
        return 1;
    }

private:
    std::vector<const tkx::ParticleSystemInstance*>& m_drawn;
};

class ParticlesPassTest : public RecordingDeviceTest {
protected:
    void SetUp() override
    {
        // The server takes the device in its constructor, so the device must be up first; this is
        // why the server is created here and not as a plain member.
        ASSERT_TRUE(Bring());
        server = std::make_unique<PassServer>(m_device);
        app.UseServer(tkxApplication::kParticlesServer, server.get());
        first = server->Add(new RecordingSystem(drawn), "first");
        second = server->Add(new RecordingSystem(drawn), "second");
    }
    void TearDown() override
    {
        // Nodes give their slots back to the server, so they go first.
        nodes.clear();
        server.reset();
    }

    class PassServer final : public ParticlesServer {
    public:
        explicit PassServer(tkx::IDevice* device) : ParticlesServer(device) {}
        int Add(tkx::ParticleSystem* system, const char* id) { return AppendItem(system, id, id, id); }
    };

    SgNode* AddNode(int item)
    {
        nodes.push_back(std::make_unique<SgParticlesNode>());
        nodes.back()->SetParam(SgNode::kServerItemParam, &item);
        return nodes.back().get();
    }
    // The node must be bound to an item, as the binding is used without a test for null.
    const tkx::ParticleSystemInstance* InstanceOf(SgNode* node) const
    {
        ParticleBinding* binding = nullptr;
        node->GetParam(SgParticlesNode::kBindingParam, &binding);
        return binding->instance;
    }

    nodekinds::NodeKindsApplication app;
    testsupport::SceneWorldDouble world;
    std::unique_ptr<PassServer> server;
    std::vector<std::unique_ptr<SgParticlesNode>> nodes;
    std::vector<const tkx::ParticleSystemInstance*> drawn;
    int first = -1;
    int second = -1;
};

TEST_F(ParticlesPassTest, NodesOfOneSystemAreDrawnTogetherInTheirOrder)
{
    // The two systems alternate, so drawing in plain list order could not pass for grouping.
    std::vector<SgNode*> pass = {AddNode(second), AddNode(first), AddNode(second), AddNode(first)};
    const tkx::ParticleSystem* firstSystem = server->GetSystem(first);
    // Groups follow the addresses of the systems, which differ from run to run, so the expected
    // order is worked out here. If first has the lower address, its nodes 1 and 3 come before 0
    // and 2; within a group the list order is kept.
    const bool firstBefore = std::less<const tkx::ParticleSystem*>()(firstSystem, server->GetSystem(second));
    const std::vector<int> expected = firstBefore ? std::vector<int>{1, 3, 0, 2} : std::vector<int>{0, 2, 1, 3};
    const size_t pushes = Calls().Size();
    // The result is 1 although four instances are drawn and each returns 1, so it is not their
    // sum.
    ASSERT_EQ(1, server->Render(pass.data(), int(pass.size()), {}));
    EXPECT_GT(Calls().Size(), pushes);
    ASSERT_EQ(4u, drawn.size());
    // The indexes are applied to the list after the call, so Render must also leave the caller's
    // array in its order.
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(InstanceOf(pass[size_t(expected[i])]), drawn[i]) << i;
}

TEST_F(ParticlesPassTest, NoNodeOrAnotherPassTouchesNoState)
{
    SgNode* node = AddNode(first);
    ModelRenderParams mask;
    mask.mode = 1;
    // Creating the fixture and the node may have reached the device, so the record is emptied to
    // hold only what Render does.
    Calls().Clear();
    EXPECT_EQ(0, server->Render(&node, 0, {}));
    EXPECT_EQ(0, server->Render(&node, 1, mask));
    EXPECT_EQ(0u, Calls().Size());
    EXPECT_TRUE(drawn.empty());
}

TEST_F(ParticlesPassTest, NoMoreNodesThanTheSortHoldsAreDrawn)
{
    std::vector<SgNode*> pass;
    // Five nodes more than the limit, all of one system, so that a single group overflows.
    for (int i = 0; i < ParticlesServer::kMaxNodesPerClass + 5; ++i)
        pass.push_back(AddNode(first));
    test::AssertRecorder asserts;
    server->Render(pass.data(), int(pass.size()), {});
    // The overflow is reported once for the pass, not once per extra node, and the nodes up to the
    // limit are still drawn.
    EXPECT_EQ(std::vector<std::string>{"numNodes < MAX_NODES_PER_CLASS"}, asserts.texts());
    EXPECT_EQ(size_t(ParticlesServer::kMaxNodesPerClass), drawn.size());
}

}  // namespace particlesservertest
