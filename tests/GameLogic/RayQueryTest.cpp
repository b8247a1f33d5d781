/*
 * Traces rays through a small level divided into cells and checks which contact is reported. A
 * test places objects, each linked to the cells that list it, sometimes on purpose not the cell it
 * lies in, then asks the scene for a full trace, a test of the starting cell, an instant hit or a
 * height. Expected positions follow from the shapes: the contact lies on the near surface, half a
 * size or one radius before the centre. Static items and bare geoms made by a test belong to the
 * fixture, which must release them while the world still stands.
 */
#include "Engine/landscape/GeomObject.h"
#include "Engine/landscape/VerticalRays.h"
#include "GameLogic/Colliders/ContactHandlers.h"
#include "GameLogic/RayFilter.h"
#include "Physics/Body.h"
#include "ShellWorldFixture.h"

#include <memory>

namespace rayquerytest {
namespace {

using namespace shellworld;

dGeomID Box(const CVector& center, const CVector& sides)
{
    // The box goes into no space, so a query meets it only through a cell's list or the terrain
    // service, and whoever creates it must destroy it.
    const dGeomID box = dCreateBox(nullptr, sides.x, sides.y, sides.z);
    phys::GeomSetPosition(box, center.x, center.y, center.z);
    return box;
}

class Rays : public ShellWorld {
protected:
    ~Rays() override
    {
        // The test's own wrappers leave the cells before they go: the grid frees what it holds.
        for (GeomObject* item : statics) {
            // An item may be listed in several cells, so it is erased from every one; erasing it
            // where it is not listed does nothing.
            for (int x = 0; x < cells.GetSize(); ++x)
                for (int z = 0; z < cells.GetSize(); ++z)
                    Cell(x, z).m_geomObjects.erase(item);
            item->FreeGeom();
            delete item;
        }
        for (dGeomID geom : loose)
            phys::GeomDestroy(geom);
    }
    // A static box listed in the cells given, wherever it lies.
    void AddStatic(const CVector& center, const CVector& sides, std::initializer_list<std::pair<int, int>> listedIn)
    {
        auto* item = new GeomObjectStatics;
        item->SetGeom(Box(center, sides));
        statics.push_back(item);
        // The cells are given by hand, not worked out from the box, so a test can list an item
        // where it does not lie.
        for (const auto& [x, z] : listedIn)
            Cell(x, z).m_geomObjects.insert(item);
    }
    // Lists the object in one cell only.
    void MoveLink(ai::Obj* object, std::pair<int, int> from, std::pair<int, int> to)
    {
        // The geom stays where it is; just the cell that leads to it changes.
        Cell(from.first, from.second).RemoveObjectId(object->GetId());
        Cell(to.first, to.second).AddObjectId(object->GetId());
    }
    std::unique_ptr<ai::RayGeom> Ray(const CVector& start, const CVector& direction, float length)
    {
        return std::unique_ptr<ai::RayGeom>(ai::DynamicScene::CreateRay(nullptr, start, direction, length, nullptr));
    }
    bool Trace(ai::RayGeom* ray, dContact& hit, ai::RayFilter* filter = nullptr, bool townLayers = false)
    {
        return scene->TraceRay(ray, &hit, false, false, false, false, filter, false, townLayers);
    }

