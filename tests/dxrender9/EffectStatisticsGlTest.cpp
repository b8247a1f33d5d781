// The effect statistics table drawn by the real device on the OpenGL backend: the header row
// in yellow, no effect rows without effects, the totals row in white.
#include "dxrender9/CDevice.h"
#include "support/d3d9gl/GlDeviceTest.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr uint32_t kOverlaySize = 384;

class EffectStatisticsGlTest : public testsupport::GlDeviceTest {
protected:
    EffectStatisticsGlTest() : GlDeviceTest(int(kOverlaySize)) {}

    // Pixels of exactly the colour, and pixels that are not black, inside the box.
    struct Count {
        int exact = 0, lit = 0;
    };
    static Count CountIn(const std::vector<uint32_t>& pixels, uint32_t colour, uint32_t left, uint32_t top,
                         uint32_t right, uint32_t bottom)
    {
        Count count;
        for (uint32_t y = top; y < bottom; ++y) {
            for (uint32_t x = left; x < right; ++x) {
                const uint32_t pixel = pixels[y * kOverlaySize + x] & 0xFFFFFF;
                count.exact += pixel == (colour & 0xFFFFFF) ? 1 : 0;
                count.lit += pixel != 0 ? 1 : 0;
            }
        }
        return count;
    }
};

TEST_F(EffectStatisticsGlTest, HeaderInYellowTotalsInWhite)
{
    ASSERT_NE(nullptr, m_device->GetDebugFont());
    m_device->Clear(D3DCLEAR_TARGET, 0xFF000000);
    m_device->PrintEffectStatistics();
    const std::vector<uint32_t> pixels = ReadBack();
    ASSERT_FALSE(HasFailure());

    struct Cell {
        const char* what;
        uint32_t left, right;
    };
    for (const Cell& cell : {Cell{"Effect file", 2, 200}, Cell{"#prims", 200, 300}, Cell{"#dips", 300, kOverlaySize}}) {
        SCOPED_TRACE(cell.what);
        EXPECT_GT(CountIn(pixels, 0xFFFFFF00, cell.left, 2, cell.right, 17).exact, 5);
        EXPECT_GT(CountIn(pixels, 0xFFFFFFFF, cell.left, 38, cell.right, 53).exact, 2);
    }
    EXPECT_EQ(0, CountIn(pixels, 0, 0, 0, kOverlaySize, 2).lit) << "above the header";
    EXPECT_EQ(0, CountIn(pixels, 0, 0, 17, kOverlaySize, 38).lit) << "no effect rows";
    EXPECT_EQ(0, CountIn(pixels, 0xFFFFFF00, 0, 38, kOverlaySize, 53).exact) << "the totals are white";
    EXPECT_EQ(0, CountIn(pixels, 0, 0, 53, kOverlaySize, kOverlaySize).lit) << "below the totals";
}

}  // namespace
