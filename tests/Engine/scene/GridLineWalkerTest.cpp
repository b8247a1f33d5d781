/*
 * Compares the points a GridLineWalker yields between two grid positions with listed paths:
 * straight, diagonal, shallow and steep. Walk runs Init first, then Next until it returns false.
 */
#include "Engine/scene/GridLineWalker.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace gridlinewalkertest {
namespace {

using Points = std::vector<std::pair<int, int>>;

Points Walk(int x0, int z0, int x1, int z1)
{
    GridLineWalker walker;
    const int count = walker.Init(x0, z0, x1, z1);
    Points points;
    int x = 0, z = 0;
    while (walker.Next(x, z))
        points.emplace_back(x, z);
    // Init's count includes both ends: (0, 0) to (3, 0) gives 4.
    EXPECT_EQ(int(points.size()), count);
    EXPECT_FALSE(walker.Next(x, z));
    return points;
}

TEST(GridLineWalker, YieldsEveryUnitStepFromStartToEnd)
{
    const struct {
        int x1, z1;
        Points points;
    } cases[] = {
        {0, 0, {{0, 0}}},
        {3, 0, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {0, -2, {{0, 0}, {0, -1}, {0, -2}}},
        {4, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
        {-3, 3, {{0, 0}, {-1, 1}, {-2, 2}, {-3, 3}}},
        {1, 4, {{0, 0}, {0, 1}, {0, 2}, {1, 3}, {1, 4}}},
        {-2, -5, {{0, 0}, {0, -1}, {-1, -2}, {-1, -3}, {-2, -4}, {-2, -5}}},
    };
    // A tie keeps the minor coordinate back: towards (4, 2), x = 1 lies at z = 0.5 and stays on 0.
    for (const auto& c : cases)
        EXPECT_EQ(Walk(0, 0, c.x1, c.z1), c.points) << c.x1 << ", " << c.z1;
    EXPECT_EQ(Walk(10, 20, 12, 19), (Points {{10, 20}, {11, 20}, {12, 19}}));
}

}  // namespace
}  // namespace gridlinewalkertest
