// The geom wrappers: the physics dump, class numbers, static contacts, the collider's ownership of
// its shape, the cylinders' and the mesh's own data, and the cell rectangle over a 4 x 4 grid.
#include "GameLogic/Objects/PhysicBodies/Geoms/BoxGeom.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/CylinderGeoms.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/GeomCollider.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/RayGeom.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/SphereGeom.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/TriMeshGeom.h"
#include "LiveWorldFixture.h"
#include "Physics/Collide.h"
#include "Physics/Cone.h"
#include "support/LogCapture.h"
#include "support/XmlTestUtil.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace geomkindstest {
namespace {

using livetest::Crate;
using livetest::LiveWorld;

// A sphere shape that counts its deletions.
class CountedSphere : public ai::Geom {
public:
    // The counter is held by reference and written in the destructor, so it must outlive the
    // shape.
    explicit CountedSphere(int& deletions) : Geom(dCreateSphere(nullptr, 1.0), nullptr), m_deletions(deletions) {}
    ~CountedSphere() override { ++m_deletions; }

private:
    int& m_deletions;
};

// Moves the library geom directly. Cell links do not follow by themselves, so the cell tests call
// LinkToCells or UpdateCells afterwards.
void Place(ai::Geom& geom, const CVector& p)
{
    phys::GeomSetPosition(geom.GetGeom(), p.x, p.y, p.z);
}

// A unit cube's corners as triangles, every vertex padded to the given stride in floats.
struct CubeMesh {
    explicit CubeMesh(int strideFloats)
    {
        // The bits of i give the corner: i = 5 is binary 101, so x = 1, y = 0, z = 1. The resize
        // then pads up to the stride: with 4 floats each vertex gets one -99, 32 floats in total,
        // while with 3 nothing is added and there are 24. A reader that ignored the stride would
        // pick up -99 as a coordinate.
        for (int i = 0; i < 8; ++i) {
            vertices.insert(vertices.end(), {float(i & 1), float((i >> 1) & 1), float((i >> 2) & 1)});
            vertices.resize(size_t(strideFloats) * size_t(i + 1), -99.0f);
        }
        // Two triangles for each of the six faces, 36 indices. The faces come as z = 0, z = 1, y =
        // 0, y = 1, x = 0 and x = 1.
        indices = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                   2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
    }
    std::vector<float> vertices;
    std::vector<int32_t> indices;
};

// The stride is in bytes here, unlike the floats CubeMesh takes; -1 goes with tightly packed
// vertices.
std::unique_ptr<ai::TriMeshGeom> NewMesh(const CubeMesh& mesh, int stride)
{
    return std::unique_ptr<ai::TriMeshGeom>(ai::TriMeshGeom::Create(nullptr, mesh.vertices.data(), 8,
                                                                     mesh.indices.data(), int(mesh.indices.size()),
                                                                     nullptr, stride));
}

TEST_F(LiveWorld, GeomDumpWritesPoseStateAndSpace)
{
    std::unique_ptr<ai::BoxGeom> inMain(ai::BoxGeom::Create(ai::g_MainCollisionSpace, {1, 1, 1}, nullptr));
    std::unique_ptr<ai::BoxGeom> alsoInMain(ai::BoxGeom::Create(ai::g_MainCollisionSpace, {1, 1, 1}, nullptr));
    std::unique_ptr<ai::SphereGeom> inSecond(ai::SphereGeom::Create(ai::g_SecondSpace, nullptr, 1.0f));
    Place(*inMain, {1.5f, -2.0f, 3.25f});
    Quaternion turn;
    // One radian about y gives sin(0.5) = 0.4794 in the y part and cos(0.5) = 0.8776 as the
    // scalar, which the dump writes last.
    turn.FromAxisAngle(CVector(0, 1, 0), 1.0f);
    dQuaternion q;
    phys::ToLibraryQuaternion(turn, q);
    phys::GeomSetQuaternion(inMain->GetGeom(), q);
    phys::GeomDisable(inMain->GetGeom());

    auto document = test::NewDocument();
    auto Dump = [&](const ai::Geom& geom) {
        // Each dump gets a fresh element, so attributes of an earlier geom cannot leak into the
        // result.
        auto element = test::NewHandle(*document, tkx::cmn::XML_ELEMENT, "Geom");
        geom.SaveToXml(document.get(), element.get());
        return test::AttributesOf(element.get());
    };
    const std::map<std::string, std::string> main = Dump(*inMain);
    EXPECT_EQ(main.at("Position"), "1.500 -2.000 3.250");
    EXPECT_EQ(main.at("Rotation"), "0.0000 0.4794 0.0000 0.8776");
    EXPECT_EQ(main.at("Enabled"), "0");
    EXPECT_EQ(Dump(*alsoInMain).at("Enabled"), "1");
    // The space text is compared only between dumps: equal for two geoms of one space, different
    // for another space. No fixed value is expected.
    EXPECT_EQ(Dump(*alsoInMain).at("Space"), main.at("Space"));
    EXPECT_NE(Dump(*inSecond).at("Space"), main.at("Space"));
}

TEST_F(LiveWorld, GeomClassIdsAreTheEngineNumbers)
{
    // The literal numbers are written out instead of library constants, so a change in the
    // library's numbering would show here. No wrapper in the list has number 4.
    const CubeMesh cube(3);
    std::vector<std::pair<std::unique_ptr<ai::Geom>, int>> geoms;
    geoms.emplace_back(ai::SphereGeom::Create(nullptr, nullptr, 1.0f), 0);
    geoms.emplace_back(ai::BoxGeom::Create(nullptr, {1, 1, 1}, nullptr), 1);
    geoms.emplace_back(ai::CCylinderGeom::Create(nullptr, nullptr, 1.0f, 2.0f), 2);
    geoms.emplace_back(ai::CylinderGeom::Create(nullptr, nullptr, 1.0f, 2.0f), 3);
    geoms.emplace_back(ai::RayGeom::Create(nullptr, nullptr, 10.0f), 5);
    geoms.emplace_back(ai::GeomCollider::Create(nullptr, nullptr), 6);
    geoms.emplace_back(NewMesh(cube, -1), 7);
    for (const auto& [geom, id] : geoms)
        EXPECT_EQ(geom->GetClassId(), id);
}

// A ball falls onto a ball hanging without gravity whose geom is static in contacts: the
// hanging one stays where it is, the falling one stops on it.
TEST_F(LiveWorld, StaticContactsPushOnlyTheOtherBody)
{
    Crate* fixed = NewCrate({64, 10, 64});
    Crate* falling = NewCrate({64, 12.5f, 64});
    fixed->SetGravity(false);
    // With the crate's own sphere off, contacts with it can come only from the sphere added below.
    phys::GeomDisable(fixed->GetSphere());
    std::unique_ptr<ai::SphereGeom> sphere(ai::SphereGeom::Create(fixed->GetOwnSpace(), nullptr, 1.0f));
    // The data pointer is untyped, so the crate is cast to Object* first; the address stored has
    // to be the one of that base.
    phys::GeomSetData(sphere->GetGeom(), static_cast<Object*>(fixed));
    dGeomSetBody(sphere->GetGeom(), fixed->GetBody());
    sphere->SetContactsStatic();
    for (int i = 0; i < 50; ++i)
        Tick();
    // The added sphere tops out at y = 11. The other crate starts with its centre at 12.5 and must
    // still be above 11.8 after 50 ticks, while the hanging one may not drift by more than 0.0001.
    EXPECT_NEAR(fixed->GetPosition().y, 10.0f, 1e-4f);
    EXPECT_GT(falling->GetPosition().y, 11.8f);
}

TEST_F(LiveWorld, ColliderDeletesExactlyTheShapeItHolds)
{
    int deletions = 0;
    // Raw pointers on purpose: SetShape hands the shape over to the collider, and a second owner
    // would delete it twice.
    auto* collider = ai::GeomCollider::Create(nullptr, nullptr);
    auto* first = new CountedSphere(deletions);
    auto* second = new CountedSphere(deletions);
    auto* third = new CountedSphere(deletions);
    collider->SetShape(first);
    collider->SetShape(second);
    collider->SetShape(third);
    // The second and third SetShape each delete the shape held before, which makes two; the third
    // shape dies with the collider.
    EXPECT_EQ(deletions, 2);
    EXPECT_EQ(collider->GetShape(), third);
    // The library's transform geom must hold the same shape as the wrapper, not one that was
    // replaced.
    EXPECT_EQ(dGeomTransformGetGeom(collider->GetGeom()), third->GetGeom());
    delete collider;
    EXPECT_EQ(deletions, 3);
}

TEST_F(LiveWorld, CylindersAnswerTheLibrarysParameters)
{
    // Radius and length differ in each geom, so swapped parameters would be noticed.
    std::unique_ptr<ai::CCylinderGeom> capsule(ai::CCylinderGeom::Create(nullptr, nullptr, 0.7f, 2.5f));
    std::unique_ptr<ai::CylinderGeom> cylinder(ai::CylinderGeom::Create(nullptr, nullptr, 1.3f, 0.4f));
    EXPECT_FLOAT_EQ(capsule->GetRadius(), 0.7f);
    EXPECT_FLOAT_EQ(capsule->GetLength(), 2.5f);
    EXPECT_FLOAT_EQ(cylinder->GetRadius(), 1.3f);
    EXPECT_FLOAT_EQ(cylinder->GetLength(), 0.4f);
    capsule->SetParams(2.0f, 3.0f);
    EXPECT_FLOAT_EQ(capsule->GetRadius(), 2.0f);
    EXPECT_FLOAT_EQ(capsule->GetLength(), 3.0f);
}

// The caller's arrays change and go at once; the mesh reads its own copies, packed whatever the
// stride.
TEST_F(LiveWorld, MeshKeepsPackedCopiesOfItsArrays)
{
    // Four floats of 4 bytes make the stride of 16; the packed case passes -1.
    for (const auto& [strideFloats, strideBytes] : {std::pair{3, -1}, std::pair{4, 16}}) {
        SCOPED_TRACE(strideBytes);
        auto cube = std::make_unique<CubeMesh>(strideFloats);
        std::unique_ptr<ai::TriMeshGeom> mesh = NewMesh(*cube, strideBytes);
        // The arrays are overwritten before they are freed. Freed memory may keep its old content,
        // so without this a mesh still reading the caller's data could pass by luck.
        std::fill(cube->vertices.begin(), cube->vertices.end(), 500.0f);
        std::fill(cube->indices.begin(), cube->indices.end(), 0);
        cube.reset();
        // 8 vertices of 3 floats, also when the source held 32 floats with padding.
        EXPECT_EQ(mesh->GetVertices().size(), 24u);
        CVector minimum, maximum;
        mesh->GetAABB(minimum, maximum);
        EXPECT_NEAR(minimum.x, 0.0f, 1e-4f);
        EXPECT_NEAR(maximum.y, 1.0f, 1e-4f);
        std::unique_ptr<ai::SphereGeom> probe(ai::SphereGeom::Create(nullptr, nullptr, 0.3f));
        dContactGeom contact;
        // The probe of radius 0.3 sits inside the cube, 0.1 from the face x = 1 and 0.5 or more
        // from the other faces, so a contact has to come from that face's triangles.
        Place(*probe, {0.9f, 0.5f, 0.5f});
        EXPECT_GT(phys::Collide(probe->GetGeom(), mesh->GetGeom(), 1, &contact, sizeof contact), 0);
        mesh->Scale(2.0f);
        mesh->GetAABB(minimum, maximum);
        EXPECT_NEAR(maximum.x, 2.0f, 1e-4f);
        EXPECT_NEAR(maximum.z, 2.0f, 1e-4f);
        // After scaling, the face lies at x = 2, again 0.1 away. The unscaled face at x = 1 would
        // be 0.9 away and out of reach, so the contact proves that the collision data was scaled
        // along with the bounds.
        Place(*probe, {1.9f, 1.0f, 1.0f});
        EXPECT_GT(phys::Collide(probe->GetGeom(), mesh->GetGeom(), 1, &contact, sizeof contact), 0);
    }
}

// The cell rectangle over the 4 x 4 grid of 128-unit cells: which cells hold the id.
class CellRect : public LiveWorld {
protected:
    // The cells holding the id, as "x,z" texts in row order.
    std::vector<std::string> CellsOf(int id)
    {
        std::vector<std::string> holding;
        for (int z = 0; z < 4; ++z)
            for (int x = 0; x < 4; ++x)
                if (Cell(x, z).m_objectIds.count(id))
                    holding.push_back(std::to_string(x) + "," + std::to_string(z));
        return holding;
    }
    bool AnyCellDirty()
    {
        for (int z = 0; z < 4; ++z)
            for (int x = 0; x < 4; ++x)
                if (Cell(x, z).m_dirty)
                    return true;
        return false;
    }
    void CleanCells()
    {
        // Clears only the flags; the ids stay linked. Later dirty flags then belong to the calls
        // under test.
        for (int z = 0; z < 4; ++z)
            for (int x = 0; x < 4; ++x)
                Cell(x, z).m_dirty = false;
    }
};

TEST_F(CellRect, BoundsTruncateTowardZeroAndClampIntoTheGrid)
{
    // Rectangles are written as x0, z0, x1, z1, with both ends included. For the first case 100 /
    // 128 gives column 0 and 200 / 128 = 1.56 gives column 1. The z range is 15 to 25 throughout,
    // so the row stays 0.
    const struct {
        float minX, maxX;
        ai::CellRect rect;
    } cases[] = {
        {100, 200, {0, 0, 1, 0}},      // straddles x = 128
        {-50, 50, {0, 0, 0, 0}},       // -50 truncates to column 0
        {-300, -200, {0, 0, 0, 0}},    // wholly negative
        {-1000, 1000, {0, 0, 3, 0}},   // wider than the map
        {400, 450, {3, 0, 3, 0}},      // beyond the last column
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.minX);
        // The box is built from its centre and length: 100 to 200 becomes a side of 100 around x =
        // 150.
        ai::BoxGeom box(dCreateBox(nullptr, c.maxX - c.minX, 1, 10), nullptr);
        Place(box, {(c.minX + c.maxX) * 0.5f, 0, 20});
        // ComputeCellRect works from the current bounds without linking; GetCellRect returns the
        // rectangle kept by the last link.
        EXPECT_EQ(box.ComputeCellRect(), c.rect);
        box.LinkToCells(7);
        EXPECT_EQ(box.GetCellRect(), c.rect);
        box.UnlinkFromCells(7);
        EXPECT_TRUE(CellsOf(7).empty());
    }
}

