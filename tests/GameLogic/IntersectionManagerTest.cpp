/*
 * Runs the sphere queries of IntersectionManager against crates, box obstacles and pass cells in a
 * small live world. A test places its objects, calls Query to put the probe somewhere, then runs
 * Collect or IsSphereFree, which both read that same probe, so Query has to come first. Four named
 * debug counters show how much work a query did, apart from what it returned. The last tests cover
 * ids whose object is gone and a query started while another is still running.
 */
#include "LiveWorldFixture.h"

#include "Engine/landscape/GeomObject.h"
#include "Engine/scene/nodes/SgNode.h"
#include "GameLogic/DebugCounter.h"
#include "GameLogic/IntersectionManager.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/IntersectionShape.h"
#include "support/HeadlessApplication.h"

#include <algorithm>

namespace livetest {
namespace {

using ai::IntersectionManager;
using ai::IntersectionResult;
using ai::IntersectionShape;

class IntersectionQueries : public LiveWorld {
public:
    // Members are constructed before this body runs, so the four named counters exist by the time
    // RegisterCounters is called.
    IntersectionQueries() { ai::IntersectionManager::RegisterCounters(); }
    // Runs before the LiveWorld base is torn down, so the probe goes while the world it was made
    // in still stands.
    ~IntersectionQueries() override { delete query; }

    // The probe sphere of the query at the point.
    ai::IntersectionSphere* Query(const CVector& centre, float radius)
    {
        // One probe exists at a time: a pointer returned earlier dangles after the next Query. On
        // the first call query is null and the delete does nothing.
        delete query;
        query = ai::IntersectionSphere::Create(1, nullptr, radius);
        phys::GeomSetPosition(query->GetGeom(), centre.x, centre.y, centre.z);
        return query;
    }
    IntersectionResult Collect(const ai::ClassFilter& filter = {})
    {
        IntersectionResult result;
        IntersectionManager::CollectObjectsInSphere(result, query, filter, false, false);
        return result;
    }
    static bool Holds(const IntersectionResult& result, const ai::PhysicObj* obj)
    {
        // Shapes are matched by the id of their owner, so a shape without a crate behind it cannot
        // pass for one.
        return std::any_of(result.begin(), result.end(),
                           [&](const ref_ptr<IntersectionShape>& shape) { return shape->GetOwnerId() == obj->GetId(); });
    }
    // A box obstacle owned by a node, linked into the cells under it.
    IntersectionShape* Obstacle(const CVector& centre, const CVector& size)
    {
        ai::ShapeDescription desc;
        desc.position = centre;
        // The bounds are relative to the position: a size of {2, 2, 20} gives {-1, -1, -10} to {1,
        // 1, 10}.
        desc.boundsMin = size * -0.5f;
        desc.boundsMax = size * 0.5f;
        auto* shape = (new IntersectionShape())->InitFromDesc(desc, &node);
        for (int x = 0; x < 4; ++x)
            for (int z = 0; z < 4; ++z)
                Cell(x, z).AddShape(shape);
        return shape;
    }

