/*
 * Checks the search for a free place, the lookup of the ground height and the rounding to
 * multiples of five. The map tests draw a map of characters, make it current and then ask
 * FindFreePosition for a place, so a map has to be set before each search. The object tests pass
 * false for the map and put a crate into the world instead. The current map is global state that
 * points into the fixture, which clears it when a test ends.
 */
#include "GameLogic/Map.h"
#include "GameLogic/Placement.h"
#include "GameLogic/Utils.h"
#include "LiveWorldFixture.h"
#include "NavigationFixture.h"

#include <climits>
#include <string>
#include <vector>

namespace placementtest {

using navigationtest::DrawnMap;
using navigationtest::Xyz;

TEST(Placement, RoundUpTo5RoundsAwayFromZero)
{
    // The last two pairs are the limits: the next multiple beyond INT_MAX (2147483647) would be
    // 2147483650, which an int cannot hold, so the value is expected back unchanged, and the same
    // goes for INT_MIN.
    const struct {
        int value, rounded;
    } cases[] = {{0, 0},   {1, 5},    {5, 5},     {6, 10},           {-1, -5},
                 {-5, -5}, {-6, -10}, {123, 125}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MIN}};
    for (const auto& c : cases)
        EXPECT_EQ(c.rounded, ai::RoundUpTo5(c.value)) << c.value;
}

// A map of cells of 10 over 800 x 800: open squares of the radius around the free points, every
// other cell 200 (which blocks thresholds below 200).
class FreePlaces : public livetest::LiveWorld {
protected:
    static constexpr int kSide = 80;

    // The destructor body runs before the members are destroyed, so the global pointer is cleared
    // while the drawn map still exists.
    ~FreePlaces() override { ai::Map::SetCurrent(nullptr); }

    // Opens a square of 2 * half + 1 cells around the cell of each point. With a radius of 30 half
    // is 3, so a point at 395 lies in cell 39 and opens cells 36 to 42. The indices are not
    // checked: a square has to lie within the 80 cells of a side.
    void MakeMap(const std::vector<CVector>& freePoints, float radius)
    {
        const int half = int(radius / 10.0f);
        std::vector<std::string> rows(kSide, std::string(kSide, 'x'));
        for (const CVector& point : freePoints) {
            const int cx = int(point.x / 10.0f), cz = int(point.z / 10.0f);
            for (int z = cz - half; z <= cz + half; ++z)
                for (int x = cx - half; x <= cx + half; ++x)
                    rows[size_t(z)][size_t(x)] = '.';
        }
        UseMap(rows);
    }
    void UseMap(const std::vector<std::string>& rows)
    {
        // The assignment destroys the previous DrawnMap, so SetCurrent has to follow it each time.
        map = std::make_unique<DrawnMap>(rows, 10.0f);
        ai::Map::SetCurrent(&map->map);
    }
    // The place FindFreePosition gives for the point, or (-1, -1, -1) when it finds none.
    static CVector Found(const CVector& point, float radius, uint8_t threshold = 100, bool useMap = true)
    {
        // The result of the search is dropped; a miss shows only by the preset -1s being left in
        // place.
        CVector out(-1, -1, -1);
        ai::FindFreePosition(point, threshold, radius, out, useMap);
        return out;
    }

    // The middle of cell 39 on both axes. The height of 7 shows whether the search carries y
    // through.
    const CVector P{395, 7, 395};
    std::unique_ptr<DrawnMap> map;
};

TEST_F(FreePlaces, RingsOfTheRadiusAreTriedInTheirOrderUpTo100)
{
    // The second ring of a radius of 30 lies 60 away, which on a diagonal is about 42.4 along each
    // axis.
    const float d = 0.7071f * 60.0f;
    const CVector none(-1, -1, -1);
    // Rings lie at multiples of the radius: 30 gives 30, 60 and 90, and the fourth, at 120, is
    // past the limit of 100. With 150 the first ring is already past it, which leaves the point
    // itself.
    const struct {
        const char* name;
        std::vector<CVector> free;
        float radius;
        CVector found;
    } cases[] = {
        {"the point itself", {P, P + CVector(30, 0, 0)}, 30, P},
        {"the third ring", {P + CVector(90, 0, 0)}, 30, P + CVector(90, 0, 0)},
        {"a fourth ring is not searched", {P + CVector(120, 0, 0)}, 30, none},
        {"a diagonal", {P + CVector(d, 0, d)}, 30, P + CVector(d, 0, d)},
        {"the nearer ring first", {P + CVector(0, 0, 60), P + CVector(-30, 0, 0)}, 30, P + CVector(-30, 0, 0)},
        {"then the direction table", {P + CVector(0, 0, -30), P + CVector(-30, 0, 0)}, 30, P + CVector(-30, 0, 0)},
        {"above 100 only the point", {P + CVector(150, 0, 0)}, 150, none},
        {"above 100 the point itself", {P}, 150, P},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MakeMap(c.free, c.radius);
        const CVector found = Found(P, c.radius);
        // The offset d comes from a rounded 0.7071, so x and z get a tolerance, while the height
        // has to match exactly.
        EXPECT_NEAR(c.found.x, found.x, 1e-3f);
        EXPECT_EQ(c.found.y, found.y);
        EXPECT_NEAR(c.found.z, found.z, 1e-3f);
    }
}

