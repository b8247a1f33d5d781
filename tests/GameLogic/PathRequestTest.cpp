/*
 * Tests path requests from the search on small drawn maps to saving, loading and the limit on
 * searches per frame. StartSearch settles the trivial cases itself; otherwise Update advances the
 * search by a time budget until IsSearching turns false, and then the result and the points can be
 * read. A request can also hold a ready list of points, which is not searched and keeps the result
 * PATH_PENDING. Whether a request is done is therefore told by IsSearching and not by its result.
 */
#include "Core/Kernel.h"
#include "Core/Random.h"
#include "Core/math/CVector.h"
#include "Core/xml/XmlFile.h"
#include "GameLogic/Map.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/PathRequest.h"
#include "GameLogicFixture.h"
#include "NavigationFixture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

namespace pathrequesttest {

using ai::PathPoint;
using ai::PathRequest;
using navigationtest::DrawnMap;

// The largest budget Update can take, which lets a search finish in a single call.
constexpr uint32_t kUnlimited = UINT32_MAX;

std::vector<std::pair<float, float>> PointsOf(const PathRequest& request)
{
    std::vector<std::pair<float, float>> points;
    for (uint32_t i = 0; i < request.GetNumPoints(); ++i) {
        float x = 0.0f, z = 0.0f;
        request.GetPoint(i, x, z);
        points.emplace_back(x, z);
    }
    return points;
}

using Points = std::vector<std::pair<float, float>>;

// A search on the map run to its end in one call.
void Search(PathRequest& request, ai::Map& map, PathPoint start, PathPoint end, uint8_t blockValue = 255)
{
    request.StartSearch(&map, start, end, 0.0f, blockValue);
    request.Update(kUnlimited);
}

TEST(PathSearch, ResultsAndRoutesOfSmallMaps)
{
    // The cells here are one unit wide, so 0.5 is the middle of cell 0. The expected points show
    // that a route begins and ends at the exact points asked for and that steps along an open line
    // are merged. A search that fails may still leave points, leading to the reached cell nearest
    // to the end: for the end at (4.5, 3.5) inside its walls, that is (4.5, 1.5), the middle of a
    // cell two rows above.
    const struct {
        const char* name;
        std::vector<std::string> rows;
        PathPoint start, end;
        ai::PathResult result;
        Points points;
        uint8_t blockValue = 255;
    } cases[] = {
        {"one open cell", {"..."}, {1.2f, 0.3f}, {1.8f, 0.7f}, ai::PATH_FOUND, {{1.2f, 0.3f}, {1.8f, 0.7f}}},
        {"a straight run", {"......"}, {0.5f, 0.5f}, {5.5f, 0.5f}, ai::PATH_FOUND, {{0.5f, 0.5f}, {5.5f, 0.5f}}},
        {"a diagonal between blocked cells", {".#", "#."}, {0.5f, 0.5f}, {1.5f, 1.5f}, ai::PATH_NOT_FOUND, {}},
        {"round one blocked cell", {".#", ".."}, {0.5f, 0.5f}, {1.5f, 1.5f}, ai::PATH_FOUND, {{0.5f, 0.5f}, {1.5f, 1.5f}}},
        {"an enclosed end",
         {"......", "......", "..####", "..##.#", "..####"},
         {0.5f, 0.5f},
         {4.5f, 3.5f},
         ai::PATH_NOT_FOUND,
         {{0.5f, 0.5f}, {4.5f, 1.5f}}},
        {"two reached cells as near to an enclosed end: the first taken",
         {"......", "..###.", "..#.#.", "..###."},
         {0.5f, 2.5f},
         {3.5f, 2.5f},
         ai::PATH_NOT_FOUND,
         {{0.5f, 2.5f}, {1.5f, 2.5f}}},
        {"start and end in one blocked cell", {"...", ".#.", "..."}, {1.5f, 1.5f}, {1.2f, 1.8f}, ai::PATH_NOT_FOUND, {}},
        {"a start outside the grid", {"..."}, {-1.5f, 0.5f}, {2.5f, 0.5f}, ai::PATH_NOT_FOUND, {}},
        {"an end outside the grid", {"..."}, {0.5f, 0.5f}, {2.5f, 1.5f}, ai::PATH_NOT_FOUND, {}},
        {"a start on a blocked cell", {"#..."}, {0.5f, 0.5f}, {3.5f, 0.5f}, ai::PATH_FOUND, {{0.5f, 0.5f}, {3.5f, 0.5f}}},
        {"a start above the block value keeps its first step",
         {"#..."},
         {0.5f, 0.5f},
         {3.5f, 0.5f},
         ai::PATH_FOUND,
         {{0.5f, 0.5f}, {1.5f, 0.5f}, {3.5f, 0.5f}},
         250},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DrawnMap drawn(c.rows);
        // A fresh request for each case, so no points or result carry over.
        PathRequest request;
        Search(request, drawn.map, c.start, c.end, c.blockValue);
        EXPECT_FALSE(request.IsSearching());
        EXPECT_EQ(c.result, request.GetResult());
        EXPECT_EQ(c.points, PointsOf(request));
    }
}

TEST(PathSearch, TheTrivialCasesEndWithoutAnUpdate)
{
    DrawnMap drawn({"..."});
    PathRequest request;
    request.StartSearch(&drawn.map, {1.2f, 0.3f}, {1.8f, 0.7f}, 0.0f, 255);
    EXPECT_FALSE(request.IsSearching());
    EXPECT_EQ(ai::PATH_FOUND, request.GetResult());
    // Starting again on a request that already holds a route must replace both its result and its
    // points.
    request.StartSearch(&drawn.map, {-1.5f, 0.5f}, {1.8f, 0.7f}, 0.0f, 255);
    EXPECT_FALSE(request.IsSearching());
    EXPECT_EQ(ai::PATH_NOT_FOUND, request.GetResult());
    EXPECT_EQ(0u, request.GetNumPoints());
}

// Crossing the cell of 40 costs 40 more than open ground; the way round below it costs ten for
// every extra step. Two extra steps go round; at four the costs tie and the route across, whose
// cells entered the open list first, stays; at six the route crosses.
TEST(PathSearch, ACostlyCellIsAvoidedWhileTheDetourCostsLess)
{
    const struct {
        const char* name;
        std::vector<std::string> rows;
        bool roundTheCell;
    } cases[] = {
        {"two extra steps", {"..o..", "....."}, true},
        {"four extra steps", {"..o..", ".###.", "....."}, false},
        {"six extra steps", {"..o..", ".###.", ".###.", "....."}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DrawnMap drawn(c.rows);
        PathRequest request;
        Search(request, drawn.map, {0.5f, 0.5f}, {4.5f, 0.5f});
        ASSERT_EQ(ai::PATH_FOUND, request.GetResult());
        // Row 0 covers z from 0 to 1, so a point with z above 1 shows that the route left the row
        // of the costly cell.
        bool below = false;
        for (const auto& [x, z] : PointsOf(request))
            below = below || z > 1.0f;
        // Four plain steps plus the 40 make 80 for the way across, against 60, 80 and 100 for the
        // detours of six, eight and ten steps.
        EXPECT_EQ(c.roundTheCell, below) << testing::PrintToString(PointsOf(request));
    }
}

TEST(PathSearch, AnUpdateWithoutBudgetNeverAdvances)
{
    DrawnMap drawn({"......", "......"});
    PathRequest request;
    request.StartSearch(&drawn.map, {0.5f, 0.5f}, {5.5f, 1.5f}, 0.0f, 255);
    // A budget of 0 must not do even one step of work, however often it is given; otherwise a
    // hundred calls would finish a grid of twelve cells.
    for (int i = 0; i < 100; ++i)
        request.Update(0);
    EXPECT_TRUE(request.IsSearching());
    EXPECT_EQ(ai::PATH_PENDING, request.GetResult());
    EXPECT_EQ(0u, request.GetNumPoints());
    request.Update(kUnlimited);
    EXPECT_EQ(ai::PATH_FOUND, request.GetResult());
}

// A maze of seeded random blocks, searched in slices of a millisecond and in one call.
TEST(PathSearch, ASlicedSearchFindsTheRouteOfAnUnlimitedOne)
{
    // The fixed seed makes the maze the same on every run. The second draw happens just for cells
    // that are not blocked, so the number and order of draws are part of the maze.
    tkx::SRand(126);
    std::vector<std::string> rows(96, std::string(96, '.'));
    for (std::string& row : rows)
        for (char& cell : row)
            cell = tkx::RandomBelow(100) < 30 ? '#' : tkx::RandomBelow(100) < 20 ? 'o' : '.';
    // Opens the corner cells in which the search starts and ends. With 96 cells of 4 units the map
    // is 384 wide, so 382 lies in the last cell, 95.
    rows[0][0] = rows[95][95] = '.';
    DrawnMap drawn(rows, 4.0f);
    PathRequest whole, sliced;
    whole.StartSearch(&drawn.map, {2, 2}, {382, 382}, 6.0f, 200);
    whole.Update(kUnlimited);
    sliced.StartSearch(&drawn.map, {2, 2}, {382, 382}, 6.0f, 200);
    int slices = 0;
    // The cap on slices turns a search that never ends into a failed comparison instead of a test
    // that hangs.
    while (sliced.IsSearching() && slices < 1000000) {
        sliced.Update(1);
        ++slices;
    }
    // More than two points means that the route bends, so the comparison below is not between two
    // straight lines.
    EXPECT_GT(whole.GetNumPoints(), 2u);
    EXPECT_EQ(whole.GetResult(), sliced.GetResult());
    EXPECT_EQ(PointsOf(whole), PointsOf(sliced));
}

TEST(PathSearch, TheDemoGridLeadsThroughTheGapInItsWall)
{
    // The demo map is read from the source tree, so the test needs this variable set in its
    // environment.
    const char* source = std::getenv("SKIDRAIL_SOURCE_DIR");
    ASSERT_NE(nullptr, source);
    ai::Map map;
    // 512 units in cells of 16 give a grid of 32 by 32.
    map.Create(16.0f, 16.0f, 512.0f, 512.0f);
    map.Load(CStr((std::string(source) + "/data/maps/demo/passmap.raw").c_str()));
    EXPECT_EQ(255, map.GetCell(0, 10));
    EXPECT_EQ(255, map.GetCell(20, 10)) << "the wall";
    EXPECT_EQ(0, map.GetCell(20, 24)) << "its gap";
    EXPECT_EQ(40, map.GetCell(9, 9)) << "the costly patch";
    PathRequest request;
    // The start lies in column 6 and the end in column 26, both in row 6, with the wall of column
    // 20 between them. Its gap is checked at row 24, so the route has to make a long way down and
    // back.
    request.StartSearch(&map, {100, 100}, {420, 100}, 10.0f, 250);
    request.Update(kUnlimited);
    // The end lies beyond the wall: a route that crosses no blocked cell went through the gap.
    ASSERT_EQ(ai::PATH_FOUND, request.GetResult());
    const Points points = PointsOf(request);
    for (size_t i = 1; i < points.size(); ++i) {
        // Coordinates are positive here, so the cast rounds down to the cell: 100 / 16 is 6.25,
        // which is cell 6.
        const auto cell = [](float coordinate) { return int(coordinate / 16.0f); };
        // Each stretch between neighbouring points is tested, not just the points, since a merged
        // stretch may pass over many cells. The limit of 249 is one below the block value of the
        // search.
        EXPECT_FALSE(map.IsLineBlocked(cell(points[i - 1].first), cell(points[i - 1].second), cell(points[i].first),
                                       cell(points[i].second), 249))
            << testing::PrintToString(points);
    }
}

TEST(PathRequests, AListOfPointsIsHeldAsItIsAndNeverSearches)
{
    DrawnMap drawn({"..."});
    const tkx::Vector<PathPoint> list = {{0.5f, 0.5f}, {1.5f, 0.5f}, {2.5f, 0.5f}};
    PathRequest request(list);
    request.Update(kUnlimited);
    EXPECT_FALSE(request.IsSearching());
    EXPECT_EQ(ai::PATH_PENDING, request.GetResult());
    EXPECT_EQ((Points{{0.5f, 0.5f}, {1.5f, 0.5f}, {2.5f, 0.5f}}), PointsOf(request));
}

TEST(PathRequests, TrimmingStartsAtTheFirstOfTheNearestPoints)
{
    PathRequest request(tkx::Vector<PathPoint>{{0, 0}, {10, 0}, {20, 0}, {10, 0}});
    // The squared distances from (11, 3) are 130, 10, 90 and 10. The second and the last point
    // tie, and the earlier one wins, so just (0, 0) is dropped.
    request.TrimToNearest(11, 3);
    EXPECT_EQ((Points{{10, 0}, {20, 0}, {10, 0}}), PointsOf(request));
    // The nearest point is now the first one, so nothing is cut. The far-off position does not
    // empty the list.
    request.TrimToNearest(-100, 0);
    EXPECT_EQ(3u, request.GetNumPoints());
    PathRequest empty;
    empty.TrimToNearest(0, 0);
    EXPECT_EQ(0u, empty.GetNumPoints());
}

TEST(PathRequests, GetPathPointAnswersOnlyForAFinishedRequest)
{
    PathRequest request(tkx::Vector<PathPoint>{{1, 2}, {3, 4}});
    // The height of 8 must survive: a path point has x and z alone, and z goes into the third
    // coordinate.
    CVector point(7, 8, 9);
    EXPECT_FALSE(ai::GetPathPoint(nullptr, 0, point));
    EXPECT_TRUE(ai::GetPathPoint(&request, 1, point));
    EXPECT_EQ(navigationtest::Xyz(CVector(3, 8, 4)), navigationtest::Xyz(point));
    EXPECT_TRUE(ai::GetPathPoint(&request, 2, point)) << "past the last point";
    EXPECT_EQ(navigationtest::Xyz(CVector(3, 8, 4)), navigationtest::Xyz(point));

    DrawnMap drawn({"....", "...."});
    // While the search runs there is no point to give, not even the start.
    PathRequest searching;
    searching.StartSearch(&drawn.map, {0.5f, 0.5f}, {3.5f, 1.5f}, 0.0f, 255);
    EXPECT_FALSE(ai::GetPathPoint(&searching, 0, point));
}

class SavedPaths : public ::testing::Test {
protected:
    ref_ptr<tkx::cmn::XmlNode> Node() { return ai::NewElement(document.get(), "Path"); }
    static std::string Attribute(const ref_ptr<tkx::cmn::XmlNode>& node, const char* name)
    {
        // A missing attribute is told apart from an empty one by the text "(none)".
        const char* value = node->GetAttribute(name);
        return value ? value : "(none)";
    }
    ref_ptr<tkx::cmn::XmlNode> NodeWith(const std::vector<std::pair<const char*, const char*>>& attributes)
    {
        ref_ptr<tkx::cmn::XmlNode> node = Node();
        for (const auto& [name, value] : attributes)
            node->SetAttribute(name, value);
        return node;
    }

    ref_ptr<tkx::cmn::XmlFile> document{tkx::g_Kernel->CreateXmlFile()};
    // Eight by three cells of 2 units, with a block in the middle row that a route from side to
    // side has to go round.
    DrawnMap drawn{{"........", "..####..", "........"}, 2.0f};
};

TEST_F(SavedPaths, ASearchUnderWayIsSavedAsItsSetUpAndStartsAgainOnLoading)
{
    PathRequest request;
    // The radius of 4 units is saved as 2, in cells, and the window is saved as cell bounds from
    // 0, 0 to 8, 3, the whole grid.
    request.StartSearch(&drawn.map, {1.0f, 3.0f}, {15.0f, 3.25f}, 4.0f, 250);
    ref_ptr<tkx::cmn::XmlNode> node = Node();
    request.SaveToXml(node.get());
    const std::pair<const char*, const char*> expected[] = {
        {"Map", "GLOBAL"},   {"InSearching", "1"}, {"Start", "1.000 3.000"}, {"End", "15.000 3.250"},
        {"radius", "2"},     {"BV", "250"},        {"RectLeft", "0"},        {"RectTop", "0"},
        {"RectRight", "8"},  {"RectBottom", "3"},  {"PathPoints", "(none)"},
    };
    for (const auto& [name, value] : expected)
        EXPECT_EQ(value, Attribute(node, name)) << name;

    PathRequest loaded;
    // The progress made so far is not saved, so the loaded request begins anew and must still end
    // with the same route.
    loaded.LoadFromXml(node.get(), &drawn.map);
    EXPECT_TRUE(loaded.IsSearching());
    EXPECT_EQ(0u, loaded.GetNumPoints());
    loaded.Update(kUnlimited);
    request.Update(kUnlimited);
    EXPECT_EQ(ai::PATH_FOUND, loaded.GetResult());
    EXPECT_EQ(PointsOf(request), PointsOf(loaded));
}

TEST_F(SavedPaths, AFinishedRequestIsSavedAsItsPoints)
{
    PathRequest request(tkx::Vector<PathPoint>{{1.0f, 2.5f}, {-3.25f, 4.0f}, {6.0f, 0.125f}});
    ref_ptr<tkx::cmn::XmlNode> node = Node();
    request.SaveToXml(node.get());
    EXPECT_EQ("GLOBAL", Attribute(node, "Map"));
    EXPECT_EQ("0", Attribute(node, "InSearching"));
    EXPECT_EQ("1.000,2.500;-3.250,4.000;6.000,0.125", Attribute(node, "PathPoints"));
    EXPECT_EQ("(none)", Attribute(node, "Start"));

    PathRequest loaded;
    loaded.LoadFromXml(node.get(), &drawn.map);
    EXPECT_FALSE(loaded.IsSearching());
    // The result is not restored either: a list of points is pending again after loading, as it
    // was before saving.
    EXPECT_EQ(ai::PATH_PENDING, loaded.GetResult());
    EXPECT_EQ(PointsOf(request), PointsOf(loaded));

    PathRequest empty;
    ref_ptr<tkx::cmn::XmlNode> bare = Node();
    empty.SaveToXml(bare.get());
    EXPECT_EQ("(none)", Attribute(bare, "PathPoints"));
    // Loading into a request that holds three points must clear them, even though the node names
    // no points.
    loaded.LoadFromXml(bare.get(), &drawn.map);
    EXPECT_EQ(0u, loaded.GetNumPoints());
}

TEST_F(SavedPaths, PointsThatAreNoNumbersAreLeftOutWithAnError)
{
    PathRequest loaded;
    test::LogCapture log;
    // "x,3" has no number for x, "4" has one coordinate and "nan" is not a usable value. Each is
    // skipped with an error of its own, and reading goes on to the next point.
    loaded.LoadFromXml(NodeWith({{"PathPoints", "1,2;x,3;4;5,nan;6,7"}}).get(), &drawn.map);
    EXPECT_EQ((Points{{1, 2}, {6, 7}}), PointsOf(loaded));
    EXPECT_EQ(3u, log.texts().size());
}

TEST_F(SavedPaths, ASavedSearchThatDoesNotFitTheMapEndsNotFound)
{
    const struct {
        const char* name;
        std::vector<std::pair<const char*, const char*>> attributes;
    } cases[] = {
        {"a window beyond the grid", {{"RectRight", "100000"}, {"RectBottom", "100000"}}},
        {"right left of left", {{"RectLeft", "5"}, {"RectRight", "2"}, {"RectBottom", "3"}}},
        {"a negative corner", {{"RectLeft", "-1"}, {"RectRight", "8"}, {"RectBottom", "3"}}},
        {"no window", {}},
        {"a block value beyond a byte", {{"BV", "300"}, {"RectRight", "8"}, {"RectBottom", "3"}}},
        {"a radius beyond the grid", {{"radius", "2000000000"}, {"RectRight", "8"}, {"RectBottom", "3"}}},
        {"a start that is no point", {{"Start", "inf 2"}, {"RectRight", "8"}, {"RectBottom", "3"}}},
        {"a number out of range", {{"RectRight", "99999999999"}, {"RectBottom", "3"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto attributes = c.attributes;
        // The common attributes go in front and are set first, so a case that brings its own Start
        // sets it after the common one.
        attributes.insert(attributes.begin(), {{"InSearching", "1"}, {"Start", "1 1"}, {"End", "9 5"}});
        PathRequest loaded;
        test::LogCapture log;
        loaded.LoadFromXml(NodeWith(attributes).get(), &drawn.map);
        EXPECT_FALSE(loaded.IsSearching());
        EXPECT_EQ(ai::PATH_NOT_FOUND, loaded.GetResult());
        EXPECT_EQ(0u, loaded.GetNumPoints());
        // A refused search must say so in the log; besides that it ends at once without points.
        EXPECT_FALSE(log.texts().empty());
    }
    // This map was never created and has no cells, so a window that suits the drawn map cannot fit
    // it.
    ai::Map noGrid;
    PathRequest loaded;
    loaded.LoadFromXml(NodeWith({{"InSearching", "1"}, {"RectRight", "8"}, {"RectBottom", "3"}}).get(), &noGrid);
    EXPECT_EQ(ai::PATH_NOT_FOUND, loaded.GetResult());
}

TEST(PathSearch, AMapWithoutAGridEndsEverySearchNotFound)
{
    ai::Map map;
    // A cell size of zero gives a map without cells, and a search on it must end in StartSearch
    // itself, as it does for a null map.
    map.Create(0.0f, 0.0f, 512.0f, 512.0f);
    PathRequest request;
    // The cast gives both entries the same type, which the list needs to be looped over.
    for (ai::Map* searched : {&map, static_cast<ai::Map*>(nullptr)}) {
        request.StartSearch(searched, {8, 8}, {100, 100}, 10.0f, 250);
        EXPECT_FALSE(request.IsSearching());
        EXPECT_EQ(ai::PATH_NOT_FOUND, request.GetResult());
        EXPECT_EQ(0u, request.GetNumPoints());
    }
}

class PathBudget : public gamelogicfixture::GameLogicTest {};

TEST_F(PathBudget, AtMostSixSearchesAdvanceInAFrame)
{
    StartGame();
    DrawnMap drawn({"........", "........"});
    std::vector<std::unique_ptr<PathRequest>> requests;
    for (int i = 0; i < 10; ++i) {
        requests.push_back(std::make_unique<PathRequest>());
        // Start and end lie in different cells, so the search is not settled at the start and is
        // still under way when the frames begin.
        requests.back()->StartSearch(&drawn.map, {0.5f, 0.5f}, {7.5f, 1.5f}, 0.0f, 255);
    }
    for (int frame = 0; frame < 3; ++frame) {
        // The logic update begins a new frame by setting the shared counter back to 0.
        logic->Update(0.02f, false);
        EXPECT_EQ(0, ai::g_PathUpdatesThisFrame);
        int advanced = 0;
        for (auto& request : requests)
            advanced += ai::UpdateWithinFrameLimit(*request, 0) ? 1 : 0;
        EXPECT_EQ(6, advanced) << frame;
    }
    // No logic update comes in between, so the six of the last frame still count and every request
    // is turned away.
    int withoutNewFrame = 0;
    for (auto& request : requests)
        withoutNewFrame += ai::UpdateWithinFrameLimit(*request, 0) ? 1 : 0;
    EXPECT_EQ(0, withoutNewFrame);
    EXPECT_TRUE(requests.front()->IsSearching());
}

}  // namespace pathrequesttest
