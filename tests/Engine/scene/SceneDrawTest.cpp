// Drawing of the collected nodes: the class lists of each pass, batches for the model and
// particle servers and the begin/end protocol for the others, the highlight contour's passes
// and single nodes under an extra matrix.
#include "Engine/scene/SceneGraph.h"

#include "Engine/scene/ISceneShadowPass.h"
#include "Engine/scene/SceneDrawDoubles.h"
#include "support/CVarOverride.h"
#include "support/PlaneFrustum.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A namespace of its own: the test programs compile their files in batches.
namespace scenedrawtest {

using scenetest::DrawScene;
using scenetest::NodeKind;
using scenetest::ScriptedNode;
using Events = std::vector<std::string>;

// Writes into the same list as the scene's servers and nodes, so a test can compare the shadow
// pass with their calls in one sequence. The list is borrowed and must outlive this object.
class RecordingShadowPass final : public ISceneShadowPass {
public:
    explicit RecordingShadowPass(Events* events) : m_events(events) {}
    void RenderShadowMaps() override { m_events->push_back("shadow pass"); }

private:
    Events* m_events;
};

// One node of every kind the passes draw, each in its own cell around the eye.
struct PassScene : DrawScene {
    PassScene()
    {
        // The eye and the camera share one point, and the nodes below start at that point.
        device.eye.Set(1024.0f, 0.0f, 1024.0f);
        device.camera = device.eye;
        // The server decides how a node shows up in the events: those of models and particles as
        // one Render call, those of other between RenderItem calls.
        const struct {
            const char* kind;
            const char* name;
            DataServer* server;
        } nodes[] = {
            {"SgSpriteNode", "sprite", &other},         {"SgLinesNode", "lines", &other},
            {"SgParticlesOpaqueNode", "opaque", &particles}, {"SgGameUnitNode", "unit", &models},
            {"SgAnimatedModelNode", "model", &models},  {"SgDecalsNode", "decals", &other},
            {"SgSoundSourceNode", "sound", &other},     {"SgParticlesNode", "smoke", &particles},
            {"SgProjectorNode", "projector", &other},   {"SgPointLightSourceNode", "light", &other},
        };
        // The nodes stand in a row along x, from 1024 for the sprite to 1114 for the light.
        float offset = 0.0f;
        for (const auto& node : nodes) {
            AddNode(node.kind, node.name, {1024.0f + offset, 0.0f, 1024.0f}, 1.0f, node.server);
            offset += 10.0f;
        }
    }
    // A frame: collect everything, then draw the pass.
    Events Draw(int pass)
    {
        // The clock has to move before the collection, which makes this a new frame. Rendered
        // reads the same clock, so expected strings must be built after Draw and before the next
        // one.
        clock.Advance(40);
        scenetest::SeeWholeLevel(world.graph, true);
        // Cleared after the collection, so that the list holds the calls of the drawing alone. It
        // is returned by value, and a later Draw leaves earlier results intact.
        events.clear();
        world.graph.RenderCollected(pass);
        return events;
    }
    std::string Rendered(const char* name) const
    {
        // The times are read when the string is built, not when the node was drawn. They match as
        // long as the clock has not moved in between.
        const tkx::Timer* timer = tkx::g_Kernel->GetTimer();
        return std::string("render ") + name + " 0 " + std::to_string(timer->GetFrameTime()) + " " +
               std::to_string(scenetest::TestClock::Now());
    }
    // The begin/end protocol around one node of a server that draws node by node.
    void Single(Events& expected, const char* name) const
    {
        // Item -2 begins and item -3 ends. An empty pair comes first, then the pair around the
        // node. The empty pair belongs to the class list, so sprite and lines get one each
        // although they share a server.
        for (const char* call : {"other: RenderItem -2", "other: RenderItem -3", "other: RenderItem -2"})
            expected.push_back(call);
        expected.push_back(Rendered(name));
        expected.push_back("other: RenderItem -3");
    }

