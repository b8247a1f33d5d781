/*
 * Runs the device's two mesh optimisers, one giving a triangle list and one a strip, and checks
 * that the result still holds the same triangles. Both may reorder vertices and triangles, so the
 * output is first decoded into a list of triangles and then brought into a canonical form by
 * position. The remap ties output vertices to input vertices, and a cache simulation measures the
 * gain for lists. The other tests cover bad indices, injected failures and the reuse of mesh
 * slots.
 */
#include "RecordingDeviceFixture.h"

#include "Core/Allocate.h"
#include "dxrender9/VertexTypes.h"
#include "support/MeshGrid.h"

#include <array>

namespace meshoptimizetest {

using Triangle = std::array<uint16_t, 3>;
using Vertex = testsupport::MeshVertex;
using Mesh = testsupport::TriangleMesh;
using testsupport::GridMesh;
using testsupport::ShuffledMesh;

// Each triangle as its three positions, rotated so the smallest comes first (winding kept),
// sorted: two meshes with the same triangles give the same list.
using PositionTriangle = std::array<std::array<float, 3>, 3>;
// Indices cannot be compared directly because the optimiser renumbers the vertices; their
// positions survive that.
std::vector<PositionTriangle> Canonical(const Vertex* vertices, const std::vector<Triangle>& triangles)
{
    std::vector<PositionTriangle> result;
    for (const Triangle& triangle : triangles) {
        PositionTriangle corners;
        for (int i = 0; i < 3; ++i)
            corners[size_t(i)] = {vertices[triangle[size_t(i)]].x, vertices[triangle[size_t(i)]].y,
                                  vertices[triangle[size_t(i)]].z};
        // Rotating instead of sorting keeps a flipped triangle different: corners B, C, A become
        // A, B, C, but C, B, A become A, C, B.
        std::rotate(corners.begin(), std::min_element(corners.begin(), corners.end()), corners.end());
        result.push_back(corners);
    }
    std::sort(result.begin(), result.end());
    return result;
}

std::vector<Triangle> ListTriangles(const uint16_t* indices, int count)
{
    std::vector<Triangle> triangles;
    // The bound drops one or two leftover indices at the end and gives an empty list for a count
    // below three.
    for (int i = 0; i + 2 < count; i += 3)
        triangles.push_back({indices[i], indices[i + 1], indices[i + 2]});
    return triangles;
}

// A strip read as triangles: odd positions swap their first two corners; degenerate joins drop.
std::vector<Triangle> StripTriangles(const uint16_t* strip, int count)
{
    std::vector<Triangle> triangles;
    for (int i = 0; i + 2 < count; ++i) {
        Triangle triangle = {strip[i], strip[i + 1], strip[i + 2]};
        // In the strip 0, 1, 2, 3 the second window 1, 2, 3 is read as 2, 1, 3 to keep the
        // winding. The parity follows the position in the strip, so windows dropped as degenerate
        // still count.
        if (i % 2)
            std::swap(triangle[0], triangle[1]);
        if (triangle[0] != triangle[1] && triangle[1] != triangle[2] && triangle[0] != triangle[2])
            triangles.push_back(triangle);
    }
    return triangles;
}

double CacheMissesPerTriangle(const std::vector<Triangle>& triangles)
{
    // The triangles lie one after another in memory, so the first corner of the first one serves
    // as the start of a flat index list.
    return testsupport::FifoCacheMissesPerTriangle(triangles.data()->data(), triangles.size() * 3);
}

// What one optimisation gave; frees the kernel blocks.
struct Result {
    // The counts start at -1, so a test that expects 0 after a failure proves that the call wrote
    // them.
    bool ok = false;
    void* vertices = nullptr;
    int vertexCount = -1;
    uint32_t* remap = nullptr;
    uint16_t* indices = nullptr;
    int indexCount = -1;
    // The result owns its three blocks, and a copy would release them twice. Run() therefore fills
    // one by reference, and each run gets a new one.
    ~Result()
    {
        tkx::Release(vertices);
        tkx::Release(remap);
        tkx::Release(indices);
    }
    const Vertex* Vertices() const { return static_cast<const Vertex*>(vertices); }
};

class MeshOptimizeTest : public RecordingDeviceTest {
protected:
    void SetUp() override { ASSERT_TRUE(Bring()); }

