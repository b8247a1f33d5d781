/*
 * Compares the index buffer report with its exact text and checks the matching counters from
 * Statistics(). Buffers and pool fields are created through the device, and the base fixture then
 * collects what SaveIbInfo writes. The report separates native buffers, listed as dynamic and
 * static, from the large buffers shared by pool fields. Sizes are in bytes at two per index, Kb
 * and Mb are steps of 1024, and the Id column shows the buffer's handle.
 */
#include "ResourceReportFixture.h"

#include <string>

namespace ibstatisticstest {

class IbStatisticsTest : public ResourceReportTest {
protected:
    int Create(int count, bool dynamic)
    {
        int handle = -1;
        m_device->CreateIndexBuffer(&handle, count, dynamic);
        return handle;
    }
    // The qualified name is needed because this method hides the base one that takes the member
    // function.
    std::string Report() { return ResourceReportTest::Report(&tkx::CDevice::SaveIbInfo); }
};

TEST_F(IbStatisticsTest, NoBuffers)
{
    const std::string rule = Dashes(98) + "\n";
    // An empty table still prints its column titles and both rules, the one under the titles and
    // the one above the total, back to back. No pool buffer is counted before a field has been
    // asked for.
    EXPECT_EQ(Report(), Banner("Existing index buffers info") +
                            "** General stats **\n"
                            "Index buffers count: 0\n"
                            "Native index buffers count: 0\n"
                            "Dynamic native index buffers count: 0\n"
                            "Static native index buffers count: 0\n"
                            "Index buffers used in pools count: 0\n"
                            "\n\n"
                            "** Native index buffers (0 entries) **\n\n"
                            "** Dynamic native index buffers (0 entries) **\n"
                            "   NumVerts            BufSize             Id\n" +
                            rule + rule +
                            "Total size of dynamic native index buffers: 0 (0.000Kb / 0.000Mb)\n\n"
                            "** Static native index buffers (0 entries) **\n"
                            "   NumVerts            BufSize             Id\n" +
                            rule + rule +
                            "Total size of static native index buffers: 0 (0.000Kb / 0.000Mb)\n\n"
                            "** Index buffers pool (0 buffers) **\n"
                            "   BufSize             UsedSize            Id\n" +
                            rule + rule +
                            "Total pool size: 0 (0.000Kb / 0.000Mb)\n\n"
                            "Total used size: 0 (0.000Kb / 0.000Mb)\n\n"
                            "Total size of index buffers: 0 (0.000Kb / 0.000Mb)\n\n");
    const tkx::ResourceStatistics statistics = Statistics();
    // The five counters are added up, so one that is not zero is enough to fail the check.
    EXPECT_EQ(statistics.dynamicIbCount + statistics.dynamicIbSize + statistics.staticIbCount +
                  statistics.staticIbSize + statistics.ibPoolSize,
              0u);
}

TEST_F(IbStatisticsTest, NativeBuffersListDynamicThenStaticSmallerFirst)
{
    // Takes handle 0 and is released before the report, so the rows carry Ids 1 to 4 and the count
    // is 4, not 5.
    int released = Create(10, false);
    Create(2000, true);
    Create(1000, true);
    Create(3000, false);
    Create(500, false);
    m_device->ReleaseIndexBuffer(released);
    const std::string rule = Dashes(98) + "\n";
    // Rows are ordered by size and not by handle: the dynamic buffer of 1000 indices, Id 2, comes
    // before the one of 2000, Id 1. Its 1000 indices are 2000 bytes, and 2000 / 1024 = 1.953Kb.
    // The last line adds both kinds: 6000 + 7000 = 13000.
    EXPECT_EQ(Report(), Banner("Existing index buffers info") +
                            "** General stats **\n"
                            "Index buffers count: 4\n"
                            "Native index buffers count: 4\n"
                            "Dynamic native index buffers count: 2\n"
                            "Static native index buffers count: 2\n"
                            "Index buffers used in pools count: 0\n"
                            "\n\n"
                            "** Native index buffers (4 entries) **\n\n"
                            "** Dynamic native index buffers (2 entries) **\n"
                            "   NumVerts            BufSize             Id\n" +
                            rule +
                            "   1000                2000 (1.953Kb)      2\n"
                            "   2000                4000 (3.906Kb)      1\n" +
                            rule +
                            "Total size of dynamic native index buffers: 6000 (5.859Kb / 0.006Mb)\n\n"
                            "** Static native index buffers (2 entries) **\n"
                            "   NumVerts            BufSize             Id\n" +
                            rule +
                            "   500                 1000 (0.977Kb)      4\n"
                            "   3000                6000 (5.859Kb)      3\n" +
                            rule +
                            "Total size of static native index buffers: 7000 (6.836Kb / 0.007Mb)\n\n"
                            "** Index buffers pool (0 buffers) **\n"
                            "   BufSize             UsedSize            Id\n" +
                            rule + rule +
                            "Total pool size: 0 (0.000Kb / 0.000Mb)\n\n"
                            "Total used size: 0 (0.000Kb / 0.000Mb)\n\n"
                            "Total size of index buffers: 13000 (12.695Kb / 0.012Mb)\n\n");
    // The counters must agree with the totals printed above, with the sizes in bytes.
    const tkx::ResourceStatistics statistics = Statistics();
    EXPECT_EQ(statistics.dynamicIbCount, 2u);
    EXPECT_EQ(statistics.dynamicIbSize, 6000u);
    EXPECT_EQ(statistics.staticIbCount, 2u);
    EXPECT_EQ(statistics.staticIbSize, 7000u);
    EXPECT_EQ(statistics.ibPoolSize, 0u);
}

TEST_F(IbStatisticsTest, PoolBuffersShowTheFieldsThatStartInThem)
{
    // Both fields share one buffer of 65536 indices. The pool size counts that whole buffer,
    // 131072 bytes, and not the 300 bytes the fields use.
    m_device->AddIbPoolField(100);
    m_device->AddIbPoolField(50);
    EXPECT_EQ(Statistics().ibPoolSize, 131072u);
    // No room for it in the first buffer: it starts at 65536, in the second.
    m_device->AddIbPoolField(65500);
    // A native buffer beside the pool shows that the two are counted apart: 1 native + 2 pool
    // buffers = 3.
    Create(10, false);
    const std::string report = Report();
    EXPECT_NE(report.find("Index buffers count: 3\n"
                          "Native index buffers count: 1\n"
                          "Dynamic native index buffers count: 0\n"
                          "Static native index buffers count: 1\n"
                          "Index buffers used in pools count: 2\n"),
              std::string::npos);
    // The pool table is the last part of the report, so everything from its title to the end can
    // be compared at once.
    const size_t pool = report.find("** Index buffers pool");
    ASSERT_NE(pool, std::string::npos);
    const std::string rule = Dashes(98) + "\n";
    // Used size is the sum of the fields in a buffer: (100 + 50) * 2 = 300 in the first and 65500
    // * 2 = 131000 in the second. The grand total takes the pool buffers at full size plus the
    // native one: 262144 + 20 = 262164.
    EXPECT_EQ(report.substr(pool), "** Index buffers pool (2 buffers) **\n"
                                   "   BufSize             UsedSize            Id\n" +
                                       rule +
                                       "   131072 (128.000Kb)  300 (0.293Kb)       0\n"
                                       "   131072 (128.000Kb)  131000 (127.930Kb)  1\n" +
                                       rule +
                                       "Total pool size: 262144 (256.000Kb / 0.250Mb)\n\n"
                                       "Total used size: 131300 (128.223Kb / 0.125Mb)\n\n"
                                       "Total size of index buffers: 262164 (256.020Kb / 0.250Mb)\n\n");
    const tkx::ResourceStatistics statistics = Statistics();
    EXPECT_EQ(statistics.ibPoolSize, 262144u);
    // Pool buffers are not counted as static ones, so the native buffer of 10 indices stands alone
    // here with its 20 bytes.
    EXPECT_EQ(statistics.staticIbCount, 1u);
    EXPECT_EQ(statistics.staticIbSize, 20u);
}

}  // namespace ibstatisticstest
