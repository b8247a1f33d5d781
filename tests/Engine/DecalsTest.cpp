// The decal set over a device on the recording backend: spacing, the facing test, clipping to
// the box and the model, the ring and its eviction, re-projection through a double of the
// game's rays, and the transform limit of the shader.
#include "Engine/Decals.h"

#include "Engine/DecalRays.h"
#include "Engine/GameInterface.h"
#include "Engine/scene/ShaderFolder.h"
#include "dxrender9/IDevice.h"
#include "dxrender9/RecordingDeviceFixture.h"
#include "support/DecalGrid.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <string>
#include <vector>

namespace decalstest {

using testsupport::DownwardDecal;
using testsupport::FlatDecalGrid;
using tkx::Decals;

int MeshKey;
int OtherKey;
int NewKey;

class DecalsTest : public RecordingDeviceTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Bring());
        m_decals = std::make_unique<Decals>(m_device);
    }
    void TearDown() override { m_decals.reset(); }

    std::vector<uint16_t> Indices()
    {
        const uint16_t* field = m_device->LockIbPoolField(m_decals->GetIndexField());
        std::vector<uint16_t> indices(field, field + Decals::kMaxIndices);
        m_device->UnlockIbPoolField(m_decals->GetIndexField());
        return indices;
    }
    std::vector<tkx::DecalVertex> Vertices()
    {
        const auto* field = static_cast<const tkx::DecalVertex*>(m_device->LockVbPoolField(m_decals->GetVertexField()));
        std::vector<tkx::DecalVertex> vertices(field, field + Decals::kMaxVertices);
        m_device->UnlockVbPoolField(m_decals->GetVertexField());
        return vertices;
    }
    int StoredVertices() const
    {
        int count = 0;
        for (const Decals::Entry& entry : m_decals->GetEntries())
            count += entry.vertexCount;
        return count;
    }

    std::unique_ptr<Decals> m_decals;
};

TEST_F(DecalsTest, PlacementsCloserThanAFifthOfTheSmallerSideMakeOneDecal)
{
    // The first decal sits at the origin, where a previous centre of zeros would hide it.
    const testsupport::DecalGrid grid = FlatDecalGrid(10);
    const struct {
        float secondX;
        size_t decals;
    } cases[] = {{0.0f, 1}, {0.39f, 1}, {0.41f, 2}, {3.0f, 2}};
    for (const auto& c : cases) {
        Decals decals(m_device);
        tkx::DecalRecord first = DownwardDecal({0.0f, 0.0f, 0.0f}, 2.0f);
        first.height = 4.0f;  // the smaller side, 2, sets the spacing of 0.4
        decals.AddDecal(first, grid.Mesh(&MeshKey));
        tkx::DecalRecord second = first;
        second.center.x = c.secondX;
        decals.AddDecal(second, grid.Mesh(&MeshKey));
        EXPECT_EQ(c.decals, decals.GetEntries().size()) << c.secondX;
    }
}

TEST_F(DecalsTest, OnlyTrianglesFacingTheAxisWithinTheThresholdReceiveTheDecal)
{
    // The grid faces +y; the axis leans away from it by an angle whose cosine is given.
    const testsupport::DecalGrid grid = FlatDecalGrid(4);
    const struct {
        float cosine;
        bool decal;
    } cases[] = {{1.0f, true}, {0.26f, true}, {0.24f, false}, {-1.0f, false}};
    for (const auto& c : cases) {
        Decals decals(m_device);
        const float sine = std::sqrt(1.0f - c.cosine * c.cosine);
        tkx::DecalRecord decal = DownwardDecal({2.0f, 0.0f, 2.0f}, 1.0f, 3.0f);
        decal.axis = CVector(sine, c.cosine, 0.0f);
        decal.tangent = CVector(c.cosine, -sine, 0.0f);
        decals.AddDecal(decal, grid.Mesh(&MeshKey));
        EXPECT_EQ(c.decal, decals.GetEntries().size() == 1) << c.cosine;
    }
}

