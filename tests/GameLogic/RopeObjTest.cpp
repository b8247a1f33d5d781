// Ropes between posts: wrong tie points, the placement and stretch, the posts that register the
// rope, breaking into a broken rope pinned where the posts hold, a rope that never breaks, a
// model without length, and the posts in saved games.
#include "BreakableWorldFixture.h"

#include "Core/Kernel.h"
#include "Core/xml/XmlFile.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/PhysicBodies/PhysicHelpers.h"
#include "GameLogic/Objects/PhysicBodies/SimplePhysicBody.h"
#include "support/LogCapture.h"

#include <cmath>

namespace ropeobjtest {
namespace {

using ai::BreakableObject;
using ai::RopeObj;
using ai::RopePost;

// Works in two steps: Post places named poles in the world, then String builds a rope whose posts
// refer to those poles by name. The poles have to exist before the rope is built, because a name
// that finds no object ends the rope, as the "nobody" case below shows.
class RopeObjects : public breakableworld::BreakableWorld {
protected:
    RopeObjects() { LoadVehicles(breakableworld::kBreakables); }

    // A rope's record (the crate world's Record reads crate records).
    ai::PrototypeInfo* RopeRecord(const char* name)
    {
        return prototypes.GetPrototypeInfo(prototypes.GetPrototypeIdByName(name));
    }

