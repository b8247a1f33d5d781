// The rectangle helpers and the small window accessors the settings windows share.
#include "Core/math/ColorHelpers.h"
#include "Engine/ui/UiTypes.h"
#include "Engine/ui/Wnd.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Flattens a rectangle to x, y, width, height, so one EXPECT_EQ checks all four by exact float
// equality and prints them all on failure.
std::vector<float> Values(const UiRect& r) { return {r.x, r.y, r.width, r.height}; }

TEST(UiRectTest, IntersectionOfTouchingAndApartRectangles)
{
    // The left edge is max(0, 10) = 10 and the right edge min(10, 15) = 10, so touching gives
    // width 0 but keeps the position and the height 5. With a gap of 1 the result is all zeros,
    // not a width of -1.
    EXPECT_EQ(Values(IntersectRects({0, 0, 10, 10}, {10, 0, 5, 5})), (std::vector<float>{10, 0, 0, 5}));
    EXPECT_EQ(Values(IntersectRects({0, 0, 10, 10}, {11, 0, 5, 5})), (std::vector<float>{0, 0, 0, 0}));
}

TEST(UiRectTest, ContainsExcludesTheRightAndBottomEdges)
{
    const UiRect r{2, 3, 10, 5};
    const struct {
        CVector2 point;
        bool inside;
    } cases[] = {{{2, 3}, true}, {{11.9f, 7.9f}, true}, {{12, 4}, false}, {{4, 8}, false}, {{1.9f, 4}, false}};
    for (const auto& c : cases)
        EXPECT_EQ(r.Contains(c.point), c.inside) << c.point.x << ", " << c.point.y;
    EXPECT_EQ(r.Right(), 12);
    EXPECT_EQ(r.Bottom(), 8);
}

TEST(UiRectTest, CornersSizesAndEmptiness)
{
    // The width is 1 - 5 = -4 and the height 2 - 6 = -4, so callers must pass the corners in
    // order.
    EXPECT_EQ(Values(UiRect::FromCorners(5, 6, 1, 2)), (std::vector<float>{5, 6, -4, -4})) << "no reordering";
    EXPECT_EQ(Values(UiRect::SizeOnly({3, 4, 7, 8})), (std::vector<float>{0, 0, 7, 8}));
    EXPECT_TRUE((UiRect{4, 4, 0, 0}).IsEmpty());
    EXPECT_FALSE((UiRect{0, 0, 0, 3}).IsEmpty()) << "only both sides 0 are empty";
    EXPECT_TRUE(IsRectEmpty({0, 0, 0, 3})) << "the toolkit's own test keeps its meaning";
}

TEST(UiRectTest, InflateAndCentre)
{
    UiRect r{10, 20, 30, 40};
    RectInflate(r, 2, 3);
    // Each side moves out, so the sizes grow by twice the amount: 30 + 2 * 2 = 34 and 40 + 2 * 3 =
    // 46.
    EXPECT_EQ(Values(r), (std::vector<float>{8, 17, 34, 46}));
    RectInflate(r, -2, -3);
    EXPECT_EQ(Values(r), (std::vector<float>{10, 20, 30, 40}));
    RectCenterIn(r, {500, 500, 100, 60});
    // (100 - 30) / 2 = 35 and (60 - 40) / 2 = 10, relative to the outer rectangle's own corner.
    EXPECT_EQ(Values(r), (std::vector<float>{35, 10, 30, 40})) << "the outer origin is not used";
}

TEST(UiRectTest, WindowAccessorsAndColourHelpers)
{
    Wnd window;
    window.SetStyle(WS_VISIBLE);
    EXPECT_TRUE(window.IsEnabled());
    window.SetStyle(WS_VISIBLE | WS_DISABLED);
    EXPECT_FALSE(window.IsEnabled());
    window.SetNotifyParent(true);
    // Only the WS_NOTIFY bit is switched; the other style bits must survive both calls.
    EXPECT_EQ(window.GetStyle(), WS_VISIBLE | WS_DISABLED | WS_NOTIFY);
    window.SetNotifyParent(false);
    EXPECT_EQ(window.GetStyle(), WS_VISIBLE | WS_DISABLED);
    window.SetRect({1, 2, 3, 4}, true);
    window.SetPosition(7, 8);
    EXPECT_EQ(Values(window.GetRect()), (std::vector<float>{7, 8, 3, 4}));
    EXPECT_EQ(window.GetBaseOrigin().x, 1) << "the base origin stays";
    window.SetUserIndex(5);
    EXPECT_EQ(window.GetUserIndex(), 5);

    EXPECT_EQ(ColorAlpha(0x80a0b0c0u), 0x80u);
    EXPECT_TRUE(IntNotEqual(1, 2));
    EXPECT_FALSE(IntNotEqual(3, 3));
    // c differs from a in the last element alone, so a comparison that stopped early would fail
    // here.
    const int32_t a[3] = {1, 2, 3}, b[3] = {1, 2, 3}, c[3] = {1, 2, 4};
    EXPECT_TRUE(Int3Equal(a, b));
    EXPECT_FALSE(Int3Equal(a, c));
}

}  // namespace
