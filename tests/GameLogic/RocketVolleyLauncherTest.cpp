// Volley launchers: the targets of a volley by distance and by draw, the charge and the barrels
// that bound it, a volley without enemies, the rockets one a firing interval and the saved
// volley.
#include "RocketWorldFixture.h"

#include "Core/Random.h"
#include "Core/xml/XmlNode.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "support/TestLog.h"

using rocketworld::RocketWorld;

namespace {

// Sides are their own and enemies of every other side.
struct Sides : ai::IRelationTable {
    int GetRelation(int a, int b) override { return a == b ? 4 : 1; }
    // The tolerance is the relation's own number, 4 or 1, and the setters below are empty, so who
    // counts as an enemy cannot change in the middle of a test.
    float GetTolerance(int a, int b) override { return float(GetRelation(a, b)); }
    void SetTolerance(int, int, float) override {}
    void AddTolerance(int, int, float) override {}
    void OnPlayerHitsNeutral(ai::Obj*, float) override {}
};

class Volleys : public RocketWorld {
protected:
    void SetUp() override
    {
        log = LoadGuns(rocketworld::kRockets);
        // Kept for TearDown to put back: the services hold a plain pointer, and sides dies with
        // the fixture.
        saved = ai::GetObjServices().relations;
        ai::GetObjServices().relations = &sides;
        gun = Mounted<ai::RocketVolleyLauncher>("volley");
        hauler->SetBelong(1);
    }
    void TearDown() override { ai::GetObjServices().relations = saved; }

    // The distance runs along +z from the hauler's position. The hauler is on side 1 and this
    // vehicle on side 2, so GetRelation gives 1 for the pair.
    ai::Vehicle* Enemy(float distance)
    {
        ai::Vehicle* enemy = NewHauler(hauler->GetPosition() + CVector(0.0f, 0.0f, distance));
        enemy->SetBelong(2);
        return enemy;
    }
    // Steps the gun; the targets of the rockets it fired meanwhile.
    std::vector<ai::ObjId> Run(int frames, float dt = 0.5f)
    {
        std::vector<ai::ObjId> targets;
        for (int frame = 0; frame < frames; ++frame) {
            // Marked anew before each update, so a rocket is counted in the frame that made it and
            // not again later.
            const ai::ObjId mark = LastId();
            gun->Update(dt, 0);
            for (const ai::Rocket* rocket : MadeAfter<ai::Rocket>(mark))
                targets.push_back(rocket->GetTargetId());
        }
        return targets;
    }
    ai::ObjId LastId() const
    {
        // The scan starts at the gun's id and its window moves on with each object found, so gaps
        // between ids do no harm until 255 ids in a row are free. With the gun at 10 and an object
        // at 200, it goes on to 455.
        ai::ObjId last = gun->GetId();
        for (ai::ObjId id = last + 1; id < last + 256; ++id)
            if (container->GetEntityByObjId(id))
                last = id;
        return last;
    }
    std::vector<ai::ObjId> Pull()
    {
        // Only rockets made inside SetFiring itself are returned, since no update runs here; the
        // rest of a volley shows up in Run.
        const ai::ObjId mark = LastId();
        EXPECT_TRUE(gun->SetFiring(true));
        std::vector<ai::ObjId> targets;
        for (const ai::Rocket* rocket : MadeAfter<ai::Rocket>(mark))
            targets.push_back(rocket->GetTargetId());
        return targets;
    }

