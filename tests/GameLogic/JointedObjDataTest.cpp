// Jointed objects in saved games: the runtime attributes written and read, the rebuild from the
// model with the saved member states, and the damaged or mismatched saves that remove the object.
#include "JointedWorldFixture.h"

#include "support/LogCapture.h"
#include "support/XmlTestUtil.h"

#include <map>
#include <string>

namespace jointedworld {
namespace {

using ai::JointedObj;
using tkx::cmn::XmlNode;

const CVector kSavedSpot(200.0f, 3.0f, 200.0f);

// Carries a saved object through one Runtime element: Save fills it, a test may then change
// attributes in it, and Load builds a new object from it. Save must therefore come before Load.
class SavedJointedObjects : public JointedWorld {
protected:
    std::map<std::string, std::string> Save(JointedObj& obj)
    {
        // A new element on each call, so nothing from an earlier save or an edited attribute is
        // carried over.
        runtime = test::NewHandle(*document, tkx::cmn::XML_ELEMENT, "Runtime");
        obj.SaveRuntimeToXml(document.get(), runtime.get());
        return test::AttributesOf(runtime.get());
    }
    // A new object of the prototype loaded from the runtime element and rebuilt.
    JointedObj* Load(const char* prototype = "RagDoll")
    {
        JointedObj* loaded = New(prototype);
        // The saved state is read before Build, which makes the members from it and decides
        // whether it fits the model.
        loaded->LoadRuntimeFromXml(document.get(), runtime.get());
        loaded->Build();
        return loaded;
    }

