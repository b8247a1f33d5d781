// The render benchmark's mesh and screen size; the benchmark itself is run by hand
// ("/benchmark" at the console), it measures for 24 seconds.
#include "Engine/RenderBenchmark.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(RenderBenchmark, ScreenMegabytesByColourBits)
{
    EXPECT_FLOAT_EQ(tkx::ScreenMegabytes(32, 1024, 768), 3.0f);
    EXPECT_FLOAT_EQ(tkx::ScreenMegabytes(16, 1024, 768), 1.5f);
    EXPECT_FLOAT_EQ(tkx::ScreenMegabytes(24, 1024, 768), 1.5f);
}

TEST(RenderBenchmark, MeshIsATubeListedAsTriangles)
{
    const tkx::BenchmarkMesh mesh = tkx::BuildBenchmarkMesh();
    ASSERT_EQ(mesh.vertices.size(), 7206u);
    ASSERT_EQ(mesh.triangles.size(), 39597u);
    for (const uint16_t index : mesh.triangles)
        ASSERT_LT(index, 7206u);

    // Ring 1, vertex 2: a = 0.15707636.
    const tkx::BenchmarkMesh::Vertex& v = mesh.vertices[8];
    EXPECT_FLOAT_EQ(v.x, 2 * 0.008f + 0.0027083333f - 1.625f);
    EXPECT_FLOAT_EQ(v.y, 0.05f * std::cos(0.15707636f));
    EXPECT_FLOAT_EQ(v.nz, std::sin(0.15707636f));
    EXPECT_FLOAT_EQ(v.u, 0.4f);
    EXPECT_FLOAT_EQ(v.v, 0.00083333335f);

    // The strip 0, 6, 1, 7, 2, ... as a list: each new index replaces the older corner of the
    // pair by the parity of its position.
    const uint16_t first[] = {0, 6, 1, 1, 6, 7, 1, 7, 2, 2, 7, 8};
    for (size_t i = 0; i < std::size(first); ++i)
        EXPECT_EQ(mesh.triangles[i], first[i]) << i;
}

}  // namespace