    scenetest::TestClock clock;
};

// Pass 0 draws the opaque classes, 1 the blended ones, 2 the shadow maps and 3 the reflected
// models. Whole lists are compared, so an extra call or a changed order fails too.
TEST(SceneDraw, EachPassDrawsItsClassesInBatchesOrNodeByNode)
{
    PassScene scene;
    // Declared after the scene and so destroyed before it. The graph keeps the pointer until the
    // test takes it back below.
    RecordingShadowPass shadowPass(&scene.events);
    scene.world.graph.SetShadowPass(&shadowPass);

    // Drawn before the expected list is built, because Single puts the current time into its
    // strings.
    const Events drawnMain = scene.Draw(0);
    Events main;
    scene.Single(main, "sprite");
    scene.Single(main, "lines");
    main.push_back("particles: Render 1 mode 0 reflected 0 impostors 1 opaque");
    // The unit and the model share a server and still come in two calls: a batch holds the nodes
    // of one class.
    main.push_back("models: Render 1 mode 0 reflected 0 impostors 1 unit");
    main.push_back("models: Render 1 mode 0 reflected 0 impostors 1 model");
    scene.Single(main, "decals");
    scene.Single(main, "sound");
    EXPECT_EQ(main, drawnMain);

    const Events drawnBlended = scene.Draw(1);
    Events blended = {"particles: Render 1 mode 0 reflected 0 impostors 1 smoke"};
    scene.Single(blended, "projector");
    scene.Single(blended, "light");
    // The models server is asked for its transparent nodes at the end of the pass even when there
    // are none, hence the 0.
    blended.push_back("models: RenderTransparent 0");
    EXPECT_EQ(blended, drawnBlended);

    EXPECT_EQ(Events{"shadow pass"}, scene.Draw(2));
    // The model comes before the unit here, the reverse of pass 0, and the reflected flag is 1.
    EXPECT_EQ((Events{"models: Render 1 mode 0 reflected 1 impostors 1 model",
                      "models: Render 1 mode 0 reflected 1 impostors 1 unit"}),
              scene.Draw(3));
    // Pass numbers on either side of 0 to 3 draw nothing.
    EXPECT_TRUE(scene.Draw(4).empty());
    EXPECT_TRUE(scene.Draw(-1).empty());
    // Without a shadow pass, pass 2 is empty. This also removes the pointer to the local object
    // before it goes out of scope.
    scene.world.graph.SetShadowPass(nullptr);
    EXPECT_TRUE(scene.Draw(2).empty());
}

// Two nodes of one class give the empty pair once, then a begin and an end around each node: eight
// calls in all. A state changed by the first sprite therefore can't reach the second.
TEST(SceneDraw, NodesOfOneServerStartEachFromFreshBeginStates)
{
    PassScene scene;
    scene.AddNode("SgSpriteNode", "second sprite", {1024.0f, 0.0f, 1030.0f}, 1.0f, &scene.other);
    const Events drawn = scene.Draw(0);
    const Events expected = {"other: RenderItem -2", "other: RenderItem -3", "other: RenderItem -2",
                             scene.Rendered("sprite"), "other: RenderItem -3", "other: RenderItem -2",
                             scene.Rendered("second sprite"), "other: RenderItem -3"};
    // The other classes of the pass follow, so just the front of the list is compared. A shorter
    // list must stop the test here, or the iterator below would run past its end.
    ASSERT_GE(drawn.size(), expected.size());
    EXPECT_EQ(expected, Events(drawn.begin(), drawn.begin() + std::ptrdiff_t(expected.size())));
}

// The variables are switched off in two steps, so the first half shows what dsRender alone removes
// and the second what is left without the effects and the sound.
TEST(SceneDraw, TheConsoleVariablesSwitchTheirGroupsButNotTheTransparentList)
{
    test::CVarOverride models(CVAR(dsRender), "no");
    PassScene scene;
    ScriptedNode* glass = scene.AddNode("SgAnimatedModelNode", "glass", {1030.0f, 0.0f, 1030.0f}, 1.0f, &scene.models);
    // The transparency mode puts the node on the transparent list, which raises the number in the
    // RenderTransparent call from 0 to 1.
    glass->SetTransparencyMode(3);
    for (const std::string& call : scene.Draw(0))
        EXPECT_EQ(std::string::npos, call.find("models")) << call;
    EXPECT_EQ(std::string::npos, scene.Draw(0).back().find("decals"));
    // Pass 3 draws nothing but models, so dsRender alone empties it.
    EXPECT_TRUE(scene.Draw(3).empty());
    // The transparent list is still drawn with dsRender off, as the last call of the pass.
    EXPECT_EQ("models: RenderTransparent 1", scene.Draw(1).back());

    test::CVarOverride effects(CVAR(esRender), "no");
    test::CVarOverride sound(CVAR(snd_Enable), "no");
    EXPECT_TRUE(scene.Draw(0).empty());
    // The smoke, the projector and the light are gone as well, and the transparent call is all
    // that remains.
    EXPECT_EQ(Events{"models: RenderTransparent 1"}, scene.Draw(1));
}

// The two nodes get the same pair of requests in opposite order, and the later request decides:
// set then clear leaves the highlight off, clear then set leaves it on.
TEST(SceneDraw, HighlightRequestsApplyInOrderAtTheUpdate)
{
    DrawScene scene;
    ScriptedNode* cleared = scene.AddNode("SgAnimatedModelNode", "cleared", {300.0f, 0.0f, 300.0f}, 1.0f, &scene.models);
    ScriptedNode* kept = scene.AddNode("SgAnimatedModelNode", "kept", {310.0f, 0.0f, 300.0f}, 1.0f, &scene.models);
    SceneGraph& graph = scene.world.graph;
    graph.SetNodeHighlight(cleared, 0xFF00FF00u, 0.5f);
    graph.ClearNodeHighlight(cleared);
    graph.ClearNodeHighlight(kept);
    graph.SetNodeHighlight(kept, 0xFF0000FFu, 0.25f);
    // A request changes nothing on the node until the graph's Update applies it.
    EXPECT_FALSE(kept->IsHighlighted());
    graph.Update(false);
    EXPECT_FALSE(cleared->IsHighlighted());
    EXPECT_TRUE(kept->IsHighlighted());
    // The two nodes were given different colours and widths, so these values can come from no
    // other request than the one for this node.
    EXPECT_EQ(0xFF0000FFu, kept->GetContourColor());
    EXPECT_FLOAT_EQ(0.25f, kept->GetContourWidth());
    EXPECT_EQ(SceneGraph::NodeSet{kept}, graph.GetHighlightedNodes());
}

TEST(SceneDraw, TheContourIsDrawnThroughTheStencilForTheModelsSeenThisFrame)
{
    PassScene scene;
    SceneGraph& graph = scene.world.graph;
    ScriptedNode* model = static_cast<ScriptedNode*>(graph.FindNodeByName("model"));
    ScriptedNode* sprite = static_cast<ScriptedNode*>(graph.FindNodeByName("sprite"));
    // Its x is 1024 + 640 = 1664, beyond the plane at 1400 used below, while the row of the scene
    // ends at 1114.
    ScriptedNode* hidden =
        scene.AddNode("SgAnimatedModelNode", "hidden", {1024.0f + 128.0f * 5.0f, 0.0f, 1024.0f}, 1.0f, &scene.models);
    for (SgNode* node : {static_cast<SgNode*>(model), static_cast<SgNode*>(sprite), static_cast<SgNode*>(hidden)})
        graph.SetNodeHighlight(node, 0xFFFF0000u, 0.01f);
    // Only the cells near the eye are seen: the hidden model is not collected.
    scene.clock.Advance(40);
    scene.Prepare();
    testsupport::PlaneFrustum near({{{1.0f, 0.0f, 0.0f}, 1400.0f}});
    graph.CullGridByFrustum(&near, 1);
    graph.UpdateVisibilityGrid(false, &near, true);
    // The hidden model must be highlighted too. Its absence from the drawn list then comes from
    // its not being seen, and not from a lost request.
    ASSERT_TRUE(model->IsHighlighted() && hidden->IsHighlighted());
    scene.events.clear();
    graph.RenderHighlighted();
    // Both passes end with this: one pop for each of the five pushes, then the two operations of
    // texture stage 0 set back by value.
    const Events restore = {"PopDepth", "PopCull", "PopLighting", "PopBlend", "PopFog", "TextureOp 0 1 4",
                            "TextureOp 0 2 1"};
    // The first pass draws the model in mode 1 and the second in mode 4. BeginStencil comes before
    // the first and EndStencil after the second, so the stencil spans both. The highlighted sprite
    // appears in neither, as the contour is for models.
    Events expected = {"PushDepth 0",       "PushCull 2",        "AlphaTest 0",       "PushLighting 0",
                       "PushBlend 4",       "PushFog 0",         "TextureOp 0 1 0",   "TextureOp 0 2 0",
                       "TextureOp 1 1 0",   "TextureOp 1 2 0",   "BeginStencil",
                       "models: Render 1 mode 1 reflected 0 impostors 1 model"};
    expected.insert(expected.end(), restore.begin(), restore.end());
    for (const char* call : {"PushDepth 1", "PushCull 0", "AlphaTest 0", "PushLighting 0", "PushBlend 2", "PushFog 0",
                             "TextureOp 0 1 3", "TextureOp 0 2 3", "TextureOp 1 1 0", "TextureOp 1 2 0",
                             "models: Render 1 mode 4 reflected 0 impostors 1 model", "EndStencil"})
        expected.push_back(call);
    expected.insert(expected.end(), restore.begin(), restore.end());
    EXPECT_EQ(expected, scene.events);

    // In a frame where no highlighted model was collected, nothing is drawn.
    scene.clock.Advance(40);
    // The highlights are still set. With no new collection, the step of the clock is enough to
    // make the last one count as old.
    scene.events.clear();
    graph.RenderHighlighted();
    EXPECT_TRUE(scene.events.empty());
}

TEST(SceneDraw, RenderNodeWithMatrixDrawsUnderTheViewAndKeepsTheBorderBand)
{
    DrawScene scene;
    ScriptedNode* model = scene.AddNode("SgAnimatedModelNode", "model", {300.0f, 0.0f, 300.0f}, 1.0f, &scene.models);
    ScriptedNode* sprite = scene.AddNode("SgSpriteNode", "sprite", {310.0f, 0.0f, 300.0f}, 1.0f, &scene.other);
    ScriptedNode* loose = scene.AddNode("ScriptedNode", "loose", {320.0f, 0.0f, 300.0f}, 1.0f, nullptr);
    scenetest::TestClock().Advance(40);
    scene.Prepare();
    int bandSeen = 0;
    // The band is changed for the duration of the call, so it has to be read from inside the
    // server's Render.
    scene.models.onRender = [&](SgNode** nodes, int, const ModelRenderParams&) { bandSeen = nodes[0]->GetBorderBand(); };
    model->SetBorderBand(2);
    CMatrix extra = CMatrix::Identity();
    extra.m42 = 5.0f;
    scene.events.clear();
    scene.world.graph.RenderNodeWithMatrix(model, extra);
    EXPECT_EQ((Events{"PushView", "models: Render 1 mode 0 reflected 0 impostors 1 model", "PopView"}), scene.events);
    // The server sees -1 while it draws, and the node has its own value of 2 again afterwards.
    EXPECT_EQ(-1, bandSeen);
    EXPECT_EQ(2, model->GetBorderBand());
    // The node stands at (300, 0, 300). Undoing its matrix gives (-300, 0, -300), and the extra
    // matrix adds 5 to y, which makes (-300, 5, -300).
    EXPECT_FLOAT_EQ(-300.0f, scene.device.pushedView.m41) << "the render matrix undone: the server applies it";
    EXPECT_FLOAT_EQ(5.0f, scene.device.pushedView.m42);
    EXPECT_FLOAT_EQ(-300.0f, scene.device.pushedView.m43);

    scene.events.clear();
    scene.world.graph.RenderNodeWithMatrix(sprite, extra);
    // A single node gets one begin and one end, without the empty pair that starts a class list in
    // a pass.
    EXPECT_EQ((Events{"PushView", "other: RenderItem -2",
                      "render sprite 0 10 " + std::to_string(scenetest::TestClock::Now()), "other: RenderItem -3",
                      "PopView"}),
              scene.events);

    scene.events.clear();
    // A node without a server and a null node are passed over before the view is pushed, so not
    // even PushView is recorded.
    scene.world.graph.RenderNodeWithMatrix(loose, extra);
    scene.world.graph.RenderNodeWithMatrix(nullptr, extra);
    EXPECT_TRUE(scene.events.empty());
}

}  // namespace scenedrawtest
