/*
 * Feeds the same six samples to ConvertSamples in four layouts and expects one identical
 * interleaved 16-bit result.
 */
#include "platform/video/SampleConversion.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace sampleconversiontest {

using platform::SampleLayout;

// Two channels of three frames in every layout the decoders give: left 0.5, -1, 2 (clamped),
// right -0.25, 1, NaN (silent).
TEST(SampleConversion, EveryLayoutGivesInterleavedSixteenBitValues)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float left[] = {0.5f, -1.0f, 2.0f}, right[] = {-0.25f, 1.0f, nan};
    const float interleavedFloat[] = {0.5f, -0.25f, -1.0f, 1.0f, 2.0f, nan};
    const int16_t left16[] = {16384, -32767, 32767}, right16[] = {-8192, 32767, 0};
    const int16_t interleaved16[] = {16384, -8192, -32767, 32767, 32767, 0};
    // Floats scale by 32767 and round to nearest: 0.5 gives 16383.5 and so 16384, -0.25 gives
    // -8191.75 and so -8192. -1 becomes -32767, not -32768.
    const std::vector<int16_t> expected = {16384, -8192, -32767, 32767, 32767, 0};

    struct Case {
        SampleLayout layout;
        const void* planes[2];
    };
    // An interleaved layout keeps both channels in the first plane, so its second plane is null.
    const Case cases[] = {
        {SampleLayout::PlanarFloat, {left, right}},
        {SampleLayout::InterleavedFloat, {interleavedFloat, nullptr}},
        {SampleLayout::PlanarInt16, {left16, right16}},
        {SampleLayout::InterleavedInt16, {interleaved16, nullptr}},
    };
    for (const Case& c : cases) {
        // Adds the layout's number to a failure message, since all the cases share one check.
        SCOPED_TRACE(int(c.layout));
        const uint8_t* planes[2] = {static_cast<const uint8_t*>(c.planes[0]), static_cast<const uint8_t*>(c.planes[1])};
        std::vector<int16_t> out;
        platform::ConvertSamples(c.layout, planes, 2, 3, out);
        EXPECT_EQ(out, expected);
    }
}

}  // namespace sampleconversiontest