TEST_F(FreePlaces, TheMapCountsOnlyWhenAskedAndBelowTheThreshold)
{
    // No free points: the whole map is blocked for the default threshold of 100.
    MakeMap({}, 30);
    EXPECT_EQ(Xyz(CVector(-1, -1, -1)), Xyz(Found(P, 30)));
    EXPECT_EQ(Xyz(P), Xyz(Found(P, 30, 100, false))) << "without the map test";
    EXPECT_EQ(Xyz(P), Xyz(Found(P, 30, 200))) << "200 is not above 200";
    // 255 is the largest threshold a uint8_t can carry.
    UseMap(std::vector<std::string>(kSide, std::string(kSide, '#')));
    EXPECT_EQ(Xyz(P), Xyz(Found(P, 30, 255))) << "no cell is above 255";
    ai::Map::SetCurrent(nullptr);
    EXPECT_EQ(Xyz(P), Xyz(Found(P, 30))) << "no current map";
}

TEST_F(FreePlaces, AnObjectInTheWayMovesThePlaceToTheFirstFreeRing)
{
    const CVector point(60, 0, 60);
    NewCrate(point);  // intersection radius 2
    CVector out;
    // The spheres need 5 + 2 = 7 between their centres: the point itself has 0 and the ring at 5
    // is too close, so the ring at 10 is the first free one.
    ASSERT_TRUE(ai::FindFreePosition(point, 255, 5.0f, out, false));
    EXPECT_EQ(Xyz(point + CVector(10, 0, 0)), Xyz(out)) << "at 5 the spheres still overlap";
    ai::ClassFilter others;
    others.insert(ai::PhysicObj::StaticClass());
    ASSERT_TRUE(ai::FindFreePosition(point, 255, 5.0f, out, false, others));
    EXPECT_EQ(Xyz(point), Xyz(out)) << "a filter that takes no crates";
    ASSERT_TRUE(ai::FindFreePosition(point, 255, 0.0f, out, false));
    // The crate's sphere ends at x 62; the tolerance accepts either of the steps 62.1 and 62.2.
    EXPECT_NEAR(62.15f, out.x, 0.06f) << "a radius of 0 searches in steps of 0.1";
    EXPECT_EQ(60.0f, out.z);
}

TEST_F(FreePlaces, TheGroundPositionKeepsXAndZ)
{
    NewCrate({60, 0, 60});
    // Coordinates off any round number, compared exactly below, so that snapping to a grid or a
    // rounding would show.
    const CVector point(60.123f, 40.0f, 59.987f);
    const struct {
        bool withObjects, fromPointHeight;
    } cases[] = {{false, false}, {false, true}, {true, false}, {true, true}};
    for (const auto& c : cases) {
        const CVector ground = ai::GetGroundPosition(point, c.withObjects, 0, c.fromPointHeight);
        EXPECT_EQ(point.x, ground.x);
        EXPECT_EQ(point.z, ground.z);
    }
    EXPECT_NEAR(1.0f, ai::GetGroundPosition(point, true, 0, false).y, 1e-2f) << "the crate's top";
    EXPECT_EQ(0.0f, ai::GetGroundPosition(point, false, 0, false).y) << "no level";
    const CVector placed = ai::PlaceOnGround(60.123f, 59.987f, true);
    EXPECT_EQ(Xyz(CVector(60.123f, ai::GetGroundPosition(point, true, 0, false).y, 59.987f)), Xyz(placed));
}

}  // namespace placementtest
