// The bodies' scene nodes on real animated-model nodes of the test models: skins, actions and the
// shared follow-up actions, fading, hiding, the node following the body, the saved animation
// time, effects; and the model data that descriptions and intersection shapes are built from.
#include "BodyWorldFixture.h"

#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "Engine/skelModel/ModelActions.h"
#include "GameLogic/Objects/PhysicBodies/Effects.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/BoxGeom.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/GeomCollider.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/IntersectionShape.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/IntersectionSphere.h"
#include "GameLogic/Objects/PhysicBodies/PhysicHelpers.h"
#include "support/LogCapture.h"
#include "support/XmlTestUtil.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace bodynodetest {
namespace {

using ai::GeomDescription;
using ai::GeomDescriptions;
using ai::PhysicBody;
using bodyworld::BodyWorld;

// The body gets its model but no owner. Tests that need one call SetOwner themselves.
std::unique_ptr<PhysicBody> BodyOf(const char* model)
{
    auto body = std::make_unique<PhysicBody>();
    body->SetModel(CStr(model));
    return body;
}

void ExpectNear(const CVector& actual, const CVector& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(BodyWorld, SkinsStopBeforeTheLastUnlessAskedForIt)
{
    // skins5 has the skins 0 to 4. SetSkin clamps to 3, the last but one, unless its flag is true:
    // 9 becomes 3 and -2 becomes 0. Only SetLastSkin or the flag reaches 4. For prim3 both ways
    // end at 0, never below it.
    const struct {
        const char* model;
        std::function<void(PhysicBody&)> change;
        int stored;
    } cases[] = {
        {"skins5", [](PhysicBody& b) { b.SetSkin(9, false); }, 3},
        {"skins5", [](PhysicBody& b) { b.SetSkin(-2, false); }, 0},
        {"skins5", [](PhysicBody& b) { b.SetLastSkin(); }, 4},
        {"skins5", [](PhysicBody& b) { b.SetSkin(4, true); }, 4},
        {"prim3", [](PhysicBody& b) { b.SetSkin(5, false); }, 0},
        {"prim3", [](PhysicBody& b) { b.SetLastSkin(); }, 0},
    };
    for (const auto& c : cases) {
        std::unique_ptr<PhysicBody> body = BodyOf(c.model);
        ASSERT_NE(body->GetNode(), nullptr);
        c.change(*body);
        // Both getters have to agree, so the clamped number is checked and not the one asked for.
        EXPECT_EQ(body->GetSkinNumber(), c.stored);
        EXPECT_EQ(body->GetSkin(), c.stored);
    }
}

TEST_F(BodyWorld, ActionsOutsideTheTableAreStoredOnly)
{
    std::unique_ptr<PhysicBody> body = BodyOf("skins5");
    const int attack = tkx::FindModelAction("ATTACK2");
    body->SetAnimAction(attack, false);
    EXPECT_EQ(body->GetNodeAction(), attack);
    // One value past the upper end and one below zero: the body remembers each, while its node
    // goes on with the attack.
    for (const int action : {32, -1}) {
        body->SetAnimAction(action, true);
        EXPECT_EQ(body->GetAnimAction(), action);
        EXPECT_EQ(body->GetNode()->GetAction(), attack);
    }
    // An action set on the node also becomes the effect's action.
    body->SetNodeAction(tkx::FindModelAction("MOVE1"), false);
    EXPECT_EQ(body->GetNodeAction(), tkx::FindModelAction("MOVE1"));
    EXPECT_EQ(body->GetEffectAction(), tkx::FindModelAction("MOVE1"));
}

// The follow-up actions live in the model, which every node of the item shares.
TEST_F(BodyWorld, FollowUpActionsChangeForEveryNodeOfTheModel)
{
    std::unique_ptr<PhysicBody> body = BodyOf("skins5");
    std::unique_ptr<PhysicBody> other = BodyOf("skins5");
    const int attack = tkx::FindModelAction("ATTACK2");
    const tkx::ModelAnimation* animation = Model("skins5")->GetActionAnimation(attack);
    ASSERT_NE(animation, nullptr);
    const int16_t follows = animation->next;
    // If the follow-up were already -1, the last check would pass without any change having been
    // made.
    ASSERT_NE(follows, -1);
    // 40 is outside the table and leaves the follow-up as it was. -1 is accepted, as it means that
    // no action follows.
    body->SetNextForAnimation(attack, 40);
    EXPECT_EQ(animation->next, follows);
    // The change is made through the second body and read through the model's own animation, which
    // shows that the value is not kept per node.
    other->SetNextForAnimation(attack, -1);
    EXPECT_EQ(animation->next, -1);
}

TEST_F(BodyWorld, FadingWaitsForItsDelayThenRunsToTransparent)
{
    std::unique_ptr<PhysicBody> body = BodyOf("skins5");
    SgNode& node = *body->GetNode();
    // Eight seconds of delay, then two of fading. Updates 1 to 8 only use up the delay. Update 9
    // gives 1 - 1/2 = 0.5 and update 10 gives 0.
    body->StartFading(8.0f, 2.0f);
    // The eleventh update runs past the end, where a value that was not held would reach -0.5.
    for (int second = 1; second <= 11; ++second) {
        body->UpdateFading(1.0f);
        SCOPED_TRACE(second);
        if (second <= 8) {
            EXPECT_EQ(node.GetTransparencyMode(), 0);
        } else {
            EXPECT_EQ(node.GetTransparencyMode(), 3);
            EXPECT_FLOAT_EQ(node.GetTransparency(), second == 9 ? 0.5f : 0.0f);
        }
    }
}

TEST_F(BodyWorld, HidingKeepsTheFirstParentAndMakesTheCollidersStatic)
{
    test::Crate* owner = NewCrate({64, 10, 64});
    std::unique_ptr<PhysicBody> body = BodyOf("prim3");
    body->SetOwner(owner);
    SgNode* node = body->GetNode();
    ASSERT_EQ(node->GetParent(), Graph().GetRoot());
    body->RemoveFromUpdateList();
    // The second call finds the node already without a parent. If it stored that parent too,
    // AddToUpdateList would have nowhere to put the node back.
    body->RemoveFromUpdateList();
    EXPECT_EQ(node->GetParent(), nullptr);
    for (int i = 0; i < body->GetNumGeoms(); ++i) {
        EXPECT_FALSE(body->GetGeom(i)->IsEnabled());
        // A geom without a contact body counts as static, so contacts with it cannot move the
        // owner.
        EXPECT_EQ(phys::GeomGetContactBody(body->GetGeom(i)->GetGeom()), nullptr);
    }
    body->AddToUpdateList();
    EXPECT_EQ(node->GetParent(), Graph().GetRoot());
    EXPECT_TRUE(body->GetGeom(0)->IsEnabled());
}

// A body on a falling crate: its node stands at the model origin after every step, and after
// the origin is moved without a step.
TEST_F(BodyWorld, NodeFollowsTheBody)
{
    test::Crate* owner = NewCrate({64, 50, 64});
    std::unique_ptr<PhysicBody> body = BodyOf("prim3");
    body->SetOwner(owner);
    for (int i = 0; i < 10; ++i)
        Tick();
    // Makes sure that the crate has really fallen; otherwise the node check below would also hold
    // for a node that never moves.
    EXPECT_LT(owner->GetPosition().y, 49.9f);
    ExpectNear(body->GetNode()->GetOrigin(), body->GetPosition(), 1e-5f);
    // Puts the body 3 above its owner. No tick follows, so the setter itself has to move the node.
    body->SetPosition(owner->GetPosition() + CVector(0, 3, 0));
    ExpectNear(body->GetNode()->GetOrigin(), body->GetPosition(), 1e-5f);
    // The body keeps its offset from the owner: 30 + 3 gives a height of 33, and the node goes
    // along without a step.
    owner->SetPosition({100, 30, 100});
    ExpectNear(body->GetNode()->GetOrigin(), CVector(100, 33, 100), 1e-4f);
}

TEST_F(BodyWorld, AnimationTimeIsSavedAndRestoredByPostBuild)
{
    std::unique_ptr<PhysicBody> body = BodyOf("skins5");
    // The time is brought down to the start of a frame: 250 becomes 200, which is frame 2 at 100 a
    // frame.
    ai::SetNodeAnimTime(body->GetNode(), 250);
    EXPECT_EQ(ai::GetNodeAnimTime(body->GetNode()), 200);
    EXPECT_EQ(ai::GetNodeAnimFrame(body->GetNode()), 2);
    // Asking for the earlier time 100 does not wind the node back. It stays at frame 2, and 200 is
    // the time saved below.
    ai::SetNodeAnimTime(body->GetNode(), 100);
    EXPECT_EQ(ai::GetNodeAnimFrame(body->GetNode()), 2);
    auto document = test::NewDocument();
    auto runtime = test::NewHandle(*document, tkx::cmn::XML_ELEMENT, "Runtime");
    body->SaveRuntimeToXml(document.get(), runtime.get());
    EXPECT_EQ(test::AttributesOf(runtime.get()).at("CurAnimTime"), "200");
    // This body is given no model by hand. The runtime element has to bring it, and the node is
    // checked only after PostBuild, when the saved time has been applied to it.
    PhysicBody loaded;
    loaded.LoadRuntimeFromXml(document.get(), runtime.get());
    loaded.PostBuild();
    ASSERT_NE(loaded.GetNode(), nullptr);
    EXPECT_EQ(loaded.GetNodeAnimFrame(), 2);
    // Five skins identify the model as skins5, so the name was restored along with the time.
    EXPECT_EQ(ai::GetNodeSkinCount(loaded.GetNode()), 5);
}

TEST_F(BodyWorld, UnknownModelsGiveNoNode)
{
    std::unique_ptr<PhysicBody> body = BodyOf("nothing");
    EXPECT_EQ(body->GetNode(), nullptr);
    EXPECT_EQ(body->GetModelId(), -1);
    // Neither call has a result to check; both only have to get by without a node.
    body->SetSkin(3, false);
    body->SetCfg(2);
    EXPECT_EQ(body->GetNodeAction(), -1);
    EXPECT_EQ(body->GetModelData(), nullptr);
}

TEST_F(BodyWorld, OrientedEffectsStandInTheGridAndGoWhenFree)
{
    Quaternion turn;
    turn.FromAxisAngle(CVector(0, 1, 0), 0.5f);
    // The effect hangs under the root and is listed among the nodes that the graph removes once
    // they are free, so the test does not destroy it.
    SgNode* effect = ai::CreateOrientedEffect(CStr("skins5"), {40, 5, 60}, turn, true, 2.0f);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->GetParent(), Graph().GetRoot());
    ExpectNear(effect->GetOrigin(), {40, 5, 60});
    EXPECT_FLOAT_EQ(effect->GetScale().y, 2.0f);
    EXPECT_EQ(Graph().GetRemoveIfFreeNodes().count(effect), 1u);
    // This effect has no parent, so nothing in the graph holds it and the test destroys it at the
    // end.
    SgNode* owned = ai::CreateEffect(CStr("prim3"), 7, {1, 1, 1}, 3, false);
    ASSERT_NE(owned, nullptr);
    EXPECT_EQ(owned->GetParent(), nullptr);
    // The word starts at 0, so the 3 below can only have come from the node.
    int32_t word = 0;
    owned->GetParam(PhysicBody::kBodyWordParam, &word);
    EXPECT_EQ(word, 3);
    Graph().DestroyNode(&owned);
}

TEST_F(BodyWorld, DescriptionsFromTheModelsCollisionData)
{
    // Picks the shapes of group 2 in place of the body's own primitives. In prim3 that is one
    // capsule.
    const auto purpose2 = [](const tkx::PhysicShape& shape) { return shape.group == 2; };
    // The mesh comes before the primitives and only when asked for. The default box appears just
    // where the model yields no shape: from the bounds in boundsonly, and for no model at all.
    // Without it the last row ends empty.
    const struct {
        const char* model;
        bool trimesh, defaultBox;
        ai::PrimitiveFilter filter;
        std::vector<int> kinds;
    } cases[] = {
        {"prim3", true, true, &ai::IsBodyPrimitive, {ai::GEOM_TRIMESH, ai::GEOM_BOX, ai::GEOM_BOX}},
        {"prim3", false, true, &ai::IsBodyPrimitive, {ai::GEOM_BOX, ai::GEOM_BOX}},
        {"prim3", false, true, purpose2, {ai::GEOM_CAPSULE}},
        {"boundsonly", true, true, &ai::IsBodyPrimitive, {ai::GEOM_BOX}},
        {"zerosphere", true, true, &ai::IsBodyPrimitive, {ai::GEOM_SPHERE}},
        {"", true, true, &ai::IsBodyPrimitive, {ai::GEOM_BOX}},
        {"", true, false, &ai::IsBodyPrimitive, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.model) + (c.trimesh ? " mesh" : "") + (c.defaultBox ? " box" : ""));
        // The list starts with three leftover entries, so the checks also show that a call
        // replaces the old content, even when it finds nothing.
        GeomDescriptions out(3);
        const int item = *c.model ? Item(c.model) : -1;
        // The result tells whether at least one description was made, so it is false only for the
        // last row.
        EXPECT_EQ(ai::BuildGeomDescriptions(item, out, c.trimesh, false, c.filter, c.defaultBox), !c.kinds.empty());
        std::vector<int> kinds;
        for (const GeomDescription& description : out)
            kinds.push_back(description.kind);
        EXPECT_EQ(kinds, c.kinds);
    }
    GeomDescriptions out;
    ai::BuildGeomDescriptions(Item("prim3"), out, true, false, &ai::IsBodyPrimitive, true);
    // Eight corners and 36 indices are the twelve triangles of a box.
    EXPECT_EQ(out[0].vertexCount, 8);
    EXPECT_EQ(out[0].indexCount, 36);
    ExpectNear(out[2].position, {0, 0.4f, 0});
    ai::BuildGeomDescriptions(Item("boundsonly"), out, true, false, &ai::IsBodyPrimitive, true);
    // The box takes the size of the bounds and their centre: a height of 3 centred at 1.5 stands
    // on the model's origin.
    ExpectNear(out[0].size, {2, 3, 4});
    ExpectNear(out[0].position, {0, 1.5f, 0});
    ai::BuildGeomDescriptions(-1, out, true, false, &ai::IsBodyPrimitive, true);
    // Without a model the default box is a cube with sides of 0.1.
    ExpectNear(out[0].size, {0.1f, 0.1f, 0.1f});
    ai::BuildGeomDescriptions(Item("prim3"), out, false, false, purpose2, true);
    EXPECT_FLOAT_EQ(out[0].radius, 0.3f);
    // A capsule keeps its length in y and its radius apart from the size. The rotation turns y
    // onto z, so it lies along z in the model.
    ExpectNear(out[0].size, {0, 1.5f, 0});
    ExpectNear(out[0].rotation.Rotate({0, 1, 0}), {0, 0, 1});
}