    test::XmlHeld<tkx::cmn::XmlFile> document = test::NewDocument();
    test::XmlHeld<XmlNode> runtime;
};

// With no extra joint and no timer started, their attributes are left out altogether, and loading
// must take the gaps as none and inactive.
TEST_F(SavedJointedObjects, OptionalAttributesStayOut)
{
    JointedObj* doll = Build("demo_ragdoll", kSavedSpot, "RagDoll");
    const std::map<std::string, std::string> saved = Save(*doll);
    for (const char* absent : {"EJSize", "EJoint_0_Pos", "DeadTimer", "TestVisibility", "DisableTimer"})
        EXPECT_EQ(saved.count(absent), 0u) << absent;
    EXPECT_EQ(saved.at("Size"), "4");
    EXPECT_EQ(saved.at("ESize"), "1");
    EXPECT_EQ(saved.at("EMember_0_Idx"), "0");
    EXPECT_EQ(saved.at("ModelName"), "demo_ragdoll");
    EXPECT_EQ(saved.at("DeadTimeActive"), "0");
    EXPECT_EQ(saved.at("Strech"), "1.000");
    JointedObj* loaded = Load();
    EXPECT_TRUE(loaded->GetExtraJointRecords().empty());
    EXPECT_FALSE(loaded->IsDeadTimeActive());
    EXPECT_EQ(loaded->GetMemberCount(), 4);
}

TEST_F(SavedJointedObjects, FallingRagDollComesBackInItsPoseWithItsJointsPinnedToTheWorld)
{
    JointedObj* doll = Build("demo_ragdoll", CVector(200, 4, 200), "RagDoll");
    auto* post = static_cast<Post*>(
        NewCrate(CVector(200, 6, 200), static_cast<test::CratePrototypeInfo*>(Record("post"))));
    doll->AddExtraJoint(post->GetId(), CVector(200, 5.5f, 200), "head");
    doll->StartDeadTimer(12.0f, true);
    // Lets the doll fall for a few steps, so that positions and velocities differ from those of a
    // fresh build; it must still be awake for the comparison to mean anything.
    Run(*doll, 6);
    ASSERT_TRUE(doll->IsEnabled());
    const std::map<std::string, std::string> saved = Save(*doll);
    EXPECT_EQ(saved.at("EJSize"), "1");
    EXPECT_EQ(saved.at("EJoint_0_LpName"), "head");
    EXPECT_EQ(saved.at("EJoint_0_Static"), "0");
    EXPECT_EQ(saved.at("TestVisibility"), "1");
    JointedObj* loaded = Load();
    ASSERT_EQ(loaded->GetMemberCount(), 4);
    for (int i = 0; i < 4; ++i) {
        const ai::GeomObj& was = *doll->GetMember(i);
        const ai::GeomObj& now = *loaded->GetMember(i);
        EXPECT_LT((now.GetPosition() - was.GetPosition()).Length(), 1e-3f) << i;
        EXPECT_LT((now.GetLinearVelocity() - was.GetLinearVelocity()).Length(), 1e-3f) << i;
        EXPECT_LT(std::fabs(Quaternion::Dot(now.GetRotation(), was.GetRotation())) - 1.0f, 1e-3f) << i;
        // A quaternion and its negative are the same rotation, so the absolute dot product is
        // compared; it has to be within 0.001 of 1.
        EXPECT_GT(std::fabs(Quaternion::Dot(now.GetRotation(), was.GetRotation())), 1.0f - 1e-3f) << i;
    }
    EXPECT_LT((loaded->GetExtraMember(0)->GetPosition() - doll->GetExtraMember(0)->GetPosition()).Length(), 1e-3f);
    ASSERT_EQ(loaded->GetExtraJoints().size(), 1u);
    // The joint comes back without the post: its first body is null, which in ODE is the static
    // world, and the second is the head. The record still says that it is not static.
    EXPECT_EQ(dJointGetBody(loaded->GetExtraJoints()[0], 0), nullptr);
    EXPECT_EQ(dJointGetBody(loaded->GetExtraJoints()[0], 1), loaded->GetMember(2)->GetBody());
    dVector3 anchor, wasAnchor;
    dJointGetBallAnchor(loaded->GetExtraJoints()[0], anchor);
    dJointGetBallAnchor(doll->GetExtraJoints()[0], wasAnchor);
    EXPECT_NEAR(anchor[1], wasAnchor[1], 1e-3);
    ASSERT_EQ(loaded->GetExtraJointRecords().size(), 1u);
    EXPECT_FALSE(loaded->GetExtraJointRecords()[0].isStatic);
    EXPECT_TRUE(loaded->IsDeadTimeActive());
    EXPECT_EQ(phys::GeomGetSpace(reinterpret_cast<dGeomID>(loaded->GetSpace())), ai::g_MainCollisionSpace);
}

TEST_F(SavedJointedObjects, BadCountsAndMismatchedStates)
{
    // The twins have two roots, 0 and 3, each with an extra member.
    JointedObj* twins = Build("twins", kSavedSpot, "RagDoll");
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> changes;
        bool removedByBuild;
        const char* logged;
    };
    // The first two cases leave root 3 without a state, by naming node 0 twice or by naming node
    // 2, which is no root. The next offers 5 member states for 4 members. 4000000000 is above
    // 2147483647, the largest signed 32-bit value; like the ESize of 70000 it is logged, but Build
    // does not remove the object.
    const Case cases[] = {
        {"two extra records of one node", {{"EMember_1_Idx", "0"}}, true, "do not fit the model"},
        {"an extra state of no root", {{"EMember_1_Idx", "2"}}, true, "do not fit the model"},
        {"a member more", {{"Size", "5"}}, true, "do not fit the model"},
        {"billions of members", {{"Size", "4000000000"}}, false, "Error: number out of range"},
        // The records past the saved ones name node 0: the two states still fit.
        {"a count past the model limit", {{"ESize", "70000"}}, false, "Error: ESize 70000 above 65535"},
    };
    for (const Case& c : cases) {
        // Saving again for each case starts from undamaged attributes, so the changes do not add
        // up.
        Save(*twins);
        for (const auto& [name, value] : c.changes)
            runtime->SetAttribute(name, value);
        test::LogCapture log;
        JointedObj* loaded = Load();
        EXPECT_EQ((loaded->GetFlags() & ai::OF_REMOVED) != 0, c.removedByBuild) << c.name;
        EXPECT_THAT(log.texts(), ::testing::Contains(::testing::HasSubstr(c.logged))) << c.name;
    }
}

// A negative size is not treated as a mismatch by Build: it leaves an object with no members and
// no node, not yet marked as removed. The mark comes with the first Update, so code between the
// two can meet such an empty object.
TEST_F(SavedJointedObjects, NegativeSizeBuildsNothingAndTheFirstUpdateRemoves)
{
    JointedObj* doll = Build("demo_ragdoll", kSavedSpot, "RagDoll");
    Save(*doll);
    runtime->SetAttribute("Size", "-3");
    JointedObj* loaded = Load();
    EXPECT_EQ(loaded->GetMemberCount(), 0);
    EXPECT_EQ(loaded->GetNode(), nullptr);
    EXPECT_FALSE(loaded->GetFlags() & ai::OF_REMOVED);
    loaded->Update(0.04f, 0);
    EXPECT_TRUE(loaded->GetFlags() & ai::OF_REMOVED);
}

}  // namespace
}  // namespace jointedworld
