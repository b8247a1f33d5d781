// The animated model node over a recording models server: its parameters and what it forwards,
// the item guard, the collision shape it holds, the animation step, the tilt that ends
// impostors, its copies, and its drawing on a device over the recording backend.
#include "Engine/scene/nodes/SgAnimatedModelNode.h"

#include "Core/Kernel.h"
#include "Core/timer/Timer.h"
#include "Engine/GameInterface.h"
#include "Engine/landscape/CellShape.h"
#include "Engine/scene/nodes/INodeShapeMaker.h"
#include "Engine/scene/nodes/SgGameUnitNode.h"
#include "Engine/scene/servers/AnimatedModelParams.h"
#include "Engine/skelModel/AnimatedModelInstance.h"
#include "Engine/scene/servers/FakeServers.h"
#include "dxrender9/RecordingDeviceFixture.h"
#include "Engine/skelModel/ModelBuilder.h"
#include "support/HeadlessApplication.h"
#include "support/LogCapture.h"
#include "support/SceneWorldDouble.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace sganimatedmodelnodetest {

// The action number that plays the animation named ATTACK1, which only model 1 has.
constexpr int kAttack1 = 4;

// Item 0 is a still model with three skins, item 1 a model whose ATTACK1 plays 5 frames of
// 40 ms, item 2 a model without skins. Attaching gives the node an instance of its item's
// model, as the real server does; every call a node makes is recorded.
bool SetInt(SgNode& node, int id, int32_t value)
{
    // The node receives the address of this function's own argument, so the pointer is good only
    // during the call.
    return node.SetParam(id, &value);
}

// The value of otherwise survives when the node writes nothing, so an unanswered parameter shows
// up as -77 and not as a plausible number.
int32_t GetInt(SgNode& node, int id, int32_t otherwise = -77)
{
    int32_t value = otherwise;
    node.GetParam(id, &value);
    return value;
}

// The server owns the models, while the instances it gives to nodes only point at them, so it has
// to outlive every attached node. What nodes ask of it is kept as text in calls, in order, which
// lets a test compare whole sequences.
class RecordingModels final : public servertest::FakeDataServer {
public:
    RecordingModels()
    {
        // The model and its item are added together, so an item number is also the index into
        // models.
        for (int i = 0; i < 3; ++i) {
            models.push_back(modelbuilder::NewModel());
            modelbuilder::AddNode(*models.back(), "root", -1);
            AddRuntimeItem(("model" + std::to_string(i)).c_str());
        }
        // Model 2 gets no skins, for the case where there is no row to clamp to.
        models[0]->m_Skins.resize(3);
        models[1]->m_Skins.resize(1);
        modelbuilder::AddAnimation(*models[1], "ATTACK1", 5, 40);
        // Comes after AddAnimation, because binding can only link animations the model already
        // has.
        models[1]->BindAnimationsToActions(false);
    }

