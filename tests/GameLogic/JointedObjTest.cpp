// Jointed objects over the demo rag doll and the test models: the members, extra members and
// joints built from a model, the stops, the stretch, rest, the timers, blows, extra joints and the
// level's bounds.
#include "JointedWorldFixture.h"

#include "Core/timer/Timer.h"
#include "Engine/scene/nodes/SgNode.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "GameLogic/Colliders/PartContacts.h"
#include "support/LogCapture.h"

#include <cmath>
#include <numbers>
#include <ode/ode.h>
#include <utility>

namespace jointedworld {
namespace {

using ai::GeomObj;
using ai::JointedObj;
using ai::RagDollObj;

constexpr float kPi = std::numbers::pi_v<float>;
const CVector kJointedSpot(200.0f, 3.0f, 200.0f);

class JointedObjects : public JointedWorld {
protected:
    // The body the member's joint is attached to besides the member.
    static dBodyID Partner(const JointedObj& obj, int member)
    {
        return dJointGetBody(obj.GetMemberJoints()[size_t(member)], 1);
    }
    static float Stop(const JointedObj& obj, int member, int parameter)
    {
        return float(dJointGetUniversalParam(obj.GetMemberJoints()[size_t(member)], parameter));
    }
    // Every member's position.
    static std::vector<CVector> Poses(const JointedObj& obj)
    {
        std::vector<CVector> poses;
        for (int i = 0; i < obj.GetMemberCount(); ++i)
            poses.push_back(obj.GetMember(i)->GetPosition());
        return poses;
    }
};

TEST_F(JointedObjects, RagDollMembersShareTheMassByVolumeAndJoinTheNearestAncestorWithAVolume)
{
    JointedObj* doll = Build("demo_ragdoll", kJointedSpot);
    ASSERT_EQ(doll->GetMemberCount(), 4);
    // pelvis is the only root: one extra member, out of collision.
    ASSERT_EQ(doll->GetExtraMemberIds().size(), 1u);
    const GeomObj* extra = doll->GetExtraMember(0);
    ASSERT_NE(extra, nullptr);
    EXPECT_FALSE(phys::GeomIsEnabled(extra->GetGeom()->GetGeom()));
    float total = 0.0f;
    for (int i = 0; i < 4; ++i)
        total += doll->GetMember(i)->GetMass();
    EXPECT_NEAR(total, 50.0f, 1e-3f);
    // The chest's 0.5 x 0.44 x 0.3 of the four volumes' sum.
    const float volumes = 0.4f * 0.3f * 0.25f + 0.5f * 0.44f * 0.3f + 0.26f * 0.26f * 0.26f + 0.36f * 0.8f * 0.26f;
    EXPECT_NEAR(doll->GetMember(1)->GetMass(), 50.0f * 0.066f / volumes, 1e-3f);
    // Volumes in order: pelvis, chest, head (its parent neck has none), legs (its parent hip has none).
    EXPECT_EQ(Partner(*doll, 0), extra->GetBody());
    EXPECT_EQ(Partner(*doll, 1), doll->GetMember(0)->GetBody());
    EXPECT_EQ(Partner(*doll, 2), doll->GetMember(1)->GetBody());
    EXPECT_EQ(Partner(*doll, 3), doll->GetMember(0)->GetBody());
    EXPECT_EQ(doll->GetJointNodes(), (tkx::Vector<int32_t>{0, 1, 3, 5}));
    // The members wait in the secondary space until the deferred activation.
    EXPECT_EQ(phys::GeomGetSpace(reinterpret_cast<dGeomID>(doll->GetSpace())), ai::g_SecondSpace);
    container->ApplyPendingChanges();
    EXPECT_EQ(phys::GeomGetSpace(reinterpret_cast<dGeomID>(doll->GetSpace())), ai::g_MainCollisionSpace);
    EXPECT_EQ(doll->GetMember(2)->GetParentId(), doll->GetId());
    // Posed from the members where they were made: every node, with or without a volume, back at
    // its rest place relative to the new origin (in a frame after the one of the build's stamps).
    tkx::g_Kernel->GetTimer()->Tick();
    doll->Update(0.01f, 0);
    tkx::AnimatedModel* model = Model("demo_ragdoll");
    for (int node = 0; node < 6; ++node) {
        CMatrix rest;
        model->GetNodeMatrix(rest, node);
        const CMatrix& posed = doll->GetInstance()->m_Pose[size_t(node)].matrix;
        const CVector world = doll->GetOrigin() + CVector(posed.m41, posed.m42, posed.m43);
        EXPECT_LT((world - (kJointedSpot + CVector(rest.m41, rest.m42, rest.m43))).Length(), 1e-4f) << node;
    }
}

TEST_F(JointedObjects, StopsComeFromTheLimitTableClampedAroundTheRestPose)
{
    JointedObj* doll = Build("demo_ragdoll", kJointedSpot);
    JointedObj* twins = Build("twins", kJointedSpot + CVector(5, 0, 0));
    struct Case {
        const char* name;
        JointedObj* obj;
        int member;
        float lo1, hi1, lo2, hi2;
    };
    const Case cases[] = {
        {"chest", doll, 1, -0.5f, 0.5f, -0.4f, 0.4f},
        {"head", doll, 2, -0.9f, 0.9f, -0.5f, 0.5f},
        // No entry: the full turn both ways, clamped to half a turn.
        {"legs", doll, 3, -kPi, kPi, -kPi, kPi},
        // lower.y 0 keeps the rest pose inside the range; upper.z 10 is more than half a turn.
        {"arm", twins, 1, -0.01f, 0.5f, -0.5f, kPi},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Stop(*c.obj, c.member, dParamLoStop), c.lo1, 1e-5f) << c.name;
        EXPECT_NEAR(Stop(*c.obj, c.member, dParamHiStop), c.hi1, 1e-5f) << c.name;
        EXPECT_NEAR(Stop(*c.obj, c.member, dParamLoStop2), c.lo2, 1e-5f) << c.name;
        EXPECT_NEAR(Stop(*c.obj, c.member, dParamHiStop2), c.hi2, 1e-5f) << c.name;
        EXPECT_NEAR(Stop(*c.obj, c.member, dParamStopERP), 0.9f, 1e-6f) << c.name;
        EXPECT_NEAR(Stop(*c.obj, c.member, dParamStopERP + dParamGroup), 0.9f, 1e-6f) << c.name;
    }
    tkx::AnimatedModel* model = Model("demo_ragdoll");
    ASSERT_EQ(model->m_JointLimits.count(5), 1u);
    EXPECT_EQ(model->m_JointLimits[5].node, 5);
}

TEST_F(JointedObjects, PartnersOfRootAndSharedNodeVolumes)
{
    // A single volume on the root joins the root's extra member, with the default axes, no stops.
    JointedObj* box = Build("rootbox", kJointedSpot);
    ASSERT_EQ(box->GetMemberCount(), 1);
    EXPECT_EQ(Partner(*box, 0), box->GetExtraMember(0)->GetBody());
    dVector3 axis;
    dJointGetUniversalAxis1(box->GetMemberJoints()[0], axis);
    EXPECT_NEAR(axis[0], 1.0, 1e-6);
    EXPECT_EQ(Stop(*box, 0, dParamLoStop), -float(dInfinity));
    EXPECT_EQ(Stop(*box, 0, dParamHiStop2), float(dInfinity));
    // The arm's two volumes both join the root, not each other; the hand joins the last of them.
    JointedObj* twins = Build("twins", kJointedSpot + CVector(5, 0, 0));
    ASSERT_EQ(twins->GetMemberCount(), 4);
    EXPECT_EQ(Partner(*twins, 1), twins->GetMember(0)->GetBody());
    EXPECT_EQ(Partner(*twins, 2), twins->GetMember(0)->GetBody());
    EXPECT_EQ(Partner(*twins, 3), twins->GetMember(2)->GetBody());
}

TEST_F(JointedObjects, StretchScalesTheNodesAlongZBeyondTheTolerance)
{
    auto* rope = Build<RagDollObj>("demo_rope", kJointedSpot, "RagDoll", 2.0f);
    EXPECT_EQ(rope->GetStretch(), 2.0f);
    for (int node = 0; node < 9; ++node)
        EXPECT_NEAR(rope->GetInstance()->m_Pose[size_t(node)].matrix.m43, 2.0f * 0.5f * float(node), 1e-5f) << node;
    // The member of LP_PART02 (volume 4) is placed on the stretched node.
    EXPECT_NEAR(rope->GetMember(4)->GetPosition().z, kJointedSpot.z + 8.0f, 1e-4f);
    rope->RecreateFromModel("demo_rope", kJointedSpot, Quaternion(), 50.0f, nullptr, 1.000005f);
    EXPECT_EQ(rope->GetStretch(), 2.0f);
    EXPECT_NEAR(rope->GetInstance()->m_Pose[8].matrix.m43, 4.0f, 1e-5f);
}

TEST_F(JointedObjects, MembersMeetVehiclePartsOnlyWhileJustCreated)
{
    JointedObj* doll = Build("demo_ragdoll", kJointedSpot);
    // A part of no vehicle touching the chest member.
    const auto touch = [doll] {
        dContact contact {};
        int count = 1;
        const int answer = ai::PartGeomObjContact(nullptr, doll->GetMember(1), &contact, &count, false);
        return std::pair(answer, count);
    };
    doll->Update(0.49f, 0);
    EXPECT_TRUE(doll->IsJustCreated());
    EXPECT_EQ(touch(), std::pair(1, 1));
    doll->Update(0.01f, 0);
    EXPECT_FALSE(doll->IsJustCreated());
    EXPECT_EQ(touch(), std::pair(0, 0));
}

TEST_F(JointedObjects, WithoutTimersItRestsAndStays)
{
    // Tipped over by 60 degrees about x, it falls and lies down.
    JointedObj* doll = New("jointed");
    Quaternion tipped;
    tipped.FromAxisAngle(CVector(1, 0, 0), 1.0471976f);
    doll->CreateFromModel("demo_ragdoll", CVector(200, 1.5f, 200), tipped, 50.0f, nullptr, 1.0f);
    container->AddToPendingList(doll);
    Run(*doll, 150);
    EXPECT_FALSE(doll->IsEnabled());
    const std::vector<CVector> rest = Poses(*doll);
    for (const CVector& p : rest)
        EXPECT_LT(std::fabs(p.y), 0.5f);
    Run(*doll, 100);
    container->DeleteMarkedObjects();
    ASSERT_EQ(container->GetEntityByObjId(doll->GetId()), doll);
    const std::vector<CVector> later = Poses(*doll);
    for (size_t i = 0; i < rest.size(); ++i)
        EXPECT_LT((later[i] - rest[i]).Length(), 1e-5f) << i;
    // Collision is off for good while the bodies sleep.
    for (int i = 0; i < doll->GetMemberCount(); ++i)
        EXPECT_FALSE(doll->GetMember(i)->GetState() & ai::PS_COLLISION_ON) << i;
}

TEST_F(JointedObjects, VisibleNodeDelaysTheDeadTimer)
{
    JointedObj* doll = Build("demo_ragdoll", kJointedSpot);
    doll->StartDeadTimer(0.1f, true);
    const int frame = tkx::g_Kernel->GetTimer()->GetFrameCount();
    doll->GetNode()->SetVisibleFrame(frame - 1);
    doll->Update(0.2f, 0);
    doll->Update(0.2f, 0);
    EXPECT_FALSE(doll->GetFlags() & ai::OF_REMOVED);
    doll->GetNode()->SetVisibleFrame(frame - 2);
    doll->Update(0.04f, 0);
    EXPECT_TRUE(doll->GetFlags() & ai::OF_REMOVED);
    EXPECT_TRUE(doll->GetMember(0)->GetFlags() & ai::OF_REMOVED);
    EXPECT_TRUE(doll->GetExtraMember(0)->GetFlags() & ai::OF_REMOVED);
    // Without the visibility test the timer removes at once.
    JointedObj* other = Build("demo_ragdoll", kJointedSpot + CVector(5, 0, 0));
    other->StartDeadTimer(0.1f, false);
    other->GetNode()->SetVisibleFrame(frame - 1);
    other->Update(0.2f, 0);
    EXPECT_TRUE(other->GetFlags() & ai::OF_REMOVED);
}

TEST_F(JointedObjects, BlowsFromAboveAndBelowBothPushUp)
{
    for (const float side : {5.0f, -5.0f}) {
        JointedObj* doll = Build("demo_ragdoll", kJointedSpot + CVector(side, 0, 0));
        doll->ApplyBlowImpulse(doll->GetOrigin() + CVector(0, side, 0), 30.0f);
        for (int i = 0; i < doll->GetMemberCount(); ++i) {
            const CVector force = Force(*doll->GetMember(i));
            EXPECT_GT(force.y, 0.0f) << side << " member " << i;
            EXPECT_NEAR(force.x, 0.0f, 1e-3f);
        }
        EXPECT_GT(Force(*doll->GetExtraMember(0)).y, 0.0f);
    }
}

TEST_F(JointedObjects, ExtraJointsPinAndReattach)
{
    JointedObj* rope = Build("demo_rope", kJointedSpot, "brokenRope");
    rope->ReattachExtraJoint(ai::INVALID_ID);
    EXPECT_TRUE(rope->GetExtraJoints().empty());
    rope->AddExtraJoint(ai::INVALID_ID, kJointedSpot, "LP_NOWHERE");
    rope->AddExtraJoint(ai::INVALID_ID, kJointedSpot, "rope1");
    EXPECT_TRUE(rope->GetExtraJoints().empty());
    auto* post = static_cast<Post*>(NewCrate(kJointedSpot + CVector(0, 0, 8), static_cast<test::CratePrototypeInfo*>(
                                                                           Record("post"))));
    rope->AddExtraJoint(post->GetId(), kJointedSpot + CVector(0, 0, 8), "LP_PART02");
    ASSERT_EQ(rope->GetExtraJoints().size(), 1u);
    const dJointID first = rope->GetExtraJoints()[0];
    EXPECT_EQ(dJointGetBody(first, 0), post->GetBody());
    EXPECT_EQ(dJointGetBody(first, 1), rope->GetMember(4)->GetBody());
    EXPECT_FALSE(rope->GetExtraJointRecords()[0].isStatic);
    rope->ReattachExtraJoint(ai::INVALID_ID);
    ASSERT_EQ(rope->GetExtraJoints().size(), 1u);
    const dJointID again = rope->GetExtraJoints()[0];
    EXPECT_EQ(dJointGetBody(again, 0), nullptr);
    EXPECT_EQ(dJointGetBody(again, 1), rope->GetMember(4)->GetBody());
    dVector3 anchor;
    dJointGetBallAnchor(again, anchor);
    EXPECT_NEAR(anchor[2], kJointedSpot.z + 8.0f, 1e-4);
    EXPECT_FALSE(rope->GetExtraJointRecords()[0].isStatic);
}

TEST_F(JointedObjects, MembersOutsideTheLevelLeaveTheBounds)
{
    JointedObj* doll = Build("demo_ragdoll", kJointedSpot);
    container->ApplyPendingChanges();
    GeomObj* head = doll->GetMember(2);
    head->SetPosition(CVector(-20, 3, 200));
    doll->Update(0.01f, 0);
    EXPECT_FALSE(head->IsEnabled());
    EXPECT_FALSE(phys::GeomIsEnabled(head->GetGeom()->GetGeom()));
    EXPECT_LT(doll->GetOrigin().x + doll->GetInstance()->m_BoundsMin.x, 200.0f);
    EXPECT_GT(doll->GetOrigin().x + doll->GetInstance()->m_BoundsMin.x, 199.0f);
    for (int i = 0; i < doll->GetMemberCount(); ++i)
        doll->GetMember(i)->SetPosition(CVector(100, -2000, 100));
    doll->Update(0.01f, 0);
    EXPECT_EQ(doll->GetOrigin().x, 0.0f);
    EXPECT_EQ(doll->GetOrigin().y, 0.0f);
    EXPECT_EQ(doll->GetOrigin().z, 0.0f);
}

TEST_F(JointedObjects, MissingMemberPrototypeRemovesTheObject)
{
    const std::string path = folder.Write("NoMember.xml", "<Prototypes><Item Class='JointedObj' Name='jointed'/>"
                                                          "</Prototypes>");
    prototypes.LoadFromFile(path.c_str());
    const size_t mark = testlog::Mark();
    JointedObj* doll = Build("demo_ragdoll", kJointedSpot);
    EXPECT_NE(testlog::Since(mark).find("Error: No prototype 'Member' registered"), std::string::npos);
    EXPECT_TRUE(doll->GetFlags() & ai::OF_REMOVED);
    EXPECT_EQ(doll->GetMemberCount(), 0);
}

}  // namespace
}  // namespace jointedworld