    Sides sides;
    ai::IRelationTable* saved = nullptr;
    ai::RocketVolleyLauncher* gun = nullptr;
    std::string log;
};

// Three barrels, ten shells, two enemies in range: the nearest, the second, then one drawn.
TEST_F(Volleys, NearestEnemiesFirstThenDrawnOnesOneRocketAnInterval)
{
    EXPECT_EQ(log.find("Error"), std::string::npos) << log;
    ASSERT_EQ(gun->GetNumBarrels(), 3);
    // Made before the nearer enemy, so the order of creation would give the wrong first target.
    // The third enemy, at 100, lies beyond the ActionDist of 60.
    ai::Vehicle* far = Enemy(40.0f);
    ai::Vehicle* near = Enemy(20.0f);
    Enemy(100.0f);
    // A seed whose first draw picks the second nearest.
    unsigned seed = 1;
    // The loop ends on a seed whose first draw is odd, which is index 1 of the two enemies in
    // range. The search has used up that draw, so the seed is set again before the pull.
    for (tkx::SRand(seed); tkx::Rand() % 2 != 1; tkx::SRand(++seed)) {
    }
    const ai::ObjId drawn = far->GetId();
    tkx::SRand(seed);
    EXPECT_EQ(Pull(), std::vector<ai::ObjId>{near->GetId()});
    // One enemy may stand in the list twice: with two enemies for three barrels, the third rocket
    // goes to far as well.
    EXPECT_EQ(gun->GetPendingTargets(), (ai::Gun::ObjIds{far->GetId(), drawn}));
    EXPECT_TRUE(gun->IsFiringAnimationOn());
    // A pull during the volley adds nothing.
    EXPECT_TRUE(Pull().empty());
    EXPECT_EQ(gun->GetPendingTargets().size(), 2u);
    // Four frames of 0.5 s make 2 s, time for the two waiting rockets at one a second.
    EXPECT_EQ(Run(4), (std::vector<ai::ObjId>{far->GetId(), drawn}));
    EXPECT_FALSE(gun->IsVolleyFiring());
    EXPECT_FALSE(gun->IsFiringAnimationOn());
    EXPECT_EQ(gun->GetShellsInCurrentCharge(), 7u);
}

TEST_F(Volleys, TheChargeBoundsTheVolley)
{
    Enemy(20.0f);
    Enemy(30.0f);
    // Two shells for three barrels make a volley of two: one rocket leaves with the pull and one
    // target waits.
    gun->SetShellsInCurrentCharge(2);
    EXPECT_EQ(Pull().size(), 1u);
    EXPECT_EQ(gun->GetPendingTargets().size(), 1u);
    EXPECT_EQ(Run(4).size(), 1u);
    EXPECT_FALSE(gun->IsVolleyFiring());
}

TEST_F(Volleys, NoEnemyInRangeEndsTheVolleyAtOnce)
{
    // Inside the FiringRange of 200 but outside the ActionDist of 60, so it is the latter that
    // bounds the choice of targets. Pull still expects SetFiring to return true.
    Enemy(100.0f);
    EXPECT_TRUE(Pull().empty());
    EXPECT_FALSE(gun->IsVolleyFiring());
    EXPECT_FALSE(gun->SetFiring(false));
    EXPECT_TRUE(Run(4).empty());
}

TEST_F(Volleys, ASavedVolleyResumesWithItsTargets)
{
    ai::Vehicle* near = Enemy(20.0f);
    ai::Vehicle* far = Enemy(40.0f);
    Pull();
    ASSERT_EQ(gun->GetPendingTargets().size(), 2u);
    ref_ptr<tkx::cmn::XmlFile> document(tkx::g_Kernel->CreateXmlFile());
    ref_ptr<tkx::cmn::XmlNode> runtime = ai::NewElement(document.get(), "Runtime");
    gun->SaveRuntimeToXml(document.get(), runtime.get());
    EXPECT_STREQ(runtime->GetAttribute("IsVolleyFiring"), "1");
    // Copied before gun is pointed at a new launcher, whose list must come from the XML alone.
    const ai::Gun::ObjIds pending = gun->GetPendingTargets();

    gun = Mounted<ai::RocketVolleyLauncher>("volley");
    gun->LoadRuntimeFromXml(document.get(), runtime.get());
    EXPECT_TRUE(gun->IsVolleyFiring());
    EXPECT_EQ(gun->GetPendingTargets(), pending);
    const std::vector<ai::ObjId> fired = Run(1);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired.front(), pending.front());
    EXPECT_TRUE(fired.front() == near->GetId() || fired.front() == far->GetId());

    // A file with more targets than barrels keeps a target a barrel.
    for (int extra = 0; extra < 5; ++extra) {
        // The node still holds the two saved targets, so these five make seven: three are kept and
        // four reported. The ids are all alike, so duplicates count as separate targets.
        ref_ptr<tkx::cmn::XmlNode> child = ai::NewElement(document.get(), "HadToLaunch");
        child->SetAttribute("Id", "5");
        runtime->AppendChild(child.get());
    }
    gun = Mounted<ai::RocketVolleyLauncher>("volley");
    const size_t mark = testlog::Mark();
    gun->LoadRuntimeFromXml(document.get(), runtime.get());
    EXPECT_EQ(gun->GetPendingTargets().size(), 3u);
    EXPECT_NE(testlog::Since(mark).find("Error: 4 volley targets beyond the 3 barrels of "), std::string::npos);
}

TEST_F(Volleys, LeavingTheUpdateListEndsTheVolley)
{
    Enemy(20.0f);
    Enemy(30.0f);
    Pull();
    ASSERT_TRUE(gun->IsVolleyFiring());
    // Two of the three targets still wait at this point, so the removal has something to clear.
    gun->RemoveFromUpdateList();
    EXPECT_FALSE(gun->IsVolleyFiring());
    EXPECT_TRUE(gun->GetPendingTargets().empty());
}

}  // namespace
