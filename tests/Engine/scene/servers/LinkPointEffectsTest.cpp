// Link-point effects across action changes: kept effects keep their nodes and restart what is
// below them at the next SyncForRender, the others go at once or are left to finish, doubles
// and suppressed model nodes, and the handles that Refresh resolves.
#include "Engine/scene/servers/ModelNodeFixture.h"

#include "Engine/ServerItemHandle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace linkpointeffectstest {

using modelnodetest::kAttack1;
using modelnodetest::kAttack2;
using modelnodetest::kMove1;
using modelnodetest::kStand1;
using modelnodetest::ModelNodeDouble;
using modelservertest::Model;

constexpr int kLpTop = 2;  // the model node index of LP_top

// A null node becomes the text "null", so a missing effect shows in the comparison instead of
// crashing the test.
std::vector<std::string> Names(const std::vector<SgNode*>& nodes)
{
    std::vector<std::string> names;
    for (const SgNode* node : nodes)
        names.push_back(node ? node->GetName().c_str() : "null");
    return names;
}

// Keeps the order of the log but only the lines that begin with "restart "; other events, such as
// a deleted parent, would otherwise disturb the exact comparisons.
std::vector<std::string> Restarts(const std::vector<std::string>& log)
{
    std::vector<std::string> restarts;
    std::copy_if(log.begin(), log.end(), std::back_inserter(restarts),
                 [](const std::string& line) { return line.rfind("restart ", 0) == 0; });
    return restarts;
}

// ATTACK1 has four effects: dust twice on LP_top, a flash that asks for a restart, and a smoke
// that may finish. ATTACK2 shares the flash and one dust without any flags, so a change between
// the two keeps some nodes and drops others. The model has no node LP_none.
const char* const kActions =
    "<action name=\"ATTACK1\"><lp id=\"LP_top\" effect_id=\"dust\"/>"
    "<lp id=\"LP_gun\" effect_id=\"flash\" restartOnAnimationChange=\"1\"/>"
    "<lp id=\"LP_top\" effect_id=\"smoke\" ImmediateRemove=\"0\"/><lp id=\"LP_top\" effect_id=\"dust\"/></action>"
    "<action name=\"ATTACK2\"><lp id=\"LP_gun\" effect_id=\"flash\"/><lp id=\"LP_top\" effect_id=\"dust\"/></action>"
    "<action name=\"MOVE1\"><lp id=\"LP_none\" effect_id=\"flash\"/></action>";

class LinkPointEffects : public modelnodetest::ModelNodeTest {
protected:
    void SetUp() override
    {
        ModelNodeTest::SetUp();
        ReadModels({"truck"}, Model("truck", m_truck, "", kActions));
    }
    bool IsChildOf(const SgNode* node, const SgNode& parent) { return node->GetParent() == &parent; }
};

// The descriptor lists dust, flash, smoke, dust, but the nodes come sorted. The flash on LP_gun
// precedes the three on LP_top, whose model node index is higher, and those three follow their
// handles.
TEST_F(LinkPointEffects, AnActionsEffectsAreChildrenOfTheModelNodeInModelNodeThenHandleOrder)
{
    ModelNodeDouble& node = AddNode(0);
    ASSERT_TRUE(node.Set(model_item::kActionEffects, kAttack1));
    const std::vector<SgNode*> effects = node.EffectNodes();
    ASSERT_EQ(Names(effects), std::vector<std::string>({"flash", "smoke", "dust", "dust"}));
    for (const SgNode* effect : effects) {
        EXPECT_TRUE(IsChildOf(effect, node));
        EXPECT_FALSE(effect->GetSaveWithParent());
    }
    EXPECT_TRUE(effects[0]->GetDeleteWithParent());
    // The smoke has ImmediateRemove="0", so it must not die along with the model node.
    EXPECT_FALSE(effects[1]->GetDeleteWithParent());
    // Placed at their model nodes' rest pose.
    EXPECT_EQ(effects[0]->GetOrigin().y, 1.0f);
}

