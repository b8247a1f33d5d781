// Scene nodes made, found and removed by scripts, over a prefab "explosion" of the test.
#include "NativesFixture.h"

#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/nodes/SgNode.h"
#include "Engine/world/World.h"
#include "Game/Natives/SceneNatives.h"
#include "support/FixedStepClock.h"
#include "support/OnePrefabList.h"

#include <memory>

namespace nativestest {
namespace {

// As a std::vector the three components are compared in one EXPECT_EQ and printed when they
// differ. The comparison is exact, without a tolerance.
std::vector<float> Coordinates(const CVector& v)
{
    return {v.x, v.y, v.z};
}

class SceneNatives : public NativesTest {
protected:
    SceneNatives()
    {
        game.UseWorld(true);
        game.SetPrefabList(&prefab);
    }
    // The prefab list is a member of this class and is destroyed before the base fixture, so the
    // game has to let go of its pointer first.
    ~SceneNatives() override { game.SetPrefabList(nullptr); }

    SceneGraph& Graph() { return game.GetWorldHolder()->GetWorld()->GetSceneGraph(); }
    // The node the last call pushed.
    SgNode* Made() { return dynamic_cast<SgNode*>(stack.m_out[0].GetObject()); }
    // True only for a direct child of the root; a null node counts as not in the scene.
    bool InScene(const SgNode* node) { return node && node->GetParent() == Graph().GetRoot(); }