    // Creates the instance and hands it to the node through kInstance. A node without an item gets
    // one too, just without a model, so GetInstance can be used on it.
    void AttachNode(SgNode* node) override
    {
        calls.push_back("attach " + std::to_string(node->GetServerItem()));
        auto* instance = new tkx::AnimatedModelInstance;
        // Only the lower bound is tested here: the node has already turned an item the server
        // lacks into -1 before it attaches.
        if (node->GetServerItem() >= 0)
            instance->SetModel(models[size_t(node->GetServerItem())].get());
        node->SetParam(model_node::kInstance, &instance);
    }
    // Takes the instance back from the node, frees it and stores null in its place, so that the
    // node is not left with a pointer to freed memory.
    void DetachNode(SgNode* node) override
    {
        calls.push_back("detach");
        // Starts as null so that the delete does nothing if the node gives no answer.
        tkx::AnimatedModelInstance* instance = nullptr;
        node->GetParam(model_node::kInstance, &instance);
        delete instance;
        instance = nullptr;
        node->SetParam(model_node::kInstance, &instance);
    }
    bool SetItemParam(int item, int id, const void* value) override
    {
        std::string call = "set " + std::to_string(item) + " " + std::to_string(id);
        // The id decides what value points to. kActionsEffects brings a whole list, written as
        // "set 1 8710 2 5", or as plain "set 1 8710" when the list is empty. Any other id is read
        // as a request for a single action, so a new kind of record needs its own branch here.
        if (id == model_item::kActionsEffects) {
            for (int32_t action : *static_cast<const NodeActionsRequest*>(value)->actions)
                call += " " + std::to_string(action);
        } else {
            call += " " + std::to_string(static_cast<const NodeActionRequest*>(value)->action);
        }
        calls.push_back(call);
        return true;
    }
    bool GetItemParam(int item, int id, void* out) override
    {
        // The pointer handed out stays owned by models. Items outside 0 to 2 fall through to the
        // base class.
        if (id == model_item::kModel && item >= 0 && item < int(models.size())) {
            *static_cast<tkx::AnimatedModel**>(out) = models[size_t(item)].get();
            return true;
        }
        if (id == model_item::kBoundingBox && item >= 0) {
            // The minimum corner comes first, then the maximum: (-1, 0, -2) to (1, 3, 2).
            const float box[6] = {-1, 0, -2, 1, 3, 2};
            std::copy(box, box + 6, static_cast<BoundingBoxQuery*>(out)->box);
            return true;
        }
        return FakeDataServer::GetItemParam(item, id, out);
    }
    void AnimateNode(int item, const NodeAnimation& animation, int) override
    {
        // Only the elapsed time is noted, since that is what the stepping test checks.
        calls.push_back("animate " + std::to_string(item) + " " + std::to_string(animation.elapsedMilliseconds));
    }
    int RenderItem(int item, const void* parameters) override
    {
        const auto& record = *static_cast<const ModelItemRender*>(parameters);
        calls.push_back("render " + std::to_string(item));
        drawn.push_back(record);
        // The record holds just a pointer to the matrix, so the matrix is copied while the call
        // lasts. Tests read drawnMatrices at the same index as drawn and do not follow the stored
        // pointer.
        drawnMatrices.push_back(*record.matrix);
        return 0;
    }

    std::vector<std::unique_ptr<tkx::AnimatedModel>> models;
    std::vector<std::string> calls;
    std::vector<ModelItemRender> drawn;
    std::vector<CMatrix> drawnMatrices;
};

// A counted shape that notes its owner's departure and its own end.
class ShapeDouble final : public ICellShape {
public:
    // The log belongs to the maker and is written even from the destructor, so the maker has to
    // outlive its shapes.
    explicit ShapeDouble(std::vector<std::string>& log) : m_log(log) {}
    ~ShapeDouble() override { m_log.push_back("freed"); }
    int Release() override
    {
        // The count is kept in a local because refs no longer exists once the object has deleted
        // itself.
        const int count = --refs;
        if (count <= 0)
            delete this;
        return count;
    }
    int AddRef() override { return ++refs; }
    int OwnerCall(uint32_t) override { return 0; }
    void GetAABB(CVector& minimum, CVector& maximum) const override { minimum = maximum = CVector(0, 0, 0); }
    void ResetOwner() override { m_log.push_back("owner reset"); }
    // A new shape belongs to nobody. The node's AddRef brings the count to 1, and the matching
    // Release frees the shape.
    int refs = 0;

private:
    std::vector<std::string>& m_log;
};

// Puts its own "made" and its shapes' endings into one log, so their order can be compared. The
// member last does not own the shape and must not be followed once "freed" has been logged.
class ShapeMakerDouble final : public INodeShapeMaker {
public:
    ICellShape* CreateNodeShape(SgNode*) override
    {
        log.push_back("made");
        return last = new ShapeDouble(log);
    }
    std::vector<std::string> log;
    ShapeDouble* last = nullptr;
};

// Runs the node without a device: the application gets a null one, and all effects are read from
// the server's calls and the shape log.
class AnimatedModelNode : public ::testing::Test {
protected:
    AnimatedModelNode()
    {
        app.SetServer(tkx::tkxApplication::kAnimatedModelsServer, &server);
        tkx::GetGameInterface().nodeShapes = &shapes;
    }
    // The game interface outlives the fixture, so the pointer to the shape maker has to be
    // withdrawn before the maker is destroyed.
    ~AnimatedModelNode() override { tkx::GetGameInterface().nodeShapes = nullptr; }

