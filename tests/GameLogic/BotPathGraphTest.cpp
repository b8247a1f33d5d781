// The bot path graph from a level's external paths and the random walks on it: merged points,
// one-way links, the link limit, dead ends, the no-U-turn rule and the start of a walk.
#include "GameLogic/BotPathCache.h"

#include "Core/Random.h"
#include "GameLogic/ExternalPaths.h"
#include "support/AssertRecorder.h"
#include "support/TempFolder.h"
#include "support/TestLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gltest {
namespace {

using ai::BotPathCache;
using ai::BotPathGraph;
using ai::PathPoint;

// The tests supply bare Path elements; the XML declaration and the Paths root are added here, so
// an empty string still gives a well-formed file with no paths.
std::string PathsFile(const std::string& paths)
{
    return "<?xml version=\"1.0\" ?>\n<Paths>\n" + paths + "</Paths>\n";
}

// Pairs of x and z bring the equality and printing that EXPECT_EQ needs. The comparison is exact,
// with no tolerance, so a merged point must keep the graph's own coordinates.
std::vector<std::pair<float, float>> Points(const tkx::Vector<PathPoint>& points)
{
    std::vector<std::pair<float, float>> out;
    for (const PathPoint& point : points)
        out.emplace_back(point.x, point.z);
    return out;
}

// Copies just the first m_numNextIds entries, as the fixed array has unused slots behind them.
std::vector<int> NextIds(const ai::BotPathPoint& point)
{
    return std::vector<int>(point.nextIds, point.nextIds + point.m_numNextIds);
}

class BotPathGraphTest : public ::testing::Test {
protected:
    BotPathGraphTest() { testlog::Open(); }
    // Takes the paths through the real loader: text to a temporary file, file to externalPaths,
    // then into the cache. The returned reference is to the cache's own graph, so a later Build in
    // the same test changes what it shows.
    const BotPathGraph& Build(const std::string& paths)
    {
        externalPaths.LoadFromFile(CStr(folder.Write("paths.xml", PathsFile(paths)).c_str()));
        cache.Build(&externalPaths);
        return cache.GetGraph();
    }
    tkx::Vector<PathPoint> Walk(PathPoint start, PathPoint direction, int count)
    {
        // The output starts with a stale point, so a walk that appended to it instead of replacing
        // it would show (99, 99) in front.
        tkx::Vector<PathPoint> out{PathPoint{99.0f, 99.0f}};
        ai::BuildBotPath(cache.GetGraph(), start, direction, count, out);
        return out;
    }

    test::TempFolder folder;
    ai::ExternalPaths externalPaths;
    BotPathCache cache;
};

// "a" two-way (0,0)-(10,0)-(20,0); "b" one-way from a's end (within 0.1) to (20,10); "c" has one
// point and is left out.
constexpr const char* kLoopWithBranch =
    R"(<Path Name="a"><Point coord="0 0"/><Point coord="10 0"/><Point coord="20 0"/></Path>
<Path Name="b" OneWay="yes"><Point coord="20.08 -0.05"/><Point coord="20 10"/></Path>
<Path Name="c"><Point coord="50 50"/></Path>
)";

TEST_F(BotPathGraphTest, SharedEndsJoinAndOneWayPathsLinkForwardOnly)
{
    const BotPathGraph& graph = Build(kLoopWithBranch);
    // Three points from "a" and one from "b": b's start (20.08, -0.05) is about 0.094 from (20,
    // 0), so it joins graph[2], which keeps its position.
    ASSERT_EQ(graph.size(), 4u);
    EXPECT_EQ(Points({graph[0].position, graph[1].position, graph[2].position, graph[3].position}),
              (std::vector<std::pair<float, float>>{{0, 0}, {10, 0}, {20, 0}, {20, 10}}));
    EXPECT_EQ(NextIds(graph[0]), (std::vector<int>{1}));
    EXPECT_EQ(NextIds(graph[1]), (std::vector<int>{0, 2}));
    EXPECT_EQ(NextIds(graph[2]), (std::vector<int>{1, 3}));
    EXPECT_EQ(NextIds(graph[3]), (std::vector<int>{}));
    EXPECT_EQ(graph[3].nextIds[0], -1);

    // A null source empties a cache that was already filled.
    cache.Build(nullptr);
    EXPECT_TRUE(cache.GetGraph().empty());
}

