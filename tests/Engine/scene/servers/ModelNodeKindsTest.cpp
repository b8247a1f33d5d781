// The engine's model nodes with the animated models server itself: what the server binds when a
// node takes an item, and an action and a step played through the node's parameters.
#include "Engine/scene/servers/ModelNodeFixture.h"

#include "Core/timer/Timer.h"
#include "Engine/scene/nodes/SgGameUnitNode.h"

#include <gtest/gtest.h>

namespace modelnodekindstest {

using modelnodetest::kAttack1;
using modelservertest::Model;

class ModelNodeKinds : public modelnodetest::ModelNodeTest {
protected:
    void SetUp() override
    {
        ModelNodeTest::SetUp();
        ReadModels({"truck", "crate"}, Model("truck", m_truck, "useImpostors=\"false\"") + Model("crate", m_crate));
        ASSERT_EQ(m_server->GetItemCount(), 2);
    }
    // A game unit of the item under the scene root.
    SgGameUnitNode& Unit(int32_t item)
    {
        auto* node = new SgGameUnitNode;
        Graph().GetRoot()->AddChild(node);
        node->SetParam(SgNode::kServerItemParam, &item);
        return *node;
    }
};

TEST_F(ModelNodeKinds, TakingAnItemBindsTheInstanceConfigurationAndImpostorsAndRegistersAnimatedModels)
{
    SgGameUnitNode& truck = Unit(0);
    tkx::AnimatedModel* model = m_server->GetEntry(0)->models[0].get();
    ASSERT_NE(truck.GetInstance(), nullptr);
    EXPECT_EQ(truck.GetInstance()->m_Model, model);
    EXPECT_EQ(truck.GetConfiguration().m_Model, model);
    EXPECT_FALSE(truck.IsImpostorAllowed());  // the item's own default while still allowed
    EXPECT_EQ(Graph().GetMainNodes().count(&truck), 1u);

    SgGameUnitNode& crate = Unit(1);
    EXPECT_EQ(crate.GetInstance()->m_Model, m_server->GetEntry(1)->models[0].get());
    EXPECT_EQ(Graph().GetMainNodes().count(&crate), 0u);

    // Another item rebinds; one the server lacks leaves an unbound instance.
    const int32_t none = 7;
    truck.SetParam(SgNode::kServerItemParam, &none);
    EXPECT_EQ(truck.GetServerItem(), -1);
    EXPECT_EQ(truck.GetInstance()->m_Model, nullptr);
    EXPECT_EQ(Graph().GetMainNodes().count(&truck), 0u);
}

TEST_F(ModelNodeKinds, AnActionSetOnTheNodePlaysAndTheFirstStepAdvancesItByTheFramesStep)
{
    SgGameUnitNode& truck = Unit(0);
    const int32_t attack = kAttack1;
    ASSERT_TRUE(truck.SetParam(model_node::kAction, &attack));
    tkx::AnimatedModelInstance& instance = *truck.GetInstance();
    ASSERT_NE(instance.m_Animation, nullptr);
    EXPECT_STREQ(instance.m_Animation->name, "ATTACK1");
    EXPECT_EQ(instance.m_Frame, 0);

    truck.SetPreviousVisibleFrame(tkx::g_Kernel->GetTimer()->GetFrameCount() - 1);
    EXPECT_TRUE(truck.Tick(40, 100000, true));
    EXPECT_EQ(instance.m_Frame, 1);
}

}  // namespace modelnodekindstest