    // A node of the item, the calls of its making forgotten.
    std::unique_ptr<SgAnimatedModelNode> Node(int item)
    {
        // Setting the item already makes the node detach and attach, and those are the calls
        // cleared before the node is returned.
        auto node = std::make_unique<SgAnimatedModelNode>();
        node->SetParam(SgNode::kServerItemParam, &item);
        server.calls.clear();
        return node;
    }
    // Visible frames are given relative to this count, for example Frame() - 1 for a node drawn in
    // the previous frame.
    static int Frame() { return tkx::g_Kernel->GetTimer()->GetFrameCount(); }

    testsupport::DeviceApplication app{nullptr, "Skidrail.log"};
    RecordingModels server;
    ShapeMakerDouble shapes;
};

TEST_F(AnimatedModelNode, SkinsAreClampedToTheModelsSkinRows)
{
    // With three skins the valid rows are 0 to 2, so 3 and 100 both become 2. So does -1, which
    // lands on the last row and not on 0. Where there are no rows to compare with, the number is
    // kept unchanged.
    const struct {
        int item;
        int32_t skin;
        int32_t kept;
    } cases[] = {
        {0, 1, 1}, {0, 2, 2}, {0, 3, 2}, {0, 100, 2}, {0, -1, 2},  // negative compares as above
        {2, 5, 5},                                                  // a model without skins
        {-1, 9, 9},                                                 // no item
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.item) + " " + std::to_string(c.skin));
        auto node = Node(c.item);
        // A clamped skin still counts as accepted, so the answer is true in every case.
        EXPECT_TRUE(SetInt(*node, model_node::kSkin, c.skin));
        EXPECT_EQ(GetInt(*node, model_node::kSkin), c.kept);
    }
}

TEST_F(AnimatedModelNode, ActionsAreKeptAndForwardedOnlyWhenTheListChanges)
{
    auto node = Node(1);
    // One node goes through all the steps, so each starts from the list the one before left
    // behind. Inserting or moving a step changes what the later ones expect.
    const struct {
        int id;
        int32_t action;
        std::vector<std::string> calls;
        std::vector<int32_t> list;
    } steps[] = {
        {model_node::kAction, 2, {"set 1 8704 2"}, {2}},
        {model_node::kAddAction, 2, {}, {2}},  // listed already
        {model_node::kAddAction, 5, {"set 1 8710 2 5"}, {2, 5}},
        {model_node::kRemoveAction, 7, {}, {2, 5}},  // absent
        {model_node::kPlayAction, 9, {"set 1 8709 9"}, {2, 5}},
        {model_node::kRefreshActions, 0, {"set 1 8710 2 5"}, {2, 5}},
        {model_node::kRemoveAction, 2, {"set 1 8710 5"}, {5}},
        {model_node::kFirstAction, 3, {"set 1 8708 3"}, {3}},
        {model_node::kRemoveAction, 3, {"set 1 8710"}, {}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::to_string(step.id) + " " + std::to_string(step.action));
        server.calls.clear();
        EXPECT_TRUE(SetInt(*node, step.id, step.action));
        EXPECT_EQ(server.calls, step.calls);
        tkx::Vector<int32_t> list;
        ASSERT_TRUE(node->GetParam(model_node::kActionList, &list));
        EXPECT_EQ(std::vector<int32_t>(list.begin(), list.end()), step.list);
    }
    // The 9 comes from kPlayAction. Neither the later removals nor kFirstAction with 3 replaced
    // it, so the current action is kept apart from the list.
    EXPECT_EQ(GetInt(*node, model_node::kAction), 9);
    // The emptied list has no first action: the answer is false and the value stays.
    int32_t first = -5;
    EXPECT_FALSE(node->GetParam(model_node::kFirstAction, &first));
    EXPECT_EQ(first, -5);

    tkx::Vector<int32_t> whole{1, 4};
    // Replacing the whole list is forwarded once, not once per action, and its first entry then
    // answers kFirstAction.
    server.calls.clear();
    EXPECT_TRUE(node->SetParam(model_node::kActionList, &whole));
    EXPECT_EQ(server.calls, std::vector<std::string>{"set 1 8710 1 4"});
    EXPECT_EQ(GetInt(*node, model_node::kFirstAction), 1);
}