TEST_F(DecalsTest, ADecalLargerThanTheModelCoversOnlyTheClippedSurface)
{
    // A 2 x 2 grid: eight whole triangles, mapped inside the decal's texture.
    m_decals->AddDecal(DownwardDecal({1.0f, 0.0f, 1.0f}, 100.0f), FlatDecalGrid(2).Mesh(&MeshKey));
    ASSERT_EQ(1u, m_decals->GetEntries().size());
    const Decals::Entry& entry = m_decals->GetEntries().front();
    EXPECT_EQ(24, entry.vertexCount);
    EXPECT_EQ(24, entry.indexCount);
    const std::vector<tkx::DecalVertex> vertices = Vertices();
    for (int i = 0; i < entry.vertexCount; ++i) {
        const tkx::DecalVertex& v = vertices[size_t(i)];
        EXPECT_TRUE(v.x >= 0.0f && v.x <= 2.0f && v.y == 0.0f && v.z >= 0.0f && v.z <= 2.0f) << i;
        EXPECT_NEAR(0.5f + (v.x - 1.0f) / 100.0f, v.u, 1e-5f);
        EXPECT_NEAR(0.5f - (v.z - 1.0f) / 100.0f, v.v, 1e-5f);
    }
    // A dense grid stops filling at the last polygon that keeps the decal below 100 vertices.
    Decals dense(m_device);
    dense.AddDecal(DownwardDecal({5.0f, 0.0f, 5.0f}, 100.0f), FlatDecalGrid(10).Mesh(&MeshKey));
    ASSERT_EQ(1u, dense.GetEntries().size());
    EXPECT_EQ(99, dense.GetEntries().front().vertexCount);
}

TEST_F(DecalsTest, ADecalIsClippedToItsBox)
{
    // A 1 x 1 decal across the diagonal of a cell: both halves, eight corners inside the box.
    m_decals->AddDecal(DownwardDecal({0.5f, 0.0f, 0.5f}, 1.0f), FlatDecalGrid(3).Mesh(&MeshKey));
    ASSERT_EQ(1u, m_decals->GetEntries().size());
    const std::vector<tkx::DecalVertex> vertices = Vertices();
    for (int i = 0; i < m_decals->GetEntries().front().vertexCount; ++i) {
        EXPECT_TRUE(vertices[size_t(i)].x >= -1e-5f && vertices[size_t(i)].x <= 1.00001f) << i;
        EXPECT_TRUE(vertices[size_t(i)].z >= -1e-5f && vertices[size_t(i)].z <= 1.00001f) << i;
    }
}

TEST_F(DecalsTest, ALongRunEvictsTheOldestFirstAndTheGapDrawsNothing)
{
    // Decals of two shapes (cell halves, and octagons of eight points around a cell's corner)
    // use the two rings at different rates.
    const testsupport::DecalGrid grid = FlatDecalGrid(30);
    std::vector<float> placed;
    bool evicted = false;
    for (int n = 0; n < 600; ++n) {
        const float x = float(1 + n % 28);
        const float z = float(1 + (n / 28) % 28);
        const bool corner = n % 3 == 0;
        const CVector center = corner ? CVector(x, 0.0f, z) : CVector(x + 0.5f, 0.0f, z + 0.5f);
        m_decals->AddDecal(DownwardDecal(center, corner ? 1.5f : 0.5f), grid.Mesh(&MeshKey));
        placed.push_back(float(n));
        const auto& entries = m_decals->GetEntries();
        ASSERT_FALSE(entries.empty());
        evicted = evicted || entries.size() < placed.size();
        // The queue holds the latest placements in order, all inside the drawn extents, and no
        // two overlap.
        std::vector<int> vertexOwner(Decals::kMaxVertices, -1), indexOwner(Decals::kMaxIndices, -1);
        int position = 0;
        for (const Decals::Entry& entry : entries) {
            ASSERT_LE(entry.firstVertex + entry.vertexCount, m_decals->GetVertexExtent()) << n;
            ASSERT_LE(entry.firstIndex + entry.indexCount, m_decals->GetIndexExtent()) << n;
            for (int v = entry.firstVertex; v < entry.firstVertex + entry.vertexCount; ++v)
                ASSERT_EQ(-1, std::exchange(vertexOwner[size_t(v)], position)) << n;
            for (int i = entry.firstIndex; i < entry.firstIndex + entry.indexCount; ++i)
                ASSERT_EQ(-1, std::exchange(indexOwner[size_t(i)], position)) << n;
            ++position;
        }
        const Decals::Entry& newest = entries.back();
        ASSERT_EQ(center.x, newest.decal.center.x);
        // Triangles outside every decal are degenerate; decal triangles use their own vertices.
        const std::vector<uint16_t> indices = Indices();
        for (int i = 0; i < m_decals->GetIndexExtent(); i += 3) {
            const int owner = indexOwner[size_t(i)];
            if (owner == -1) {
                const uint16_t first = indices[size_t(i)];
                ASSERT_TRUE(first == indices[size_t(i) + 1] && first == indices[size_t(i) + 2]) << n << " at " << i;
                continue;
            }
            for (int corner = 0; corner < 3; ++corner)
                ASSERT_EQ(owner, vertexOwner[indices[size_t(i + corner)]]) << n << " at " << i;
        }
    }
    EXPECT_TRUE(evicted);
    EXPECT_GT(m_decals->GetEntries().size(), 50u);
}

