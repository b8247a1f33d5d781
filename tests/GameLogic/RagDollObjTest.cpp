// Rag dolls: torn down off the updating list and rebuilt for another death, their shorter just
// created time and their blow, which pushes about half of the members.
#include "JointedWorldFixture.h"

#include "Core/Random.h"

#include <cmath>

namespace jointedworld {
namespace {

using ai::RagDollObj;

const CVector kDollSpot(200.0f, 3.0f, 200.0f);

class RagDolls : public JointedWorld {
protected:
    RagDollObj* NewDoll(const CVector& position) { return Build<RagDollObj>("demo_ragdoll", position, "RagDoll"); }
    // The members that took a push, and one pushed member's force.
    static std::vector<int> Pushed(const RagDollObj& doll, CVector& force)
    {
        std::vector<int> pushed;
        for (int i = 0; i < doll.GetMemberCount(); ++i)
            if (const CVector f = Force(*doll.GetMember(i)); f.Length() > 0.0f) {
                pushed.push_back(i);
                force = f;
            }
        if (const CVector f = Force(*doll.GetExtraMember(0)); f.Length() > 0.0f)
            pushed.push_back(-1);
        return pushed;
    }
};

TEST_F(RagDolls, OffTheUpdatingListItKeepsNoPhysicsAndSurvives)
{
    RagDollObj* doll = NewDoll(kDollSpot);
    const ai::ObjId member = doll->GetMember(0)->GetId();
    doll->RemoveFromUpdateList();
    container->DeleteMarkedObjects();
    EXPECT_EQ(container->GetEntityByObjId(member), nullptr);
    EXPECT_EQ(doll->GetMemberCount(), 0);
    EXPECT_TRUE(doll->GetExtraMemberIds().empty());
    EXPECT_EQ(doll->GetNode(), nullptr);
    EXPECT_EQ(doll->GetSpace(), nullptr);
    for (int frame = 0; frame < 3; ++frame)
        doll->Update(0.04f, 0);
    container->DeleteMarkedObjects();
    EXPECT_EQ(container->GetEntityByObjId(doll->GetId()), doll);
    // The next death: back on the list and rebuilt, just created for 0.33 s.
    doll->AddToUpdateList();
    doll->RecreateFromModel("demo_ragdoll", kDollSpot, Quaternion(), 60.0f, nullptr, 1.0f);
    EXPECT_EQ(doll->GetMemberCount(), 4);
    EXPECT_NE(doll->GetNode(), nullptr);
    doll->Update(0.32f, 0);
    EXPECT_TRUE(doll->IsJustCreated());
    doll->Update(0.02f, 0);
    EXPECT_FALSE(doll->IsJustCreated());
}

TEST_F(RagDolls, BlowDirections)
{
    struct Case {
        const char* name;
        CVector from;  // the blow point relative to the origin
        CVector direction;
    };
    const Case cases[] = {
        {"above", {0, 4, 0}, {0, 1, 0}},
        {"side", {-4, 0, 0}, {1, 0, 0}},
        // d = (4, 4, 0): the upward part is capped at half the distance.
        {"45 degrees below", {-4, -4, 0}, CVector(1, 0.70710677f, 0) * (1.0f / std::sqrt(1.5f))},
    };
    float x = 150.0f;
    for (const Case& c : cases) {
        RagDollObj* doll = NewDoll(CVector(x += 10.0f, 3, 200));
        tkx::SRand(3);
        doll->ApplyBlowImpulse(doll->GetOrigin() + c.from, 30.0f);
        CVector force;
        ASSERT_FALSE(Pushed(*doll, force).empty()) << c.name;
        const CVector direction = force * (1.0f / force.Length());
        EXPECT_NEAR(direction.x, c.direction.x, 1e-4f) << c.name;
        EXPECT_NEAR(direction.y, c.direction.y, 1e-4f) << c.name;
        EXPECT_NEAR(direction.z, c.direction.z, 1e-4f) << c.name;
    }
}

TEST_F(RagDolls, SeededGeneratorPushesTheSameMembers)
{
    std::vector<std::vector<int>> runs;
    for (const float x : {150.0f, 160.0f}) {
        RagDollObj* doll = NewDoll(CVector(x, 3, 200));
        tkx::SRand(11);
        doll->ApplyBlowImpulse(doll->GetOrigin() + CVector(0, -3, 0), 20.0f);
        CVector force;
        runs.push_back(Pushed(*doll, force));
    }
    EXPECT_EQ(runs[0], runs[1]);
    EXPECT_LT(runs[0].size(), 5u);
}

}  // namespace
}  // namespace jointedworld