TEST_F(BodyWorld, ZeroSpheresBecomeHalfUnitsWithAWarning)
{
    // The capture has to exist before the build, as the warning is written during that call.
    test::LogCapture log;
    GeomDescriptions out;
    ai::BuildGeomDescriptions(Item("zerosphere"), out, false, false, &ai::IsBodyPrimitive, true);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_FLOAT_EQ(out[0].radius, 0.5f);
    EXPECT_TRUE(test::Logged(log, "Warning: size of sphere in model 'zerosphere' is zero. Setting to 0.5"));
}

TEST_F(BodyWorld, NodeShapesBoxTheModelBoundsAtTheNode)
{
    auto* node = new SgAnimatedModelNode;
    Graph().GetRoot()->AddChild(node);
    // A node that has no item yet gives a shape with neither sphere nor box, but the owner is
    // recorded all the same.
    ref_ptr<ai::IntersectionShape> none((new ai::IntersectionShape)->InitFromNode(node));
    EXPECT_EQ(none->GetSphere(), nullptr);
    EXPECT_EQ(none->GetBox(), nullptr);
    EXPECT_EQ(none->GetOwner(), node);
    const int item = Item("boundsonly");
    node->SetParam(SgNode::kServerItemParam, &item);
    Quaternion quarter;
    quarter.FromAxisAngle(CVector(1, 0, 0), 1.5707964f);
    node->SetOrigin({10, 20, 30});
    node->SetRotation(quarter);
    // The origin and rotation are set before this update and the shape is built after it, since
    // the box has to stand where the turned node is.
    node->Update(false, true);
    ref_ptr<ai::IntersectionShape> shape((new ai::IntersectionShape)->InitFromNode(node));
    ASSERT_NE(shape->GetBox(), nullptr);
    ExpectNear(shape->GetBox()->GetLengths(), {2, 3, 4});
    // The bounds' centre (0, 1.5, 0) turned a quarter about X.
    ExpectNear(shape->GetBox()->GetPosition(), CVector(10, 20, 30) + quarter.Rotate({0, 1.5f, 0}));
    ExpectNear(shape->GetPosition(), shape->GetBox()->GetPosition());
    // The radius is half the diagonal of the box: sqrt(4 + 9 + 16) / 2, about 2.69.
    EXPECT_NEAR(shape->GetRadius(), std::sqrt(29.0f) * 0.5f, 1e-4f);
    // This owner is a scene node and not an object with a velocity, so the answer is zero.
    ExpectNear(shape->GetOwnerVelocity(), {0, 0, 0});
    shape->Clear();
}

TEST_F(BodyWorld, ObjectShapesAnswerTheirOwnersVelocity)
{
    // The radii are set on the shared crate record before the crate is made from it.
    crate->SetRadii(2.0f, 0.0f);
    test::Crate* owner = NewCrate({64, 10, 64});
    owner->SetLinearVelocity({1, 2, 3});
    const ref_ptr<ai::IntersectionShape> shape(owner->GetIntersectionShape());
    ExpectNear(shape->GetOwnerVelocity(), {1, 2, 3});
    owner->Remove();
    // Remove only marks the crate, and this call deletes it. The ref_ptr keeps the shape alive
    // beyond its owner, so it must answer zero and not reach for the deleted object.
    container->DeleteMarkedObjects();
    ExpectNear(shape->GetOwnerVelocity(), {0, 0, 0});
}

}  // namespace
}  // namespace bodynodetest