    testsupport::HeadlessApplication application {"Skidrail.log"};
    ai::DebugCounter calls {"GetIntersectedObjects() calls"};
    ai::DebugCounter checked {"objects checked for intersection"};
    ai::DebugCounter tested {"intersecting objects of them"};
    ai::DebugCounter passed {"objects satisfied intersection"};
    SgNode node;
    ai::IntersectionSphere* query = nullptr;
};

// The radii add up to 2 + 1 = 3. At x = 63 the centres are exactly 3 apart, which counts as free;
// at 62.999 they overlap. The comparison is therefore strict.
TEST_F(IntersectionQueries, SpheresTouchingAtOnePointDoNotIntersect)
{
    const ai::PhysicObj* crate = NewCrate({60, 0, 60});  // intersection radius 2
    Query({63, 0, 60}, 1.0f);
    EXPECT_TRUE(Collect().empty());
    Query({62.999f, 0, 60}, 1.0f);
    EXPECT_TRUE(Holds(Collect(), crate));
}

TEST_F(IntersectionQueries, ObjectInFourCellsIsCheckedFourTimesAndReportedOnce)
{
    ai::PhysicObj* crate = NewCrate({128, 0, 128});
    // With a link radius of 10 the crate spans 118 to 138 on both axes, across a cell border on
    // each, so it is linked to 2 x 2 cells.
    crate->SetLinkRadius(10.0f);
    crate->UpdateCollisionCellLinks();
    Query({128, 0, 128}, 5.0f);
    const IntersectionResult result = Collect();
    EXPECT_EQ(result.size(), 1u);
    EXPECT_EQ(calls.Get(), 1);
    // The counters count visits per cell, the result holds distinct shapes: the crate passes four
    // times and is still listed once.
    EXPECT_EQ(checked.Get(), 4);
    EXPECT_EQ(tested.Get(), 4);
    EXPECT_EQ(passed.Get(), 4);
}

TEST_F(IntersectionQueries, ObjectsInRepositoriesDisabledOrShapelessAreNeverReported)
{
    ai::PhysicObj* stored = NewCrate({60, 0, 60});
    // The parent repository only has to be non-null here. The address is that of a scene node, so
    // a query must not follow it as a repository.
    stored->SetParentRepository(reinterpret_cast<ai::GeomRepository*>(&node));
    ai::PhysicObj* disabled = NewCrate({60, 0, 62});
    disabled->EnableIntersectionShape(false);
    ai::PhysicObj* dropped = NewCrate({62, 0, 60});
    dropped->DropIntersectionShape();
    // All three crates lie about 1.41 from the probe's centre, well within reach, so only their
    // state can keep them out.
    Query({61, 0, 61}, 3.0f);
    EXPECT_TRUE(Collect().empty());
    disabled->EnableIntersectionShape(true);
    EXPECT_TRUE(Holds(Collect(), disabled));
}

TEST_F(IntersectionQueries, ClassAndKindFilters)
{
    const ai::PhysicObj* crate = NewCrate({60, 0, 60});
    Query({60, 0, 60}, 1.0f);
    EXPECT_TRUE(Holds(Collect(), crate)) << "an empty class filter takes every owned shape";
    EXPECT_TRUE(Collect({ai::PhysicObj::StaticClass()}).empty()) << "the class filter asks for the exact class";
    EXPECT_TRUE(Holds(Collect({&Crate::s_class}), crate));

    IntersectionResult result;
    // Unlike the class filter, the kind filter accepts derived classes: PhysicObj finds the crate
    // here, but found nothing through Collect.
    IntersectionManager::CollectObjectsOfKindsInSphere(result, query, {}, false);
    EXPECT_TRUE(result.empty()) << "an empty kind filter takes none";
    IntersectionManager::CollectObjectsOfKindsInSphere(result, query, {ai::PhysicObj::StaticClass()}, false);
    EXPECT_TRUE(Holds(result, crate));
}

TEST_F(IntersectionQueries, QueryOutsideTheGridOnlyCountsTheCall)
{
    NewCrate({300, 0, 300});
    Query({-5000, 0, -5000}, 5.0f);
    EXPECT_TRUE(Collect().empty());
    EXPECT_EQ(calls.Get(), 1);
    EXPECT_EQ(checked.Get(), 0);
}

TEST_F(IntersectionQueries, BoxObstacleObstructsOnlyWhenTheBoxIsTouched)
{
    Obstacle({100, 0, 100}, {2, 2, 20});  // its sphere has a radius of about 10
    // The box ends at x = 101, 5 away from the probe's centre and beyond its radius of 1, while
    // the bounding spheres overlap: 6 is less than about 10 + 1. At 101.5 the gap is 0.5 and the
    // box is touched.
    Query({106, 0, 100}, 1.0f);
    EXPECT_TRUE(IntersectionManager::IsSphereFree(query, {}, false)) << "only the bounding sphere is touched";
    EXPECT_FALSE(Collect().empty()) << "without the exact test the sphere decides";
    Query({101.5f, 0, 100}, 1.0f);
    EXPECT_FALSE(IntersectionManager::IsSphereFree(query, {}, false));
}

TEST_F(IntersectionQueries, PassCellsObstructWhenChecked)
{
    auto* wall = new GeomObjectPassCell();
    wall->SetGeom(dCreateBox(nullptr, 16, 50, 16));
    phys::GeomSetPosition(wall->GetGeom(), 72, 0, 72);
    wall->SetDestroyGeom(false);
    Cell(0, 0).m_geomObjects.insert(wall);
    Query({72, 0, 72}, 1.0f);
    // The last argument turns the pass cell check on; without it the probe sits in the middle of
    // the wall and still counts as free.
    EXPECT_TRUE(IntersectionManager::IsSphereFree(query, {}, false));
    EXPECT_FALSE(IntersectionManager::IsSphereFree(query, {}, true));
    EXPECT_TRUE(IntersectionManager::TouchedPassCell());
}

TEST_F(IntersectionQueries, StaleIdsAreLoggedOnEveryVisit)
{
    Cell(0, 0).AddObjectId(4242);
    Query({60, 0, 60}, 1.0f);
    for (int visit = 0; visit < 2; ++visit) {
        // The mark is taken anew on each visit, so the message of the first visit cannot satisfy
        // the second check.
        const size_t mark = testlog::Mark();
        Collect();
        EXPECT_NE(testlog::Since(mark).find("Error: NULL object is linked to collision cell x = 0, y = 0, id = 4242"),
                  std::string::npos);
    }
}

// A filter that starts a query of its own.
IntersectionQueries* g_nesting = nullptr;
// Called while the outer query is still running. The inner query must be refused with an empty
// result; it reaches the probe through g_nesting.
void NestingCallback(void*, dGeomID, dGeomID)
{
    IntersectionResult inner;
    IntersectionManager::CollectObjectsInSphere(inner, g_nesting->query, {}, false, false);
    EXPECT_TRUE(inner.empty());
}

TEST_F(IntersectionQueries, QueryFromInsideAFilterAsserts)
{
    const ai::PhysicObj* crate = NewCrate({60, 0, 60});
    Query({60, 0, 60}, 1.0f);
    g_nesting = this;
    const test::AssertRecorder nested;
    IntersectionResult outer;
    ai::GetIntersectedObjects(outer, query, {}, &NestingCallback, false, false);
    EXPECT_EQ(nested.texts().size(), 1u);
    EXPECT_TRUE(Holds(Collect(), crate)) << "the next query runs";
}

}  // namespace
}  // namespace livetest
