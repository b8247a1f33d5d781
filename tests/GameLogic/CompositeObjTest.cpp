// Debris over the test model "boxball": members shared by volume, the fade of the dead timer,
// blows, the per-member rest test, the level's bounds and saved games.
#include "JointedWorldFixture.h"

#include "Engine/scene/nodes/SgNode.h"
#include "GameLogic/Colliders/ContactObjects.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/PhysicBodies/PhysicHelpers.h"
#include "Physics/Geom.h"
#include "support/AssertRecorder.h"
#include "support/LogCapture.h"
#include "support/XmlTestUtil.h"

#include <map>
#include <ode/ode.h>
#include <string>

namespace jointedworld {
namespace {

using ai::CompositeObj;
using ai::GeomObj;

// Builds debris from named models in a live physics world and checks it through its members: their
// masses, ODE geoms, velocities and state bits. Most tests make the debris, put it on the
// container's pending list and apply the pending changes, which moves its geoms into the main
// collision space, and then call Update by hand to advance timers and the rest test. The save
// tests write the debris to an XML element that the fixture keeps, edit that element and build new
// debris from it.
const CVector kDebrisSpot(200.0f, 5.0f, 200.0f);
constexpr float kSphereVolume = 4.187743f;

class Debris : public JointedWorld {
protected:
    // The debris returned is not yet queued with the container. A test that needs it in the main
    // collision space must call AddToPendingList and then ApplyPendingChanges.
    CompositeObj* MakeDebris(const CVector& at = kDebrisSpot)
    {
        CompositeObj* debris = New<CompositeObj>("BrokenModel");
        debris->CreateFromModel("boxball", at, Quaternion(), 100.0f, nullptr);
        return debris;
    }
    // Clears both velocities, so that a frame counts as slow whatever motion the member had
    // before.
    static void Still(GeomObj& member)
    {
        member.SetLinearVelocity(CVector(0.0f, 0.0f, 0.0f));
        member.SetAngularVelocity(CVector(0.0f, 0.0f, 0.0f));
    }
    std::map<std::string, std::string> Save(CompositeObj& obj)
    {
        // A new element for each save, so attributes that a test set on the earlier one cannot
        // linger. The map returned is a copy and does not follow later edits to runtime.
        runtime = test::NewHandle(*document, tkx::cmn::XML_ELEMENT, "Runtime");
        obj.SaveRuntimeToXml(document.get(), runtime.get());
        return test::AttributesOf(runtime.get());
    }
    // Reads whatever runtime holds at that moment, so a test can save once, change attributes and
    // load again. Members are looked at only after Build.
    CompositeObj* Load()
    {
        CompositeObj* loaded = New<CompositeObj>("BrokenModel");
        loaded->LoadRuntimeFromXml(document.get(), runtime.get());
        loaded->Build();
        return loaded;
    }