TEST_F(AnimatedModelNode, AnItemTheServerDoesNotHaveBecomesNoItemWithALogLine)
{
    // The server has items 0 to 2, so 3 is the first number past the end, and -2 shows that a
    // negative other than -1 is turned into -1 as well.
    for (int32_t item : {3, 1000, -2}) {
        SCOPED_TRACE(item);
        auto node = Node(1);
        test::LogCapture log;
        EXPECT_TRUE(SetInt(*node, SgNode::kServerItemParam, item));
        EXPECT_EQ(GetInt(*node, SgNode::kServerItemParam), -1);
        // The old instance is given back before the new attach, and the attach already sees the
        // corrected item.
        EXPECT_EQ(server.calls, (std::vector<std::string>{"detach", "attach -1"}));
        EXPECT_EQ(log.texts().size(), 1u);
    }
    // A node without an item was attached too, so moving to a real item begins with a detach here
    // as well.
    auto node = Node(-1);
    EXPECT_TRUE(SetInt(*node, SgNode::kServerItemParam, 2));
    EXPECT_EQ(server.calls, (std::vector<std::string>{"detach", "attach 2"}));
    EXPECT_EQ(node->GetInstance()->m_Model, server.models[2].get());
}

TEST_F(AnimatedModelNode, ABlockingNodeHoldsOneShapeAndGivesItBackWhenPassable)
{
    auto node = Node(0);
    int32_t passable = 0;
    node->SetParam(model_node::kPassable, &passable);
    // Saying it twice must not make a second shape or take a second reference; the log and the
    // count below check both.
    node->SetParam(model_node::kPassable, &passable);
    ASSERT_NE(shapes.last, nullptr);
    EXPECT_EQ(shapes.log, std::vector<std::string>{"made"});
    EXPECT_EQ(shapes.last->refs, 1);
    ICellShape* held = nullptr;
    // The shape is only lent: held takes no reference and is not followed after the node lets go.
    ASSERT_TRUE(node->GetParam(model_node::kIntersectionShape, &held));
    EXPECT_EQ(held, shapes.last);

    EXPECT_TRUE(SetInt(*node, model_node::kPassable, 1));
    // On becoming passable the node simply releases the shape. The "owner reset" entry appears
    // only when the node itself is destroyed, as checked further down.
    EXPECT_EQ(shapes.log, (std::vector<std::string>{"made", "freed"}));
    EXPECT_EQ(node->GetIntersectionShape(), nullptr);
    // Having no shape is still an answer: the call returns true and writes null over the old
    // pointer.
    EXPECT_TRUE(node->GetParam(model_node::kIntersectionShape, &held));
    EXPECT_EQ(held, nullptr);

    // A blocking node that goes away makes its shape forget it first.
    SetInt(*node, model_node::kPassable, 0);
    node.reset();
    EXPECT_EQ(shapes.log, (std::vector<std::string>{"made", "freed", "made", "owner reset", "freed"}));

    // Without the live world's maker the node blocks without a shape.
    tkx::GetGameInterface().nodeShapes = nullptr;
    auto alone = Node(0);
    SetInt(*alone, model_node::kPassable, 0);
    EXPECT_EQ(GetInt(*alone, model_node::kPassable), 0);
    EXPECT_EQ(alone->GetIntersectionShape(), nullptr);
}

TEST_F(AnimatedModelNode, TheAnimationRateScalesThePlayingAnimationsFrameTime)
{
    auto playing = Node(1);
    tkx::AnimatedModelInstance& instance = *playing->GetInstance();
    ASSERT_TRUE(instance.SetAction(kAttack1));
    ASSERT_EQ(instance.m_FrameTime, 40);
    // Read before the rate is set, because the time left in the current frame changes along with
    // the frame time.
    const int remaining = instance.m_FrameRemaining;
    const float rate = 2.5f;
    EXPECT_TRUE(playing->SetParam(model_node::kAnimationRate, &rate));
    // 40 ms divided by 2.5 gives 16 ms. The frame already running is shortened by the same
    // difference, 40 - 16 = 24 ms.
    EXPECT_EQ(instance.m_FrameTime, 16);
    EXPECT_EQ(instance.m_FrameRemaining, remaining - 24);

    // No item, or an instance without an animation: nothing changes and the answer is false.
    for (int item : {-1, 0}) {
        // Item -1 gives an instance without a model, item 0 a model without animations; both leave
        // the frame time at 0.
        auto still = Node(item);
        EXPECT_FALSE(still->SetParam(model_node::kAnimationRate, &rate)) << item;
        EXPECT_EQ(still->GetInstance()->m_FrameTime, 0) << item;
    }
}