TEST_F(CellRect, NewGeomsAndInvalidIdsTouchNoCell)
{
    ai::BoxGeom box(dCreateBox(nullptr, 300, 1, 300), nullptr);
    Place(box, {200, 0, 200});
    // The upper ends lie below the lower ones, so this rectangle covers no cell. It marks a geom
    // that has not been linked, even though its bounds already span nine cells.
    EXPECT_EQ(box.GetCellRect(), (ai::CellRect{0, 0, -1, -1}));
    CleanCells();
    // Neither call has anything to do: the geom holds no links yet, and -1 is not a valid id. Both
    // must leave the flags and the kept rectangle alone.
    box.UnlinkFromCells(5);
    box.LinkToCells(-1);
    EXPECT_FALSE(AnyCellDirty());
    EXPECT_EQ(box.GetCellRect(), (ai::CellRect{0, 0, -1, -1}));
    // 200 minus and plus 150 gives 50 to 350 on both axes, columns and rows 0 to 2.
    box.LinkToCells(5);
    EXPECT_EQ(CellsOf(5), (std::vector<std::string>{"0,0", "1,0", "2,0", "0,1", "1,1", "2,1", "0,2", "1,2", "2,2"}));
    // The invalid id comes first, so the real unlink after it must still find and clear all nine
    // cells.
    box.UnlinkFromCells(-1);
    box.UnlinkFromCells(5);
    EXPECT_TRUE(CellsOf(5).empty());
}

