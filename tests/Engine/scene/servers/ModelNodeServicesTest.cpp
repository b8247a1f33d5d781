// The animated models server's services to its nodes: attaching and detaching, animation, the
// item parameters, the hand-over of configurations at SyncForRender and the queries by name.
#include "Engine/scene/servers/ModelNodeFixture.h"

#include "Engine/ServerItemHandle.h"

#include <gtest/gtest.h>

namespace modelnodeservicestest {

using modelnodetest::kAttack1;
using modelnodetest::kMove1;
using modelnodetest::kStand1;
using modelnodetest::ModelNodeDouble;
using modelservertest::Model;

// The descriptor gives STAND2 a skin, but the truck has no animation for it, so it stands for an
// action that changes looks only.
constexpr int kStand2 = 1;

// Turns a vector into something EXPECT_EQ can compare and print; the comparison is exact, without
// tolerance.
std::vector<float> Components(const CVector& v)
{
    return {v.x, v.y, v.z};
}

class ModelNodeServices : public modelnodetest::ModelNodeTest {
protected:
    void SetUp() override
    {
        ModelNodeTest::SetUp();
        // The tables in the tests follow from this text: ATTACK1 has an effect, a skin and a
        // configuration, MOVE1 a looped sound, a skin and a configuration, STAND2 only a skin, and
        // STAND1 is not mentioned at all. The crate is composite and sets neither transparency nor
        // impostors.
        ReadModels({"truck", "crate"},
                   Model("truck", m_truck, "trans=\"2\" useImpostors=\"true\"",
                         "<sound action=\"MOVE1\" id=\"engine\" looped=\"1\"/>"
                         "<action name=\"ATTACK1\" skin=\"3\" cfg=\"1\"><lp id=\"LP_gun\" effect_id=\"flash\"/></action>"
                         "<action name=\"MOVE1\" skin=\"5\" cfg=\"2\"/><action name=\"STAND2\" skin=\"7\"/>") +
                       Model("crate", m_crate, "composite=\"yes\""));
        // A fatal failure in SetUp keeps the test body from running, so the tests can use items 0
        // and 1 without checking them.
        ASSERT_EQ(m_server->GetItemCount(), 2);
    }
    tkx::AnimatedModel* ModelOf(int item) { return m_server->GetEntry(item)->models[0].get(); }
    bool Get(int item, int id, void* out) { return m_server->GetItemParam(item, id, out); }
};

TEST_F(ModelNodeServices, AttachingBindsTheNodeToItsModelAndRegistersOnlyAnimatedOnes)
{
    const struct {
        int item;
        bool animates;
        int32_t impostors;
        int transparency;
    } cases[] = {{0, true, 1, 2}, {1, false, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        ModelNodeDouble& node = AddNode(c.item);
        ASSERT_NE(node.instance, nullptr);
        EXPECT_EQ(node.instance->m_Model, ModelOf(c.item));
        ASSERT_NE(node.effects, nullptr);
        EXPECT_EQ(&node.effects->GetEntry(), m_server->GetEntry(c.item));
        EXPECT_EQ(node.configuration.m_Model, ModelOf(c.item));
        EXPECT_EQ(node.skins, std::vector<int32_t>{0});  // the current skin, applied again
        EXPECT_EQ(node.impostors, c.impostors);
        EXPECT_EQ(node.GetTransparencyMode(), c.transparency);
        EXPECT_EQ(Graph().GetMainNodes().count(&node), c.animates ? 1u : 0u);

        // The double's destructor detaches once more at teardown, so DetachNode has to accept a
        // node that is already detached.
        m_server->DetachNode(&node);
        EXPECT_EQ(node.instance, nullptr);
        EXPECT_EQ(node.effects, nullptr);
        EXPECT_EQ(Graph().GetMainNodes().count(&node), 0u);
    }
}

TEST_F(ModelNodeServices, ANodeOfAnInvalidItemKeepsAnUnboundInstanceOnly)
{
    ModelNodeDouble& node = AddNode(5);
    ASSERT_NE(node.instance, nullptr);
    EXPECT_EQ(node.instance->m_Model, nullptr);
    EXPECT_EQ(node.effects, nullptr);
    EXPECT_TRUE(node.skins.empty());
    // This has to be checked before the next node is added: that one is an animated truck, which
    // registers itself.
    EXPECT_TRUE(Graph().GetMainNodes().empty());
    // A node that does not answer the impostor flag attaches all the same.
    ModelNodeDouble& silent = AddNode(0, false);
    EXPECT_NE(silent.effects, nullptr);
}

// The duration counts the steps between frames, not the frames: ATTACK1 has 5 frames of 40 ms, so
// 4 x 0.04 = 0.16 s, and MOVE1 has 3 of 50 ms, so 2 x 0.05 = 0.1 s. An action without animation is
// still answered, with 0 seconds.
TEST_F(ModelNodeServices, ActionQuestions)
{
    const struct {
        int action;
        float seconds;  // last frame x frame time
        uint8_t animated, effects, skin, configuration;
        int32_t looped;
    } cases[] = {
        {kAttack1, 0.16f, 1, 1, 1, 1, 0},
        {kMove1, 0.1f, 1, 0, 1, 1, 1},
        {kStand2, 0.0f, 0, 0, 1, 0, 0},  // an action without animation
        {kStand1, 0.0f, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        // Starting from -1 shows that a duration of 0 was really written by the server.
        ActionDurationQuery duration{c.action, -1.0f};
        ASSERT_TRUE(Get(0, model_item::kActionDuration, &duration));
        EXPECT_FLOAT_EQ(duration.seconds, c.seconds);
        // The application gives the same length through a handle; the kind value with nothing
        // added stands for item 0.
        EXPECT_FLOAT_EQ(tkx::APP0->GetAnimationLength(item_handle::kAnimatedModel, c.action), c.seconds);
        ActionInfoQuery info{c.action};
        ASSERT_TRUE(Get(0, model_item::kActionInfo, &info));
        EXPECT_EQ(std::vector<uint8_t>({info.animated, info.hasEffects, info.hasSkin, info.hasConfiguration}),
                  std::vector<uint8_t>({c.animated, c.effects, c.skin, c.configuration}));
        // One integer serves both ways: it goes in as the action number and comes back as the
        // looped flag.
        int32_t looped = c.action;
        ASSERT_TRUE(Get(0, model_item::kSoundLooped, &looped));
        EXPECT_EQ(looped, c.looped);
    }
}

TEST_F(ModelNodeServices, BoxModelAndMeshData)
{
    ModelNodeDouble& truck = AddNode(0);
    ModelNodeDouble& crate = AddNode(1);
    // Makes the instance's box differ from the model's own, which ends at (1, 1, 1), so the answer
    // tells which of the two was used.
    crate.instance->m_BoundsMax = CVector(3.0f, 3.0f, 3.0f);
    float box[6] = {};
    // Both queries write to the same six floats, minimum first, so each answer is checked before
    // the next query overwrites it.
    BoundingBoxQuery truckBox{&truck, box}, crateBox{&crate, box};
    ASSERT_TRUE(Get(0, model_item::kBoundingBox, &truckBox));
    EXPECT_EQ(std::vector<float>(box, box + 6), std::vector<float>({-1, 0, -2, 1, 2, 2}));
    // A composite model answers with its node's instance box.
    ASSERT_TRUE(Get(1, model_item::kBoundingBox, &crateBox));
    EXPECT_EQ(std::vector<float>(box, box + 6), std::vector<float>({0, 0, 0, 3, 3, 3}));

    tkx::AnimatedModel* model = nullptr;
    ASSERT_TRUE(Get(0, model_item::kModel, &model));
    EXPECT_EQ(model, ModelOf(0));
    // This id only asks for a yes, so it has to be answered without writing through the null
    // pointer.
    EXPECT_TRUE(Get(0, model_item::kAccepted, nullptr));

    tkx::InstanceGeometry geometry;
    // The same request object fetches the geometry and gives it back: fetching is a Get, freeing a
    // Set.
    MeshDataRequest request{&truck, &geometry};
    ASSERT_TRUE(Get(0, model_item::kMeshData, &request));
    EXPECT_EQ(geometry.meshCount, 1);
    EXPECT_TRUE(m_server->SetItemParam(0, model_item::kFreeMeshData, &request));
}

TEST_F(ModelNodeServices, UnknownIdsItemsOutOfRangeAndActionsOutsideTheTableAreRefused)
{
    ActionDurationQuery duration{kAttack1};
    const struct {
        int item, id;
        int32_t action;
    } refused[] = {
        {-1, model_item::kActionDuration, kAttack1}, {2, model_item::kActionDuration, kAttack1},
        {0, 4242, kAttack1},                          {0, model_item::kActionDuration, 32},
        {0, model_item::kSoundLooped, -1},            {0, model_item::kActionInfo, 32},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(testing::Message() << c.item << " " << c.id << " " << c.action);
        // The action number comes first in each of these queries, so one zeroed block can stand
        // for any of them, with room for an answer.
        int32_t words[4] = {c.action, 0, 0, 0};
        EXPECT_FALSE(Get(c.item, c.id, words));
    }
    ModelNodeDouble& node = AddNode(0);
    const NodeActionRequest request{&node, kAttack1};
    EXPECT_FALSE(m_server->SetItemParam(0, 4242, &request));
    EXPECT_FALSE(m_server->SetItemParam(2, model_item::kAction, &request));
    // A valid query still succeeds afterwards, so the refusals came from the arguments.
    EXPECT_TRUE(Get(0, model_item::kActionDuration, &duration));
}

TEST_F(ModelNodeServices, ActionChangesApplySkinsAndConfigurationsInListOrder)
{
    ModelNodeDouble& node = AddNode(0);
    // The leading 0 was applied on attaching. Each action in the list then applies its own skin
    // and configuration, so the last one, MOVE1 with 5 and 2, stays in force.
    ASSERT_TRUE(node.SetActions({kAttack1, kMove1}));
    EXPECT_EQ(node.skins, std::vector<int32_t>({0, 3, 5}));
    EXPECT_EQ(node.configurations, std::vector<int32_t>({1, 2}));
    // STAND2 names a skin but no configuration, so the configuration of the earlier action is left
    // as it is.
    ASSERT_TRUE(node.Set(model_item::kActionEffects, kStand2));
    EXPECT_EQ(node.skins, std::vector<int32_t>({0, 3, 5, 7}));
    EXPECT_EQ(node.configurations, std::vector<int32_t>({1, 2}));
    // 8704: the effects at the rest pose, then the instance plays the action.
    ASSERT_TRUE(node.Set(model_item::kAction, kAttack1));
    EXPECT_EQ(node.instance->PlayingAnimation(), ModelOf(0)->GetActionAnimation(kAttack1));
    ASSERT_EQ(node.EffectNodes().size(), 1u);
    // This is LP_gun's rest position. Had the animation been started before the effects were
    // placed, the effect would be at (2, 4, 0).
    EXPECT_EQ(Components(node.EffectNodes()[0]->GetOrigin()), std::vector<float>({0, 1, 0}));
}

TEST_F(ModelNodeServices, AnimationAdvancesUnlessFrozenAndAlwaysPosesAndMovesTheEffects)
{
    for (const int32_t frozen : {0, 1}) {
        SCOPED_TRACE(frozen);
        ModelNodeDouble& node = AddNode(0);
        ASSERT_TRUE(node.Set(model_item::kAction, kAttack1));
        node.frozen = frozen;
        // Both the frame and the time left in it are kept, as a step can change either. 100 ms is
        // two and a half frames of ATTACK1, so an unfrozen node must show a change.
        const int frame = node.instance->m_Frame, remaining = node.instance->m_FrameRemaining;
        node.Animate(100);
        EXPECT_EQ(node.instance->m_Frame == frame && node.instance->m_FrameRemaining == remaining, frozen == 1);
        ASSERT_EQ(node.EffectNodes().size(), 1u);
        // LP_gun is at (2, 4, 0) in every frame, so the expected place does not depend on how far
        // the animation got. Setting the action left the effect at (0, 1, 0), so a frozen node
        // also shows that it was posed by this step.
        EXPECT_EQ(Components(node.EffectNodes()[0]->GetOrigin()), std::vector<float>({2, 4, 0}));
    }
}

TEST_F(ModelNodeServices, QueuedConfigurationsReachTheRenderSideAtSyncForRender)
{
    ModelNodeDouble& node = AddNode(0);
    // Attaching gave the configuration its model, which queued it; the dirty mark stays until the
    // sync.
    EXPECT_TRUE(node.configuration.m_Dirty);
    {
        // A selector destroyed while queued leaves the queue.
        tkx::ModelConfiguration passing;
        // Setting a model queues this selector too, and it is destroyed at the closing brace. If
        // it stayed queued, the sync below would work on a dead object.
        passing.SetModel(ModelOf(1));
    }
    m_server->SyncForRender();
    EXPECT_FALSE(node.configuration.m_Dirty);
}

TEST_F(ModelNodeServices, ModelQueriesByItemName)
{
    CMatrix matrix;
    // The item is read as "truck", so its name is found whatever the case. No scene node is
    // involved and LP_gun is at its rest position.
    ASSERT_TRUE(m_server->GetNodeMatrix(CStr("TRUCK"), "LP_gun", matrix, false));
    EXPECT_EQ(Components(modelbuilder::Translation(matrix)), std::vector<float>({0, 1, 0}));
    EXPECT_FALSE(m_server->GetNodeMatrix(CStr("truck"), "LP_none", matrix, false));
    EXPECT_FALSE(m_server->GetNodeMatrix(CStr("bus"), "LP_gun", matrix, false));
    // The size is maximum minus minimum of the model's box: 1 - (-1), 2 - 0 and 2 - (-2). An
    // unknown item gives a zero size, with no separate sign of failure.
    EXPECT_EQ(Components(m_server->GetModelSize(CStr("truck"))), std::vector<float>({2, 2, 4}));
    EXPECT_EQ(Components(m_server->GetModelSize(CStr("bus"))), std::vector<float>({0, 0, 0}));
    EXPECT_TRUE(m_server->HasNode(CStr("truck"), "LP_top"));
    EXPECT_FALSE(m_server->HasNode(CStr("truck"), "LP_none"));
    // Both models have a node named root, so the refusal here can only come from the unknown item.
    EXPECT_FALSE(m_server->HasNode(CStr("bus"), "root"));
    EXPECT_NE(m_server->GetMeshMaterialManager(), nullptr);
}

}  // namespace modelnodeservicestest
