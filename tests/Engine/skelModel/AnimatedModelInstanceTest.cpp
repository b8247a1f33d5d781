// Playback of model instances: frame steps, loops, stops and chains, the blend from the previous
// pose, positioning, the pose interpolation and the node matrices.
#include "ModelBuilder.h"

#include "Core/Kernel.h"
#include "Core/timer/Timer.h"
#include "Engine/skelModel/AnimatedModelInstance.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace animatedmodelinstancetest {
namespace {

using namespace modelbuilder;
using tkx::AnimatedModelInstance;

// The frame count is the stamp that node matrices are built for. Two Animate calls without a tick
// between them would leave the second without effect on the matrices.
void NextFrame()
{
    tkx::g_Kernel->GetTimer()->Tick();
}

// Four-frame animations of 100 ms bound with the default next actions: MOVE1 loops, DEATH1
// stops, ATTACK1 continues with BLOCK1; STAND1 has a frame time of 0 and RESERVED2 no frames.
std::unique_ptr<tkx::AnimatedModel> PlaybackModel()
{
    auto model = NewModel();
    AddNode(*model, "root", -1);
    AddNode(*model, "arm", 0, CVector(10.0f, 0.0f, 0.0f));
    // The order matters to the tests: MOVE1 is animation 0, and with the two added below there are
    // six, so index 6 is the first invalid one.
    for (const char* name : {"MOVE1", "DEATH1", "ATTACK1", "BLOCK1"})
        AddAnimation(*model, name, 4, 100);
    AddAnimation(*model, "STAND1", 4, 0);
    AddAnimation(*model, "RESERVED2", 0, 100);
    // Binding comes last because it maps actions to the animations that exist at that point.
    model->BindAnimationsToActions(true);
    return model;
}

TEST(AnimatedModelInstance, UpdateSteps)
{
    // Four frames have three spans, so a loop takes 300 ms. The long step of 100150 ms is 333
    // loops and 250 ms more, which ends in frame 2. ATTACK1 passes its end at 300 ms and starts
    // BLOCK1, whose frame stays 0 while the blend runs: 600 ms later it still blends, and the next
    // 100 ms end the blend and reach frame 1.
    const struct {
        const char* name;
        const char* action;
        std::vector<int> steps;
        bool evaluate;  // Animate before every step
        const char* playing;
        int frame;
        int playState;
        bool blending;
    } cases[] = {
        {"self loop returns to 0 unblended", "MOVE1", {100, 100, 100}, true, "MOVE1", 0, 0, false},
        {"loop in one long step", "MOVE1", {100000 + 150}, true, "MOVE1", 2, 0, false},
        {"next -1 holds the last frame", "DEATH1", {350}, false, "DEATH1", 3, 1, false},
        {"and stays there", "DEATH1", {350, 1000, 5}, false, "DEATH1", 3, 1, false},
        {"next elsewhere switches and blends", "ATTACK1", {100, 100, 100}, true, "BLOCK1", 0, 0, true},
        {"still blending after six more steps", "ATTACK1", {300, 100, 100, 100, 100, 100, 100}, true, "BLOCK1", 0, 0, true},
        {"blend over after seven", "ATTACK1", {300, 100, 100, 100, 100, 100, 100, 100}, true, "BLOCK1", 1, 0, false},
        {"switch without evaluated keys does not blend", "ATTACK1", {300}, false, "BLOCK1", 0, 0, false},
        {"frame time below 1 ms holds frame 0", "STAND1", {100, 250}, true, "STAND1", 0, 0, false},
        {"no frames holds frame 0", "RESERVED2", {100, 250}, true, "RESERVED2", 0, 0, false},
    };
    for (const auto& c : cases) {
        auto model = PlaybackModel();
        AnimatedModelInstance instance;
        instance.SetModel(model.get());
        ASSERT_TRUE(instance.SetAction(tkx::GetActionIdByName(c.action))) << c.name;
        for (const int step : c.steps) {
            if (c.evaluate) {
                // The tick gives Animate a new stamp to work for. Evaluated keys are also what a
                // switch blends from: the ATTACK1 case without them starts BLOCK1 unblended.
                NextFrame();
                model->Animate(instance, false, nullptr);
            }
            instance.Update(step);
        }
        // The action id leads to an animation index and that to the element itself. The instance
        // points into the same vector, so addresses can be compared.
        const tkx::ModelAnimation& playing = model->m_Animations[size_t(model->m_ActionAnimations[size_t(
            tkx::GetActionIdByName(c.playing))])];
        EXPECT_EQ(&playing, instance.m_Animation) << c.name;
        EXPECT_EQ(c.frame, instance.m_Frame) << c.name;
        EXPECT_EQ(c.playState, instance.m_PlayState) << c.name;
        EXPECT_EQ(c.blending, instance.m_Blending) << c.name;
        // A stamp of -1 marks the pose as out of date. Cases with a frame time below 1 ms are left
        // out, as their frame does not move.
        if (instance.m_FrameTime >= 1 && instance.PlayingAnimation()) {
            EXPECT_EQ(-1, instance.m_PoseStamp) << c.name;  // the keys are evaluated again
        }
    }
}

TEST(AnimatedModelInstance, StartingAnimations)
{
    auto model = PlaybackModel();
    AnimatedModelInstance instance;
    instance.SetModel(model.get());
    // The three play states in these tests: -1 before anything was started, 0 while running and 1
    // when held on the last frame.
    EXPECT_EQ(-1, instance.m_PlayState);
    ASSERT_TRUE(instance.SetAction(2));  // freshly bound: nothing to blend from
    EXPECT_FALSE(instance.m_Blending);
    EXPECT_EQ(0, instance.m_PlayState);

    instance.Update(150);
    // Three ways to fail: an action this model lacks, an action id out of range and an animation
    // index past the last one. None may disturb what is playing.
    EXPECT_FALSE(instance.SetAction(8 + 1));  // DEATH2: not in the model
    EXPECT_FALSE(instance.SetAction(32));
    EXPECT_FALSE(instance.SetAnimation(6));
    EXPECT_EQ(&model->m_Animations[0], instance.m_Animation);
    EXPECT_EQ(1, instance.m_Frame);
    // 150 and 100 ms make 250 ms, which is frame 2. Had a refused start reset the time, this would
    // be frame 1.
    instance.Update(100);
    EXPECT_EQ(2, instance.m_Frame);

    // The position is scaled by 4 frames of 100 ms, so 1.0 means 400 ms, past the last span. It is
    // held at the start of that span, with 99 ms left.
    instance.SetAnimationPosition(1.0f);
    EXPECT_EQ(2, instance.m_Frame);  // the last span: n - 2
    EXPECT_EQ(99, instance.m_FrameRemaining);
    // 120 ms is 20 ms into frame 1. The time left counts down to 0, hence 100 - 20 - 1 = 79.
    instance.SetAnimationPosition(0.3f);  // 120 ms into 400
    EXPECT_EQ(1, instance.m_Frame);
    EXPECT_EQ(79, instance.m_FrameRemaining);

    // The time left drops with the shorter frame, from 79 to 29. That is 50 - 20 - 1, so the 20 ms
    // already played still count.
    instance.SetFrameTime(50);
    EXPECT_EQ(29, instance.m_FrameRemaining);
    EXPECT_EQ(50, instance.m_FrameTime);
    // Starting an action brings back the animation's own frame time, so an override lasts only
    // until the next start.
    ASSERT_TRUE(instance.SetAction(2));
    EXPECT_EQ(100, instance.m_FrameTime);
}

TEST(AnimatedModelInstance, ModelWithoutAnimationsHasNoPose)
{
    auto model = NewModel();
    AddNode(*model, "root", -1);
    model->m_Transform.m41 = 5.0f;
    AnimatedModelInstance instance;
    instance.SetModel(model.get());
    EXPECT_TRUE(instance.m_NoAnimation);
    EXPECT_TRUE(instance.m_Pose.empty());
    EXPECT_FALSE(instance.SetAction(0));
    // Without a pose the node still has a place: the 5 comes from the model's own transform.
    EXPECT_EQ(5.0f, instance.GetNodeTransform(0).m41);
    // Having nothing to evaluate counts as success, not as a failure.
    EXPECT_TRUE(model->Animate(instance, false, nullptr));
}

TEST(AnimatedModelInstance, PoseSlerpCases)
{
    const Quaternion identity;
    // A quarter turn about z, so halfway along is an eighth, 0.7853982. Its negation stands for
    // the same rotation but has a negative dot product with the identity, and must be flipped to
    // give the same result.
    const Quaternion quarter = ZRotation(1.5707964f);
    const struct {
        const char* name;
        Quaternion a, b;
        float t;
        Quaternion expected;
    } cases[] = {
        {"spherical halfway", identity, quarter, 0.5f, ZRotation(0.7853982f)},
        {"negative dot takes the shorter arc", identity, quarter * -1.0f, 0.5f, ZRotation(0.7853982f)},
        {"nearly equal is linear", identity, Quaternion(0.0f, 0.0f, 0.02f, 0.9998f), 0.5f, Quaternion(0.0f, 0.0f, 0.01f, 0.9999f)},
        {"linear is not normalised", Quaternion(0.0f, 0.0f, 0.0f, 1.0f), Quaternion(0.0f, 0.0f, 0.0f, -1.0f), 0.5f,
         Quaternion(0.0f, 0.0f, 0.0f, 1.0f)},
        {"unnormalised inputs stay so", Quaternion(0.0f, 0.0f, 0.0f, 2.0f), Quaternion(0.0f, 0.0f, 0.0f, 2.0f), 0.25f,
         Quaternion(0.0f, 0.0f, 0.0f, 2.0f)},
    };
    // In the last case the dot product is 2 * 2 = 4, outside the range of an arc cosine. The
    // linear path has to catch it and keep the length of 2.
    for (const auto& c : cases) {
        const Quaternion q = tkx::PoseSlerp(c.a, c.b, c.t);
        EXPECT_NEAR(c.expected.x, q.x, 1e-4f) << c.name;
        EXPECT_NEAR(c.expected.y, q.y, 1e-4f) << c.name;
        EXPECT_NEAR(c.expected.z, q.z, 1e-4f) << c.name;
        EXPECT_NEAR(c.expected.w, q.w, 1e-4f) << c.name;
    }
}

TEST(AnimatedModelInstance, KeysAreInterpolatedWithinTheSpan)
{
    auto model = PlaybackModel();
    tkx::ModelAnimation& move = model->m_Animations[0];
    // Frame 0 leaves the node at x = 10. Halfway through the 100 ms span the position is 15 and
    // the turn is an eighth, whose quaternion has z = sin(0.3926991).
    Key(move, 1, 1).position = CVector(20.0f, 0.0f, 0.0f);
    Key(move, 1, 1).rotation = ZRotation(1.5707964f);
    AnimatedModelInstance instance;
    instance.SetModel(model.get());
    ASSERT_TRUE(instance.SetAction(2));
    instance.Update(50);
    NextFrame();
    model->Animate(instance, false, nullptr);
    EXPECT_NEAR(15.0f, instance.m_Pose[1].position.x, 1e-4f);
    EXPECT_NEAR(std::sin(0.3926991f), instance.m_Pose[1].rotation.z, 1e-4f);
    // The root adds no offset, so the node's matrix shows the interpolated position unchanged.
    EXPECT_NEAR(15.0f, instance.GetNodeTransform(1).m41, 1e-4f);
}

// Node 1 hangs on node 0 in the model; MOVE1 moves it to node 2 and places both differently.
std::unique_ptr<tkx::AnimatedModel> ReparentModel()
{
    auto model = NewModel();
    AddNode(*model, "root", -1);
    AddNode(*model, "arm", 0, CVector(10.0f, 0.0f, 0.0f));
    AddNode(*model, "holder", -1, CVector(0.0f, 5.0f, 0.0f));
    AddAnimation(*model, "STAND1", 2, 100);
    tkx::ModelAnimation& move = AddAnimation(*model, "MOVE1", 2, 100);
    // Both frames get the same keys, so the pose does not depend on the time played and a
    // difference in the test can come only from the blend.
    for (int frame = 0; frame < 2; ++frame) {
        Key(move, frame, 0).position = CVector(0.0f, 0.0f, 7.0f);
        Key(move, frame, 1).position = CVector(20.0f, 0.0f, 0.0f);
    }
    // An entry holds the node, a flag and the new parent. With this one the arm ends at its key's
    // x of 20 plus the holder's y of 5.
    move.reparents.push_back({1, 0, 2});
    move.reparents.push_back({0, 1, 2});   // flagged: not applied
    move.reparents.push_back({2, 0, 99});  // parent out of range: skipped
    move.reparents.push_back({99, 0, 0});  // node out of range: skipped
    model->BindAnimationsToActions(false);
    return model;
}

TEST(AnimatedModelInstance, ReparentedNodeIsBuiltOnItsNewParentAndNotBlended)
{
    auto model = ReparentModel();
    AnimatedModelInstance instance;
    instance.SetModel(model.get());
    ASSERT_TRUE(instance.SetAction(0));
    NextFrame();
    // Evaluates STAND1 once, because without an evaluated pose the switch to MOVE1 would not
    // blend.
    model->Animate(instance, false, nullptr);
    ASSERT_TRUE(instance.SetAction(2));
    ASSERT_TRUE(instance.m_Blending);
    // The new parent is in place as soon as the action starts, before any Animate. Nodes 0 and 2
    // stay roots, as their entries are refused.
    EXPECT_EQ(2, instance.m_Pose[1].parent);
    EXPECT_EQ(-1, instance.m_Pose[0].parent);
    EXPECT_EQ(-1, instance.m_Pose[2].parent);
    NextFrame();
    model->Animate(instance, false, nullptr);
    // The blend starts from the old pose for node 0 and skips node 1, whose parent changed.
    EXPECT_NEAR(0.0f, Translation(instance.GetNodeTransform(0)).z, 1e-4f);
    // The old offset of node 1 was relative to node 0 and means nothing under node 2, so the node
    // goes straight to its new place at (20, 5).
    const CVector arm = Translation(instance.GetNodeTransform(1));
    EXPECT_NEAR(20.0f, arm.x, 1e-4f);
    EXPECT_NEAR(5.0f, arm.y, 1e-4f);
    // Seven steps of 100 ms run the blend out, as in UpdateSteps. Then node 0 reaches the 7 of its
    // MOVE1 key.
    for (int step = 0; step < 7; ++step)
        instance.Update(100);
    NextFrame();
    model->Animate(instance, false, nullptr);
    EXPECT_NEAR(7.0f, Translation(instance.GetNodeTransform(0)).z, 1e-4f);
}

TEST(AnimatedModelInstance, NodeMatricesAreBuiltOncePerStamp)
{
    auto model = PlaybackModel();
    AnimatedModelInstance instance;
    instance.SetModel(model.get());
    ASSERT_TRUE(instance.SetAction(2));
    NextFrame();
    model->Animate(instance, false, nullptr);
    const int stamp = tkx::g_Kernel->GetTimer()->GetFrameCount();
    EXPECT_EQ(stamp, instance.m_Pose[1].stamp);
    // A changed pose is not seen again within the stamp, whoever asks.
    instance.m_Pose[0].position = CVector(100.0f, 0.0f, 0.0f);
    model->Animate(instance, false, nullptr);
    model->UpdateNodeMatrix(instance, stamp, 1);
    // Still 10: the root moved to 100 above, but both nodes already carry this stamp and are not
    // built again.
    EXPECT_EQ(10.0f, instance.GetNodeTransform(1).m41);
    // A child asked first builds its parent first.
    NextFrame();
    const int next = tkx::g_Kernel->GetTimer()->GetFrameCount();
    // Node 1 is asked for directly, so its parent has not been built for this stamp yet. Using the
    // parent's old matrix would give 10 instead of 100 + 10 = 110.
    model->UpdateNodeMatrix(instance, next, 1);
    EXPECT_EQ(next, instance.m_Pose[0].stamp);
    EXPECT_EQ(110.0f, instance.GetNodeTransform(1).m41);
    EXPECT_EQ(100.0f, instance.GetNodeTransform(0).m41);
}

TEST(AnimatedModelInstance, BrokenHierarchiesAndKeysStayInBounds)
{
    auto model = NewModel();
    // Nodes 0 and 1 name each other as parent, so following the parents would never end. Node 2
    // names a parent that does not exist.
    AddNode(*model, "a", 1, CVector(1.0f, 0.0f, 0.0f));
    AddNode(*model, "b", 0, CVector(0.0f, 1.0f, 0.0f));
    AddNode(*model, "c", 7);
    tkx::ModelAnimation& move = AddAnimation(*model, "MOVE1", 2, 100);
    // The third key of each frame is pointed at a node outside the pose, one past the end and one
    // negative. Such a key must be skipped, not used as an index.
    Key(move, 0, 2).node = 99;
    Key(move, 1, 2).node = -3;
    model->BindAnimationsToActions(false);
    // Capturing starts before the model is set, so the cycle message is counted whichever call
    // logs it.
    test::LogCapture log;
    AnimatedModelInstance instance;
    instance.SetModel(model.get());
    ASSERT_TRUE(instance.SetAction(2));
    for (int frame = 0; frame < 3; ++frame) {
        NextFrame();
        model->Animate(instance, false, nullptr);
    }
    int cycleLines = 0;
    for (const std::string& line : log.texts())
        cycleLines += line.find("cyclic node hierarchy") != std::string::npos;
    // Three frames were animated, yet the cycle is reported once and not on every frame.
    EXPECT_EQ(1, cycleLines);
    // With its parent missing, node 2 is built as a root and keeps its own place.
    EXPECT_EQ(0.0f, Translation(instance.GetNodeTransform(2)).x);
    const CVector a = Translation(instance.GetNodeTransform(0));
    EXPECT_EQ(1.0f, a.x);  // the top of the cut chain is built as a root
    // The y of 1 belongs to node 1. Finding 0 here shows that node 0 did not take its false
    // parent's offset.
    EXPECT_EQ(0.0f, a.y);
    EXPECT_EQ(1.0f, Translation(instance.GetNodeTransform(1)).y);
}

}  // namespace
}  // namespace animatedmodelinstancetest