    std::vector<GeomObject*> statics;
    std::vector<dGeomID> loose;
};

TEST_F(Rays, TheFirstCellWithAHitDecidesAndOnlyTheTerrainIsComparedOverTheWholeRay)
{
    Crate* far = NewCrate({300, 5, 64});
    NewCrate({200, 5, 64});
    // The crate at 300 is now listed in the cell where the ray starts, so it is met before the
    // nearer crate at 200, whose cell is never reached. With radius 1 the contact is at 299.
    MoveLink(far, {2, 0}, {0, 0});
    const auto ray = Ray({10, 5, 64}, {1, 0, 0}, 1000);
    dContact hit;
    ASSERT_TRUE(Trace(ray.get(), hit));
    EXPECT_NEAR(hit.geom.pos[0], 299, 1e-3);
    EXPECT_EQ(hit.geom.g1, ray->GetGeom());
    EXPECT_EQ(hit.geom.g2, far->GetSphere());

    // The terrain's near face is at 250 - 1 = 249. It beats the contact at 299 although it lies
    // beyond the cell that gave that hit.
    services.terrain = Box({250, 5, 64}, {2, 20, 20});
    loose.push_back(services.terrain);
    ASSERT_TRUE(Trace(ray.get(), hit));
    EXPECT_NEAR(hit.geom.pos[0], 249, 1e-3);
    EXPECT_EQ(hit.geom.g2, services.terrain);
}

TEST_F(Rays, AnObjectIsMetFromEveryDirectionWhereItWasMovedLast)
{
    Crate* crate = NewCrate({40, 5, 40});
    dContact hit;
    // One trace before the move: anything remembered from the old place would make the rows below
    // fail.
    const auto first = Ray({10, 5, 40}, {1, 0, 0}, 1000);
    ASSERT_TRUE(Trace(first.get(), hit));
    const CVector place(80, 5, 90);
    crate->SetPosition(place);
    const struct {
        const char* name;
        CVector from;
        CVector direction;
    } rays[] = {
        {"east", {-20, 0, 0}, {1, 0, 0}},   {"west", {20, 0, 0}, {-1, 0, 0}},
        {"north", {0, 0, -20}, {0, 0, 1}},  {"south", {0, 0, 20}, {0, 0, -1}},
        {"down", {0, 20, 0}, {0, -1, 0}},   {"up", {0, -20, 0}, {0, 1, 0}},
        {"diagonal", {14.142136f, 0, 14.142136f}, {-0.70710678f, 0, -0.70710678f}},
    };
    for (const auto& row : rays) {
        const auto ray = Ray(place + row.from, row.direction, 1000);
        ASSERT_TRUE(Trace(ray.get(), hit)) << row.name;
        EXPECT_EQ(hit.geom.g2, crate->GetSphere()) << row.name;
        // Each ray starts 20 from the centre, the diagonal one too, as 14.142136 squared twice is
        // 400. Less the radius of 1 this gives 19.
        EXPECT_NEAR(hit.geom.depth, 19, 1e-3) << row.name;
    }
}

TEST_F(Rays, AStaticItemCountsOnlyWhereItsContactLiesInTheVisitedCell)
{
    // Listed in cells 0 and 1, lying in cell 1 behind a crate of cell 1.
    AddStatic({150, 5, 64}, {20, 20, 20}, {{0, 0}, {1, 0}});
    // The box's near face is at 140 and the crate's at 134. Taken in cell 0, where the box is also
    // listed, its contact would win too early; it lies in cell 1, so it has to wait and loses to
    // the nearer crate.
    Crate* crate = NewCrate({135, 5, 64});
    const auto ray = Ray({10, 5, 64}, {1, 0, 0}, 1000);
    dContact hit;
    ASSERT_TRUE(Trace(ray.get(), hit));
    EXPECT_EQ(hit.geom.g2, crate->GetSphere());
    // Water and small geoms are skipped on request; pass cells always.
    auto* water = new GeomObjectWater;
    water->SetGeom(Box({40, 5, 64}, {4, 4, 4}));
    statics.push_back(water);
    Cell(0, 0).m_geomObjects.insert(water);
    EXPECT_TRUE(scene->TraceRay(ray.get(), &hit, false, false, false, false, nullptr, false, false));
    EXPECT_NEAR(hit.geom.pos[0], 38, 1e-3);
    // With these flags the water at 38 and the small crate at 134 are passed over, and the box at
    // 140 is left.
    EXPECT_TRUE(scene->TraceRay(ray.get(), &hit, false, true, false, true, nullptr, false, false));
    EXPECT_NEAR(hit.geom.pos[0], 140, 1e-3);
}

TEST_F(Rays, AStartOutsideTheLevelWalksFromTheBorderAndTheWalkEndsOnLeaving)
{
    Crate* crate = NewCrate({300, 5, 64});
    dContact hit;
    // A marker value: a trace that meets nothing must leave the caller's contact untouched.
    hit.geom.depth = -7;
    const auto leaving = Ray({-100, 5, 64}, {-1, 0, 0}, 2000);
    EXPECT_FALSE(Trace(leaving.get(), hit));
    EXPECT_EQ(hit.geom.depth, -7);
    const auto entering = Ray({-100, 5, 64}, {1, 0, 0}, 2000);
    ASSERT_TRUE(Trace(entering.get(), hit));
    EXPECT_EQ(hit.geom.g2, crate->GetSphere());
    // The same ray that finds the crate in a full trace finds nothing here, because this test does
    // not walk on to further cells.
    EXPECT_FALSE(scene->TestRay(entering.get(), false, false, false, false));
}

TEST_F(Rays, ABulletRayPassesItsShooterAndTheShootersShellsButNotMines)
{
    Crate* shooter = NewCrate({100, 5, 64});
    auto* own = Add<Shell>({120, 5, 64});
    auto* mine = Add<Mine>({140, 5, 64});
    auto* foreign = Add<Shell>({160, 5, 64});
    own->shooterId = mine->shooterId = shooter->GetId();
    ai::BulletRayFilter filter(shooter->GetId());
    // The filter works in two steps. The shooter is refused by id, while its shells pass by id and
    // are refused as objects. Dropping either step would end the ray at the shooter, at 100, or at
    // its own shell, at 120, instead of the mine at 140.
    EXPECT_FALSE(filter.AcceptId(shooter->GetId()));
    EXPECT_TRUE(filter.AcceptId(own->GetId()));
    EXPECT_FALSE(filter.AcceptObject(own));
    EXPECT_TRUE(filter.AcceptObject(mine));
    EXPECT_TRUE(filter.AcceptObject(foreign));
    EXPECT_TRUE(filter.AcceptObject(shooter));
    const auto ray = Ray({90, 5, 64}, {1, 0, 0}, 1000);
    dContact hit;
    ASSERT_TRUE(Trace(ray.get(), hit, &filter));
    EXPECT_EQ(hit.geom.g2, mine->GetSphere());
}

TEST_F(Rays, ATownGivesThePointUnderItsLowestLayers)
{
    // The town's own sphere lies off the ray.
    auto* town = Add<Town>({300, 5, 100});
    std::vector<dGeomID> plates;
    for (int i = 0; i < 5; ++i) {
        const dGeomID plate = dCreateBox(nullptr, 1, 20, 20);
        phys::SpaceAdd(town->GetOwnSpace(), plate);
        // The plate must be on a body before its offset can be set, so these two calls cannot be
        // swapped.
        dGeomSetBody(plate, town->GetBody());
        dGeomSetOffsetWorldPosition(plate, 100 + 10 * i, 5, 64);
        loose.push_back(plate);
    }
    services.townLayers = 2;
    const auto ray = Ray({10, 5, 64}, {1, 0, 0}, 1000);
    dContact hit;
    ASSERT_TRUE(Trace(ray.get(), hit, nullptr, true));
    // The near faces are at 99.5, 109.5, 119.5, 129.5 and 139.5. Two layers are counted from the
    // far end of the ray, which gives 129.5. The result is a bare point, so both geoms are null.
    EXPECT_NEAR(hit.geom.pos[0], 129.5, 1e-3);
    EXPECT_EQ(hit.geom.g1, nullptr);
    EXPECT_EQ(hit.geom.g2, nullptr);
    services.townLayers = 0;
    // With no layers to count the town gives no point at all, whereas the plain trace below still
    // stops at the first plate.
    EXPECT_FALSE(Trace(ray.get(), hit, nullptr, true));
    ASSERT_TRUE(Trace(ray.get(), hit));
    EXPECT_NEAR(hit.geom.pos[0], 99.5, 1e-3);
}

TEST_F(Rays, TestRayLooksAtTheCellOfTheStartOnly)
{
    NewCrate({200, 5, 64});
    const auto ray = Ray({10, 5, 64}, {1, 0, 0}, 1000);
    EXPECT_FALSE(scene->TestRay(ray.get(), false, false, false, false));
    Add<SimplePhysicObj>({60, 5, 64});
    EXPECT_TRUE(scene->TestRay(ray.get(), false, false, false, false));
    // The first flag leaves out the simple object, the one thing in the starting cell, so the
    // answer turns false again.
    EXPECT_FALSE(scene->TestRay(ray.get(), true, false, false, false));
}

// A contact handler is a plain function without a context argument, so the test shares its targets
// and results with it through these globals.
int g_hitCalls = 0;
bool g_enabledDuringHit = false;
dBodyID g_targetBody = nullptr;
dGeomID g_targetGeom = nullptr;
int RecordHit(Object*, Object*, dContact*, int*, bool)
{
    ++g_hitCalls;
    g_enabledDuringHit = phys::BodyIsEnabled(g_targetBody) && phys::GeomIsEnabled(g_targetGeom);
    return 0;
}

TEST_F(Rays, AnInstantHitGoesThroughTheContactCallbackAndRestoresWhatItEnabled)
{
    auto* bullet = Add<Bullet>({10, 5, 64});
    bullet->shooterId = 999;
    Crate* target = NewCrate({60, 5, 64});
    // As created, this ray runs along y = 0 and z = 0 and would miss the target at (60, 5, 64);
    // the expected hit depends on its being cast from the bullet's place.
    const auto ownRay = Ray({0, 0, 0}, {1, 0, 0}, 500);
    phys::GeomSetData(ownRay->GetGeom(), bullet);
    bullet->ray = ownRay.get();
    ai::RegisterContactHandler(&Bullet::s_class, &Crate::s_class, &RecordHit);
    g_hitCalls = 0;
    g_targetBody = target->GetBody();
    g_targetGeom = target->GetSphere();
    // Both are switched off first, so the handler sees them enabled only if the call enabled them,
    // and the checks after it show that they were switched off again.
    phys::BodyDisable(g_targetBody);
    phys::GeomDisable(g_targetGeom);
    scene->ResolveInstantHit(bullet);
    EXPECT_EQ(g_hitCalls, 1);
    EXPECT_TRUE(g_enabledDuringHit);
    EXPECT_FALSE(phys::BodyIsEnabled(g_targetBody));
    EXPECT_FALSE(phys::GeomIsEnabled(g_targetGeom));
}

TEST_F(Rays, TheNearestGeomOnASegment)
{
    std::vector<std::unique_ptr<ai::SphereGeom>> spheres;
    tkx::Vector<ai::Geom*> geoms;
    // The wrappers are owned by one list and borrowed by the other in the same order. The result
    // is an index into that order: 1 is the sphere at 20, met at 19, while the one at -20 lies
    // behind the start.
    for (float x : {50.0f, 20.0f, 80.0f, -20.0f}) {
        spheres.emplace_back(ai::SphereGeom::Create(nullptr, nullptr, 1.0f));
        phys::GeomSetPosition(spheres.back()->GetGeom(), x, 0, 0);
        geoms.push_back(spheres.back().get());
    }
    dContact out;
    EXPECT_EQ(ai::DynamicScene::FindNearestGeomOnSegment({0, 0, 0}, {100, 0, 0}, geoms, &out), 1);
    EXPECT_NEAR(out.geom.pos[0], 19, 1e-3);
    EXPECT_EQ(ai::DynamicScene::FindNearestGeomOnSegment({0, 0, 0}, {0, 0, 100}, geoms, nullptr), -1);
    // A segment of no length has no direction and gives -1, even though its point is the centre of
    // a sphere.
    EXPECT_EQ(ai::DynamicScene::FindNearestGeomOnSegment({20, 0, 0}, {20, 0, 0}, geoms, nullptr), -1);
}

TEST(SmallGeom, SpheresAndBoxesUpToTwoAcross)
{
    const struct {
        dGeomID geom;
        // The limit of 2 applies to a sphere's radius. A box may have one long side, as 2 by 2 by
        // 9 does, but not two, and the capsule is not small even with radius 1.
        bool small;
    } cases[] = {
        {dCreateSphere(nullptr, 2), true},     {dCreateSphere(nullptr, 2.5), false},
        {dCreateBox(nullptr, 2, 2, 9), true},  {dCreateBox(nullptr, 2, 9, 9), false},
        {dCreateCapsule(nullptr, 1, 1), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ai::IsSmallGeom(c.geom), c.small);
        phys::GeomDestroy(c.geom);
    }
    const dGeomID transform = dCreateGeomTransform(nullptr);
    phys::GeomTransformSetGeom(transform, dCreateSphere(nullptr, 1));
    // A transform is judged by the geom inside it. With cleanup set, destroying the transform
    // destroys that sphere as well.
    dGeomTransformSetCleanup(transform, 1);
    EXPECT_TRUE(ai::IsSmallGeom(transform));
    phys::GeomDestroy(transform);
}

TEST_F(Rays, HeightProbesMeetTheFirstSurfaceStraightDown)
{
    AddStatic({64, 10, 64}, {10, 2, 10}, {{0, 0}});
    AddStatic({64, 4, 64}, {10, 2, 10}, {{0, 0}});
    // The boxes reach from 9 to 11 and from 3 to 5, and the probe stops at the first top it meets,
    // 11.
    EXPECT_NEAR(TraceHeightAt(64, 64, false), 11.0f, 1e-3f) << "the upper box";
    EXPECT_FLOAT_EQ(TraceHeightAt(20, 20, false), 0.0f) << "nothing below";
    // The scene is withdrawn as the current one before it is destroyed, so the probe finds no
    // world and returns 0 instead of using a dead pointer.
    ai::DynamicScene::MakeCurrent(nullptr);
    scene.reset();
    EXPECT_FLOAT_EQ(TraceHeightAt(64, 64, false), 0.0f) << "without a live world";
}

}  // namespace
}  // namespace rayquerytest