TEST_F(CellRect, MovesRelinkOnlyWhenTheRectangleChanges)
{
    ai::BoxGeom box(dCreateBox(nullptr, 10, 1, 10), nullptr);
    Place(box, {20, 0, 20});
    box.LinkToCells(9);
    CleanCells();
    // The box now spans 95 to 105 and 55 to 65, still cell 0,0, so no cell may turn dirty.
    Place(box, {100, 0, 60});
    box.UpdateCells(9);
    EXPECT_FALSE(AnyCellDirty());
    // 135 to 145 lies wholly in column 1, so the id has to leave cell 0,0 and appear in 1,0.
    Place(box, {140, 0, 60});
    box.UpdateCells(9);
    EXPECT_EQ(CellsOf(9), std::vector<std::string>{"1,0"});
    box.UnlinkFromCells(9);
}

// A cone of negative radius has its bounds inverted on every axis.
TEST_F(CellRect, InvertedBoundsCollapseToTheUpperCellWithOneLinePerAxis)
{
    test::LogCapture log;
    ai::Geom cone(phys::ConeCreate(nullptr, -100.0f, 0.0f), nullptr);
    // With radius -100 the lower bound is 300 + 100 = 400, column 3, and the upper is 300 - 100 =
    // 200, column 1. The result takes the upper cell, 1, not the centre's cell 2. Cells exist only
    // along x and z, hence two log lines.
    Place(cone, {300, 0, 300});
    EXPECT_EQ(cone.ComputeCellRect(), (ai::CellRect{1, 1, 1, 1}));
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"Error: incorrect cell AABB for geom: x0 = 3, x1 = 1",
                                                     "Error: incorrect cell AABB for geom: z0 = 3, z1 = 1"}));
}

}  // namespace
}  // namespace geomkindstest
