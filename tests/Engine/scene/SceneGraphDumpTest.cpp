// The scene dump into a file and the log of the nodes of one class that the last collection found.
#include "Engine/scene/SceneGraph.h"

#include "Engine/scene/SceneDrawDoubles.h"
#include "Core/cvar/EngineConfig.h"
#include "support/CVarOverride.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

namespace scenegraphdumptest {

using scenetest::DrawScene;
using scenetest::FakeWorld;
using scenetest::ScriptedNode;

// Answers the name (256) and file (257) of its items.
class NamedItems final : public INodeServer {
public:
    // The caller must pass a CStr as out, because both ids answer with text. For an unknown pair
    // the result is false and out stays as it was.
    bool GetItemParam(int item, int id, void* out) override
    {
        const auto found = texts.find({item, id});
        if (found == texts.end())
            return false;
        *static_cast<CStr*>(out) = found->second.c_str();
        return true;
    }
    bool SetItemParam(int, int, const void*) override { return false; }

    // The key is the item first and the parameter id second.
    std::map<std::pair<int, int>, std::string> texts;
};

// Returns the text of the dump. It is read back as soon as DumpToFile returns, so the file has to
// be completely written by then. Calls with the same folder reuse one file name.
std::string Dump(SceneGraph& graph, const test::TempFolder& folder)
{
    const std::string path = folder / "scene.txt";
    EXPECT_TRUE(graph.DumpToFile(path.c_str()));
    return test::ReadWholeFile(path);
}

TEST(SceneGraphDump, AnEmptySceneDumpsTheRootOnly)
{
    FakeWorld world;
    world.graph.GetRoot()->SetName("root");
    test::TempFolder folder;
    // Positions have three decimals and rotations four, with a space before the line end. The
    // identity rotation is 0 0 0 1.
    EXPECT_EQ(Dump(world.graph, folder), "root pos(0.000 0.000 0.000) rot(0.0000 0.0000 0.0000 1.0000) \n");
}

TEST(SceneGraphDump, NodesInPreOrderWithTheirLocalTransform)
{
    FakeWorld world;
    SceneGraph& graph = world.graph;
    graph.GetRoot()->SetName("root");
    // The root is moved so that local and world positions differ: the truck must print as 10.000,
    // where its world position would give 11.000.
    graph.GetRoot()->SetOrigin({1.0f, 0.0f, 0.0f});
    auto* truck = new ScriptedNode();
    truck->SetName("truck");
    graph.GetRoot()->AddChild(truck);
    truck->SetOrigin({10.0f, 2.5f, -3.25f});
    // A quarter turn about y, printed as 0.7071 in the second and fourth places.
    truck->SetRotation(Quaternion(0.0f, scenetest::kHalf, 0.0f, scenetest::kHalf));
    auto* nameless = new ScriptedNode();
    // An empty name leaves its line starting with the space before pos; the node is not skipped.
    nameless->SetName(CStr());
    truck->AddChild(nameless);
    nameless->SetOrigin({0.0f, 1.0f, 0.0f});
    auto* crate = new ScriptedNode();
    crate->SetName("crate");
    // Added to the root after the truck. It still comes after the truck's child in the dump, which
    // shows that a subtree is finished before the next sibling.
    graph.GetRoot()->AddChild(crate);
    test::TempFolder folder;
    EXPECT_EQ(Dump(graph, folder), "root pos(1.000 0.000 0.000) rot(0.0000 0.0000 0.0000 1.0000) \n"
                                   "truck pos(10.000 2.500 -3.250) rot(0.0000 0.7071 0.0000 0.7071) \n"
                                   " pos(0.000 1.000 0.000) rot(0.0000 0.0000 0.0000 1.0000) \n"
                                   "crate pos(0.000 0.000 0.000) rot(0.0000 0.0000 0.0000 1.0000) \n");
}

TEST(SceneGraphDump, FailsWhenTheFileCannotBeWritten)
{
    FakeWorld world;
    test::TempFolder folder;
    EXPECT_FALSE(world.graph.DumpToFile((folder / "missing/scene.txt").c_str()));
    // The missing folder is not created on the way.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "missing"));
    // On Linux this device opens normally and fails on writing. A text this short may sit in the
    // stream's buffer, so the failure may show up no earlier than the flush or the close, and the
    // dump has to check for it there.
    EXPECT_FALSE(world.graph.DumpToFile("/dev/full"));
}

TEST(SceneGraphDump, CollectedNodesOfAClassAreLoggedWithTheirItems)
{
    test::CVarOverride sameThread(CVAR(mt_render_in_separate_thread), "no");
    DrawScene scene;
    // The camera stands exactly where the three nodes are.
    scene.device.camera.Set(200.0f, 0.0f, 200.0f);
    NamedItems items;
    items.texts[{3, 256}] = "engine";
    items.texts[{3, 257}] = "sounds/engine.xml";
    tkx::Class& soundClass = scenetest::NodeKind("SgSoundSourceNode");
    ScriptedNode* playing = scene.AddNode("SgSoundSourceNode", "playing", {200.0f, 0.0f, 200.0f}, 1.0f, &items);
    // The node answers with item 3, which leads the log to the texts under {3, 256} and {3, 257}.
    playing->scriptedParams[SgNode::kServerItemParam] = 3;
    scene.AddNode("SgSoundSourceNode", "without item", {200.0f, 0.0f, 200.0f}, 1.0f, &items);
    // In the same place and with the same server but of another class, so it must not be counted
    // or logged.
    scene.AddNode("ScriptedNode", "not a sound", {200.0f, 0.0f, 200.0f}, 1.0f, &items);

    test::LogCapture none;
    // Nothing has been collected yet, so the class has no nodes to log.
    scene.world.graph.LogCollectedNodes(&soundClass);
    EXPECT_TRUE(none.texts().empty());

    scenetest::TestClock().Advance(40);
    scenetest::SeeWholeLevel(scene.world.graph, true);
    // Both sound nodes must have been collected, or the two log lines below would prove nothing.
    ASSERT_EQ(scene.world.graph.GetClassCount(NodeClassSlot(playing)), 2);
    test::LogCapture log;
    scene.world.graph.LogCollectedNodes(&soundClass);
    // The number in front is the position in the collected list. A node whose item gives no name
    // still takes a line and a number.
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"0: engine (sounds/engine.xml)", "1: Invalid node"}));
}

}  // namespace scenegraphdumptest