// The new mesh's collision: a plane at y = 0.5 that exists for x below 6 only.
class RaysDouble final : public IDecalRays {
public:
    int CastRay(const void* key, const CVector& start, const CVector& direction, float length,
                DecalRayContact* contacts, int maxContacts) override
    {
        rays.push_back({start.x, start.y, start.z, direction.y, length, float(maxContacts)});
        keys.insert(key);
        if (start.x >= 6.0f)
            return 0;
        contacts[0] = {CVector(start.x, 0.5f, start.z), CVector(0.0f, 2.0f, 0.0f)};
        return 1;
    }
    std::vector<std::vector<float>> rays;
    std::set<const void*> keys;
};

TEST_F(DecalsTest, ReprojectionKeepsTheDecalsWhoseRayHitsAndPacksTheRing)
{
    RaysDouble rays;
    tkx::GetGameInterface().decalRays = &rays;
    const testsupport::DecalGrid old = FlatDecalGrid(10);
    for (float x : {2.5f, 8.5f, 4.5f})
        m_decals->AddDecal(DownwardDecal({x, 0.0f, 2.5f}, 1.0f), old.Mesh(&MeshKey));
    m_decals->AddDecal(DownwardDecal({3.5f, 0.0f, 7.5f}, 1.0f), old.Mesh(&OtherKey));

    const testsupport::DecalGrid replaced = FlatDecalGrid(10, 1.0f, 0.5f);
    m_decals->Reproject(replaced.Mesh(&NewKey, nullptr, &MeshKey));
    tkx::GetGameInterface().decalRays = nullptr;

    const auto& entries = m_decals->GetEntries();
    ASSERT_EQ(3u, entries.size());
    const struct {
        float x, y;
        const void* key;
    } expected[] = {{2.5f, 0.5f, &NewKey}, {4.5f, 0.5f, &NewKey}, {3.5f, 0.0f, &OtherKey}};
    int index = 0, vertex = 0;
    const std::vector<tkx::DecalVertex> vertices = Vertices();
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(expected[i].x, entries[i].decal.center.x) << i;
        EXPECT_EQ(expected[i].y, entries[i].decal.center.y) << i;
        EXPECT_EQ(expected[i].key, entries[i].meshKey) << i;
        EXPECT_EQ(index, entries[i].firstIndex) << i;
        EXPECT_EQ(vertex, entries[i].firstVertex) << i;
        EXPECT_EQ(expected[i].y, vertices[size_t(entries[i].firstVertex)].y) << i;
        index += entries[i].indexCount;
        vertex += entries[i].vertexCount;
    }
    EXPECT_EQ(index, m_decals->GetIndexExtent());
    EXPECT_EQ(vertex, m_decals->GetVertexExtent());
    // One ray per decal of the replaced mesh, from one unit behind the centre along the axis.
    ASSERT_EQ(3u, rays.rays.size());
    EXPECT_EQ((std::vector<float>{2.5f, -1.0f, 2.5f, 1.0f, 2.0f, 3.0f}), rays.rays[0]);
    EXPECT_EQ(std::set<const void*>{&NewKey}, rays.keys);
}

class DecalsRenderTest : public DecalsTest {
protected:
    void SetUp() override
    {
        DecalsTest::SetUp();
        m_shaders = std::make_unique<scenetest::ShaderFolder>();
        Decals::InitShaders(*m_device);
    }
    void TearDown() override
    {
        Decals::ReleaseShaders();
        m_shaders.reset();
        DecalsTest::TearDown();
    }
    std::unique_ptr<scenetest::ShaderFolder> m_shaders;
};

TEST_F(DecalsRenderTest, MoreTransformsThanTheShaderHoldsDrawNothing)
{
    // 256 registers leave room for (256 - 10) / 4 = 61 transforms.
    const testsupport::DecalGrid grid = FlatDecalGrid(70);
    for (int transforms : {61, 62}) {
        Decals decals(m_device);
        std::vector<CMatrix> matrices(size_t(transforms), CMatrix::Identity());
        for (int i = 0; i < transforms; ++i)
            decals.AddDecal(DownwardDecal({float(i) + 0.5f, 0.0f, 0.5f}, 0.5f),
                            grid.Mesh(&MeshKey, &matrices[size_t(i)]));
        ASSERT_EQ(transforms, decals.GetTransformCount());
        test::LogCapture log;
        m_device->ResetFrameStatistics();
        decals.Render({});
        tkx::FrameStatistics statistics{};
        m_device->GetFrameStatistics(&statistics);
        const bool refused = test::Logged(log, "Decals: too much transforms for shader");
        EXPECT_EQ(transforms > 61, refused) << transforms;
        EXPECT_EQ(transforms > 61 ? 0u : 1u, statistics.indexedDrawCalls) << transforms;
    }
}

}  // namespace decalstest