    void Run(bool strip, const Mesh& mesh, Result& result)
    {
        // Both optimisers take the same arguments, so one member pointer serves either. The size
        // passed with the indices is a number of triangles, not of indices.
        auto operation = strip ? &tkx::CDevice::OptimizeMeshToStrip : &tkx::CDevice::OptimizeMesh;
        result.ok = (m_device->*operation)(tkx::VERTEX_XYZ, mesh.vertices.data(), int(mesh.vertices.size()),
                                           mesh.indices.data(), mesh.TriangleCount(), 0, &result.vertices,
                                           &result.vertexCount, &result.remap, &result.indices, &result.indexCount);
    }
    std::vector<Triangle> Triangles(bool strip, const Result& result)
    {
        return strip ? StripTriangles(result.indices, result.indexCount) : ListTriangles(result.indices, result.indexCount);
    }
    void InjectFailures(const InjectedFailures& failures)
    {
        // The whole set is replaced, so a failure injected for one case does not carry over to the
        // next. The profile is passed by address and is therefore a member, not a local.
        m_profile.failures = failures;
        SetAdapterProfileOverride(&m_profile);
    }
};

TEST_F(MeshOptimizeTest, KeepsEveryTriangleRemapsEachVertexAndImprovesTheCache)
{
    const Mesh grid = GridMesh(12);
    const Mesh meshes[] = {grid, ShuffledMesh(grid, 1), ShuffledMesh(grid, 2)};
    for (bool strip : {false, true}) {
        for (const Mesh& mesh : meshes) {
            SCOPED_TRACE(strip ? "strip" : "list");
            Result result;
            Run(strip, mesh, result);
            ASSERT_TRUE(result.ok);
            ASSERT_EQ(result.vertexCount, int(mesh.vertices.size()));
            // The remap goes from new to old: entry i names the input vertex that became output
            // vertex i.
            for (int i = 0; i < result.vertexCount; ++i) {
                ASSERT_LT(result.remap[i], mesh.vertices.size());
                EXPECT_EQ(result.Vertices()[i].x, mesh.vertices[result.remap[i]].x);
                EXPECT_EQ(result.Vertices()[i].y, mesh.vertices[result.remap[i]].y);
            }
            const std::vector<Triangle> triangles = Triangles(strip, result);
            EXPECT_EQ(Canonical(result.Vertices(), triangles),
                      Canonical(mesh.vertices.data(), ListTriangles(mesh.indices.data(), int(mesh.indices.size()))));
            // A list keeps its number of indices. A strip does not, since it shares corners
            // between neighbours and may add degenerate joins.
            if (!strip) {
                EXPECT_EQ(result.indexCount, int(mesh.indices.size()));
                EXPECT_LT(CacheMissesPerTriangle(triangles), 0.8);
            }
        }
    }
    const Mesh shuffled = ShuffledMesh(grid, 1);
    // The baseline for the limit above: the shuffled input itself costs more than 2 misses per
    // triangle, out of at most 3, so it could not pass the 0.8 check unchanged.
    EXPECT_GT(CacheMissesPerTriangle(ListTriangles(shuffled.indices.data(), int(shuffled.indices.size()))), 2.0);
}

TEST_F(MeshOptimizeTest, UnreferencedVerticesAreCompactedAway)
{
    Mesh mesh = GridMesh(2);
    const uint16_t used = uint16_t(mesh.vertices.size());
    // The two unused vertices go in front, so every index moves up by 2. Merely cutting off the
    // end of the vertex array would not pass, and no output vertex may come from input 0 or 1.
    mesh.vertices.insert(mesh.vertices.begin(), {{-1, -1, -1}, {-2, -2, -2}});
    for (uint16_t& index : mesh.indices)
        index = uint16_t(index + 2);
    for (bool strip : {false, true}) {
        Result result;
        Run(strip, mesh, result);
        ASSERT_TRUE(result.ok);
        EXPECT_EQ(result.vertexCount, used);
        for (int i = 0; i < result.vertexCount; ++i)
            EXPECT_GE(result.remap[i], 2u);
        // The remap has an entry for each input vertex, and the two left over after compaction
        // hold 0xFFFFFFFF.
        EXPECT_EQ(result.remap[used], 0xFFFFFFFFu);
        EXPECT_EQ(result.remap[used + 1], 0xFFFFFFFFu);
    }
}

TEST_F(MeshOptimizeTest, AnIndexPastTheVerticesIsLoggedAndGivesNothing)
{
    // Three vertices allow indices 0 to 2, so 3 is the first value out of range.
    const Mesh mesh = {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 3}};
    for (bool strip : {false, true}) {
        test::LogCapture log;
        Result result;
        Run(strip, mesh, result);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.vertices, nullptr);
        EXPECT_EQ(result.remap, nullptr);
        EXPECT_EQ(result.indices, nullptr);
        EXPECT_EQ(result.vertexCount, 0);
        EXPECT_EQ(result.indexCount, 0);
        EXPECT_TRUE(Logged(log, "ERROR: Incoming mesh have index outta vertices in tri # 0: (0,1,3), while maximum "
                                "vertex index is 2"));
    }
}

