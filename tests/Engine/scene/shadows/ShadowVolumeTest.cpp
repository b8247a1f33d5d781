// The volume of one caster: its silhouette along the light, extruded into pairs of triangles,
// and the bounds of the shared scratch and position buffer.
#include "Engine/scene/shadows/ShadowVolume.h"

#include "Engine/scene/shadows/ShadowFaces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>
#include <vector>

namespace shadowvolumetest {

using Point = std::tuple<float, float, float>;
using Edge = std::set<Point>;

// Tuples compare exactly and in a fixed order, which lets points be set members. An edge is found
// again only if the volume copies corner coordinates without rounding them.
Point At(const CVector& v) { return {v.x, v.y, v.z}; }

void ExpectNear(const CVector& expected, const CVector& actual)
{
    EXPECT_NEAR(expected.x, actual.x, 1e-5f);
    EXPECT_NEAR(expected.y, actual.y, 1e-5f);
    EXPECT_NEAR(expected.z, actual.z, 1e-5f);
}

// The edges of a built volume, each checked to be extruded as (a, b + d, b), (a, a + d, b + d).
std::set<Edge> ExtrudedEdges(const ShadowVolume& volume, const CVector& light)
{
    const CVector d = light * ShadowVolume::kExtrusion;
    // An edge is itself a set of its two ends, so a to b equals b to a. A duplicated edge
    // collapses into one entry, so callers also check the vertex count or the set size.
    std::set<Edge> edges;
    const CVector* p = volume.GetPositions();
    // The pointer moves by a literal 6 while the index moves by kPositionsPerEdge, so the two have
    // to stay equal. An empty volume never enters the loop and its position pointer is not read.
    for (int i = 0; i < volume.GetVertexCount(); i += ShadowVolume::kPositionsPerEdge, p += 6) {
        const CVector a = p[0], b = p[2];
        ExpectNear(b + d, p[1]);
        ExpectNear(a, p[3]);
        ExpectNear(a + d, p[4]);
        ExpectNear(b + d, p[5]);
        edges.insert(Edge{At(a), At(b)});
    }
    return edges;
}

// 100 edges at 6 positions each need exactly the 600 positions. The fill value 7 marks places that
// were never written. The volume gets raw pointers into both vectors, so a Scratch is declared
// before the volume that uses it.
struct Scratch {
    std::vector<ShadowEdge> edges = std::vector<ShadowEdge>(100);
    std::vector<CVector> out = std::vector<CVector>(600, CVector(7.0f, 7.0f, 7.0f));
};

TEST(ShadowVolume, AClosedMeshLitFromOneSideYieldsOnlyItsSilhouette)
{
    tkx::ModelMesh mesh;
    shadowfaces::Cube(mesh.faces);
    Scratch scratch;
    ShadowVolume volume;
    volume.Init(mesh, scratch.edges.data(), 100);
    // Away from the light: +x, -y and +z; the six edges between those and the other three.
    const CVector light = CVector(1.0f, -2.0f, 0.5f).Normalized();
    // A face points away when its normal has a positive dot product with the light. Before
    // normalising, +x gives 1, -y gives 2 and +z gives 0.5, and the opposite faces give the
    // negatives. Six edges of 6 positions make 36.
    ASSERT_EQ(36, volume.Build(light, scratch.out.data(), 600));
    // Each edge has one face of either sort: the first, at x = 1 and y = 1, lies between +x (away)
    // and +y (lit). Edges between two faces of the same sort and the diagonals inside a face must
    // cancel out.
    const std::set<Edge> silhouette = {
        {{1, 1, -1}, {1, 1, 1}},    {{1, -1, -1}, {1, 1, -1}},   {{-1, -1, -1}, {-1, -1, 1}},
        {{-1, -1, -1}, {1, -1, -1}}, {{-1, -1, 1}, {-1, 1, 1}}, {{-1, 1, 1}, {1, 1, 1}},
    };
    EXPECT_EQ(silhouette, ExtrudedEdges(volume, light));
    EXPECT_EQ(36, volume.GetVertexCount());
}

TEST(ShadowVolume, OnlyATriangleFacingAwayFromTheLightKeepsItsThreeEdges)
{
    // The dot products with the light are 1, -1 and 0. The last case fixes the border: a triangle
    // edge-on to the light counts as lit and yields nothing.
    const struct {
        CVector normal;
        int positions;
    } cases[] = {{{0.0f, -1.0f, 0.0f}, 18}, {{0.0f, 1.0f, 0.0f}, 0}, {{1.0f, 0.0f, 0.0f}, 0}};
    const CVector light(0.0f, -1.0f, 0.0f);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.positions);
        tkx::ModelMesh mesh;
        shadowfaces::LooseTriangles(mesh.faces, 1, c.normal);
        Scratch scratch;
        ShadowVolume volume;
        volume.Init(mesh, scratch.edges.data(), 100);
        EXPECT_EQ(c.positions, volume.Build(light, scratch.out.data(), 600));
        const std::set<Edge> edges = ExtrudedEdges(volume, light);
        EXPECT_EQ(size_t(c.positions / 6), edges.size());
    }
}

TEST(ShadowVolume, AVolumeThatDoesNotFitWritesNothing)
{
    // Two loose triangles: six silhouette edges, 36 positions.
    const struct {
        int scratchEdges;
        int room;
        int result;
    } cases[] = {{5, 600, ShadowVolume::kDoesNotFit}, {6, 35, ShadowVolume::kDoesNotFit}, {6, 36, 36}};
    // Both limits are tested one short of the need, 5 of 6 edges and 35 of 36 positions, and then
    // at the exact fit.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.scratchEdges) + " " + std::to_string(c.room));
        tkx::ModelMesh mesh;
        shadowfaces::LooseTriangles(mesh.faces, 2, CVector(0.0f, -1.0f, 0.0f));
        Scratch scratch;
        ShadowVolume volume;
        volume.Init(mesh, scratch.edges.data(), c.scratchEdges);
        EXPECT_EQ(c.result, volume.Build(CVector(0.0f, -1.0f, 0.0f), scratch.out.data(), c.room));
        EXPECT_EQ(std::max(c.result, 0), volume.GetVertexCount());
        // After the exact fit 600 - 36 = 564 marks remain. After a refusal all 600 must, so
        // nothing may be written before the room is known to suffice.
        const auto untouched = std::count_if(scratch.out.begin(), scratch.out.end(),
                                             [](const CVector& p) { return p.x == 7.0f && p.y == 7.0f; });
        EXPECT_EQ(600 - std::max(c.result, 0), untouched);
    }
}

TEST(ShadowVolume, ATableWithAnIndexPastItsPositionsIsEmpty)
{
    tkx::ModelMesh mesh;
    shadowfaces::LooseTriangles(mesh.faces, 2, CVector(0.0f, -1.0f, 0.0f));
    // The second triangle now names position 6, while two loose triangles end at 5. The whole
    // table is dropped: the intact first triangle alone would have given 18.
    mesh.faces.triangles[4] = 6;
    Scratch scratch;
    ShadowVolume volume;
    volume.Init(mesh, scratch.edges.data(), 100);
    EXPECT_EQ(0, volume.Build(CVector(0.0f, -1.0f, 0.0f), scratch.out.data(), 600));
}

}  // namespace shadowvolumetest
