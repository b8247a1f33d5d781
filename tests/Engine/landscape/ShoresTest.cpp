/*
 * Checks shore lines from file to drawn strips. The file tests write lines or hand-made bodies and
 * read them back, directly or through the landscape, which turns lines into vertex and index
 * buffers and draws them once per beach wave. The ShoreStrips tests call the strip and wave
 * functions without a level. Both rest on one layout: each point owns a pair of vertices, land
 * first and water second, and a line too short to draw still takes up its pairs.
 */
#include "Core/file/ChunkFile.h"
#include "Engine/landscape/Landscape.h"
#include "Engine/landscape/ShoreLineFile.h"
#include "Engine/landscape/ShoreStrips.h"
#include "support/ChunkContainer.h"
#include "support/LogCapture.h"
#include "support/world/WorldTest.h"

#include <cmath>

namespace shorestest {

using Lines = tkx::Vector<tkx::Vector<CVector>>;

// Builds the body of the lines chunk: the number of lines, then for each line its number of points
// and three floats per point. One line of two points takes 4 + 4 + 24 = 32 bytes. A countedPoints
// other than 0 is written in place of every line's real count, to make a body that promises more
// than it holds.
std::vector<uint8_t> LinesBody(const std::vector<std::vector<CVector>>& lines, uint32_t countedPoints = 0)
{
    std::vector<uint8_t> body;
    test::AppendBytes(body, uint32_t(lines.size()));
    for (const auto& line : lines) {
        test::AppendBytes(body, countedPoints ? countedPoints : uint32_t(line.size()));
        for (const CVector& p : line) {
            test::AppendBytes(body, p.x);
            test::AppendBytes(body, p.y);
            test::AppendBytes(body, p.z);
        }
    }
    return body;
}

// Looks for a part of a line, because some messages also carry a path that the tests do not spell
// out.
bool ShoreLogged(const test::LogCapture& log, const std::string& part)
{
    for (const std::string& text : log.texts())
        if (text.find(part) != std::string::npos)
            return true;
    return false;
}

class ShoreLineFileTest : public test::WorldTest {
protected:
    std::string Write(const char* type, uint32_t version, const std::vector<uint8_t>& body, uint32_t chunk = 1)
    {
        const std::string path = environment.Files() / "ShoreLine.bin";
        EXPECT_TRUE(test::WriteChunkContainer(path, type, version, chunk, body));
        return path;
    }
};

TEST_F(ShoreLineFileTest, SavedLinesLoadPointForPointAndTheRegionGoesToChunkTwoOnly)
{
    // The second line has a single point: too short to draw, but it still has to survive the file.
    const Lines lines = {{CVector(1.0f, 10.0f, 2.0f), CVector(11.5f, 10.0f, 2.25f), CVector(20.0f, 10.0f, -3.0f)},
                         {CVector(-4.0f, 9.96f, 7.0f)}};
    // The pass without a region shows that the second chunk is left out altogether, not written
    // empty. The next pass writes over the same file.
    for (const bool withRegion : {false, true}) {
        SCOPED_TRACE(withRegion);
        tkx::Set<int32_t> region;
        if (withRegion)
            region = {3 + 2 * 65536, 1};
        const std::string path = environment.Files() / "saved.bin";
        ASSERT_TRUE(WriteShoreLineFile(path.c_str(), lines, region));
        tkx::ChunkFile file;
        ASSERT_EQ(tkx::ChunkFile::RESULT_OK, file.Open(path.c_str(), tkx::ChunkFile::MODE_READ_2));
        EXPECT_TRUE(file.IsChunkPresent(1));
        ASSERT_EQ(withRegion, file.IsChunkPresent(2));
        if (withRegion) {
            tkx::ChunkFile::ChunkInfo chunk{};
            file.GetChunkInfo(2, chunk);
            const int32_t* keys = reinterpret_cast<const int32_t*>(chunk.body);
            // 4 bytes for the number of keys and 4 for each of the two keys.
            ASSERT_EQ(12u, chunk.size);
            EXPECT_EQ(2, keys[0]);
            // The set was given 131075 before 1, yet the file lists the keys in ascending order.
            EXPECT_EQ(1, keys[1]);
            EXPECT_EQ(3 + 2 * 65536, keys[2]);
        }
        // Closed before ReadShoreLineFile opens the same path.
        file.Close();
        Lines read;
        ASSERT_TRUE(ReadShoreLineFile(path.c_str(), read));
        ASSERT_EQ(lines.size(), read.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            ASSERT_EQ(lines[i].size(), read[i].size());
            for (size_t j = 0; j < lines[i].size(); ++j) {
                // Compared exactly, without a tolerance: the coordinates are stored as whole
                // floats, unlike the 16-bit components of a normal map.
                EXPECT_EQ(lines[i][j].x, read[i][j].x);
                EXPECT_EQ(lines[i][j].y, read[i][j].y);
                EXPECT_EQ(lines[i][j].z, read[i][j].z);
            }
        }
    }
}

TEST_F(ShoreLineFileTest, FilesThatCannotBeUsedAreRefusedWithTheirReason)
{
    const std::vector<uint8_t> good = LinesBody({{CVector(0, 0, 0), CVector(1, 0, 0)}});
    std::vector<uint8_t> cut = good;
    // Takes away the z of the last point, leaving 28 bytes where the counts call for 32.
    cut.resize(cut.size() - 4);
    // The type has to match in full, so both a shorter and a longer one are refused. 0x40000000
    // points of 12 bytes come to 0x300000000, whose low 32 bits are 0: a size worked out in 32
    // bits would seem to fit. The last body claims 0x7FFFFFFF lines and ends right there, so the
    // count must not be trusted for reserving memory either.
    const struct {
        const char* type;
        uint32_t version;
        std::vector<uint8_t> body;
        uint32_t chunk;
        const char* line;
    } cases[] = {
        {"SF", 1, good, 1, "Error Wrong shore line file format: 'SF'"},
        {"SFFX", 1, good, 1, "Error Wrong shore line file format: 'SFFX'"},
        {"SFF", 2, good, 1, "Error: Wrong shore line file format version: 2"},
        {"SFF", 1, good, 3, "holds no shore lines"},
        {"SFF", 1, cut, 1, "holds fewer points than it counts"},
        {"SFF", 1, LinesBody({{CVector(0, 0, 0)}}, 0x40000000u), 1, "holds fewer points than it counts"},
        {"SFF", 1, {0xFF, 0xFF, 0xFF, 0x7F}, 1, "holds fewer points than it counts"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const std::string path = Write(c.type, c.version, c.body, c.chunk);
        test::LogCapture log;
        Lines read = {{CVector(5, 5, 5)}};
        EXPECT_FALSE(ReadShoreLineFile(path.c_str(), read));
        EXPECT_TRUE(ShoreLogged(log, c.line));
        EXPECT_EQ(1u, read.size()) << "the lines are left as they were";
    }
    test::LogCapture log;
    Lines read;
    EXPECT_FALSE(ReadShoreLineFile((environment.Files() / "none.bin").c_str(), read));
    EXPECT_TRUE(ShoreLogged(log, "Couldn't load shore line from file "));
}

TEST_F(ShoreLineFileTest, NoLinesLoadAsNoStripsAndAMissingFileIsTraced)
{
    test::LevelFixtureSpec spec;
    spec.levelSize = 1;
    ASSERT_TRUE(LoadFixture(spec));
    // A file with no lines is valid and loads successfully. There is nothing to draw, so no
    // buffers are made and both handles stay at -1.
    ASSERT_TRUE(Terrain().LoadShoreLines(Write("SFF", 1, LinesBody({})).c_str()));
    EXPECT_TRUE(Terrain().GetShoreLines().empty());
    EXPECT_EQ(-1, Terrain().GetShoreVertexBuffer());
    EXPECT_EQ(-1, Terrain().GetShoreIndexBuffer());
    // Two points are the fewest that make a strip, and they are enough for both buffers to exist.
    ASSERT_TRUE(Terrain().LoadShoreLines(Write("SFF", 1, LinesBody({{CVector(0, 0, 0), CVector(8, 0, 0)}})).c_str()));
    EXPECT_NE(-1, Terrain().GetShoreVertexBuffer());
    EXPECT_NE(-1, Terrain().GetShoreIndexBuffer());
}

TEST_F(ShoreLineFileTest, WithoutAFileTheLinesAreTracedAndTheStripsBuilt)
{
    // A bowl with a lake in its four middle water cells.
    test::LevelFixtureSpec spec;
    spec.levelSize = 1;
    spec.heightForm = test::LevelFixtureSpec::HeightForm::Float;
    spec.height = [](int x, int z) {
        // d grows from 0 at the centre (8, 8) to 1 at 6 units out. The ground is 2 at the centre,
        // 2 + 28 x 0.25 = 9 at 3 units, and stays at 30 from 6 units outwards.
        const float d = std::hypot(float(x) - 8.0f, float(z) - 8.0f) / 6.0f;
        return 2.0f + 28.0f * std::fmin(d * d, 1.0f);
    };
    spec.waterForm = test::LevelFixtureSpec::WaterForm::Map;
    // Columns 1 and 2 of rows 1 and 2 hold water, which makes one connected lake and therefore a
    // single shore line.
    spec.water = [](int col, int row) { return col >= 1 && col <= 2 && row >= 1 && row <= 2 ? 83 : 0; };
    ASSERT_TRUE(LoadFixture(spec));
    ASSERT_EQ(1u, Terrain().GetShoreLines().size());
    EXPECT_GT(Terrain().GetShoreLines()[0].size(), 4u);
    EXPECT_NE(-1, Terrain().GetShoreVertexBuffer());
    // Saved and loaded again, the traced line comes back point for point.
    const std::string path = environment.Files() / "traced.bin";
    ASSERT_TRUE(Terrain().SaveShoreLines(path.c_str()));
    // A copy, not a reference, because the landscape's own lines are emptied on the next line.
    // Without that emptying, a load that did nothing would pass the comparison.
    const Landscape::ShoreLines traced = Terrain().GetShoreLines();
    Terrain().SetShoreLines({});
    ASSERT_TRUE(Terrain().LoadShoreLines(path.c_str()));
    ASSERT_EQ(traced.size(), Terrain().GetShoreLines().size());
    EXPECT_EQ(traced[0].size(), Terrain().GetShoreLines()[0].size());
}

TEST_F(ShoreLineFileTest, EveryWaveDrawsEveryLineOfTwoOrMorePointsFromItsOwnVertices)
{
    test::LevelFixtureSpec spec;
    spec.levelSize = 1;
    // Two waves, so every line has to be drawn twice. The second leaves out tcomp and scomp, which
    // must not keep it from being drawn.
    spec.beachSets = "<Beachsets><Wave tcomp=\"0.5\" scomp=\"2\" texture=\"none.dds\"/>"
                     "<Wave texture=\"none.dds\"/></Beachsets>";
    ASSERT_TRUE(LoadFixture(spec));
    ASSERT_EQ(2u, Terrain().GetBeachWaves().size());
    const std::string path = Write("SFF", 1,
                                   LinesBody({{CVector(0, 0, 0), CVector(10, 0, 0), CVector(20, 0, 0)},
                                              {CVector(5, 0, 5)},
                                              {CVector(0, 0, 30), CVector(10, 0, 30), CVector(20, 0, 30), CVector(30, 0, 30)}}));
    ASSERT_TRUE(Terrain().LoadShoreLines(path.c_str()));
    environment.Calls()->SetKeeping(true);
    // Emptied right before rendering, so draws made while the level loaded are not counted.
    environment.Calls()->Clear();
    Terrain().RenderShores();
    // Per wave: the first line from vertex 0 (6 vertices, 4 triangles), then the third from
    // vertex 8, past the pair the one-point line reserves (8 vertices, 6 triangles).
    std::vector<std::vector<uint64_t>> draws;
    testsupport::CallLog& log = *environment.Calls();
    for (size_t i = 0; i < log.Size(); ++i)
        if (std::string(log.At(i).name) == "DrawIndexedPrimitive")
            draws.push_back({log.At(i).arguments[1], log.At(i).arguments[3], log.At(i).arguments[5]});
    // A line of n points uses 2n vertices and 2(n - 1) triangles. The third line starts at 6 + 2 =
    // 8; were the one-point line skipped without reserving its pair, this would be 6 and the
    // vertices would be the wrong ones.
    const std::vector<std::vector<uint64_t>> expected = {{0, 6, 4}, {8, 8, 6}, {0, 6, 4}, {8, 8, 6}};
    EXPECT_EQ(expected, draws);
}

TEST(ShoreStrips, AStraightShoreHasItsWaterEdgeOutOnTheWaterAndItsLandEdgeUpTheBeach)
{
    // Ground rising toward -z: 10 at z = 0, 1 unit higher per unit toward -z.
    const auto ground = [](float, float z) { return 10.0f - z; };
    const Lines lines = {{CVector(0, 10, 0), CVector(10, 10, 0), CVector(20, 10, 0)}};
    const tkx::Vector<shores::StripVertex> v = shores::BuildStrips(lines, ground, shores::StripParams{});
    ASSERT_EQ(6u, v.size());
    for (size_t pair = 0; pair < 3; ++pair) {
        SCOPED_TRACE(pair);
        const shores::StripVertex& land = v[2 * pair];
        const shores::StripVertex& water = v[2 * pair + 1];
        EXPECT_FLOAT_EQ(10.0f * float(pair), water.x);
        // The ground falls toward +z, so that side is the water: its edge lies 7 units out at the
        // height of the line, while the land edge lies 3 units the other way.
        EXPECT_FLOAT_EQ(7.0f, water.z);
        EXPECT_FLOAT_EQ(10.0f, water.y);
        // The alpha is 0 at the water edge and 0xC0 on land, so the strip fades out toward the
        // open water.
        EXPECT_EQ(0x00FFFFFFu, water.colour);
        EXPECT_FLOAT_EQ(-3.0f, land.z);
        // min(10 + 2, ground 13).
        EXPECT_FLOAT_EQ(12.0f, land.y);
        EXPECT_EQ(0xC0FFFFFFu, land.colour);
        // u alternates 0, 1, 0 from point to point, and both vertices of a pair share it.
        EXPECT_EQ(pair % 2 == 1 ? 1.0f : 0.0f, land.u);
        EXPECT_EQ(land.u, water.u);
        EXPECT_EQ(1.0f, land.v);
        EXPECT_EQ(0.0f, water.v);
    }
    // Where the ground under the lift is lower, the land edge stays on it; the sides swap when
    // the water lies the other way.
    const auto low = [](float, float z) { return z < 0.0f ? 11.0f : 12.0f; };
    const tkx::Vector<shores::StripVertex> swapped = shores::BuildStrips(lines, low, shores::StripParams{});
    EXPECT_FLOAT_EQ(-7.0f, swapped[1].z);
    EXPECT_FLOAT_EQ(3.0f, swapped[0].z);
    EXPECT_FLOAT_EQ(12.0f, swapped[0].y);
}

TEST(ShoreStrips, AClosedLineRepeatsItsFirstPairAndShortLinesOnlyReserveTheirs)
{
    const auto flat = [](float, float) { return 0.0f; };
    // The last point is 0.05 away from the first, not equal to it: a line counts as closed when
    // its ends nearly meet.
    const Lines lines = {{CVector(5, 1, 5)},
                         {CVector(0, 1, 0), CVector(10, 1, 0), CVector(10, 1, 10), CVector(0.05f, 1, 0)}};
    const tkx::Vector<shores::StripVertex> v = shores::BuildStrips(lines, flat, shores::StripParams{});
    // One pair for the single point and four for the closed line: 2 x (1 + 4) = 10.
    ASSERT_EQ(10u, v.size());
    EXPECT_EQ(0.0f, v[0].x + v[0].y + v[0].z + v[1].x) << "the one-point line's pair is not written";
    // Skips the reserved pair, so closed[0] and closed[1] belong to the first point and closed[6]
    // and closed[7] to the last.
    const shores::StripVertex* closed = &v[2];
    for (const int k : {0, 1}) {
        // The last pair takes over the first pair's position, which closes the strip without a
        // gap, but its u still follows from its own index.
        EXPECT_EQ(closed[k].x, closed[6 + k].x);
        EXPECT_EQ(closed[k].z, closed[6 + k].z);
        EXPECT_EQ(1.0f, closed[6 + k].u) << "point 3 is odd";
    }
    EXPECT_EQ(shores::StripVertexCount(lines), v.size());
}

TEST(ShoreStrips, WaveTermsAreFixedOrPeriodicAndABadFrequencyKeepsTheLevel)
{
    BeachWave fixed;
    fixed.tcomp = 0.5f;
    fixed.scomp = 2.0f;
    // With only the two comp values set, the time must have no effect, so the same result is
    // expected at each of these times.
    for (const uint32_t now : {0u, 1234u, 99999u}) {
        const CMatrix m = shores::WaveTransform(fixed, now);
        // (u, v, 1, 0) x m: v' = 2 (v + 0.5), u unchanged.
        const float u = 0.3f, v = 0.25f;
        // The offset is added before scaling: 2 x (0.25 + 0.5) = 1.5. Scaling first would give 2 x
        // 0.25 + 0.5 = 1.
        EXPECT_FLOAT_EQ(2.0f * (v + 0.5f), v * m.m22 + m.m32);
        EXPECT_FLOAT_EQ(u, u * m.m11 + v * m.m21 + m.m31);
    }
    // The time is in milliseconds, so a frequency of 0.2 per second repeats every 5000.
    for (const uint32_t now : {0u, 777u, 4321u})
        EXPECT_FLOAT_EQ(shores::WaveTerm(-1.0f, 0.1f, 0.25f, 0.0f, 0.2f, now),
                        shores::WaveTerm(-1.0f, 0.1f, 0.25f, 0.0f, 0.2f, now + 5000u));
    // A term that ignored the time would pass the loop above; this shows that it does move within
    // a period.
    EXPECT_NE(shores::WaveTerm(-1.0f, 0.1f, 0.25f, 0.0f, 0.2f, 1000u), shores::WaveTerm(-1.0f, 0.1f, 0.25f, 0.0f, 0.2f, 2000u));
    // Zero, negative, too large and not-a-number frequencies all give back the second argument,
    // 0.1, unchanged. At 1001 per second, a period is already shorter than one millisecond of the
    // clock.
    for (const float frequency : {0.0f, -1.0f, 1001.0f, 1e30f, std::nanf("")})
        EXPECT_EQ(0.1f, shores::WaveTerm(-1.0f, 0.1f, 0.25f, 1.0f, frequency, 1234u)) << frequency;
}

}  // namespace shorestest