TEST_F(MeshOptimizeTest, FailuresGiveFalseWithTheirLineAndNoVerticesOrIndices)
{
    struct Case {
        bool strip;
        InjectedFailures failures;
        const char* line;
        bool remapKept;  // a failed strip leaves the filled remap with the caller
    };
    InjectedFailures stripFails, lockFails;
    // The strip conversion fails after the vertices have been remapped, whereas the lock fails
    // before a remap exists.
    stripFails.convertMeshToStrip = E_FAIL;
    lockFails.lock = D3DERR_INVALIDCALL;
    const Case cases[] = {
        {true, stripFails, "ERROR: cannot convert mesh to single strip", true},
        {true, lockFails, "ERROR: cannot lock ib for mesh, error: D3DERR_INVALIDCALL", false},
        {false, lockFails, "ERROR: cannot lock ib for mesh, error: D3DERR_INVALIDCALL", false},
    };
    const Mesh mesh = GridMesh(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        InjectFailures(c.failures);
        test::LogCapture log;
        Result result;
        Run(c.strip, mesh, result);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.vertices, nullptr);
        EXPECT_EQ(result.indices, nullptr);
        EXPECT_EQ(result.vertexCount, 0);
        EXPECT_EQ(result.indexCount, 0);
        EXPECT_TRUE(Logged(log, c.line));
        // An assertion and not an expectation, because the first remap entry is read next.
        ASSERT_EQ(result.remap != nullptr, c.remapKept);
        if (c.remapKept) {
            EXPECT_LT(result.remap[0], mesh.vertices.size());
        }
    }
}

TEST_F(MeshOptimizeTest, ReleasedSlotsAreReusedAndBadSlotsIgnored)
{
    const Mesh mesh = GridMesh(1);
    // The caller supplies the remap for a slot, with one entry per input vertex.
    std::vector<uint32_t> remap(mesh.vertices.size());
    int first = m_device->CreateMeshSlot(tkx::VERTEX_XYZ, mesh.vertices.data(), int(mesh.vertices.size()),
                                         mesh.indices.data(), mesh.TriangleCount(), remap.data());
    int second = m_device->CreateMeshSlot(tkx::VERTEX_XYZ, mesh.vertices.data(), int(mesh.vertices.size()),
                                          mesh.indices.data(), mesh.TriangleCount(), remap.data());
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // Releasing a slot sets the caller's variable to -1 and frees the number, so the next mesh
    // gets 0 again although slot 1 is still in use.
    m_device->ReleaseMeshSlot(&first);
    EXPECT_EQ(first, -1);
    int again = m_device->CreateMeshSlot(tkx::VERTEX_XYZ, mesh.vertices.data(), int(mesh.vertices.size()),
                                         mesh.indices.data(), mesh.TriangleCount(), remap.data());
    EXPECT_EQ(again, 0);
    // A negative slot and one past the end are ignored, and the caller's variable keeps its value.
    for (int bad : {-3, 7}) {
        m_device->ReleaseMeshSlot(&bad);
        EXPECT_NE(bad, -1);
    }
    m_device->ReleaseMeshSlot(&again);
    // Slot 0 is in range but already free, so it is ignored too and the variable stays 0.
    int freed = 0;
    m_device->ReleaseMeshSlot(&freed);
    EXPECT_EQ(freed, 0);
    m_device->ReleaseMeshSlot(&second);
}

}  // namespace meshoptimizetest