    // Declared before runtime, so it is destroyed after it: the node goes while its document still
    // exists.
    test::XmlHeld<tkx::cmn::XmlFile> document = test::NewDocument();
    test::XmlHeld<tkx::cmn::XmlNode> runtime;
};

TEST_F(Debris, MembersShareTheMassByVolumeAndNeverMeetOneAnother)
{
    CompositeObj* debris = MakeDebris();
    ASSERT_EQ(debris->GetMemberCount(), 2);
    // Of the mass of 100 the box gets 600 / 10.187743, about 58.89, and the sphere the other
    // 41.11.
    const float total = 6.0f + kSphereVolume;
    EXPECT_NEAR(debris->GetMember(0)->GetMass(), 100.0f * 6.0f / total, 1e-3f);
    EXPECT_NEAR(debris->GetMember(1)->GetMass(), 100.0f * kSphereVolume / total, 1e-3f);
    EXPECT_EQ(dGeomGetClass(debris->GetMember(1)->GetGeom()->GetGeom()), dSphereClass);
    for (int i = 0; i < 2; ++i) {
        const dGeomID geom = debris->GetMember(i)->GetGeom()->GetGeom();
        // 0x3 and 0xFFFC have no bit in common, so ODE's category and collide test rejects a pair
        // of members in both directions.
        EXPECT_EQ(dGeomGetCategoryBits(geom), 0x3u);
        EXPECT_EQ(dGeomGetCollideBits(geom), 0xFFFCu);
        // Until the container applies its pending changes the geoms wait in the second space; the
        // end of this test sees them move to the main one.
        EXPECT_EQ(phys::GeomGetSpace(geom), ai::g_SecondSpace);
    }
    EXPECT_NEAR(debris->GetMember(1)->GetPosition().x, kDebrisSpot.x + 3.0f, 1e-4f);
    container->AddToPendingList(debris);
    container->ApplyPendingChanges();
    EXPECT_EQ(phys::GeomGetSpace(debris->GetMember(0)->GetGeom()->GetGeom()), ai::g_MainCollisionSpace);
}

// What a destroyed object leaves: the debris in its place, queued, with the dead timer running.
TEST_F(Debris, ABrokenModelTakesTheDestroyedObjectsPlaceAndMass)
{
    GeomObj* destroyed = New<GeomObj>("Member");
    destroyed->SetBoxGeom(1.0f, 1.0f, 1.0f, 30.0f, 1.0f, false);
    destroyed->SetPosition(kDebrisSpot);
    auto* debris = dynamic_cast<CompositeObj*>(ai::CreateBrokenModel(destroyed, CStr("boxball"), nullptr));
    ASSERT_NE(debris, nullptr);
    ASSERT_EQ(debris->GetMemberCount(), 2);
    // The sum is compared with the mass the destroyed object itself reports, so this holds however
    // the two members split it.
    EXPECT_NEAR(debris->GetMember(0)->GetMass() + debris->GetMember(1)->GetMass(), destroyed->GetMass(), 1e-3f);
    EXPECT_NEAR(debris->GetMember(0)->GetPosition().y, kDebrisSpot.y, 1e-4f);
    EXPECT_TRUE(debris->IsDeadTimeActive());
    EXPECT_FLOAT_EQ(debris->GetDeadTimer(), ai::g_GlobalProperties.m_lifeTimeAfterDestroy);
    // No AddToPendingList here: CreateBrokenModel has already queued the debris, and applying the
    // changes is enough to move its geoms.
    container->ApplyPendingChanges();
    EXPECT_EQ(phys::GeomGetSpace(debris->GetMember(1)->GetGeom()->GetGeom()), ai::g_MainCollisionSpace);
}

TEST_F(Debris, AModelWithoutVolumesLeavesNoDebris)
{
    const size_t mark = testlog::Mark();
    CompositeObj* debris = New<CompositeObj>("BrokenModel");
    debris->CreateFromModel("bare", kDebrisSpot, Quaternion(), 10.0f, nullptr);
    EXPECT_TRUE(debris->GetFlags() & ai::OF_REMOVED);
    EXPECT_EQ(debris->GetMemberCount(), 0);
    EXPECT_NE(testlog::Since(mark).find("Error: no debris of the model 'bare'"), std::string::npos);
}

TEST_F(Debris, DeadTimerFadesTheNodeAndItsChildrenThenRemovesTheMembers)
{
    CompositeObj* debris = MakeDebris();
    container->AddToPendingList(debris);
    container->ApplyPendingChanges();
    auto* child = new SgNode;
    debris->GetNode()->AddChild(child);
    // A node two levels down shows that the fade goes through the whole subtree and not just the
    // direct children.
    auto* grandchild = new SgNode;
    child->AddChild(grandchild);
    debris->StartDeadTimer(10.0f, 2.0f, false);
    EXPECT_FALSE(ai::IsExpiredDebrisMember(debris->GetMember(0)));
    // Five of the ten have run, so the transparency is 5 / 10 = 0.5. The next update of five uses
    // up the rest and removes the debris.
    debris->Update(5.0f, 0);
    for (SgNode* node : {debris->GetNode(), child, grandchild}) {
        EXPECT_EQ(node->GetTransparencyMode(), 3);
        EXPECT_FLOAT_EQ(node->GetTransparency(), 0.5f);
    }
    // The wheel and part contacts leave NPC vehicles out from now on.
    EXPECT_TRUE(ai::IsExpiredDebrisMember(debris->GetMember(0)));
    // Fetched before the update that removes the debris, so the member's own flag can be checked
    // afterwards without asking the debris for it.
    GeomObj* member = debris->GetMember(0);
    debris->Update(5.0f, 0);
    EXPECT_TRUE(debris->GetFlags() & ai::OF_REMOVED);
    EXPECT_TRUE(member->GetFlags() & ai::OF_REMOVED);
}

TEST_F(Debris, BlowsFromAboveAndBelowPushUpAndSpinAboutNonNegativeAxes)
{
    // The blow comes from y = 15 and then from y = -5, with the debris at y = 5. A plain push away
    // from the blow would drive the members down in the first case. Each round makes new debris,
    // so forces do not add up between rounds.
    for (const float dy : {10.0f, -10.0f}) {
        CompositeObj* debris = MakeDebris();
        container->AddToPendingList(debris);
        container->ApplyPendingChanges();
        debris->ApplyBlowImpulse(kDebrisSpot + CVector(0.0f, dy, 0.0f), 50.0f);
        for (int i = 0; i < 2; ++i) {
            GeomObj* member = debris->GetMember(i);
            EXPECT_GT(Force(*member).y, 0.0f) << dy;
            const CVector spin = member->GetAngularVelocity();
            EXPECT_GE(spin.x, 0.0f);
            EXPECT_GE(spin.y, 0.0f);
            EXPECT_GE(spin.z, 0.0f);
            // Zero spin would pass the three checks above, so the length has to be positive as
            // well.
            EXPECT_GT(spin.LengthSq(), 0.0f);
        }
    }
}

// Member 0 hangs in the air, member 1 lies on the terrain.
TEST_F(Debris, EveryThirdSlowFrameOnRestsAMemberAndOnlyTheOneOnTheGroundLeavesCollision)
{
    CompositeObj* debris = MakeDebris();
    container->AddToPendingList(debris);
    container->ApplyPendingChanges();
    GeomObj* high = debris->GetMember(0);
    GeomObj* low = debris->GetMember(1);
    low->SetPosition(CVector(210.0f, 0.1f, 200.0f));
    // Sets the velocities of both members anew before each Update. A frame that is not slow
    // differs only by an upward speed of 1.
    const auto frame = [&](bool slow) {
        for (GeomObj* member : {high, low}) {
            Still(*member);
            if (!slow)
                member->SetLinearVelocity(CVector(0.0f, 1.0f, 0.0f));
        }
        debris->Update(0.04f, 0);
    };
    // Slow, fast, slow gives two slow frames, and the member is still awake. The slow frame after
    // the next fast one is the third and puts it to rest. Fast frames do not reset the count:
    // otherwise GetIdleSteps would end at 1 and not 3.
    frame(true);
    frame(false);
    frame(true);
    EXPECT_TRUE(high->GetState() & ai::PS_BODY_AWAKE);
    frame(false);
    frame(true);
    EXPECT_FALSE(high->GetState() & ai::PS_BODY_AWAKE);
    // Resting in the air puts only the body to sleep. The member near the ground also loses its
    // collision bit, and its geom is disabled in the physics.
    EXPECT_TRUE(high->GetState() & ai::PS_COLLISION_ON);
    EXPECT_FALSE(low->GetState() & ai::PS_BODY_AWAKE);
    EXPECT_FALSE(low->GetState() & ai::PS_COLLISION_ON);
    EXPECT_FALSE(phys::GeomIsEnabled(low->GetGeom()->GetGeom()));
    EXPECT_EQ(high->GetIdleSteps(), 3);
}

TEST_F(Debris, MembersOutOfTheLevelRestAndLeaveTheBounds)
{
    CompositeObj* debris = MakeDebris();
    container->AddToPendingList(debris);
    container->ApplyPendingChanges();
    debris->GetMember(1)->SetPosition(CVector(-5.0f, 0.0f, 200.0f));
    debris->Update(0.04f, 0);
    EXPECT_FALSE(debris->GetMember(1)->GetState() & ai::PS_BODY_AWAKE);
    // Member 1 now lies at x = -5. If it still counted, the middle of the two would be near 97.5
    // and not 200.
    EXPECT_NEAR(debris->GetPosition().x, kDebrisSpot.x, 1e-3f);
    debris->GetMember(0)->SetPosition(CVector(200.0f, -2000.0f, 200.0f));
    debris->Update(0.04f, 0);
    // With both members out of the level nothing is left to take a position from, and the result
    // is exactly the zero vector.
    EXPECT_EQ(debris->GetPosition().LengthSq(), 0.0f);
}

TEST_F(Debris, SavedStatesComeBackAndACountThatDoesNotFitRestoresTheCommonPart)
{
    CompositeObj* debris = MakeDebris();
    container->AddToPendingList(debris);
    container->ApplyPendingChanges();
    debris->GetMember(1)->SetPosition(CVector(220.0f, 1.0f, 210.0f));
    debris->GetMember(1)->SetIdleSteps(2);
    debris->StartDeadTimer(10.0f, 2.0f, true);
    const std::map<std::string, std::string> saved = Save(*debris);
    EXPECT_EQ(saved.at("Size"), "2");
    EXPECT_EQ(saved.at("DeadTime"), "10.000");
    EXPECT_EQ(saved.at("Member_1_IdleSteps"), "2");
    EXPECT_EQ(saved.at("InitialNodePos"), "200.000 5.000 200.000");
    CompositeObj* loaded = Load();
    ASSERT_EQ(loaded->GetMemberCount(), 2);
    EXPECT_NEAR(loaded->GetMember(1)->GetPosition().z, 210.0f, 1e-3f);
    EXPECT_EQ(loaded->GetMember(1)->GetIdleSteps(), 2);
    EXPECT_NEAR(loaded->GetInitialNodeMatrix().m41, 200.0f, 1e-3f);
    EXPECT_EQ(phys::GeomGetSpace(loaded->GetMember(0)->GetGeom()->GetGeom()), ai::g_MainCollisionSpace);

    // The model has two members, so a third state has nowhere to go. One assertion is raised, and
    // the states of members 0 and 1 are still applied.
    runtime->SetAttribute("Size", "3");
    runtime->SetAttribute("Member_2_Pos", "1 2 3");
    test::AssertRecorder asserts;
    CompositeObj* more = Load();
    EXPECT_EQ(asserts.texts(), std::vector<std::string>{"m_dataForLoad.size() == m_members.size()"});
    ASSERT_EQ(more->GetMemberCount(), 2);
    EXPECT_NEAR(more->GetMember(1)->GetPosition().z, 210.0f, 1e-3f);

    // Places beyond the physics' reach are refused.
    runtime->SetAttribute("Size", "2");
    runtime->SetAttribute("Member_1_Pos", "1e30 1 210");
    runtime->SetAttribute("InitialNodePos", "1 1e30 1");
    test::LogCapture log;
    CompositeObj* far = Load();
    ASSERT_EQ(far->GetMemberCount(), 2);
    EXPECT_LT(far->GetMember(1)->GetPosition().Length(), 1e5f);
    // The refused node position is not applied even in part: y stays at 0.
    EXPECT_NEAR(far->GetInitialNodeMatrix().m42, 0.0f, 1e-3f);
    const std::vector<std::string> lines = log.texts();
    for (const char* line : {"Error: position out of range: Member_1_Pos=\"1e30 1 210\"",
                             "Error: position out of range: InitialNodePos=\"1 1e30 1\""})
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
}

TEST_F(Debris, ASaveWithoutMembersBuildsNothing)
{
    // The casts give both entries one type, which the braced list needs. The null entry stands for
    // a save with no Size attribute at all.
    for (const char* size : {static_cast<const char*>("0"), static_cast<const char*>(nullptr)}) {
        runtime = test::NewHandle(*document, tkx::cmn::XML_ELEMENT, "Runtime");
        runtime->SetAttribute("ModelName", "boxball");
        if (size)
            runtime->SetAttribute("Size", size);
        CompositeObj* loaded = Load();
        EXPECT_EQ(loaded->GetMemberCount(), 0);
        EXPECT_EQ(loaded->GetNode(), nullptr);
    }
}

}  // namespace
}  // namespace jointedworld