    // The tie point is a world position, not an offset from the object: in the stretch test the
    // post stands at (5, 0, 0), the tie is (5, 10, 0), and the rope's node starts exactly at the
    // tie.
    static RopePost ObjectPost(const char* name, const CVector& tie)
    {
        RopePost post;
        post.serverObjName = name;
        post.tiePos = tie;
        return post;
    }
    // A rope of the prototype between the posts, built as a loaded one is.
    RopeObj* String(const char* prototype, std::vector<RopePost> posts, const char* name = "line")
    {
        // The name and the posts are set before the two build calls, which need them to place the
        // rope. On a bad tie point, post name or model the rope comes back no longer alive, so
        // callers check IsAlive before they touch its node.
        auto* rope = static_cast<RopeObj*>(RopeRecord(prototype)->CreateObject());
        rope->SetName(name);
        for (const RopePost& post : posts)
            rope->AddPost(post);
        container->AddObject(rope);
        rope->BuildIfNeeded();
        rope->PostBuildIfNeeded();
        return rope;
    }
    BreakableObject* Post(const char* name, const CVector& at)
    {
        // The name given here is the one an ObjectPost must repeat for the rope to find this pole.
        const ai::ObjId id = container->CreateNewObject(prototypes.GetPrototypeIdByName("pole"), name, ai::INVALID_ID, 1);
        auto* post = static_cast<BreakableObject*>(container->GetEntityByObjId(id));
        post->SetPosition(at);
        return post;
    }
    // Goes through the physic body, so it is meant for a rope that has passed the IsAlive check.
    static SgNode* NodeOf(const RopeObj& rope) { return rope.GetPhysicBody()->GetNode(); }
    static float ModelLength(const char* model)
    {
        // The extent along z of the unscaled model, by which the distance between the ties is
        // divided to get the expected stretch.
        const tkx::AnimatedModel* m = ai::GetItemModel(ai::GetModelItem(model));
        return m->m_BoundsMax.z - m->m_BoundsMin.z;
    }
};

TEST_F(RopeObjects, ATiePointAtTheOriginOrAFlatModelRemovesTheRope)
{
    // Both poles exist, so the cases in the table can fail only for the reason each one names.
    Post("a", CVector(40, 0, 40));
    Post("b", CVector(50, 0, 40));
    // Each case spoils one thing: the first has a tie point at the origin with a good model, the
    // second a good tie point with a model that has no length.
    struct Case {
        const char* prototype;
        CVector first;
        const char* error;
    } const cases[] = {
        {"rope", CVector(0, 0, 0), "Rope line has wrong post tie pose(s)"},
        {"flatRope", CVector(40, 4, 40), "Rope line couldn't get the model"},
    };
    for (const Case& c : cases) {
        // Marked anew for each case, so that the search sees only what this rope logged and not
        // the error of the case before.
        const size_t mark = testlog::Mark();
        RopeObj* rope = String(c.prototype, {ObjectPost("a", c.first), ObjectPost("b", CVector(10, 0, 0))});
        EXPECT_NE(testlog::Since(mark).find(c.error), std::string::npos) << testlog::Since(mark);
        EXPECT_FALSE(rope->IsAlive()) << c.prototype;
    }
    const size_t mark = testlog::Mark();
    // Here the model and both tie points are good, which leaves the name "nobody" as the only
    // thing wrong.
    RopeObj* rope = String("rope", {ObjectPost("a", CVector(40, 4, 40)), ObjectPost("nobody", CVector(50, 4, 40))});
    EXPECT_NE(testlog::Since(mark).find("Rope line has wrong post names"), std::string::npos);
    EXPECT_FALSE(rope->IsAlive());
}

TEST_F(RopeObjects, TheRopeStartsAtTheFirstTiePointAndIsStretchedToTheSecond)
{
    Post("a", CVector(5, 0, 0));
    Post("b", CVector(5, 0, 20));
    // The ties differ only in z, 0 against 20, so the span is 20 and any turn or stretch along
    // another axis would show.
    RopeObj* rope = String("rope", {ObjectPost("a", CVector(5, 10, 0)), ObjectPost("b", CVector(5, 10, 20))});
    ASSERT_TRUE(rope->IsAlive());
    SgNode* node = NodeOf(*rope);
    const CVector origin = node->GetOrigin();
    EXPECT_NEAR(origin.x, 5.0f, 1e-4);
    EXPECT_NEAR(origin.y, 10.0f, 1e-4);
    EXPECT_NEAR(origin.z, 0.0f, 1e-4);
    // The second tie lies toward world +z, yet the node's own z axis comes out as world -z. The
    // model therefore runs from its origin along its negative z, and a rotation that pointed +z at
    // the second post would lay the rope the wrong way.
    const CVector localZ = node->GetRotation().Rotate(CVector(0, 0, 1));
    EXPECT_NEAR(localZ.z, -1.0f, 1e-4);
    // Only the length is stretched; the thickness stays at 1. For z the factor is 20 divided by
    // the model's own length, and GetStretch has to report that same factor.
    EXPECT_NEAR(node->GetScale().x, 1.0f, 1e-5);
    EXPECT_NEAR(node->GetScale().z, 20.0f / ModelLength("demo_tie_rope"), 1e-4);
    EXPECT_FLOAT_EQ(rope->GetStretch(), node->GetScale().z);
}

TEST_F(RopeObjects, ABreakablePostRegistersTheRopeANodePostDoesNot)
{
    BreakableObject* post = Post("a", CVector(40, 0, 40));
    auto* house = new SgNode;
    house->SetName("house");
    auto* beam = new SgNode;
    beam->SetName("beam");
    Graph().GetRoot()->AddChild(house);
    house->AddChild(beam);
    RopePost nodePost;
    // The names run from the outer node inward. The rope resolves the path to the last one, so the
    // post's node is the beam and not the house.
    nodePost.nodesNameHierarchy = {CStr("house"), CStr("beam")};
    nodePost.tiePos = CVector(40, 4, 50);
    RopeObj* rope = String("rope", {ObjectPost("a", CVector(40, 4, 40)), nodePost});
    ASSERT_TRUE(rope->IsAlive());
    // Compared as a whole set: the pole holds this rope's id and nothing else.
    EXPECT_EQ(post->GetRopeIds(), (std::set<ai::ObjId>{rope->GetId()}));
    EXPECT_EQ(rope->GetPosts()[1].node, beam);
}

TEST_F(RopeObjects, ABrokenRopeHangsFromThePostsThatHold)
{
    // The two runs differ only in what happens at the post named in Break: with keepTied false the
    // rope comes loose from it, with true it stays pinned there as well.
    for (const bool keepTied : {false, true}) {
        BreakableObject* a = Post("a", CVector(40, 0, 40));
        BreakableObject* b = Post("b", CVector(40, 0, 44));
        RopeObj* rope = String("rope", {ObjectPost("a", CVector(40, 3, 40)), ObjectPost("b", CVector(40, 3, 44))});
        ASSERT_TRUE(rope->IsAlive());
        rope->Break(a->GetId(), keepTied);
        EXPECT_FALSE(rope->IsAlive());
        // Breaking ends the rope and puts a separate JointedObj in its place, which has to be
        // looked up among the live objects.
        const std::vector<ai::JointedObj*> broken = Live<ai::JointedObj>();
        ASSERT_EQ(broken.size(), 1u);
        EXPECT_TRUE(broken[0]->IsRope());
        EXPECT_TRUE(broken[0]->IsDeadTimeActive());
        // Each pin becomes a string of link point and kind, so that one comparison covers the
        // number of pins, their order and whether each is static.
        std::vector<std::string> pins;
        for (const ai::ExtraJointRecord& record : broken[0]->GetExtraJointRecords())
            pins.push_back(std::string(record.lpName.c_str()) + (record.isStatic ? " static" : " post"));
        // LP_PART01 is the end at the first post and LP_PART02 the end at the second. Since post a
        // is the one broken, its end is either absent or pinned as "post", while the end at b is
        // "static" in both runs.
        const std::vector<std::string> expected =
            keepTied ? std::vector<std::string>{"LP_PART01 post", "LP_PART02 static"} : std::vector<std::string>{"LP_PART02 static"};
        EXPECT_EQ(pins, expected);
        // The post that still holds keeps the broken rope.
        EXPECT_EQ(b->GetRopeIds().count(broken[0]->GetId()), 1u);
        // The next run makes poles named "a" and "b" again and expects exactly one live
        // JointedObj, so everything from this run has to go first.
        container->Clear(true);
    }
}

TEST_F(RopeObjects, ARopeWithoutABrokenModelOutlivesItsPost)
{
    BreakableObject* a = Post("a", CVector(40, 0, 40));
    Post("b", CVector(40, 0, 44));
    RopeObj* rope = String("fixedRope", {ObjectPost("a", CVector(40, 3, 40)), ObjectPost("b", CVector(40, 3, 44))});
    // The break comes through the post's state, not through a call on the rope. For this prototype
    // it must leave the rope alive and create no broken one.
    a->SetState(ai::BS_BROKEN);
    EXPECT_TRUE(rope->IsAlive());
    EXPECT_TRUE(Live<ai::JointedObj>().empty());
}

TEST_F(RopeObjects, ABreakingPostBreaksItsRopes)
{
    BreakableObject* a = Post("a", CVector(40, 0, 40));
    Post("b", CVector(40, 0, 44));
    RopeObj* rope = String("rope", {ObjectPost("a", CVector(40, 3, 40)), ObjectPost("b", CVector(40, 3, 44))});
    // Nothing calls Break here: the post's change of state has to reach the rope through the ids
    // the post keeps. Afterwards the rope is replaced by one broken rope, and the post has dropped
    // its ids.
    a->SetState(ai::BS_DESTROYED);
    EXPECT_FALSE(rope->IsAlive());
    EXPECT_EQ(Live<ai::JointedObj>().size(), 1u);
    EXPECT_TRUE(a->GetRopeIds().empty());
}

TEST_F(RopeObjects, SavedPostsKeepTheirNamesPathsTiePointsAndLinkPoints)
{
    Post("a", CVector(40, 0, 40));
    RopePost second;
    // No such nodes are put in the scene. The ropes of this test are never built, only saved and
    // loaded, so the path just has to survive as text.
    second.nodesNameHierarchy = {CStr("house"), CStr("beam")};
    second.lpName = "LP_TOP";
    second.tiePos = CVector(40, 4, 50);
    RopePost first = ObjectPost("a", CVector(40, 3, 40));
    first.lpName = "LP_HOOK";
    ref_ptr<tkx::cmn::XmlFile> file(tkx::g_Kernel->CreateXmlFile());
    // The run with a single post checks the lower limit: its save loads back as a rope with no
    // posts at all, not with one.
    for (const size_t posts : {2u, 1u}) {
        auto* rope = static_cast<RopeObj*>(RopeRecord("rope")->CreateObject());
        container->AddObject(rope);
        rope->AddPost(first);
        if (posts == 2)
            rope->AddPost(second);
        // A new element for each run, so the two posts saved by the first cannot be read back in
        // the second.
        ref_ptr<tkx::cmn::XmlNode> element = ai::NewElement(file.get(), "Object");
        rope->SaveToXml(file.get(), element.get());
        auto* loaded = static_cast<RopeObj*>(RopeRecord("rope")->CreateObject());
        container->AddObject(loaded);
        loaded->LoadFromXml(file.get(), element.get());
        ASSERT_EQ(loaded->GetPosts().size(), posts == 2 ? 2u : 0u);
        if (posts == 2) {
            EXPECT_EQ(loaded->GetPosts()[0].serverObjName, "a");
            EXPECT_EQ(loaded->GetPosts()[0].lpName, "LP_HOOK");
            EXPECT_EQ(loaded->GetPosts()[1].nodesNameHierarchy.size(), 2u);
            EXPECT_EQ(loaded->GetPosts()[1].nodesNameHierarchy[1], "beam");
            EXPECT_EQ(loaded->GetPosts()[1].lpName, "LP_TOP");
            EXPECT_FLOAT_EQ(loaded->GetPosts()[1].tiePos.z, 50.0f);
        }
    }
}

}  // namespace
}  // namespace ropeobjtest