TEST(AnimatedModelNodeInterval, ProjectedSizesChooseTheStepInterval)
{
    // A size exactly on a limit takes the longer interval: 16 gives 2 and 8 gives 4, while
    // anything slightly larger keeps the shorter one.
    const struct {
        float size;
        int interval;
    } cases[] = {{100.0f, 1}, {16.01f, 1}, {16.0f, 2}, {8.01f, 2}, {8.0f, 4}, {4.01f, 4}, {4.0f, 10}, {0.0f, 10}};
    for (const auto& c : cases)
        EXPECT_EQ(SgAnimatedModelNode::AnimationInterval(c.size), c.interval) << c.size;
}

TEST_F(AnimatedModelNode, OnlyNodesDrawnInThePreviousFrameStepAndTheFirstStepTakesTheFramesStep)
{
    auto node = Node(1);
    const int frame = Frame();
    // Last drawn two frames ago, which is one frame too old to be stepped.
    node->SetPreviousVisibleFrame(frame - 2);
    EXPECT_FALSE(node->Tick(30, 5000, true));
    EXPECT_TRUE(server.calls.empty());

    node->SetPreviousVisibleFrame(frame - 1);
    EXPECT_TRUE(node->Tick(30, 5000, true));
    // The first step uses the 30 ms passed in. Measured from the initial last time of -1000 it
    // would have been 6000 ms.
    EXPECT_EQ(server.calls, std::vector<std::string>{"animate 1 30"});
    EXPECT_EQ(node->GetLastAnimatedFrame(), frame);
    EXPECT_EQ(node->GetLastAnimatedTime(), 5000);
    // Within the interval the node waits; after it the step covers the time since the last one.
    EXPECT_TRUE(node->Tick(30, 5040, true));
    EXPECT_EQ(server.calls.size(), 1u);
    // Taken from the node because it is chosen by projected size. It counts frames, so the timer
    // is ticked that many times; a larger time argument alone would not end the wait.
    const int interval = node->GetAnimationInterval();
    for (int i = 0; i < interval; ++i)
        tkx::g_Kernel->GetTimer()->Tick();
    node->SetPreviousVisibleFrame(Frame() - 1);
    EXPECT_TRUE(node->Tick(30, 5400, true));
    // 5400 - 5000 = 400: the waiting tick at 5040 did not move the last animated time.
    EXPECT_EQ(server.calls.back(), "animate 1 400");

    // A time given by the owner (a hidden node shown again) is where the next step starts.
    SetInt(*node, model_node::kLastAnimatedTime, 5390);
    for (int i = 0; i < interval; ++i)
        tkx::g_Kernel->GetTimer()->Tick();
    node->SetPreviousVisibleFrame(Frame() - 1);
    node->Tick(30, 5400, true);
    // 5400 - 5390 = 10, although the node had already stepped at 5400; the time given by the owner
    // replaces the recorded one.
    EXPECT_EQ(server.calls.back(), "animate 1 10");

    // A still model asks for its ticks but never steps; no item stops the ticks.
    server.calls.clear();
    auto still = Node(0);
    still->SetPreviousVisibleFrame(Frame() - 1);
    auto empty = Node(-1);
    EXPECT_TRUE(still->Tick(30, 5000, true));
    EXPECT_FALSE(empty->Tick(30, 5000, true));
    EXPECT_TRUE(server.calls.empty());
}

TEST_F(AnimatedModelNode, ATiltedNodeKeepsImpostorsOffUntilTheyAreAllowedAgain)
{
    auto node = Node(0);
    node->Update(false, true);
    EXPECT_EQ(GetInt(*node, model_node::kUseImpostors), 1);
    // A quaternion takes half the angle, so 0.2 means a turn of 0.4 radians, here about the x
    // axis, which tips the model over.
    const float half = 0.2f;
    node->SetRotation(Quaternion(std::sin(half), 0.0f, 0.0f, std::cos(half)));
    node->Update(false, true);
    EXPECT_EQ(GetInt(*node, model_node::kUseImpostors), 0);
    // Standing upright again does not bring impostors back; only setting the parameter does.
    node->SetRotation(Quaternion());
    node->Update(false, true);
    EXPECT_EQ(GetInt(*node, model_node::kUseImpostors), 0);
    SetInt(*node, model_node::kUseImpostors, 1);
    EXPECT_EQ(GetInt(*node, model_node::kUseImpostors), 1);
    // A turn about the vertical axis does not tilt.
    node->SetRotation(Quaternion(0.0f, std::sin(half), 0.0f, std::cos(half)));
    node->Update(false, true);
    EXPECT_EQ(GetInt(*node, model_node::kUseImpostors), 1);
}