    test::OnePrefabList prefab{"explosion", std::make_unique<SgNode>()};
    const CVector position{10.0f, 2.0f, -5.0f};
    const Quaternion rotation{0.0f, 0.70710677f, 0.0f, 0.70710677f};
};

TEST_F(SceneNatives, ATimedEffectDiesAfterItsTimeOfScaledGameTime)
{
    test::FixedStepClock clock;
    // The effect is made at 40 ms of game time, not at zero, so its end is 40 + 2000 = 2040 ms. A
    // life measured from zero would end too early and fail the first check below.
    clock.Advance(40);
    test::LogCapture lines;
    ASSERT_EQ(Call(n_CreateEffectTTLed, "explosion", position, rotation, 2000.0f), 1);
    SgNode* effect = Made();
    ASSERT_TRUE(InScene(effect));
    EXPECT_EQ(lines.texts(), std::vector<std::string>{"Creating TTLed effect node from script"});
    EXPECT_EQ(Coordinates(effect->GetOrigin()), Coordinates(position));
    EXPECT_EQ(Coordinates(effect->GetScale()), Coordinates(CVector(1.0f, 1.0f, 1.0f)));
    // Timed nodes and nodes to remove when free are kept in separate sets; a time to live enters
    // the node in the first one alone.
    EXPECT_EQ(Graph().GetTimedNodes().count(effect), 1u);
    EXPECT_EQ(Graph().GetRemoveIfFreeNodes().count(effect), 0u);

    // At half speed 3960 ms of clock time add 1980 ms of game time: 40 + 1980 = 2020, still before
    // 2040. The unscaled clock would already stand at 4000, so a life counted in real time would
    // fail here.
    tkx::g_Kernel->GetTimer()->SetTimeScale(0.5f);
    clock.Advance(3960);
    Graph().Purge();
    EXPECT_TRUE(InScene(effect)) << "at 2020 ms of game time";
    // Another 80 ms add 40, which makes 2060 and passes the end at 2040. The test calls Purge
    // itself to have the expired node taken out.
    clock.Advance(80);
    Graph().Purge();
    EXPECT_FALSE(InScene(effect)) << "past two seconds of game time";
}

TEST_F(SceneNatives, ANodeIsNamedOnlyByAStringAndFoundByItsName)
{
    ASSERT_EQ(Call(n_CreateNodeTTLed, "explosion", position, rotation, 0.0f), 1);
    // Kept as a copy, because Made gives the node of the latest call and the next call replaces
    // it.
    const CStr prefabName = Made()->GetName();
    ASSERT_EQ(Call(n_CreateNodeTTLed, "explosion", position, rotation, 0.0f, 5.0f), 1);
    SgNode* unnamed = Made();
    EXPECT_EQ(unnamed->GetName(), prefabName) << "a number names nothing";
    EXPECT_EQ(Graph().GetTimedNodes().count(unnamed), 0u) << "no time to live";
    ASSERT_EQ(Call(n_CreateNodeTTLed, "explosion", position, rotation, 0.0f, "tower"), 1);
    SgNode* named = Made();
    EXPECT_EQ(Call(n_GetNodeByName, "tower"), 1);
    EXPECT_EQ(stack.m_out[0].GetObject(), named);
    // Nothing found is 0 with an empty output, unlike the creating natives, which return 0 but
    // push a null object for an unknown model.
    EXPECT_EQ(Call(n_GetNodeByName, "nowhere"), 0);
    EXPECT_EQ(stack.GetNumOutArgs(), 0u);
    EXPECT_EQ(Call(n_CreateEffectTTLed, "explosion", position, rotation, 0.0f, "tower"), -1) << "effects take four";

    // The fourth argument is a flag here and not a time: true enters the node in the
    // remove-if-free set. Further down the number 0.0f is accepted and leaves the node out, while
    // a string is refused.
    ASSERT_EQ(Call(n_CreateNodeInsertedInRemove, "explosion", position, rotation, true, "kept"), 1);
    EXPECT_EQ(Graph().GetRemoveIfFreeNodes().count(Made()), 1u);
    EXPECT_EQ(Made()->GetName(), CStr("kept"));
    ASSERT_EQ(Call(n_CreateEffectInsertedInRemove, "explosion", position, rotation, 0.0f), 1);
    EXPECT_EQ(Graph().GetRemoveIfFreeNodes().count(Made()), 0u);
    EXPECT_EQ(Call(n_CreateEffectInsertedInRemove, "explosion", position, rotation, "yes"), -1);
}

TEST_F(SceneNatives, AModelThatNamesNoItemMakesNoNode)
{
    using Create = int (*)(sArgStack&);
    // The four natives share one signature, and 100.0f suits them all: two read it as a time to
    // live, the others as their flag.
    for (Create create : {n_CreateEffectTTLed, n_CreateEffectInsertedInRemove, n_CreateNodeTTLed,
                          n_CreateNodeInsertedInRemove}) {
        test::LogCapture lines;
        EXPECT_EQ(Call(create, "smoke", position, rotation, 100.0f), 0);
        // One output that holds a null object, which the script at the end of the test sees as
        // nil.
        ASSERT_EQ(stack.GetNumOutArgs(), 1u);
        EXPECT_EQ(stack.m_out[0].GetObject(), nullptr);
        const std::vector<std::string> texts = lines.texts();
        ASSERT_EQ(texts.size(), 2u) << "the native's line and the application's lookup";
        EXPECT_EQ(texts[1], "Cant find server item for name: 'smoke'");
    }
    // The root has no child at all, so no half-made node stayed behind after the four failures.
    EXPECT_EQ(Graph().GetRoot()->GetFirstChild(), nullptr);
    EXPECT_TRUE(Runs("assert(CreateEffectTTLed('smoke', CVector(), Quaternion(), 100) == nil)"));
}

TEST_F(SceneNatives, RemoveNodeRemovesSceneNodesOnly)
{
    ASSERT_EQ(Call(n_CreateNodeTTLed, "explosion", position, rotation, 0.0f), 1);
    SgNode* node = Made();
    ref_ptr<gamelogicfixture::Vehicle> vehicle = new gamelogicfixture::Vehicle;
    // The three results differ: 0 for an object that is no scene node, -1 for an argument that is
    // no object, 1 for a node taken out of the scene.
    EXPECT_EQ(Call(n_RemoveNode, static_cast<Object*>(vehicle.get())), 0);
    EXPECT_TRUE(InScene(node));
    EXPECT_EQ(Call(n_RemoveNode, "node"), -1);
    EXPECT_EQ(Call(n_RemoveNode, static_cast<Object*>(node)), 1);
    EXPECT_FALSE(InScene(node));
}

// This fixture does not call UseWorld. The arguments are well formed, so -1 comes from the missing
// world.
TEST_F(NativesTest, SceneNativesNeedAWorld)
{
    EXPECT_EQ(Call(n_CreateEffectTTLed, "explosion", CVector(), Quaternion(), 100.0f), -1);
    EXPECT_EQ(Call(n_GetNodeByName, "tower"), -1);
}

}  // namespace
}  // namespace nativestest