TEST_F(BotPathGraphTest, APointNearTwoGraphPointsJoinsTheFirstInArrayOrder)
{
    // The point at 0.08 is 0.07 from the second graph point and 0.08 from the first, yet it joins
    // the first: array order decides, not distance. The first two points, 0.15 apart, stay
    // separate.
    const BotPathGraph& graph = Build(R"(<Path Name="a"><Point coord="0 0"/><Point coord="0.15 0"/></Path>
<Path Name="b"><Point coord="0.08 0"/><Point coord="5 0"/></Path>
)");
    ASSERT_EQ(graph.size(), 3u);
    EXPECT_EQ(NextIds(graph[0]), (std::vector<int>{1, 2}));
    EXPECT_EQ(NextIds(graph[1]), (std::vector<int>{0}));
}

TEST_F(BotPathGraphTest, AnEleventhLinkAssertsAndIsDropped)
{
    std::string paths;
    // Eleven one-way paths share the start (0, 0). Numbering from 10 gives every name two digits,
    // so text order and numeric order agree and the expected ids hold under both.
    for (int i = 0; i < 11; ++i)
        paths += "<Path Name=\"p" + std::to_string(10 + i) + "\" OneWay=\"yes\"><Point coord=\"0 0\"/><Point coord=\"" +
                 std::to_string(i + 1) + " 5\"/></Path>\n";
    // The recorder has to exist before Build, which raises the assertion.
    test::AssertRecorder asserts;
    const BotPathGraph& graph = Build(paths);
    EXPECT_EQ(asserts.texts(), (std::vector<std::string>{"m_numNextIds < MAX_NEXT_POINTS"}));
    // The shared start plus eleven ends: the last end is still added as a point, and just the link
    // to it is dropped.
    ASSERT_EQ(graph.size(), 12u);
    EXPECT_EQ(graph[0].m_numNextIds, ai::BotPathPoint::MAX_NEXT_POINTS);
    EXPECT_EQ(NextIds(graph[0]), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST_F(BotPathGraphTest, WalksNeverTurnBackWhereAnotherLinkExists)
{
    Build(kLoopWithBranch);
    // Several seeds, because one lucky draw could hide a forbidden turn.
    for (unsigned seed = 1; seed <= 16; ++seed) {
        tkx::SRand(seed);
        // Just before the middle point, heading on: the way back to (0,0) is never taken, the
        // one-way branch is driven forward and ends the walk at its dead end.
        const auto walk = Points(Walk({9.95f, 0.0f}, {1.0f, 0.0f}, 6));
        ASSERT_GE(walk.size(), 3u) << seed;
        EXPECT_EQ(walk[1], std::make_pair(10.0f, 0.0f)) << seed;
        EXPECT_EQ(walk[2], std::make_pair(20.0f, 0.0f)) << seed;
        if (walk.size() > 3 && walk[3] == std::make_pair(20.0f, 10.0f))
            EXPECT_EQ(walk.size(), 4u) << seed;
    }
}

TEST_F(BotPathGraphTest, WalkStartsAndCounts)
{
    struct Case {
        const char* name;
        const char* paths;
        PathPoint start;
        int count;
        std::vector<std::pair<float, float>> walk;
    };
    // The count includes the start itself. In the dead end case the start coincides with a graph
    // point, so (0, 0) appears twice, and the walk stops at three points of the five asked for.
    const Case cases[] = {
        {"no points asked", kLoopWithBranch, {0, 0}, 0, {}},
        {"one point is the start", kLoopWithBranch, {0.05f, 0.05f}, 1, {{0.05f, 0.05f}}},
        {"far start goes to the nearest linked point", kLoopWithBranch, {-30, 1}, 3, {{-30, 1}, {0, 0}, {10, 0}}},
        {"dead end ends the walk", R"(<Path Name="a" OneWay="yes"><Point coord="0 0"/><Point coord="4 0"/></Path>)",
         {0, 0}, 5, {{0, 0}, {0, 0}, {4, 0}}},
        {"empty graph", "", {3, 4}, 5, {{3, 4}}},
    };
    for (const Case& c : cases) {
        // The same externalPaths is loaded again for each case, so the last one, expecting no
        // graph points, also relies on a load replacing the earlier paths.
        Build(c.paths);
        tkx::SRand(3);
        EXPECT_EQ(Points(Walk(c.start, {1.0f, 0.0f}, c.count)), c.walk) << c.name;
    }
}

}  // namespace
}  // namespace gltest