TEST_F(AnimatedModelNode, CopiesKeepTheStateButStartFreshAndAttach)
{
    // Both classes run through the same steps, which shows that a clone made through the base
    // pointer keeps its real class.
    for (bool unit : {false, true}) {
        SCOPED_TRACE(unit);
        std::unique_ptr<SgAnimatedModelNode> node(unit ? new SgGameUnitNode : new SgAnimatedModelNode);
        SetInt(*node, SgNode::kServerItemParam, 1);
        SetInt(*node, model_node::kAction, 3);
        SetInt(*node, model_node::kAddAction, 6);
        SetInt(*node, model_node::kSkin, 0);
        SetInt(*node, model_node::kConfiguration, 7);
        SetInt(*node, model_node::kFrozen, 1);
        SetInt(*node, model_node::kCastShadow, 0);
        SetInt(*node, model_node::kPassable, 0);
        SetInt(*node, model_node::kUseImpostors, 0);
        // The parameter carries the address of a set, and the node keeps that address, not the
        // contents. The copy therefore answers with the very same set, which stays the caller's.
        const tkx::Set<int32_t> filter{2};
        const tkx::Set<int32_t>* filterAddress = &filter;
        node->SetParam(model_node::kSuppressedNodes, &filterAddress);
        // Without a real step the original would still hold its initial animation values, and
        // finding those in the copy would prove nothing.
        node->SetPreviousVisibleFrame(Frame() - 1);
        node->Tick(30, 5000, true);
        server.calls.clear();

        std::unique_ptr<SgAnimatedModelNode> copy(static_cast<SgAnimatedModelNode*>(node->Clone()));
        EXPECT_STREQ(copy->GetClass()->m_name, unit ? "SgGameUnitNode" : "SgAnimatedModelNode");
        // A single attach is all the server hears: the actions are copied inside the node and not
        // forwarded again.
        EXPECT_EQ(server.calls, std::vector<std::string>{"attach 1"});
        // Each node frees its instance on detaching, so sharing one would free it twice.
        EXPECT_NE(copy->GetInstance(), node->GetInstance());
        EXPECT_EQ(GetInt(*copy, SgNode::kServerItemParam), 1);
        EXPECT_EQ(copy->GetAction(), 3);
        EXPECT_EQ(std::vector<int32_t>(copy->GetActions().begin(), copy->GetActions().end()), (std::vector<int32_t>{3, 6}));
        const tkx::Set<int32_t>* copiedFilter = nullptr;
        copy->GetParam(model_node::kSuppressedNodes, &copiedFilter);
        EXPECT_EQ(copiedFilter, &filter);
        EXPECT_EQ(copy->GetSkin(), 0);
        EXPECT_EQ(copy->GetConfiguration().m_Number, 7u);
        EXPECT_TRUE(copy->IsFrozen());
        EXPECT_FALSE(copy->CastsShadow());
        // The copy blocks like the original but holds no shape yet, so the original's shape keeps
        // its single reference.
        EXPECT_FALSE(copy->IsPassable());
        EXPECT_EQ(copy->GetIntersectionShape(), nullptr);
        // The original had impostors switched off, but this flag starts anew in a copy, as do the
        // three animation values below.
        EXPECT_TRUE(copy->IsImpostorAllowed());
        EXPECT_EQ(copy->GetLastAnimatedFrame(), -100);
        EXPECT_EQ(copy->GetLastAnimatedTime(), -1000);
        EXPECT_EQ(copy->GetAnimationInterval(), -1);
    }
}

