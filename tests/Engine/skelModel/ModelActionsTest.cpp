// The action table and the binding of a model's animations to actions.
#include "ModelBuilder.h"

#include "Engine/skelModel/AnimatedModelInstance.h"

#include <gtest/gtest.h>

namespace modelactionstest {
namespace {

using namespace modelbuilder;

// Checks the lookup of action ids by name and what BindAnimationsToActions sets up: the table from
// action to animation and the next animation of each. ActionModel adds its animations in a fixed
// order, and the expected numbers are indexes into it: ATTACK1 0, DEATH1 1, MOVE1 2, custom 3 and,
// if asked for, BLOCK1 4.
TEST(ModelActions, IdsByExactName)
{
    const struct {
        const char* name;
        int id;
    } cases[] = {{"ALLFRAMES", 31}, {"STAND1", 0}, {"MOVE1", 2}, {"BLOCK1", 10}, {"", 0}, {"move1", 0},
                 {"NOSUCH", 0},     {nullptr, 0}};
    // Empty, unknown, wrongly cased and null names all give 0, which is also the id of STAND1, so
    // 0 alone does not tell a miss from that action.
    for (const auto& c : cases)
        EXPECT_EQ(c.id, tkx::GetActionIdByName(c.name)) << (c.name ? c.name : "null");
    // The table holds one entry more than the count, an end mark with a null name and the id -1.
    EXPECT_EQ(nullptr, tkx::g_ModelActions[tkx::kModelActionCount].name);
    EXPECT_EQ(-1, tkx::g_ModelActions[tkx::kModelActionCount].id);
}

// ATTACK1 (default next BLOCK1), DEATH1 (stops), MOVE1 (loops) and one that serves no action.
std::unique_ptr<tkx::AnimatedModel> ActionModel(bool withBlock)
{
    auto model = NewModel();
    AddNode(*model, "root", -1);
    AddAnimation(*model, "ATTACK1", 3, 100);
    AddAnimation(*model, "DEATH1", 3, 100);
    // The 7 is a wrong id that binding must replace with 2, the id of MOVE1.
    AddAnimation(*model, "MOVE1", 5, 40).actionId = 7;
    AddAnimation(*model, "custom", 2, 100).actionId = 12;
    if (withBlock)
        AddAnimation(*model, "BLOCK1", 2, 100);
    return model;
}

TEST(ModelActions, BindingWithDefaultNextActions)
{
    auto model = ActionModel(true);
    model->BindAnimationsToActions(true);
    EXPECT_EQ(0, model->m_ActionAnimations[4]);
    EXPECT_EQ(4, model->m_ActionAnimations[10]);
    // custom matches no action name, so it must not end up in the slot of STAND1, although the
    // lookup answers 0 for it.
    EXPECT_EQ(-1, model->m_ActionAnimations[0]);
    EXPECT_EQ(4, model->m_Animations[0].next);   // ATTACK1 -> BLOCK1
    EXPECT_EQ(-1, model->m_Animations[1].next);  // DEATH1 stops
    EXPECT_EQ(2, model->m_Animations[2].next);   // MOVE1 loops
    EXPECT_EQ(-1, model->m_Animations[3].next);  // no action
    EXPECT_EQ(2, model->m_Animations[2].actionId);
    EXPECT_EQ(12, model->m_Animations[3].actionId);  // kept from the file

    auto withoutBlock = ActionModel(false);
    withoutBlock->BindAnimationsToActions(true);
    // The default next action has no animation here, so ATTACK1 stops instead of looping.
    EXPECT_EQ(-1, withoutBlock->m_Animations[0].next);
}

TEST(ModelActions, WithoutTheFlagEveryAnimationLoops)
{
    auto model = ActionModel(true);
    model->BindAnimationsToActions(false);
    for (size_t k = 0; k < model->m_Animations.size(); ++k)
        EXPECT_EQ(int(k), model->m_Animations[k].next) << k;
}

TEST(ModelActions, LastFrameAndFrameTimeQueries)
{
    auto model = ActionModel(true);
    model->BindAnimationsToActions(true);
    // MOVE1 has five frames, so its last is 4. An action without an animation, or an id outside
    // the table, gives 0.
    EXPECT_EQ(4, model->GetActionLastFrame(2, true));
    EXPECT_EQ(0, model->GetActionLastFrame(2, false));
    EXPECT_EQ(0, model->GetActionLastFrame(0, true));
    EXPECT_EQ(0, model->GetActionLastFrame(32, true));
    EXPECT_EQ(40, model->GetActionFrameTime(2));
    EXPECT_EQ(0, model->GetActionFrameTime(-1));
}

TEST(ModelActions, SetNextActionChangesEveryInstanceOfTheModel)
{
    auto model = ActionModel(true);
    model->BindAnimationsToActions(true);
    tkx::AnimatedModelInstance first, second;
    first.SetModel(model.get());
    second.SetModel(model.get());
    model->SetNextAction(8, 2);  // DEATH1 continues with MOVE1
    for (tkx::AnimatedModelInstance* instance : {&first, &second}) {
        ASSERT_TRUE(instance->SetAction(8));
        // Three frames of 100 put the last one at 200, so 250 is past it and playback has moved on
        // to MOVE1.
        instance->Update(250);
        EXPECT_EQ(&model->m_Animations[2], instance->m_Animation);
    }
    model->SetNextAction(8, 40);
    EXPECT_EQ(-1, model->m_Animations[1].next);
    model->SetNextAction(40, 2);  // out of range: nothing
    EXPECT_EQ(-1, model->m_Animations[1].next);
}

}  // namespace
}  // namespace modelactionstest
