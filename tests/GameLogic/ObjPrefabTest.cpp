// Object prefabs on a sloped terrain: the members and the team made from the infos, the landing
// and the moves of the group, the quarter turn, removal, the team pointer, broken infos, the
// vehicles waiting for a team and the models and scales of exchangeable members.
#include "PrefabWorldFixture.h"

#include "GameLogic/Objects/DummyObject.h"

namespace objprefabtest {
namespace {

using ai::ObjPrefab;
using prefabworld::Team;
using prefabworld::Vehicle;

// The infos in the camp name their prototypes, and their order gives the member names: box becomes
// _Child1, truck _Child2 and flag _Child3. The prop is no member of the camp and serves the test
// of exchanged models.
constexpr const char* kBasics = "<Item Class='Crate' Name='box'/>"
                                "<Item Class='Vehicle' Name='truck'/>"
                                "<Item Class='SgNodeObj' Name='flag' ModelFile='prim3'/>"
                                "<Item Class='DummyObject' Name='prop' ModelFile='demo_bollard'/>"
                                "<Item Class='ObjPrefab' Name='camp'><ObjInfos>"
                                "<ObjInfo Prototype='box' RelPos='10 2 0'/>"
                                "<ObjInfo Prototype='truck' RelPos='0 0 5'/>"
                                "<ObjInfo Prototype='flag' RelPos='-3 0 0'/>"
                                "</ObjInfos></Item>";
// Held apart from kBasics, so that loading kBasics alone gives a world in which a camp finds no
// team prototype.
constexpr const char* kTeam = "<Item Class='Team' Name='settlementTeam'/>";

class Prefabs : public prefabworld::PrefabWorld {
protected:
    // A later Load replaces these prototypes instead of adding to them, which is why tests with
    // their own prefab pass kBasics and kTeam again.
    Prefabs() { Load(std::string(kBasics) + kTeam); }
};

void ExpectNear(const CVector& actual, const CVector& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(Prefabs, ACampMakesItsNamedMembersAndATeamThatTakesTheVehicles)
{
    // The first camp is still there in the second pass. Its members are called _Child1 and so on,
    // the others Camp_Child1, so the lookups by name do not collide.
    for (const char* name : {"", "Camp"}) {
        const std::string base = name;
        ObjPrefab* camp = New("camp", name);
        ASSERT_NE(camp, nullptr);
        auto* box = Named((base + "_Child1").c_str());
        auto* truck = Named<Vehicle>((base + "_Child2").c_str());
        auto* flag = Named<ai::SgNodeObj>((base + "_Child3").c_str());
        auto* team = Named<ai::Obj>((base + "_Team").c_str());
        // Stops the test here when a member is absent, as the pointers are dereferenced below.
        ASSERT_TRUE(box && truck && flag && team) << name;
        EXPECT_EQ(camp->GetTeam(), team);
        EXPECT_EQ(team->GetParentId(), camp->GetId());
        EXPECT_EQ(box->GetParentId(), camp->GetId());
        EXPECT_EQ(flag->GetParentId(), camp->GetId());
        // The truck has moved on from the camp to the team: its parent is the team and its id is
        // gone from the children of the camp. That is also why neither member set below contains
        // it.
        EXPECT_EQ(truck->GetParentId(), team->GetId());
        EXPECT_EQ(camp->GetChildren().count(truck->GetId()), 0u);
        EXPECT_EQ(camp->GetPhysicMembers(), tkx::Set<ai::Obj*>{box});
        EXPECT_EQ(camp->GetOtherMembers(), tkx::Set<ai::Obj*>{flag});
        ExpectNear(box->GetPosition(), CVector(10.0f, 2.0f, 0.0f));
        EXPECT_EQ(truck->grounded.size(), 1u);
    }
}

TEST_F(Prefabs, MovedAboveOrBelowTheTerrainTheCampLandsAndCarriesItsGroup)
{
    for (const float height : {50.0f, -50.0f}) {
        ObjPrefab* camp = New("camp", "Camp");
        auto* box = Named("Camp_Child1");
        auto* truck = Named<Vehicle>("Camp_Child2");
        const CVector boxBefore = box->GetPosition();
        // Drops the entry made at creation, so that the size of 1 below counts the move alone.
        truck->grounded.clear();
        camp->SetPosition(CVector(20.0f, height, 0.0f));
        // The ground at x 20 is 2 high, and the camp ends there from 50 above as well as from 50
        // below.
        ExpectNear(camp->GetPosition(), CVector(20.0f, 2.0f, 0.0f));
        // The box follows the landed position of the camp, not the requested one: it moves by 2 in
        // height, not by 50 or -50.
        ExpectNear(box->GetPosition(), boxBefore + CVector(20.0f, 2.0f, 0.0f));
        ASSERT_EQ(truck->grounded.size(), 1u);
        EXPECT_NEAR(truck->GetPosition().y, 2.0f, 1e-4f);
        // The next pass uses the same names again, so the old group has to be gone before Named
        // looks them up.
        camp->Remove();
        container->DeleteMarkedObjects();
    }
}

TEST_F(Prefabs, AQuarterTurnCarriesAMemberAtTenOnXToMinusTenOnZ)
{
    Load(std::string(kBasics) + kTeam +
         "<Item Class='ObjPrefab' Name='post'><ObjInfos><ObjInfo Prototype='box' RelPos='10 0 0'/></ObjInfos></Item>");
    ObjPrefab* post = New("post", "Post");
    auto* box = Named("Post_Child1");
    // The components are x, y, z, w. Half of 90 degrees is 45, whose sine and cosine are both
    // 0.7071068, so this is a quarter turn about the y axis. It takes (10, 0, 0) to (0, 0, -10).
    const Quaternion quarter(0.0f, 0.7071068f, 0.0f, 0.7071068f);
    post->SetRotation(quarter);
    // Taking the difference to the post keeps the height of the terrain out of the result.
    ExpectNear(box->GetPosition() - post->GetPosition(), CVector(0.0f, 0.0f, -10.0f));
    // The box turns itself as well as circling the post, so it ends with the same rotation.
    EXPECT_NEAR(box->GetRotation().y, quarter.y, 1e-4f);
    EXPECT_NEAR(box->GetRotation().w, quarter.w, 1e-4f);
}

TEST_F(Prefabs, RemovingTheCampTakesItsGroupRemovingAMemberOnlyDropsIt)
{
    ObjPrefab* camp = New("camp", "Camp");
    // The set in the camp holds plain pointers, so an entry left behind after the deletion would
    // point to a destroyed box.
    Named("Camp_Child1")->Remove();
    container->DeleteMarkedObjects();
    EXPECT_TRUE(camp->GetPhysicMembers().empty());
    EXPECT_TRUE(camp->IsAlive());

    camp->Remove();
    container->DeleteMarkedObjects();
    // Camp_Child1 is absent from the list because it went above. Camp_Child2 hangs on the team, so
    // its end shows that the removal reaches past the direct children of the camp.
    for (const char* name : {"Camp", "Camp_Child2", "Camp_Child3", "Camp_Team"})
        EXPECT_EQ(container->GetEntityByObjName(name), nullptr) << name;
}

TEST_F(Prefabs, ASecondTeamReplacesThePointerAndTheFirstStaysAChild)
{
    ObjPrefab* camp = New("camp", "Camp");
    ai::Obj* first = camp->GetTeam();
    auto* second = New<Team>("settlementTeam", "Other");
    // Adding a child of the team class is enough to change what GetTeam returns; the former team
    // loses that role but not its place among the children.
    camp->AddChild(second);
    EXPECT_EQ(camp->GetTeam(), second);
    EXPECT_EQ(camp->GetChildren().count(first->GetId()), 1u);
}

TEST_F(Prefabs, AnInfoWithoutPrototypeIsDroppedWithAnError)
{
    // The first info has a position but no prototype, the second is valid and must survive its
    // neighbour.
    const std::string log =
        Load(std::string(kBasics) + kTeam +
             "<Item Class='ObjPrefab' Name='broken'><ObjInfos><ObjInfo RelPos='1 2 3'/><ObjInfo Prototype='box'/>"
             "</ObjInfos></Item>");
    EXPECT_NE(log.find("Error reading prototype 'broken': invalid object info"), std::string::npos) << log;
    ObjPrefab* broken = New("broken", "Broken");
    // The dropped info uses up no number: the box is _Child1 although its info comes second.
    EXPECT_NE(Named("Broken_Child1"), nullptr);
    EXPECT_EQ(broken->GetPhysicMembers().size(), 1u);
}

TEST_F(Prefabs, WithoutATeamTheVehiclesStayChildrenUntilATeamTakesThem)
{
    // Takes the team prototype of the fixture away before the camp is made.
    Load(kBasics);
    const size_t mark = testlog::Mark();
    ObjPrefab* camp = New("camp", "Camp");
    EXPECT_NE(testlog::Since(mark).find("Error: couldn't create team for"), std::string::npos);
    auto* truck = Named<Vehicle>("Camp_Child2");
    EXPECT_EQ(truck->GetParentId(), camp->GetId());
    // The camp remembers the truck by id as waiting, besides being its parent for now.
    EXPECT_EQ(camp->GetPendingVehicles(), tkx::Vector<ai::ObjId>{truck->GetId()});

    // The camp and its truck outlive the second load, which changes what can be created from here
    // on.
    Load(std::string(kBasics) + kTeam);
    auto* team = New<Team>("settlementTeam", "Camp_Team");
    camp->AddChild(team);
    // With the team added and Build run, the waiting truck has its new parent and the waiting list
    // is empty, so a further Build has no truck left to hand over.
    camp->Build();
    EXPECT_EQ(truck->GetParentId(), team->GetId());
    EXPECT_TRUE(camp->GetPendingVehicles().empty());
    EXPECT_EQ(camp->GetPhysicMembers().count(truck), 0u);
}

TEST_F(Prefabs, AModelNameExchangesTheModelAndScalesTheMember)
{
    // The first info has a model name and a scale of 2, the second a scale of 3 without a model
    // name. The second member keeps its own model and stays at scale 1, so a scale alone has no
    // effect here.
    Load(std::string(kBasics) + kTeam +
         "<Item Class='ObjPrefab' Name='props'><ObjInfos><ObjInfo Prototype='prop' ModelName='prim3' Scale='2'/>"
         "<ObjInfo Prototype='prop' Scale='3'/></ObjInfos></Item>");
    New("props", "Props");
    auto* exchanged = Named<ai::DummyObject>("Props_Child1");
    auto* kept = Named<ai::DummyObject>("Props_Child2");
    EXPECT_STREQ(exchanged->GetModelName().c_str(), "prim3");
    EXPECT_FLOAT_EQ(exchanged->GetNodeScale(), 2.0f);
    EXPECT_STREQ(kept->GetModelName().c_str(), "demo_bollard");
    EXPECT_FLOAT_EQ(kept->GetNodeScale(), 1.0f);
}

}  // namespace
}  // namespace objprefabtest