TEST_F(AnimatedModelNode, TheBoxComesFromTheServerAndTheClassesAreRegistered)
{
    CVector min, max;
    Node(1)->ComputeLocalBounds(min, max);
    EXPECT_EQ(min.z, -2.0f);
    EXPECT_EQ(max.y, 3.0f);
    // The same vectors are used again on purpose: the 3 from the call before has to be overwritten
    // with 0, not left standing.
    Node(-1)->ComputeLocalBounds(min, max);
    EXPECT_EQ(max.y, 0.0f);

    // The application registers both classes; a game unit is a model node.
    tkx::Class* model = tkx::g_Kernel->FindClass("SgAnimatedModelNode");
    tkx::Class* unit = tkx::g_Kernel->FindClass("SgGameUnitNode");
    EXPECT_EQ(model, SgAnimatedModelNode::StaticClass());
    EXPECT_EQ(unit, SgGameUnitNode::StaticClass());
    // The kernel creates the object from its class name alone, and the test takes ownership of it.
    std::unique_ptr<Object> made(tkx::g_Kernel->New("SgGameUnitNode"));
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsKindOf("SgAnimatedModelNode"));
}

// Adds a recording device, so device calls and the records handed to the server can be checked for
// one draw. The application needs the device, so it is made in SetUp once Bring has succeeded.
class AnimatedModelNodeDrawing : public RecordingDeviceTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Bring());
        app = std::make_unique<testsupport::DeviceApplication>(m_device, "Skidrail.log");
        app->SetServer(tkx::tkxApplication::kAnimatedModelsServer, &server);
    }
    void TearDown() override { app.reset(); }
    size_t Count(const std::string& call)
    {
        // Compares the full text with its arguments, so "LightEnable(0,1)" counts only light 0
        // being switched on. Calls().Count, used further down, goes by the call's name.
        const std::vector<std::string> calls = Calls().Texts();
        return size_t(std::count(calls.begin(), calls.end(), call));
    }

    RecordingModels server;
    testsupport::SceneWorldDouble world;
    std::unique_ptr<testsupport::DeviceApplication> app;
};

TEST_F(AnimatedModelNodeDrawing, TheNodeLightsAndCullsUnlessAskedNotToAndHasTheServerDrawIt)
{
    auto* node = new SgAnimatedModelNode;
    world.graph.GetRoot()->AddChild(node);
    SetInt(*node, SgNode::kServerItemParam, 1);
    node->SetOrigin(CVector(5, 0, 0));
    // Update computes the node's matrix and CopyToRenderState passes it to the copy used for
    // drawing. Both have to come before Render, or the origin of 5 would not reach the server.
    node->Update(false, true);
    node->CopyToRenderState();
    // Drops the calls made while setting up, so the counts belong to the draw alone.
    Calls().Clear();

    EXPECT_TRUE(node->Render(0, nullptr, 0, 0));
    EXPECT_EQ(Count("LightEnable(0,1)"), 1u);
    EXPECT_EQ(Count(State(D3DRS_CULLMODE, uint32_t(D3DCULL_CCW))), 1u);
    ASSERT_EQ(server.drawn.size(), 1u);
    EXPECT_EQ(server.drawn[0].node, node);
    EXPECT_FLOAT_EQ(server.drawn[0].alpha, world.graph.GetNodeAlpha(node));
    EXPECT_FLOAT_EQ(server.drawnMatrices[0].m41, 5.0f);

    // Bit 4 keeps the pass's light and culling; mode 1 places the node's matrix before the one given.
    Calls().Clear();
    // Lifts by 2 along y. The matrix drawn has to show both this and the node's own 5 along x, so
    // neither one replaces the other.
    CMatrix lift = CMatrix::Identity();
    lift.m42 = 2.0f;
    EXPECT_TRUE(node->Render(4 | 1, &lift, 0, 0));
    // Counted by name, so no light slot may be touched at all, whether on or off.
    EXPECT_EQ(Calls().Count("LightEnable"), 0u);
    EXPECT_EQ(Count(State(D3DRS_CULLMODE, uint32_t(D3DCULL_CCW))), 0u);
    ASSERT_EQ(server.drawnMatrices.size(), 2u);
    EXPECT_FLOAT_EQ(server.drawnMatrices[1].m41, 5.0f);
    EXPECT_FLOAT_EQ(server.drawnMatrices[1].m42, 2.0f);

    SetInt(*node, SgNode::kServerItemParam, -1);
    // Without an item the node answers false and the server is not asked to draw, so the number of
    // records stays at 2.
    EXPECT_FALSE(node->Render(0, nullptr, 0, 0));
    EXPECT_EQ(server.drawn.size(), 2u);
}

}  // namespace sganimatedmodelnodetest