// Whether a kept effect restarts is decided by the record of the action being left. Going from
// ATTACK2 to ATTACK1 restarts nothing, although the flash of ATTACK1 carries the flag.
TEST_F(LinkPointEffects, AKeptEffectKeepsItsNodeAndRestartsWhatIsBelowItWhenItsRecordAsks)
{
    const struct {
        int from, to;
        std::vector<std::string> restarts;
    } cases[] = {
        {kAttack1, kAttack2, {"restart flash/child"}},  // ATTACK1's flash asks for the restart
        {kAttack2, kAttack1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        ModelNodeDouble& node = AddNode(0);
        ASSERT_TRUE(node.Set(model_item::kActionEffects, c.from));
        ASSERT_FALSE(node.EffectNodes().empty());
        SgNode* flash = node.EffectNodes()[0];
        ASSERT_TRUE(node.Set(model_item::kActionEffects, c.to));
        ASSERT_FALSE(node.EffectNodes().empty());
        EXPECT_EQ(node.EffectNodes()[0], flash);
        // The change only queues the restart; SyncForRender carries it out.
        EXPECT_TRUE(Restarts(m_log).empty());
        m_server->SyncForRender();
        EXPECT_EQ(Restarts(m_log), c.restarts);
        m_log.clear();
        // A second hand-over must find the queue empty, so one change gives one restart.
        m_server->SyncForRender();
        EXPECT_TRUE(Restarts(m_log).empty());
    }
}

TEST_F(LinkPointEffects, EffectsThatGoAreRemovedAtOnceOrLeftToFinish)
{
    ModelNodeDouble& node = AddNode(0);
    ASSERT_TRUE(node.Set(model_item::kActionEffects, kAttack1));
    const std::vector<SgNode*> effects = node.EffectNodes();
    ASSERT_EQ(effects.size(), 4u);
    ASSERT_TRUE(node.Set(model_item::kActionEffects, kStand1));
    EXPECT_TRUE(node.EffectNodes().empty());
    // The flash and both dusts, by their places in the sorted list; index 1 is the smoke, which is
    // checked separately.
    for (const size_t immediate : {0u, 2u, 3u}) {
        EXPECT_EQ(Graph().GetDeletedNodes().count(effects[immediate]), 1u) << immediate;
        EXPECT_EQ(effects[immediate]->GetParent(), nullptr);
    }
    // ImmediateRemove 0: still below the model node, waiting until everything below it is free.
    SgNode* smoke = effects[1];
    EXPECT_TRUE(IsChildOf(smoke, node));
    EXPECT_FALSE(smoke->GetDeleteWithParent());
    EXPECT_EQ(Graph().GetRemoveIfFreeNodes().count(smoke), 1u);
    // The whole log is compared: only what is below the smoke is told that its parent is gone.
    EXPECT_EQ(m_log, std::vector<std::string>({"parent deleted smoke/child"}));
}

TEST_F(LinkPointEffects, TheSameEffectTwiceGivesTwoNodesAndAChangeThatKeepsOneRemovesTheOther)
{
    ModelNodeDouble& node = AddNode(0);
    ASSERT_TRUE(node.Set(model_item::kActionEffects, kAttack1));
    const std::vector<SgNode*> before = node.EffectNodes();
    ASSERT_EQ(before.size(), 4u);
    ASSERT_NE(before[2], before[3]);
    ASSERT_TRUE(node.Set(model_item::kActionEffects, kAttack2));
    // Compares pointers, not names: the first dust keeps its node for the one that ATTACK2 asks
    // for, and the second has no counterpart and goes.
    EXPECT_EQ(node.EffectNodes(), std::vector<SgNode*>({before[0], before[2]}));
    EXPECT_EQ(Graph().GetDeletedNodes().count(before[3]), 1u);
}

// Suppressing a model node has no effect by itself, so all four nodes are still there right after
// it. The next change skips LP_top: the dust would have been kept for ATTACK2 but is removed, and
// only the flash on LP_gun stays.
TEST_F(LinkPointEffects, ASuppressedModelNodeLosesItsEffectsAtTheNextChange)
{
    ModelNodeDouble& node = AddNode(0);
    ASSERT_TRUE(node.Set(model_item::kActionEffects, kAttack1));
    const std::vector<SgNode*> before = node.EffectNodes();
    ASSERT_EQ(before.size(), 4u);
    node.suppressed = {kLpTop};
    EXPECT_EQ(node.EffectNodes().size(), 4u);
    ASSERT_TRUE(node.Set(model_item::kActionEffects, kAttack2));
    EXPECT_EQ(node.EffectNodes(), std::vector<SgNode*>({before[0]}));
}

// A link point that the model lacks doesn't suppress its effect. The node is still made and placed
// at the origin.
TEST_F(LinkPointEffects, AnEffectOnAMissingModelNodeStandsAtTheIdentity)
{
    ModelNodeDouble& node = AddNode(0);
    ASSERT_TRUE(node.Set(model_item::kAction, kMove1));
    ASSERT_EQ(Names(node.EffectNodes()), std::vector<std::string>({"flash"}));
    const CVector origin = node.EffectNodes()[0]->GetOrigin();
    EXPECT_EQ(std::vector<float>({origin.x, origin.y, origin.z}), std::vector<float>({0, 0, 0}));
}

TEST_F(LinkPointEffects, RefreshResolvesTheHandlesAndAnUnresolvedOneMakesNoNode)
{
    const std::string other = AddModel("van.sam", {{0, 0, 0}, {1, 1, 1}, {"root", "LP_gun", "LP_top"}});
    Read({"truck", "van"}, WriteDescriptor("more.xml", Model("truck", m_truck, "", kActions) +
                                                           Model("van", other, "", kActions)));
    ASSERT_EQ(m_server->GetItemCount(), 2);
    // The van came after the last Refresh: its records keep -1.
    ModelNodeDouble& van = AddNode(1);
    ASSERT_TRUE(van.Set(model_item::kActionEffects, kAttack1));
    EXPECT_TRUE(van.EffectNodes().empty());

    // The name index is rebuilt before Refresh, which then fills in the handle of each effect
    // record.
    m_server->RebuildNameIndex();
    m_server->Refresh();
    const ModelActionInfo& attack = m_server->GetEntry(1)->actions[size_t(kAttack1)];
    for (const LinkPointEffect& effect : attack.effects)
        EXPECT_EQ(effect.effectHandle, int32_t(tkx::APP0->GetServerItemHandle(effect.effectId))) << effect.effectId.c_str();
    // The records stay in descriptor order, in which the flash is second; only the effect nodes
    // are sorted.
    EXPECT_EQ(attack.effects[1].effectHandle, int32_t(item_handle::kWorldPrefab));  // flash, the first prefab
    // The action is the same as before, but setting it again looks at the records anew and now
    // makes all four nodes.
    ASSERT_TRUE(van.Set(model_item::kActionEffects, kAttack1));
    EXPECT_EQ(van.EffectNodes().size(), 4u);
}

// The change from ATTACK1 to ATTACK2 queues a restart below the flash. DetachNode must drop it,
// because the nodes it refers to are destroyed before the next SyncForRender.
TEST_F(LinkPointEffects, DetachingLeavesTheEffectNodesAndDropsTheRestartsBelowTheNode)
{
    ModelNodeDouble& node = AddNode(0);
    ASSERT_TRUE(node.Set(model_item::kActionEffects, kAttack1));
    ASSERT_TRUE(node.Set(model_item::kActionEffects, kAttack2));
    const std::vector<SgNode*> effects = node.EffectNodes();
    ASSERT_FALSE(effects.empty());
    m_server->DetachNode(&node);
    EXPECT_TRUE(IsChildOf(effects[0], node));
    // The node and its immediate effects die before the frame's hand-over.
    m_nodes.clear();
    // DestroyNode takes the address of a pointer, so a local one is passed for the node held by
    // reference.
    SgNode* doomed = &node;
    Graph().DestroyNode(&doomed);
    m_server->SyncForRender();
    EXPECT_EQ(std::count(m_log.begin(), m_log.end(), "restart flash/child"), 0);
}

}  // namespace linkpointeffectstest
