// Infection zone geometry: points inside, outside and on the edges of a polygon (the closing edge
// included), the empty polygon, and the drop-out points a slow and a fast player's scan chooses.
#include "GameLogic/Objects/InfectionZoneGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace infectionzonegeometrytest {
namespace {

using namespace ai;

TEST(InfectionZoneGeometry, PointsOnEdgesCountAsInsideAndTheCrossingCountDecidesTheRest)
{
    // An L: the square 0..10 without its upper right quarter.
    const tkx::Vector<GroundPoint> shape = {{0, 0}, {10, 0}, {10, 5}, {5, 5}, {5, 10}, {0, 10}};
    const struct {
        GroundPoint point;
        bool inside;
    } cases[] = {
        {{2, 3}, true},    {{8, 2}, true},   {{2, 8}, true},   {{8, 8}, false}, {{15, 5}, false},
        {{-1, -3}, false}, {{0, 5}, true},   {{3, 0}, true},   {{10, 2}, true}, {{7, 5}, true},
        {{0, 0}, true},    {{5, 10}, true},  {{5, 11}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsInsidePolygon(shape, c.point), c.inside) << c.point.x << ", " << c.point.y;
    EXPECT_FALSE(IsInsidePolygon({}, {0, 0}));
    EXPECT_FALSE(IsInsidePolygon({{1, 1}}, {2, 2}));
}

RadarScan Scan(float speed)
{
    RadarScan scan;
    scan.direction = CVector(0, 0, 1);
    scan.speedSq = speed * speed;
    scan.frontCos = std::cos(20.0f * 3.14159265f / 180.0f);
    scan.backCos = std::cos(60.0f * 3.14159265f / 180.0f);
    return scan;
}

TEST(InfectionZoneGeometry, ASlowPlayerTakesPointsAheadAndBehindAFastOneOnlyInTheFrontSector)
{
    // Ahead, ahead to the side, in the back sector, behind to the side.
    const tkx::Vector<GroundPoint> points = {{0, 800}, {700, 300}, {-300, -450}, {-560, -100}};
    EXPECT_EQ(ChooseDropOutPoints(points, Scan(0.0f)), (tkx::Vector<int>{2, 1}));
    EXPECT_EQ(ChooseDropOutPoints({points[3]}, Scan(0.0f)), tkx::Vector<int>{});
    EXPECT_EQ(ChooseDropOutPoints(points, Scan(110.0f / 3.6f)), tkx::Vector<int>{0});
}

TEST(InfectionZoneGeometry, PointsInsideTheRadarAreNeverChosenAndTheNearestTwoOthersAre)
{
    for (float speed : {0.0f, 110.0f / 3.6f}) {
        EXPECT_EQ(ChooseDropOutPoints({{0, 300}}, Scan(speed)), tkx::Vector<int>{});
        EXPECT_EQ(ChooseDropOutPoints({{0, 900}, {0, 700}, {0, 800}, {0, 300}}, Scan(speed)),
                  (tkx::Vector<int>{1, 2}));
    }
    EXPECT_EQ(ChooseDropOutPoints({{0, 1600}}, Scan(0.0f)), tkx::Vector<int>{}) << "beyond the range";
}

}  // namespace
}  // namespace infectionzonegeometrytest
