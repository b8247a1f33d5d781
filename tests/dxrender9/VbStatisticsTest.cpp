/*
 * Checks the text and the counters that the device gives for its vertex buffers: with none, with
 * named static and dynamic ones, and with pools. Each test fills the fixture's device, compares
 * the report as one exact string, then reads the numeric statistics, so the two views of the same
 * buffers are held to the same totals. Spacing, row order and rounding are all part of the
 * expectation, so a change to the report's layout fails here even when the sizes stay right.
 */
#include "ResourceReportFixture.h"

#include <string>

namespace vbstatisticstest {

// Create and Report work on the same fixture device, so handles and sizes add up within a test.
class VbStatisticsTest : public ResourceReportTest {
protected:
    int Create(tkx::VertexType type, int count, const char* name, uint32_t usage = 0)
    {
        // Stays -1 when the call stores no handle; the call's own result is not looked at.
        int handle = -1;
        m_device->CreateVertexBuffer(&handle, type, count, name, usage);
        return handle;
    }
    // Hides the base's Report of the same name, hence the qualified call, which takes the save
    // method as a member pointer.
    std::string Report() { return ResourceReportTest::Report(&tkx::CDevice::SaveVbInfo); }
    // The report from the line that starts with head.
    std::string ReportFrom(const std::string& head)
    {
        // When the head is not found the whole report comes back, so the failed comparison prints
        // what was really written instead of an empty string.
        const std::string report = Report();
        const size_t at = report.find(head);
        return at == std::string::npos ? report : report.substr(at);
    }
};

// The column heads of both native tables, dynamic and static; the rows in the tests are padded to
// stand under them.
const std::string kNativeHead =
    "   VERTEX_TYPE      VertexSize   NumVerts   BufSize              Id             Description\n";
// Opens and closes each table. As a std::string it also lets the literals around it be joined with
// +.
const std::string kRule = std::string(98, '-') + "\n";

TEST_F(VbStatisticsTest, NoBuffers)
{
    // An empty table still prints its column heads and both rules, which is why kRule appears
    // twice in a row. This is the one test that compares the banner too; the others start further
    // down.
    EXPECT_EQ(Report(), Banner("Existing vertex buffers info") +
                            "** General stats **\n"
                            "Vertex Buffers count: 0\n"
                            "Native vertex buffers count: 0\n"
                            "Dynamic native vertex buffers count: 0\n"
                            "Static native vertex buffers count: 0\n"
                            "Vertex buffers used in pools count: 0\n"
                            "\n\n"
                            "** Native vertex buffers (0 entries) **\n\n"
                            "** Dynamic native vertex buffers (0 entries) **\n" +
                            kNativeHead + kRule + kRule +
                            "Total size of dynamic native vertex buffers: 0 (0.000Kb / 0.000Mb)\n\n"
                            "** Static native vertex buffers (0 entries) **\n" +
                            kNativeHead + kRule + kRule +
                            "Total size of static native vertex buffers: 0 (0.000Kb / 0.000Mb)\n\n"
                            "Total size of native vertex buffers: 0 (0.000Kb / 0.000Mb)\n\n"
                            "** Vertex buffers pools (0 entries) **\n" +
                            kRule + "\n\n" + kRule +
                            "Total size of vertex buffers pools: 0 (0.000Kb / 0.000Mb)\n\n"
                            "Total size of vertex buffers: 0 (0.000Kb / 0.000Mb)\n\n");
    const tkx::ResourceStatistics statistics = Statistics();
    // One sum stands for five counters: a failure says that some counter is not zero, but not
    // which.
    EXPECT_EQ(statistics.dynamicVbCount + statistics.dynamicVbSize + statistics.staticVbCount +
                  statistics.staticVbSize + statistics.vbPoolSize,
              0u);
}

TEST_F(VbStatisticsTest, NativeBuffersShowTheirDeclarationAndName)
{
    // Made first, so it takes the first id and the remaining buffers are listed as 1, 2 and 3
    // after its release.
    int released = Create(tkx::VERTEX_XYZ, 10, "Gone");
    Create(tkx::VERTEX_XYZNT1, 1000, "Terrain");
    Create(tkx::VERTEX_STREAM_UV_S1, 64, "Uv");
    Create(tkx::VERTEX_XYZC, 100, "Sparks", D3DUSAGE_DYNAMIC);
    // Still with the released-to-be buffer: 10 * 12 + 1000 * 32 + 64 * 8 = 120 + 32000 + 512 =
    // 32632 bytes.
    EXPECT_EQ(Statistics().staticVbSize, 32632u);
    m_device->ReleaseVertexBuffer(released);
    // The release takes 120 bytes off the static total, leaving 32512; with the dynamic 100 * 16 =
    // 1600 that makes 34112. The static rows are not in order of creation: Uv, with id 2, comes
    // before Terrain, with id 1.
    EXPECT_EQ(ReportFrom("** General stats **"),
              "** General stats **\n"
              "Vertex Buffers count: 3\n"
              "Native vertex buffers count: 3\n"
              "Dynamic native vertex buffers count: 1\n"
              "Static native vertex buffers count: 2\n"
              "Vertex buffers used in pools count: 0\n"
              "\n\n"
              "** Native vertex buffers (3 entries) **\n\n"
              "** Dynamic native vertex buffers (1 entries) **\n" +
                  kNativeHead + kRule +
                  "   XYZC             16           100        1600 (1.562Kb)       3              Sparks\n" + kRule +
                  "Total size of dynamic native vertex buffers: 1600 (1.562Kb / 0.002Mb)\n\n"
                  "** Static native vertex buffers (2 entries) **\n" +
                  kNativeHead + kRule +
                  "   XYZW4TNCT1       8            64         512 (0.500Kb)        2              Uv\n"
                  "   XYZNT1           32           1000       32000 (31.250Kb)     1              Terrain\n" +
                  kRule +
                  "Total size of static native vertex buffers: 32512 (31.750Kb / 0.031Mb)\n\n"
                  "Total size of native vertex buffers: 34112 (33.312Kb / 0.033Mb)\n\n"
                  "** Vertex buffers pools (0 entries) **\n" +
                  kRule + "\n\n" + kRule +
                  "Total size of vertex buffers pools: 0 (0.000Kb / 0.000Mb)\n\n"
                  "Total size of vertex buffers: 34112 (33.312Kb / 0.033Mb)\n\n");
    const tkx::ResourceStatistics statistics = Statistics();
    EXPECT_EQ(statistics.dynamicVbCount, 1u);
    EXPECT_EQ(statistics.dynamicVbSize, 1600u);
    EXPECT_EQ(statistics.staticVbCount, 2u);
    // The same 32512 as the report's static total, so the release reached the counter as well as
    // the text.
    EXPECT_EQ(statistics.staticVbSize, 32512u);
}

TEST_F(VbStatisticsTest, PoolsMakeOneBlockPerDeclaration)
{
    m_device->AddVbPoolField(tkx::VERTEX_XYZC, 100);
    // Same declaration as the call before, so it shares that block: 100 + 28 = 128 vertices of 16
    // bytes are the 2048 used bytes below.
    m_device->AddVbPoolField(tkx::VERTEX_XYZC, 28);
    // The statistic counts the whole block, not the used part: 65536 vertices of 16 bytes are
    // 1048576.
    EXPECT_EQ(Statistics().vbPoolSize, 1048576u);
    m_device->AddVbPoolField(tkx::VERTEX_XYZ, 10);
    // The XYZ pool was made later but lists first: its format code is the smaller.
    const std::string head = "   BufferSize            UsedSize              FieldVbId\n";
    // The XYZ block also holds 65536 vertices, at 12 bytes each: 786432, of which 10 * 12 = 120
    // are used. FieldVbId follows creation, so the XYZ pool shows 1 although it is listed first.
    // Both blocks together are 1835008 bytes.
    EXPECT_EQ(ReportFrom("** Vertex buffers pools ("),
              "** Vertex buffers pools (2 entries) **\n" + kRule + "\n\n" +
                  "** Pool for vertexes XYZ (1 buffers) **\n\n" + head + kRule +
                  "   786432 (0.750Mb)      120 (0.000Mb)       1\n" + kRule + "\n" +
                  "Total pool size: 786432 (768.000Kb / 0.750Mb)\n"
                  "Total used size: 120 (0.117Kb / 0.000Mb)\n\n\n"
                  "** Pool for vertexes XYZC (1 buffers) **\n\n" +
                  head + kRule + "   1048576 (1.000Mb)     2048 (0.002Mb)      0\n" + kRule + "\n" +
                  "Total pool size: 1048576 (1024.000Kb / 1.000Mb)\n"
                  "Total used size: 2048 (2.000Kb / 0.002Mb)\n\n\n" +
                  kRule +
                  "Total size of vertex buffers pools: 1835008 (1792.000Kb / 1.750Mb)\n\n"
                  "Total size of vertex buffers: 1835008 (1792.000Kb / 1.750Mb)\n\n");
    const tkx::ResourceStatistics statistics = Statistics();
    EXPECT_EQ(statistics.vbPoolSize, 1835008u);
    // Pool blocks are kept out of the native counters, though the report's last total includes
    // them.
    EXPECT_EQ(statistics.staticVbCount + statistics.dynamicVbCount, 0u);
}

}  // namespace vbstatisticstest
